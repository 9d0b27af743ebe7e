#include "engine/storage/InstallLayout.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// <prefix>/share/splashway when the running executable sits in <prefix>/bin.
fs::path InstalledShare() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().parent_path() / "share" / "splashway";
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

std::string BuiltInDataRoot() {
    if (const fs::path installed = InstalledShare() / "data"; Exists(installed / "GameSettings.json"))
        return installed.string();
#ifdef SPLASHWAY_DATA_ROOT
    return SPLASHWAY_DATA_ROOT;
#else
    return "data";
#endif
}

}  // namespace

std::string InstallLayout::DataRoot() {
    if (const char* env = std::getenv("SPLASHWAY_ASSETS"); env && *env) return env;
    // Looked up once: the executable does not move while it runs, and every scene built per race
    // opens data files.
    static const std::string builtIn = BuiltInDataRoot();
    return builtIn;
}

std::string InstallLayout::FontPath() {
    if (const fs::path installed = InstalledShare() / "fonts" / "DejaVuSans.ttf"; Exists(installed))
        return installed.string();
#ifdef SPLASHWAY_FONT
    return SPLASHWAY_FONT;
#else
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
}

}  // namespace engine
