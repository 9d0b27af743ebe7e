#pragma once

#include <string>

namespace engine {

// Where the game's read-only files are: an installed game keeps them in
// <prefix>/share/splashway next to <prefix>/bin; a build tree uses the sources.
class InstallLayout {
  public:
    // SPLASHWAY_ASSETS, else the installed data folder, else the source tree's.
    static std::string DataRoot();
    // The interface font: the installed copy, else the system's.
    static std::string FontPath();
};

}  // namespace engine
