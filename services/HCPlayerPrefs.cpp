/*
 * Passes typed reads and writes straight to the engine's PlayerPrefs and keeps no state of its
 * own. Only flags and date-times are converted on the way, so their getters and setters must stay
 * matched pairs. The setters do not call Save; callers do that separately.
 */
#include "services/HCPlayerPrefs.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace HyperCasual {

using engine::PlayerPrefs;

bool HCPlayerPrefs::HasKey(const std::string& name) {
    return PlayerPrefs::HasKey(name);
}

void HCPlayerPrefs::SetInt(const std::string& name, int value) {
    PlayerPrefs::SetInt(name, value);
}
void HCPlayerPrefs::SetFloat(const std::string& name, float value) {
    PlayerPrefs::SetFloat(name, value);
}
void HCPlayerPrefs::SetString(const std::string& name, const std::string& value) {
    PlayerPrefs::SetString(name, value);
}
void HCPlayerPrefs::SetBool(const std::string& name, bool value) {
    PlayerPrefs::SetInt(name, value ? 1 : 0);
}

void HCPlayerPrefs::SetDateTime(const std::string& name, const engine::DateTime& value) {
    PlayerPrefs::SetString(name, std::to_string(value.ToBinary()));
}

int HCPlayerPrefs::GetInt(const std::string& name, int defaultValue) {
    return PlayerPrefs::GetInt(name, defaultValue);
}
float HCPlayerPrefs::GetFloat(const std::string& name, float defaultValue) {
    return PlayerPrefs::GetFloat(name, defaultValue);
}
std::string HCPlayerPrefs::GetString(const std::string& name, const std::string& defaultValue) {
    return PlayerPrefs::GetString(name, defaultValue);
}
// The default travels through the same 0/1 coding as a stored flag, and any nonzero integer reads
// as true, so a stored 2 gives true.
bool HCPlayerPrefs::GetBool(const std::string& name, bool defaultValue) {
    return PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) != 0;
}

engine::DateTime HCPlayerPrefs::GetDateTime(const std::string& name, const engine::DateTime& defaultValue) {
    const std::string text = PlayerPrefs::GetString(name, "");
    if (text.empty()) return defaultValue;
    try {
        int64_t binary = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
        // from_chars stops at the first character that does not fit, so the end must be checked
        // too: "12x" parses as 12 but is refused. The throw lands in the catch below and shares
        // its logging and default.
        if (error != std::errc() || end != text.data() + text.size())
            throw std::invalid_argument("'" + text + "' under key '" + name + "' is not a 64-bit integer");
        return engine::DateTime::FromBinary(binary);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return defaultValue;
    }
}

void HCPlayerPrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
}
void HCPlayerPrefs::Save() {
    PlayerPrefs::Save();
}

}  // namespace HyperCasual
