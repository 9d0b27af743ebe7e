#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// The game's preferences, one set per engine context. Until Open is
// called (and after Close) values go to an in-memory store with no file, so
// game code runs in tests without a data folder.
class PlayerPrefs {
  public:
    // Saves and closes any store opened before.
    static void Open(const std::filesystem::path& folder);
    // Saves unsaved values, then falls back to the in-memory store.
    static void Close();
    // The opened store, or nullptr while the in-memory one is in use.
    static PreferenceStore* Store();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool Save();
    static void RequestFlush();
    // For the frame loop; see PreferenceStore::FlushIfNeeded.
    static bool FlushIfNeeded(double wallSeconds);
    // Has the current engine context's frame loop write due changes at the end of each frame, and
    // everything on pause and at shutdown.
    static void Install();

  private:
    static PreferenceStore& Current();
};

}  // namespace engine
