#pragma once

#include "engine/core/Context.h"

namespace engine {

class AudioSource;

// What a source plays: the player sets a level for each.
enum class AudioGroup { Music, Effects };

// The level of each group (0 ... 1), over the sources' own volumes. A change
// reaches the sources that are playing at once.
class AudioMixer {
  public:
    static float Volume(AudioGroup group) { return Current<Levels>().levels[Index(group)]; }
    static void SetVolume(AudioGroup group, float level);
    // What a source plays at: its volume times the scale times its group's level, 0 when muted.
    static float Loudness(const AudioSource& source, float scale = 1.0f);

  private:
    static int Index(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }
    // One set per engine context.
    struct Levels {
        float levels[2] = {1.0f, 1.0f};
    };
};

}  // namespace engine
