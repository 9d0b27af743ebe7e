#include "services/VibrationsManager.h"

#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "park/sim/GameManager.h"

void VibrationsManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void VibrationsManager::VibrateMedium() {
    if (GameManager::CurrentPlayerData().vibrationOn) engine::Haptics::Play(engine::HapticKind::MediumImpact);
}

void VibrationsManager::VibrateSuccess() {
    if (GameManager::CurrentPlayerData().vibrationOn) engine::Haptics::Play(engine::HapticKind::Success);
}

void VibrationsManager::ToggleVibration() {
    PlayerData& settings = GameManager::CurrentPlayerData();
    settings.vibrationOn = !settings.vibrationOn;
}
