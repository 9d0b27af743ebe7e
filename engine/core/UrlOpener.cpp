/*
 * Checks a web address and hands it to a replaceable launcher, which by default starts a child
 * process. Open runs the check before it calls the launcher, so one set through SetLauncher gets
 * no refused address from it.
 */
#include "engine/core/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxLength = 2048;
}  // namespace

bool UrlOpener::IsSafeHttpsUrl(std::string_view url) {
    // Something must follow the scheme, and exactly 2048 characters still pass. The scheme is
    // matched in lower case only.
    if (url.size() <= kScheme.size() || url.size() > kMaxLength || url.substr(0, kScheme.size()) != kScheme)
        return false;
    const char host = url[kScheme.size()];
    if (host == '/' || host == '.' || host == ':' || host == '@') return false;
    // Bytes above 0x7f fail whether char is signed or not: as negative values in the first test,
    // as large ones in the second.
    for (char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsSafeHttpsUrl(url)) {
        Log::Warning("UrlOpener: refused to open an address that is not a plain https address");
        return false;
    }
    if (!CurrentLauncher()({kOpener, url})) {
        Log::Warning(std::string("UrlOpener: could not start ") + kOpener);
        return false;
    }
    return true;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    Chosen() = std::move(launcher);
}

void UrlOpener::ResetLauncher() {
    Chosen() = &UrlOpener::Spawn;
}

UrlOpener::Launcher& UrlOpener::Chosen() {
    struct InUse {
        Launcher launcher = &UrlOpener::Spawn;
    };
    return Current<InUse>().launcher;
}

bool UrlOpener::Spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    // The pointers borrow the strings' storage, so the arguments must stay unchanged until the
    // spawn call returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Success means only that the child started; the thread below collects its exit status without
    // reading it.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener may wait for the browser; reaping it off the main thread keeps the game running and leaves
    // no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
