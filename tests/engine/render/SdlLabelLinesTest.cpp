// The lines of a label with a line break, as the font library renders them: they line up the way the
// label's box places it, so a centred sign reads centred and not ragged on the right.
#include "engine/render/FontAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/storage/InstallLayout.h"

namespace {

using Align = engine::FontAtlas::LineAlign;

struct Ink {
    int left = -1, right = -1;  // the first and last columns with letters, -1 for none
};

// Where the letters of the rows [top, bottom) lie.
Ink InkOf(const SDL_Surface& s, int top, int bottom) {
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        const auto* row = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            if (row[x * 4 + 3] < 128) continue;  // ABGR8888: alpha is the fourth byte
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
        }
    }
    return ink;
}

TEST(LabelLines, ShortLineSitsWhereTheLabelIsAligned) {
    engine::FontAtlas fonts(engine::InstallLayout::FontPath(), {});
    const std::string text = "Bay\nSunny Coral Lagoon";
    struct Case {
        Align align;
        const char* name;
    };
    // One after the other on the same fonts: each keeps its own alignment.
    for (const Case c :
         {Case{Align::Left, "left"}, Case{Align::Centre, "centre"}, Case{Align::Right, "right"}}) {
        SDL_Surface* s = fonts.RenderOutlined(text, 40, c.align);
        ASSERT_NE(s, nullptr) << c.name;
        const Ink shortLine = InkOf(*s, 0, s->h / 2), longLine = InkOf(*s, s->h / 2, s->h);
        ASSERT_GE(shortLine.left, 0) << c.name;
        const int spare = (longLine.right - longLine.left) - (shortLine.right - shortLine.left);
        ASSERT_GT(spare, 100) << "the first line is the much shorter one";
        const int before = shortLine.left - longLine.left, after = longLine.right - shortLine.right;
        // The rim and the letters' own side bearings move an edge by a few pixels.
        if (c.align == Align::Left) {
            EXPECT_LE(before, 6) << c.name;
        }
        if (c.align == Align::Right) {
            EXPECT_LE(after, 6) << c.name;
        }
        if (c.align == Align::Centre) {
            EXPECT_LE(std::abs(before - after), 8) << c.name;
        }
        SDL_FreeSurface(s);
    }
}

}  // namespace
