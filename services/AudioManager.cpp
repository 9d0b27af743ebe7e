/*
 * Keeps a single sound player alive across scene loads and ties its source's mute flag to the
 * park's FeedbackSwitches. Without a source nothing plays, but toggling still changes the setting.
 */
#include "services/AudioManager.h"

#include "engine/core/GameObject.h"
#include "services/FeedbackSwitches.h"

void AudioManager::Awake() {
    if (*instance_ && instance_->Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() {
    const FeedbackSwitches* switches = FeedbackSwitches::Instance();
    if (sfxSource && switches && !switches->SfxOn()) sfxSource->SetMute(true);
}

void AudioManager::PlaySfx(const engine::AudioClipPtr& clip) {
    if (sfxSource) sfxSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::ToggleSfx() {
    FeedbackSwitches* switches = FeedbackSwitches::Instance();
    if (!switches) return;
    // Flipped before the mute below, which reads the new value.
    switches->SetSfxOn(!switches->SfxOn());
    if (sfxSource) sfxSource->SetMute(!switches->SfxOn());
}
