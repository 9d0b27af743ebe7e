// Reads and writes park saves as the game's save files hold them (the stream and
// its checksum trailer) and prints them in the same form as
// tests/park/sim/ParkSaveMono.cs, for the cross-runtime test.
//   read FILE           read, upgrade an earlier layout, print
//   rewrite IN OUT      read, upgrade, write OUT, print what was written
//   write-fixture FILE  write a record with edge values, print it
//   set IN OUT KEY=V..  read IN (or start a new park if it is "new"), change it, write OUT: a park at
//                       chosen levels for screenshots. Keys: current, N.coins, N.frequency, N.queue,
//                       N.lobby, N.sliding, N.ticket, N.slides and N.<ornament> for location N
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "park/sim/DataSerializer.h"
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

// Field order, separators and spacing are part of the contract, since the output is compared as
// text. The date goes out as raw ticks with its kind, which keeps the part below a second, and the
// switches print as 1 or 0.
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
        // Empty before the first entry and a comma from then on, so a single Palm at level 7
        // prints as {Palm:7} and an empty list as {}.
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

// On failure the reason goes to the error stream and data keeps its old contents. On success data
// is replaced whole and then upgraded in place, so callers see just the upgraded form.
bool ReadSave(const char* path, PlayerData& data) {
    std::ifstream in(path, std::ios::binary);
    // The braces still choose the iterator-range constructor, since stream iterators do not
    // convert to uint8_t.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    auto read = DataSerializer::ReadBytes(bytes, &why);
    if (!read) {
        std::cerr << path << ": unreadable: " << why << "\n";
        return false;
    }
    data = std::move(*read);
    SaveMigration::UpgradeEarlierLayout(data);
    return true;
}

bool WriteSave(const char* path, const PlayerData& data) {
    const std::vector<uint8_t> bytes = DataSerializer::FileBytes(data);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the result is taken brings out write errors that buffering would hide, such
    // as a full disk. A file that could not be opened gives false too.
    return static_cast<bool>(out.flush());
}

// Fills a record with values at the limits of their types, where a mistake in width, sign or text
// encoding would show. The three locations must be added before the lines that index them.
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
    // This is 2^64 - 2 and the coins below are 2^64 - 1, so a detour through double would make
    // them equal. The 2^63 given to the second location is the first value that a signed 64-bit
    // number cannot hold.
    first.locationLevelProgress = 18446744073709551614u;
    first.softCurrency = 18446744073709551615u;
    first.ticketLevel = 2147483647;
    // The accented key takes more bytes in UTF-8 than it has letters, which tells a byte length
    // from a character count.
    first.ornamentLevels = {{"Palm", 3}, {"Café", 1}, {"Lifeguards", 0}};
    first.baloonLevel = 4;
    first.vendingMachineLevel = 2;
    data.locationProgressList[1].softCurrency = 9223372036854775808u;
    data.locationProgressList[2].ornamentLevels = {{"Palm", 7}};
    return data;
}

// Applies one KEY=VALUE. False means that there is no equals sign or, for keys other than current,
// no dot. For 1.coins=500 the location is 1, the field coins and the value 500.
bool Set(PlayerData& data, const std::string& assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = assignment.substr(0, equals);
    const long long value = std::stoll(assignment.substr(equals + 1));
    if (key == "current") {
        data.currentLocation = static_cast<int32_t>(value);
        return true;
    }
    const size_t dot = key.find('.');
    if (dot == std::string::npos) return false;
    const int32_t number = std::stoi(key.substr(0, dot));
    // Fills any gap so that position and number match: a new park holds location 0, and 3.queue=2
    // adds 1, 2 and 3 before the queue level is set.
    while (static_cast<int32_t>(data.locationProgressList.size()) <= number)
        data.AddLocationProgress(static_cast<int32_t>(data.locationProgressList.size()));
    LocationData& l = data.locationProgressList[static_cast<size_t>(number)];
    const std::string field = key.substr(dot + 1);
    const auto level = static_cast<int32_t>(value);
    // Coins take the 64-bit value, the other fields the narrowed level. A field not named in this
    // chain is used as an ornament key.
    if (field == "coins")
        l.softCurrency = static_cast<uint64_t>(value);
    else if (field == "frequency")
        l.customerFrequencyLevel = level;
    else if (field == "queue")
        l.queueCapacityLevel = level;
    else if (field == "lobby")
        l.lobbyCapacityLevel = level;
    else if (field == "sliding")
        l.slidingPeriodLevel = level;
    else if (field == "ticket")
        l.ticketLevel = level;
    else if (field == "slides")
        l.slidesLevel = level;
    else
        l.ornamentLevels[field] = level;
    return true;
}

}  // namespace

// Exit code 1 stands for a save that could not be read or written, 2 for wrong arguments. The
// record is printed only after the chosen mode has succeeded.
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
    } else if (mode == "set" && argc >= 4) {
        if (std::string(argv[2]) == "new")
            data.AddLocationProgress(0);
        else if (!ReadSave(argv[2], data))
            return 1;
        data.lastDate = engine::DateTime::Now();
        for (int i = 4; i < argc; ++i)
            if (!Set(data, argv[i])) {
                std::cerr << "park_save_tool: cannot set " << argv[i] << "\n";
                // Returns before WriteSave, so one refused assignment means that OUT is not
                // written at all.
                return 2;
            }
        if (!WriteSave(argv[3], data)) return 1;
    } else {
        std::cerr << "usage: park_save_tool read FILE | rewrite IN OUT | write-fixture FILE | set IN OUT "
                     "KEY=V...\n";
        return 2;
    }
    Print(data);
    return 0;
}
