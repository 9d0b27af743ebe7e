/*
 * Loads the riders of the select scene from JSON and finds one by its 1-based number. The list is
 * built on first use and kept per engine context, so references returned by Of point into that
 * shared list.
 */
#include "race/actors/RiderLook.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "race/actors/CharacterSelect.h"

namespace {
// A new style needs an entry here, its name in the message in Read and, unless plain short hair
// will do, a branch in AddHair.
constexpr const char* kHairStyles[] = {"bald",  "short", "ponytail", "bun",
                                       "spiky", "long",  "mohawk",   "curly"};
}

RiderLook RiderLook::Read(const engine::DataReader& entry) {
    RiderLook look;
    look.name = entry.String("name");
    look.card = entry.ColorValue("card");
    look.body = entry.ColorValue("body");
    look.head = entry.ColorValue("head");
    look.hair = entry.String("hair");
    bool known = false;
    for (const char* style : kHairStyles)
        known = known || look.hair == style;
    if (!known) entry.Fail("hair", "must be one of bald, short, ponytail, bun, spiky, long, mohawk, curly");
    look.hairColor = entry.ColorValue("hairColor");
    look.build = entry.Float("build", 0.5f, 2.0f);
    // Narrows the reader's wider range. Written as a negated test so that NaN, which fails both
    // comparisons, is reported too.
    if (!(look.build >= 0.8f && look.build <= 1.25f)) entry.Fail("build", "must be from 0.8 to 1.25");
    return look;
}

const std::vector<RiderLook>& RiderLook::All() {
    struct Looks {
        const std::vector<RiderLook> all = [] {
            std::vector<RiderLook> all;
            for (const engine::DataReader& entry :
                 engine::DataReader::Open("CharacterSelect.json").Array("characters"))
                all.push_back(Read(entry));
            // Of divides by the list size, so the list must hold at least one look.
            if (all.empty()) all.push_back(RiderLook{});
            return all;
        }();
    };
    return engine::Current<Looks>().all;
}

const RiderLook& RiderLook::Of(int character) {
    const auto& all = All();
    const int n = static_cast<int>(all.size());
    // The added n keeps a negative remainder in range: with 7 riders, 8 gives index 0, and 0 gives
    // -1, then 6, the last rider.
    return all[static_cast<size_t>(((character - 1) % n + n) % n)];
}

int RiderLook::Chosen() {
    // Far past the riders there are; the wrap-around in ForCharacter then never overflows.
    return std::clamp(engine::PlayerPrefs::GetInt(CharacterSelect::SelectedCharKey, 1), 1, 1000000);
}
