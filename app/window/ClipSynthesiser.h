#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

// The game ships no sound files: every clip it names is made here from code
// at start-up (splashes from shaped noise, clicks and fanfares from tones).
struct ClipSynthesiser {
    static engine::AudioClip Make(const std::string& name);
};
