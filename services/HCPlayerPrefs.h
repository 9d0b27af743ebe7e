#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace HyperCasual {

// Typed access to the preference store with the game's encodings: flags as
// integers, date-times as the decimal text of their 64-bit binary form.
class HCPlayerPrefs {
  public:
    static bool HasKey(const std::string& name);

    static void SetInt(const std::string& name, int value);
    static void SetFloat(const std::string& name, float value);
    static void SetString(const std::string& name, const std::string& value);
    static void SetBool(const std::string& name, bool value);
    static void SetDateTime(const std::string& name, const engine::DateTime& value);

    static void SetPlayerPref(int value, const std::string& key) { SetInt(key, value); }
    static void SetPlayerPref(bool value, const std::string& key) { SetBool(key, value); }
    static void SetPlayerPref(const std::string& value, const std::string& key) { SetString(key, value); }
    static void SetPlayerPref(const char* value, const std::string& key) { SetString(key, value); }
    static void SetPlayerPref(float value, const std::string& key) { SetFloat(key, value); }
    static void SetPlayerPref(const engine::DateTime& value, const std::string& key) {
        SetDateTime(key, value);
    }

    static int GetInt(const std::string& name, int defaultValue);
    static float GetFloat(const std::string& name, float defaultValue);
    static std::string GetString(const std::string& name, const std::string& defaultValue);
    static bool GetBool(const std::string& name, bool defaultValue);
    // A missing, empty or undecodable value gives the default; a bad one is logged.
    static engine::DateTime GetDateTime(const std::string& name, const engine::DateTime& defaultValue);

    static void DeleteAll();
    static void Save();
};

}  // namespace HyperCasual
