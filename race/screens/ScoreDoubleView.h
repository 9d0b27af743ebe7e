#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/PointTypes.h"
#include "game/ViewBehaviour.h"

class CollectPointsAction;

// The popup over the score screen: the race points and the player's total,
// collected as earned or doubled by a rewarded video, once per race.
class ScoreDoubleView : public ViewBehaviour {
  public:
    static constexpr float scoreDoubleDelay = 0.3f;
    static constexpr float scoreDoubleSpeed = 0.9f;
    static constexpr float collectPointsDelay = 0.5f;

    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> totalPointsText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> doubleButton;
    // Run by the back key.
    engine::Ref<CollectPointsAction> collectAction;
    // Shown once the points are doubled, so the player sees the video paid.
    engine::Ref<engine::GameObject> doubledStamp;

    void OnEnable() override;
    void Update() override;

    bool IsAnyCollectButtonPressed() const { return isAnyCollectButtonPressed; }
    bool IsBackButtonPressed() const { return isBackButtonPressed; }
    // The points reached the points controller (after the doubling animation, for a video).
    bool IsPointsCollected() const { return isPointsCollected; }
    bool IsRewardPending() const { return isRewardPending; }
    int NormalCollectAmount() const { return normalCollectAmount; }
    int DoubleCollectAmount() const { return doubleCollectAmount; }

    // Banks the race points; only the first call in a race counts.
    void CollectPoints(CollectType collectType);
    void SetCollectButtonPressed();
    // A rewarded video is on screen for the double button.
    void SetRewardPending(bool pending) { isRewardPending = pending; }
    // The video paid out: the points count up to double and are banked. The
    // only way to double, so a control or a second reward cannot double again.
    void OnRewardEarned();

  protected:
    void UpdateView() override;

  private:
    void OnDoublePoints();
    engine::Routine DoublePointsRoutine();
    engine::Routine CountTotalUp(int added);
    engine::Routine MoveOn();
    static bool AllTasksPreviouslyCompleted();

    int normalCollectAmount = 0;
    int doubleCollectAmount = 0;
    int initialTotalPoints = 0;
    bool isDoublePointsInitialized = false;
    bool isAnyCollectButtonPressed = false;
    bool isBackButtonPressed = false;
    bool isPointsCollected = false;
    bool isRewardPending = false;
    bool isTotalCountedUp = false;
};
