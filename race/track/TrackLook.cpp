/*
 * Fills a track's palette from its data, replacing each built-in default with the value read.
 */
#include "race/track/TrackLook.h"

#include "engine/storage/DataReader.h"

TrackLook TrackLook::Read(const engine::DataReader& look) {
    TrackLook t;
    t.sky = look.ColorValue("sky");
    t.slideRim = look.ColorValue("slideRim");
    t.slideOutside = look.ColorValue("slideOutside");
    t.water = look.ColorValue("water");
    t.supports = look.ColorValue("supports");
    t.grass = look.ColorValue("grass");
    t.deck = look.ColorValue("deck");
    t.palmTrunk = look.ColorValue("palmTrunk");
    t.palmLeaves = look.ColorValue("palmLeaves");
    t.poolWater = look.ColorValue("poolWater");
    t.accent = look.ColorValue("accent");
    t.ramp = look.ColorValue("ramp");
    t.booster = look.ColorValue("booster");
    t.palmsEvery = look.Int("palmsEvery", 1, 10000);
    // A tighter floor than the reader's own range: 3 passes the line above and fails here, while 4
    // is the smallest spacing accepted.
    if (t.palmsEvery < 4) look.Fail("palmsEvery", "must be at least 4");
    return t;
}
