/*
 * Keeps the current context's list of shader patterns, where a pattern's number is its index plus
 * one, leaving 0 free for no pattern.
 */
#include "engine/fx/SurfacePatterns.h"

#include "engine/core/Assert.h"
#include "engine/core/Context.h"

namespace engine {
namespace {

struct Registered {
    std::vector<SurfacePatterns::Pattern> patterns;
};

}  // namespace

int SurfacePatterns::Register(const std::string& name, const std::string& code) {
    std::vector<Pattern>& patterns = Current<Registered>().patterns;
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].name != name) continue;
        ENGINE_ASSERT(patterns[i].code == code, "surface pattern " + name + " registered with other code");
        return static_cast<int>(i) + 1;
    }
    // The size after appending is the new number: the first pattern goes to index 0 and gets 1.
    patterns.push_back({name, code});
    return static_cast<int>(patterns.size());
}

const std::vector<SurfacePatterns::Pattern>& SurfacePatterns::All() {
    return Current<Registered>().patterns;
}

}  // namespace engine
