#include "game/WaterMaterial.h"

namespace {

// Triangle waves, which cost next to nothing, bend the bands; where a band peaks it foams.
constexpr const char* kFlow = R"(        float wave = abs(fract(vUv.x * 1.3 + vUv.y * 0.35) - 0.5);
        float band = abs(fract(vUv.y * 0.9 + wave * 0.6) - 0.5) * 2.0;
        float foam = clamp((band - 0.82) * 5.0, 0.0, 1.0);
        base.rgb = mix(base.rgb * (0.9 + 0.12 * band), vec3(0.92, 0.98, 1.0), foam * 0.45);)";

}  // namespace

int WaterMaterial::Register() {
    return engine::SurfacePatterns::Register("water", kFlow);
}

engine::MaterialPtr WaterMaterial::Make() {
    auto material = std::make_shared<engine::Material>();
    material->pattern = Register();
    return material;
}
