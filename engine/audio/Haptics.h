#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

std::string_view HapticKindName(HapticKind kind);

// The device's haptics service. It records what was played: the most recent
// kHistory at least, never more than twice that.
class Haptics {
  public:
    static constexpr size_t kHistory = 1024;
    static void Play(HapticKind kind);
    static const std::vector<HapticKind>& Played() { return played_; }
    static void SetDevice(std::function<void(HapticKind)> device) { device_ = std::move(device); }
    static void Reset() {
        played_.clear();
        device_ = nullptr;
    }

  private:
    static inline std::vector<HapticKind> played_;
    static inline std::function<void(HapticKind)> device_;
};

}  // namespace engine
