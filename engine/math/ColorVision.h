#pragma once

#include "engine/math/Color.h"

namespace engine {

// How colours look to eyes missing one kind of cone, and how far apart two
// colours look: for checking that what a screen tells apart by colour stays
// apart for colour-blind players. Colours are taken as the screen shows them
// (sRGB, as the renderer writes them out).
class ColorVision {
  public:
    enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
    struct Lab {
        float L = 0.0f, a = 0.0f, b = 0.0f;
    };

    // Machado, Oliveira and Fernandes (2009) at full severity, applied to linear light.
    static Color Simulate(const Color& color, Deficiency deficiency);
    // CIE L*a*b* under D65.
    static Lab ToLab(const Color& color);
    // The CIEDE2000 colour difference (Sharma, Wu and Dalal 2005); about 2 is a just noticeable difference.
    static float DeltaE2000(const Lab& x, const Lab& y);
    static float DeltaE2000(const Color& x, const Color& y) { return DeltaE2000(ToLab(x), ToLab(y)); }
    // How well one reads on the other, as WCAG 2 measures it from relative luminance: 1 (the same) to 21
    // (black on white); 3 is the usual floor for large text, 4.5 for body text.
    static float ContrastRatio(const Color& x, const Color& y);
};

}  // namespace engine
