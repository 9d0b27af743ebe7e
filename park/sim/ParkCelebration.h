#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class SplashEffect;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A level-up and a park switched to, shown on the park itself: confetti over
// the location's landmarks and a banner rising over its middle ("Level 4!",
// or the park's name).
class ParkCelebration : public engine::Component {
  public:
    static constexpr float kSeconds = 2.5f;
    static constexpr float kRise = 1.5f;  // world units over the banner's time

    struct Place {
        std::string name;
        std::vector<engine::Vector3> spots;  // where confetti bursts
        engine::Vector3 banner;
    };
    std::vector<Place> locations;  // by location number
    // The confetti, made up front and moved to the spots: a celebration allocates nothing.
    std::vector<SplashEffect*> bursts;
    engine::GameObject* banner = nullptr;  // a world canvas, hidden between celebrations
    engine::Text* bannerText = nullptr;
    engine::Image* bannerBack = nullptr;  // fades with the text, from its own opacity

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LevelReached();
    void LocationShown();
    const std::string& Showing() const { return showing_; }

  private:
    void Celebrate(const std::string& text);
    const Place* Current() const;

    std::string showing_;
    float backAlpha_ = -1.0f;
    float left_ = 0.0f;
};
