/*
 * Flips one of AudioController's switches when its button is clicked and redraws itself from the
 * resulting state. Start draws the initial state, and both paths end in ShowState. The
 * AudioController instance must exist by the time Start runs.
 */
#include "services/AudioAction.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AudioController.h"

void AudioAction::Awake() {
    button_ = GetComponent<engine::Button>();
    if (button_) button_->onClick.Subscribe([this] { ToggleAudio(); });
}

void AudioAction::Start() {
    AudioController* audio = AudioController::Instance();
    switch (toggleAudioType) {
        case AudioType::Music:
            ShowState(audio->IsMusicEnabled());
            break;
        case AudioType::Sound:
            ShowState(audio->IsSoundEnabled());
            break;
        case AudioType::Vibration:
            ShowState(audio->IsVibrationEnabled());
            break;
    }
}

void AudioAction::ToggleAudio() {
    AudioController* audio = AudioController::Instance();
    bool isOn = false;
    switch (toggleAudioType) {
        case AudioType::Music:
            // Passing the current enabled state as the mute flag flips the switch: enabled true
            // becomes mute true, so isOn reads back false.
            audio->MuteMusic(audio->IsMusicEnabled());
            isOn = audio->IsMusicEnabled();
            break;
        case AudioType::Sound:
            audio->MuteSound(audio->IsSoundEnabled());
            isOn = audio->IsSoundEnabled();
            break;
        case AudioType::Vibration:
            // Returns false where vibration is unsupported, so the toggle keeps showing off.
            isOn = audio->ToggleMuteVibration();
            break;
    }
    ShowState(isOn);
    audio->PlaySound(isOn ? SoundType::UIClick : SoundType::UICancel, 1.0f);
}

void AudioAction::ShowState(bool isOn) {
    if (stateText) stateText->text = isOn ? enabledText : disabledText;
    if (!buttonImage) return;
    buttonImage->sprite = isOn ? enabledSprite : disabledSprite;
    buttonImage->color = isOn ? enabledColor : disabledColor;
}
