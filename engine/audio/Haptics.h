/*
 * Defines the kinds of haptic feedback and the service that plays them. Play first adds the kind
 * to a bounded record, then calls the device function if one is set. Record and device share one
 * State in the engine context.
 */
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/EnumTable.h"

namespace engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// A new kind needs a row here and the array size raised to match.
inline constexpr EnumTable kHapticKindNames(std::array<std::pair<std::string_view, HapticKind>, 7>{{
    {"Selection", HapticKind::Selection},
    {"Success", HapticKind::Success},
    {"Warning", HapticKind::Warning},
    {"Failure", HapticKind::Failure},
    {"LightImpact", HapticKind::LightImpact},
    {"MediumImpact", HapticKind::MediumImpact},
    {"HeavyImpact", HapticKind::HeavyImpact},
}});

// The device's haptics service. Without a device it records what was played.
class Haptics {
  public:
    static void Play(HapticKind kind);
    // The latest kinds played, oldest first.
    static constexpr size_t kKept = 256;
    // This refers to the live record, so a later Play changes what the caller sees.
    static const std::vector<HapticKind>& Played() { return S().played; }
    static void SetDevice(std::function<void(HapticKind)> device) { S().device = std::move(device); }

  private:
    struct State {
        std::vector<HapticKind> played;
        std::function<void(HapticKind)> device;
    };
    static State& S() { return Current<State>(); }
};

}  // namespace engine
