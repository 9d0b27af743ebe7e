/*
 * Declares the race's audio controller and the table rows it plays from. The lists hold the setups
 * as loaded, and the maps hold the copies used for playing, so a change to a list after Awake has
 * no effect on what a type plays. Toggles return the state after the change, while the Mute
 * methods take true for off.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Context.h"
#include "game/SingletonBehaviour.h"
#include "services/SoundType.h"

namespace engine {
class DataReader;
}

struct MusicSetup {
    MusicType Type = MusicType::Boogie;
    engine::AudioClipPtr Clip;
    float Volume = 1.0f;
};

struct SoundSetup {
    SoundType Type = SoundType::UIClick;
    std::vector<engine::AudioClipPtr> Clips;
    float Volume = 1.0f;
    // One of the variants, chosen at random on every call.
    engine::AudioClipPtr Clip() const;
};

// The race's music, effects and haptics, muted from the saved switches.
class AudioController : public SingletonBehaviour<AudioController> {
  public:
    // Both sources must be set before Start, which mutes them without a null check.
    engine::AudioSource* musicAudioSource = nullptr;
    engine::AudioSource* soundAudioSource = nullptr;
    std::vector<MusicSetup> musicSetups;
    std::vector<SoundSetup> soundSetups;
    // When false, Start forces vibration off whatever was saved, and that off state is written
    // back to the settings.
    bool isVibrationSupported = false;

    // Reads the music and sound tables; every type must be present.
    void LoadSetups(const engine::DataReader& reader);

    void Awake() override;
    void Start() override;
    void Initialize() override;

    void PlayMusic(MusicType type);
    void PlaySound(SoundType type, float volumeScale);
    void PlayVibration(engine::HapticKind kind);

    bool ToggleMuteAudio();
    bool ToggleMuteMusic();
    bool ToggleMuteSound();
    bool ToggleMuteVibration();
    void MuteAudio(bool mute);
    void MuteMusic(bool mute);
    void MuteSound(bool mute);
    void MuteVibration(bool mute);
    void SetMusicPitch(float pitch);
    void PauseSoundEffects();
    void UnPauseSoundEffects();
    void OnNEXOPauseMusic(bool pause);
    void AddListenersToNEXOEvents() {}
    void RemoveListenersToNEXOEvents() {}

    bool IsAudioEnabled() const { return isAudioEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsSoundEnabled() const { return isSoundEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }

  private:
    void WriteBack();

    // Follows from the music and sound switches and is not saved itself; Start works it out again
    // through the two Mute calls.
    bool isAudioEnabled = true;
    bool isMusicEnabled = true;
    bool isSoundEnabled = true;
    bool isVibrationEnabled = true;
    // Filled in list order, so if a type is listed twice the later setup wins.
    std::map<MusicType, MusicSetup> musicSetupsDictionary;
    std::map<SoundType, SoundSetup> soundSetupsDictionary;
    static constexpr engine::ContextValue<bool, struct AudioControllerInitialized> isInitialized{};
};
