#include "services/AudioManager.h"

#include "engine/core/GameObject.h"
#include "park/sim/GameManager.h"

void AudioManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() {
    if (sfxSource && !GameManager::CurrentPlayerData().sfxOn) sfxSource->SetMute(true);
}

void AudioManager::PlaySfx(const engine::AudioClipPtr& clip) {
    if (sfxSource) sfxSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::ToggleSfx() {
    PlayerData& settings = GameManager::CurrentPlayerData();
    settings.sfxOn = !settings.sfxOn;
    if (sfxSource) sfxSource->SetMute(!settings.sfxOn);
}
