#pragma once

#include <string>
#include <vector>

namespace engine {

// The procedural patterns a game draws its surfaces with (the renderer has no texture files). Each is
// a piece of fragment shader code, registered by name in the current context, that changes `base`
// (a vec4: the lit, tinted colour) using `vUv` (the mesh's texture coordinates, scaled and offset by
// the material). A material names its pattern by the number Register gives; the renderer builds every
// registered pattern into its shader.
class SurfacePatterns {
  public:
    // The number of a material without a pattern.
    static constexpr int kNone = 0;

    struct Pattern {
        std::string name;
        std::string code;
    };

    // The pattern's number, from 1 on; registering a name again gives its number again, and the same
    // code is expected with it.
    static int Register(const std::string& name, const std::string& code);
    // Every pattern registered in the current context; pattern n is at n - 1.
    static const std::vector<Pattern>& All();
};

}  // namespace engine
