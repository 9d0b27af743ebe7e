#pragma once

#include <string>

#include "race/screens/RefreshingView.h"

class Movement;
class Opponent;
namespace engine {
class Text;
class Transform;
}  // namespace engine

// The label over an opponent: its nickname or its place, fading near the
// camera and far from it.
class OpponentPositionView : public RefreshingView {
  public:
    enum class PositionTextType { NickName = 0, Position = 1 };

    ::Movement* movement = nullptr;
    engine::Transform* canvasTransform = nullptr;
    engine::Text* positionText = nullptr;
    PositionTextType positionTextType = PositionTextType::NickName;
    std::string opponentTypeIndicator;
    std::string opponentNickName;
    static constexpr float fadeDistanceMultiplier = 0.0075f;
    static constexpr float farFadeDistance = 1250.0f;

    void Update() override;

    // Takes the opponent's name, and its type when the settings show types, once it has them.
    void Follow(Opponent& opponent);
    void SetOpponentType(const std::string& opponentTypeName);
    void SetOpponentNickName(const std::string& nickName) { opponentNickName = nickName; }
    void ForceUpdateView() { UpdateView(); }

    // The label's opacity at a squared camera distance; the current one when exactly at the far fade.
    static float LabelAlpha(float sqrDistance, float current);

  protected:
    void UpdateView() override;
};
