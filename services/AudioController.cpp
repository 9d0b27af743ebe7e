/*
 * Plays the race's music, effects and haptics and keeps their switches in step with the saved
 * settings. LoadSetups has to run before Awake, which copies its two lists into the maps that
 * PlayMusic and PlaySound read. Start then takes the switches from RaceFlow's settings, and later
 * mutes and toggles write them back there.
 */
#include "services/AudioController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"

// A setup without clips gives null. The index relies on the integer Range leaving out its upper
// bound: three clips give 0, 1 or 2.
engine::AudioClipPtr SoundSetup::Clip() const {
    if (Clips.empty()) return nullptr;
    return Clips[engine::Random::Range(0, static_cast<int>(Clips.size()))];
}

// Clears both lists first, so a second load replaces the first instead of adding to it. Volumes
// are optional, from 0 to 1, and default to 1.
void AudioController::LoadSetups(const engine::DataReader& reader) {
    musicSetups.clear();
    soundSetups.clear();
    for (const auto& entry : reader.Array("music")) {
        MusicSetup setup;
        setup.Type = entry.Enum("type", kMusicTypeNames);
        setup.Clip = engine::AudioClipLibrary::Get(entry.String("clip"));
        setup.Volume = entry.FloatOr("volume", 1.0f, 0.0f, 1.0f);
        musicSetups.push_back(setup);
    }
    for (const auto& entry : reader.Array("sounds")) {
        SoundSetup setup;
        setup.Type = entry.Enum("type", kSoundTypeNames);
        for (const auto& clip : entry.Strings("clips"))
            setup.Clips.push_back(engine::AudioClipLibrary::Get(clip));
        if (setup.Clips.empty()) entry.Fail("clips", "needs at least one clip");
        setup.Volume = entry.FloatOr("volume", 1.0f, 0.0f, 1.0f);
        soundSetups.push_back(setup);
    }
    isVibrationSupported = reader.Bool("isVibrationSupported");
    // Checking every type here is what lets PlayMusic and PlaySound use at(), which throws for a
    // missing key.
    for (MusicType type : kAllMusicTypes)
        if (std::none_of(musicSetups.begin(), musicSetups.end(),
                         [&](const auto& s) { return s.Type == type; }))
            reader.Fail("music", "has no entry for " + std::string(kMusicTypeNames.Name(type)));
    for (SoundType type : kAllSoundTypes)
        if (std::none_of(soundSetups.begin(), soundSetups.end(),
                         [&](const auto& s) { return s.Type == type; }))
            reader.Fail("sounds", "has no entry for " + std::string(kSoundTypeNames.Name(type)));
    reader.WarnUnread();
}

void AudioController::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate() || isInitialized) return;
    for (const auto& setup : musicSetups)
        musicSetupsDictionary[setup.Type] = setup;
    for (const auto& setup : soundSetups)
        soundSetupsDictionary[setup.Type] = setup;
    isInitialized = true;
}

void AudioController::Start() {
    const ::SaveSettings& saved = RequireInstance<RaceFlow>().SaveSettings();
    // All three switches must be read before the first Mute call. MuteMusic and MuteSound end in
    // WriteBack, which stores all three, so a switch not yet read would overwrite its saved value
    // with the default.
    isMusicEnabled = saved.IsMusicEnabled;
    isSoundEnabled = saved.IsSoundEnabled;
    isVibrationEnabled = isVibrationSupported && saved.IsVibrationEnabled;
    MuteMusic(!isMusicEnabled);
    MuteSound(!isSoundEnabled);
    WriteBack();
}

void AudioController::Initialize() {
    // The random number is used directly as the enum value, so the music types must count up from
    // 0 without gaps and have one setup each.
    PlayMusic(static_cast<MusicType>(engine::Random::Range(0, static_cast<int>(musicSetups.size()))));
}

