#pragma once

#include <optional>
#include <string>

#include "park/sim/PlayerData.h"

// The park's save file service: "<data folder>/SaveGame/<fileName>.bin".
class DataSerializer {
  public:
    static DataSerializer& Instance();

    // Writes the record; false (with an error line) when the file could not be written.
    bool Save(const PlayerData& data, const std::string& fileName);
    // Nothing when there is no readable save.
    std::optional<PlayerData> Load(const std::string& fileName);
    // Deletes every preference, then every file of the save folder.
    void Reset();
};
