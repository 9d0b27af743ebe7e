/*
 * Builds the settings by expanding the shared field list into one read per field, keyed by the
 * field's own name, before unread entries are reported.
 */
#include "shell/GameSettings.h"

#include "engine/storage/DataReader.h"

GameSettings GameSettings::Load(const engine::DataReader& reader) {
    GameSettings settings;
#define SPLASHWAY_READ_FIELD(type, name, read) settings.name = reader.read(#name);
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_READ_FIELD)
#undef SPLASHWAY_READ_FIELD
    reader.WarnUnread();
    return settings;
}

GameSettings GameSettings::LoadFile(const std::string& relativePath) {
    return Load(engine::DataReader::Open(relativePath));
}
