#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the tasks screen.
struct TaskViewContainer {
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> CompletedAmountText;
    // Shows the reward.
    engine::Ref<engine::Text> MaxText;
    engine::Ref<engine::Image> FillImage;
    // Under the reward: what the trophies are for, or that they were paid.
    engine::Ref<engine::Text> RewardCaption;
};
