// Reads and writes park saves with the game's codec and prints them in the
// same form as tests/park/sim/ParkSaveMono.cs, for the cross-runtime test.
//   read FILE           read, upgrade an earlier layout, print
//   rewrite IN OUT      read, upgrade, write OUT, print what was written
//   write-fixture FILE  write a record with edge values, print it
//   write-levels FILE QUEUE LOBBY FREQUENCY
//                       write a new park, last played now, whose first location has these
//                       line, lobby and arrival levels (for the window benchmark's busy park)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "park/sim/NrbfReader.h"
#include "park/sim/NrbfWriter.h"
#include "park/sim/SaveMigration.h"

namespace {

const char* KindName(engine::DateTimeKind kind) {
    switch (kind) {
        case engine::DateTimeKind::Utc:
            return "Utc";
        case engine::DateTimeKind::Local:
            return "Local";
        default:
            return "Unspecified";
    }
}

void Print(const PlayerData& p) {
    std::cout << "level=" << p.level << "\nlevelProgress=" << p.levelProgress
              << "\nlastDate=" << p.lastDate.Ticks() << " kind=" << KindName(p.lastDate.Kind())
              << "\ncurrentLocation=" << p.currentLocation << "\nsfxOn=" << p.sfxOn
              << " vibrationOn=" << p.vibrationOn << " notificationsOn=" << p.notificationsOn << "\n";
    for (size_t i = 0; i < p.locationProgressList.size(); ++i) {
        const LocationData& l = p.locationProgressList[i];
        std::cout << "location " << i << ": number=" << l.locationNumber << " level=" << l.locationLevel
                  << " progress=" << l.locationLevelProgress << " coins=" << l.softCurrency << "\n";
        std::cout << "  frequency=" << l.customerFrequencyLevel << " queue=" << l.queueCapacityLevel
                  << " lobby=" << l.lobbyCapacityLevel << " sliding=" << l.slidingPeriodLevel
                  << " ticket=" << l.ticketLevel << " slides=" << l.slidesLevel << "\n";
        std::cout << "  ornaments={";
        const char* separator = "";
        for (const auto& [key, level] : l.ornamentLevels) {
            std::cout << separator << key << ":" << level;
            separator = ",";
        }
        std::cout << "}\n  legacy=" << l.baloonLevel << "," << l.iceCreamLevel << "," << l.vendingMachineLevel
                  << "," << l.palmLevel << "," << l.barLevel << "," << l.buoyLevel << "," << l.chairLevel
                  << "," << l.stonesLevel << "," << l.lighthouseLevel << "," << l.aquaGunLevel << ","
                  << l.lifeGuardLevel << "\n";
    }
}

bool ReadSave(const char* path, PlayerData& data) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    auto read = NrbfReader::Read(bytes, &why);
    if (!read) {
        std::cerr << path << ": unreadable: " << why << "\n";
        return false;
    }
    data = std::move(*read);
    SaveMigration::UpgradeEarlierLayout(data);
    return true;
}

bool WriteSave(const char* path, const PlayerData& data) {
    const std::vector<uint8_t> bytes = NrbfWriter::Write(data);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

PlayerData Fixture() {
    PlayerData data;
    data.lastDate = engine::DateTime(2026, 7, 14, 23, 59, 58, engine::DateTimeKind::Local).AddTicks(9999999);
    data.currentLocation = 2;
    data.sfxOn = false;
    data.notificationsOn = false;
    for (int32_t i = 0; i < 3; ++i)
        data.AddLocationProgress(i);
    LocationData& first = data.locationProgressList[0];
    first.locationLevel = 121;
    first.locationLevelProgress = 18446744073709551614u;
    first.softCurrency = 18446744073709551615u;
    first.ticketLevel = 2147483647;
    first.ornamentLevels = {{"Palm", 3}, {"Café", 1}, {"Lifeguards", 0}};
    first.baloonLevel = 4;
    first.vendingMachineLevel = 2;
    data.locationProgressList[1].softCurrency = 9223372036854775808u;
    data.locationProgressList[2].ornamentLevels = {{"Palm", 7}};
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    PlayerData data;
    if (mode == "read" && argc == 3) {
        if (!ReadSave(argv[2], data)) return 1;
    } else if (mode == "rewrite" && argc == 4) {
        if (!ReadSave(argv[2], data) || !WriteSave(argv[3], data)) return 1;
    } else if (mode == "write-fixture" && argc == 3) {
        data = Fixture();
        if (!WriteSave(argv[2], data)) return 1;
    } else if (mode == "write-levels" && argc == 6) {
        data.lastDate = engine::DateTime::Now();
        data.AddLocationProgress(0);
        LocationData& first = data.locationProgressList[0];
        first.queueCapacityLevel = std::stoi(argv[3]);
        first.lobbyCapacityLevel = std::stoi(argv[4]);
        first.customerFrequencyLevel = std::stoi(argv[5]);
        if (!WriteSave(argv[2], data)) return 1;
    } else {
        std::cerr << "usage: park_save_tool read FILE | rewrite IN OUT | write-fixture FILE |"
                     " write-levels FILE QUEUE LOBBY FREQUENCY\n";
        return 2;
    }
    Print(data);
    return 0;
}
