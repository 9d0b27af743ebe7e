/*
 * Keeps the player's options in one record per engine context, read from the preference store and
 * passed on to the mixer and the canvases. A control's press goes through Change, which edits a
 * copy of the record and hands it to Set; Set stores, applies and announces it. Until Load has
 * run, the defaults of PlayerOptionValues stand.
 */
#include "services/PlayerOptions.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

using engine::PlayerPrefs;

namespace {

// fallback covers a missing key, the clamp a stored number out of range: 130 for a volume reads as
// 100.
int Percent(const char* key, int low, int high, int fallback) {
    return std::clamp(PlayerPrefs::GetInt(key, fallback), low, high);
}

}  // namespace

// Changed is not raised here, so a control already on screen keeps its old text until it is
// enabled again or an option changes. A value brought into range is not written back; the store
// keeps the old number until a Set that changes something.
void PlayerOptions::Load() {
    Values v;
    v.musicVolume = Percent(MusicVolumeKey, 0, 100, 100);
    v.effectsVolume = Percent(EffectsVolumeKey, 0, 100, 100);
    v.interfaceScale = Percent(InterfaceScaleKey, kMinScale, kMaxScale, kMinScale);
    v.colorVision = PlayerPrefs::GetInt(ColorVisionKey, 0) == 1;
    v.reducedMotion = PlayerPrefs::GetInt(ReducedMotionKey, 0) == 1;
    v.tapToSteer = PlayerPrefs::GetInt(TapToSteerKey, 0) == 1;
    S().current = v;
    Apply();
}

void PlayerOptions::Set(const Values& values) {
    Values v = values;
    v.musicVolume = std::clamp(v.musicVolume, 0, 100);
    v.effectsVolume = std::clamp(v.effectsVolume, 0, 100);
    v.interfaceScale = std::clamp(v.interfaceScale, kMinScale, kMaxScale);
    // Compared after the clamp, so asking for 110 when the volume is 100 writes nothing and raises
    // nothing.
    if (v == S().current) return;
    S().current = v;
    PlayerPrefs::SetInt(MusicVolumeKey, v.musicVolume);
    PlayerPrefs::SetInt(EffectsVolumeKey, v.effectsVolume);
    PlayerPrefs::SetInt(InterfaceScaleKey, v.interfaceScale);
    PlayerPrefs::SetInt(ColorVisionKey, v.colorVision ? 1 : 0);
    PlayerPrefs::SetInt(ReducedMotionKey, v.reducedMotion ? 1 : 0);
    PlayerPrefs::SetInt(TapToSteerKey, v.tapToSteer ? 1 : 0);
    // A setting is not worth a write of its own each press: the next flush takes it.
    PlayerPrefs::RequestFlush();
    // The new record must be in place by now, since Apply and the listeners read S().current
    // rather than v.
    Apply();
    S().changed.Raise();
}

int PlayerOptions::Get(PlayerOption option) {
    const Values& v = S().current;
    switch (option) {
        case PlayerOption::MusicVolume:
            return v.musicVolume;
        case PlayerOption::EffectsVolume:
            return v.effectsVolume;
        case PlayerOption::InterfaceScale:
            return v.interfaceScale;
        case PlayerOption::ColorVision:
            return v.colorVision ? 1 : 0;
        case PlayerOption::ReducedMotion:
            return v.reducedMotion ? 1 : 0;
        case PlayerOption::TapToSteer:
            return v.tapToSteer ? 1 : 0;
    }
    return 0;
}

void PlayerOptions::Change(PlayerOption option, int value) {
    Values v = S().current;
    // Also brings a switch's number to 0 or 1: 5 becomes 1 and turns it on, where the test for 1
    // below would otherwise take it as off.
    value = std::clamp(value, Lowest(option), Highest(option));
    switch (option) {
        case PlayerOption::MusicVolume:
            v.musicVolume = value;
            break;
        case PlayerOption::EffectsVolume:
            v.effectsVolume = value;
            break;
        case PlayerOption::InterfaceScale:
            v.interfaceScale = value;
            break;
        case PlayerOption::ColorVision:
            v.colorVision = value == 1;
            break;
        case PlayerOption::ReducedMotion:
            v.reducedMotion = value == 1;
            break;
        case PlayerOption::TapToSteer:
            v.tapToSteer = value == 1;
            break;
    }
    Set(v);
}

int PlayerOptions::Lowest(PlayerOption option) {
    return option == PlayerOption::InterfaceScale ? kMinScale : 0;
}

int PlayerOptions::Highest(PlayerOption option) {
    switch (option) {
        case PlayerOption::MusicVolume:
        case PlayerOption::EffectsVolume:
            return 100;
        case PlayerOption::InterfaceScale:
            return kMaxScale;
        default:
            return 1;
    }
}

// Percent becomes a factor, so 150 is passed as 1.5. The three switches are not pushed anywhere;
// they are there to be read.
void PlayerOptions::Apply() {
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music,
                                  static_cast<float>(S().current.musicVolume) / 100.0f);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Effects,
                                  static_cast<float>(S().current.effectsVolume) / 100.0f);
    engine::Canvas::SetInterfaceScale(static_cast<float>(S().current.interfaceScale) / 100.0f);
}
