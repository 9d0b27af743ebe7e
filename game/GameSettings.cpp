/*
 * Fills the settings record from a data reader, one field at a time through the shared field list,
 * then checks the one rule that spans two fields. LoadFile opens the file and goes through the
 * same Load, so both paths apply the same limits.
 */
#include "game/GameSettings.h"

#include <string_view>
#include <type_traits>

#include "engine/storage/DataReader.h"

namespace {

struct Bounds {
    const char* key;
    double min, max;
};

// Values outside these stall a race (no pull down the slide, opponents that
// never move) or overflow the point sums; the rest only change the feel.
constexpr Bounds kBounds[] = {
    {"TrackLevel", 1, 10000},
    {"PlayerSpeedMultiplier", 0.1, 10},
    {"AccelerationMultiplier", 0.1, 100},
    {"SpeedBoosterMultiplier", 0, 10},
    {"SpeedBoosterDuration", 0, 60},
    {"UpgradeBasePrice", 0, 1000000},
    {"InitialOpponentSpread", 0, 100},
    {"OpponentSpeedMin", 0.1, 10},
    {"OpponentSpeedMax", 0.1, 10},
    {"OpponentUpgradeMultiplier", 0, 10},
    {"OpponentTypeRusherAmount", 0, 10},
    {"OpponentTypeDefensiveAmount", 0, 10},
    {"OpponentTypeDisruptorAmount", 0, 10},
    {"CameraPrediction", 0, 100},
    {"CameraZoom", 1, 179},
};

// The value arrives already read without limits. A key found in kBounds is read again with its
// range, converted to the field's type; other keys, and bool fields, keep the first reading.
template <typename T>
T Checked(const engine::DataReader& reader, const char* key, T value) {
    for (const Bounds& b : kBounds) {
        if (std::string_view(b.key) != key) continue;
        if constexpr (std::is_same_v<T, int>)
            return reader.Int(key, static_cast<int>(b.min), static_cast<int>(b.max));
        else if constexpr (std::is_same_v<T, float>)
            return reader.Float(key, static_cast<float>(b.min), static_cast<float>(b.max));
    }
    return value;
}

}  // namespace

GameSettings GameSettings::Load(const engine::DataReader& reader) {
    GameSettings settings;
// The field name doubles as the data key, so renaming a field renames its key and must be matched
// in kBounds, where a stale name silently drops the limits.
#define SPLASHWAY_READ_FIELD(type, name, read) \
    settings.name = Checked<type>(reader, #name, reader.read(#name));
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_READ_FIELD)
#undef SPLASHWAY_READ_FIELD
    if (settings.OpponentSpeedMax < settings.OpponentSpeedMin)
        reader.Fail("OpponentSpeedMax", "must be at least OpponentSpeedMin");
    // Has to follow all the reads, or keys still to be read would count as unread.
    reader.WarnUnread();
    return settings;
}

GameSettings GameSettings::LoadFile(const std::string& relativePath) {
    return Load(engine::DataReader::Open(relativePath));
}
