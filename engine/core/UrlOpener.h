#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address with the desktop's opener. Only https addresses of
// plain printable characters go out, as one argument of a program started
// without a shell, so no address can become a command.
class UrlOpener {
  public:
    // Starts a program from its argument vector; true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    static constexpr const char* kOpener = "xdg-open";

    static bool IsSafeHttpsUrl(std::string_view url);
    // False when the address is refused or the opener could not be started.
    static bool Open(const std::string& url);

    static void SetLauncher(Launcher launcher);
    static void ResetLauncher();
    static const Launcher& CurrentLauncher() { return Chosen(); }

  private:
    static bool Spawn(const std::vector<std::string>& arguments);
    static Launcher& Chosen();
};

}  // namespace engine
