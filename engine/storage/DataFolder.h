#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Context.h"

namespace engine {

// Where the game keeps what must survive a restart (preferences, progress).
class DataFolder {
  public:
    static constexpr std::string_view kEnvironmentVariable = "SPLASHWAY_DATA_DIR";
    static constexpr std::string_view kFolderName = "splashway";

    // The first of: the override (--data-dir), $SPLASHWAY_DATA_DIR,
    // $XDG_DATA_HOME/splashway, $HOME/.local/share/splashway. Empty values
    // count as unset, and a relative XDG_DATA_HOME is ignored as the XDG rules
    // ask. The result is absolute so a later change of directory cannot move
    // it. Throws std::runtime_error if no home folder can be found.
    static std::filesystem::path Resolve(std::optional<std::string> override);
    // Creates the folder and its parents; throws std::runtime_error naming it
    // if that is impossible or it cannot be written.
    static void EnsureExists(const std::filesystem::path& folder);

    // The folder chosen at start-up (empty until set).
    static void SetPersistentDataPath(std::filesystem::path folder);
    static const std::filesystem::path& PersistentDataPath();

  private:
    struct State {
        std::filesystem::path persistentDataPath;
    };
    static State& S() { return Current<State>(); }
};

}  // namespace engine
