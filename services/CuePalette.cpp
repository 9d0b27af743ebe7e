/*
 * Chooses between a screen's usual colour and the colour-vision palette, depending on the player's
 * current option. The palette is loaded from its JSON file on first use and then kept, while the
 * option is checked on each Pick.
 */
#include "services/CuePalette.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"
#include "services/PlayerOptions.h"

namespace {

std::array<engine::Color, kCueNames.Entries().size()> Load() {
    std::array<engine::Color, kCueNames.Entries().size()> colors;
    const engine::DataReader palette = engine::DataReader::Open("ui/CuePalette.json").Object("colorVision");
    for (const auto& [name, cue] : kCueNames.Entries())
        colors[static_cast<size_t>(cue)] = palette.ColorValue(std::string(name));
    palette.WarnUnread();
    return colors;
}

}  // namespace

const engine::Color& CuePalette::ColorVision(Cue cue) {
    // Game data, the same for the whole run: read once per engine context.
    struct Read {
        const std::array<engine::Color, kCueNames.Entries().size()> colors = Load();
    };
    return engine::Current<Read>().colors[static_cast<size_t>(cue)];
}

bool CuePalette::InUse() {
    return PlayerOptions::Current().colorVision;
}

engine::Color CuePalette::Pick(Cue cue, const engine::Color& usual) {
    if (!InUse()) return usual;
    engine::Color c = ColorVision(cue);
    c.a = usual.a;  // a faded element stays faded
    return c;
}
