#include "services/PlayerOptions.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

using engine::PlayerPrefs;

namespace {

int Percent(const char* key, int low, int high, int fallback) {
    return std::clamp(PlayerPrefs::GetInt(key, fallback), low, high);
}

}  // namespace

void PlayerOptions::Load() {
    Values v;
    v.musicVolume = Percent(MusicVolumeKey, 0, 100, 100);
    v.effectsVolume = Percent(EffectsVolumeKey, 0, 100, 100);
    v.interfaceScale = Percent(InterfaceScaleKey, kMinScale, kMaxScale, kMinScale);
    v.colourVision = PlayerPrefs::GetInt(ColourVisionKey, 0) == 1;
    v.reducedMotion = PlayerPrefs::GetInt(ReducedMotionKey, 0) == 1;
    v.tapToSteer = PlayerPrefs::GetInt(TapToSteerKey, 0) == 1;
    current_ = v;
    Apply();
}

void PlayerOptions::Set(const Values& values) {
    Values v = values;
    v.musicVolume = std::clamp(v.musicVolume, 0, 100);
    v.effectsVolume = std::clamp(v.effectsVolume, 0, 100);
    v.interfaceScale = std::clamp(v.interfaceScale, kMinScale, kMaxScale);
    if (v == current_) return;
    current_ = v;
    PlayerPrefs::SetInt(MusicVolumeKey, v.musicVolume);
    PlayerPrefs::SetInt(EffectsVolumeKey, v.effectsVolume);
    PlayerPrefs::SetInt(InterfaceScaleKey, v.interfaceScale);
    PlayerPrefs::SetInt(ColourVisionKey, v.colourVision ? 1 : 0);
    PlayerPrefs::SetInt(ReducedMotionKey, v.reducedMotion ? 1 : 0);
    PlayerPrefs::SetInt(TapToSteerKey, v.tapToSteer ? 1 : 0);
    // A setting is not worth a write of its own each press: the next flush takes it.
    PlayerPrefs::RequestFlush();
    Apply();
    changed_.Raise();
}

void PlayerOptions::Apply() {
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music,
                                  static_cast<float>(current_.musicVolume) / 100.0f);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Effects,
                                  static_cast<float>(current_.effectsVolume) / 100.0f);
    engine::Canvas::SetInterfaceScale(static_cast<float>(current_.interfaceScale) / 100.0f);
}
