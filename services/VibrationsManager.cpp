/*
 * Plays haptics for the game after asking the shared feedback switches whether vibration is on,
 * with one manager registered per engine context.
 */
#include "services/VibrationsManager.h"

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "services/FeedbackSwitches.h"

void VibrationsManager::Awake() {
    // A second manager removes its own game object and leaves the first one registered.
    if (*instance_ && instance_->Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

namespace {
bool VibrationOn() {
    const FeedbackSwitches* switches = FeedbackSwitches::Instance();
    // Without a switches object vibration counts as on.
    return !switches || switches->VibrationOn();
}
}  // namespace

void VibrationsManager::VibrateMedium() {
    if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::MediumImpact);
}

void VibrationsManager::VibrateSuccess() {
    if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::Success);
}

void VibrationsManager::ToggleVibration() {
    if (FeedbackSwitches* switches = FeedbackSwitches::Instance())
        switches->SetVibrationOn(!switches->VibrationOn());
}
