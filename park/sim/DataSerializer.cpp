#include "park/sim/DataSerializer.h"

#include "engine/storage/PlayerPrefs.h"

// Placeholder until the save file format lands: nothing is kept between runs.
DataSerializer& DataSerializer::Instance() {
    static DataSerializer instance;
    return instance;
}

bool DataSerializer::Save(const PlayerData&, const std::string&) {
    return true;
}

std::optional<PlayerData> DataSerializer::Load(const std::string&) {
    return std::nullopt;
}

void DataSerializer::Reset() {
    engine::PlayerPrefs::DeleteAll();
}
