#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name. The game names its sounds in data; a front end with a sound
// device registers a synthesiser that fills in the samples.
class AudioClipLibrary {
  public:
    using Synthesiser = std::function<AudioClip(const std::string& name)>;

    static AudioClipPtr Get(const std::string& name);
    static void SetSynthesiser(Synthesiser synthesiser);
    static void Clear();
};

}  // namespace engine