void AudioController::PlayMusic(MusicType type) {
    const MusicSetup& setup = musicSetupsDictionary.at(type);
    musicAudioSource->SetVolume(setup.Volume);
    musicAudioSource->clip = setup.Clip;
    musicAudioSource->Play();
}

void AudioController::PlaySound(SoundType type, float volumeScale) {
    const SoundSetup& setup = soundSetupsDictionary.at(type);
    // The sign of volumeScale is ignored and its size capped at 1, so the setup's own volume is
    // the ceiling. With a setup volume of 0.8, a scale of -0.5 plays at 0.4 and a scale of 3 at
    // 0.8.
    soundAudioSource->PlayOneShot(setup.Clip(), std::min(std::fabs(volumeScale), 1.0f) * setup.Volume);
}

void AudioController::PlayVibration(engine::HapticKind kind) {
    // The race's haptics reach the device like the park's do, behind the vibration switch.
    if (isVibrationEnabled) engine::Haptics::Play(kind);
}

void AudioController::WriteBack() {
    ::SaveSettings& saved = RequireInstance<RaceFlow>().SaveSettings();
    saved.IsMusicEnabled = isMusicEnabled;
    saved.IsSoundEnabled = isSoundEnabled;
    saved.IsVibrationEnabled = isVibrationEnabled;
}

void AudioController::MuteMusic(bool mute) {
    musicAudioSource->SetMute(mute);
    isMusicEnabled = !mute;
    // isAudioEnabled stays true while either music or sound is on. Starting with both on, muting
    // the music leaves it true, and muting the sound as well turns it false.
    if (!mute) isAudioEnabled = true;
    if (mute && !isSoundEnabled) isAudioEnabled = false;
    WriteBack();
}

void AudioController::MuteSound(bool mute) {
    soundAudioSource->SetMute(mute);
    isSoundEnabled = !mute;
    if (!mute) isAudioEnabled = true;
    if (mute && !isMusicEnabled) isAudioEnabled = false;
    WriteBack();
}

void AudioController::MuteAudio(bool mute) {
    MuteMusic(mute);
    MuteSound(mute);
    isAudioEnabled = !mute;
    WriteBack();
}

void AudioController::MuteVibration(bool mute) {
    isVibrationEnabled = !mute;
    WriteBack();
}

bool AudioController::ToggleMuteMusic() {
    // Passing the present on state as the mute flag flips the switch; MuteMusic updates the field,
    // so the new state is returned.
    MuteMusic(isMusicEnabled);
    return isMusicEnabled;
}

bool AudioController::ToggleMuteSound() {
    MuteSound(isSoundEnabled);
    return isSoundEnabled;
}

bool AudioController::ToggleMuteAudio() {
    // With only one of the two on, this counts as on and mutes both. The next toggle turns both
    // on, so the earlier mix is not restored.
    MuteAudio(isAudioEnabled);
    return isAudioEnabled;
}

bool AudioController::ToggleMuteVibration() {
    // On a device without vibration the switch stays as it is and reads as off.
    if (!isVibrationSupported) return false;
    isVibrationEnabled = !isVibrationEnabled;
    WriteBack();
    return isVibrationEnabled;
}

void AudioController::SetMusicPitch(float pitch) {
    // Pitch can only be lowered from normal: 1.5 becomes 1.
    musicAudioSource->SetPitch(std::clamp(pitch, 0.0f, 1.0f));
}

void AudioController::PauseSoundEffects() {
    // Pauses the music as well as the effects, and accepts a missing source.
    if (musicAudioSource) musicAudioSource->Pause();
    if (soundAudioSource) soundAudioSource->Pause();
}

void AudioController::UnPauseSoundEffects() {
    if (musicAudioSource) musicAudioSource->UnPause();
    if (soundAudioSource) soundAudioSource->UnPause();
}

void AudioController::OnNEXOPauseMusic(bool pause) {
    if (pause)
        musicAudioSource->Pause();
    else
        musicAudioSource->UnPause();
}
