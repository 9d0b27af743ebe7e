#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the score screen's leaderboard, one per racer place.
struct LeaderBoardElement {
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> PositionText;
    // The podium's place multiplier; none on the other rows.
    engine::Ref<engine::Text> MultiplierText;
    // [0] placement badge, [1] row background.
    std::vector<engine::Ref<engine::Image>> BackgroundImages;
    int ScoreAmount = 0;
    int MultipliedScoreAmount = 0;
    // The row's own object: rows beyond the number of racers are hidden.
    engine::Ref<engine::GameObject> Row;
};
