#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/PointTypes.h"

class ScoreDoubleView;

// A button of the double-points popup: collect the race points as earned, or
// double them by watching a rewarded video.
class CollectPointsAction : public engine::Component {
  public:
    static constexpr float interstitialDelay = 0.75f;

    CollectType collectType = CollectType::Collect;
    // Shown when the double button finds no video.
    engine::Ref<engine::GameObject> NoAds;

    void Awake() override;
    void OnEnable() override;

    void Collect();
    ScoreDoubleView* View() const { return scoreDoubleView.Get(); }

  private:
    void CollectDouble(ScoreDoubleView& view);

    engine::Ref<ScoreDoubleView> scoreDoubleView;
};
