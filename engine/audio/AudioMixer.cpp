/*
 * Clamps and stores group levels, then has the current backend refresh the sources found in the
 * changed group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

void AudioMixer::SetVolume(AudioGroup group, float level) {
    Current<Levels>().levels[Index(group)] = std::clamp(level, 0.0f, 1.0f);
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->group == group) AudioBackend::Current().Refresh(*source);
}

float AudioMixer::Loudness(const AudioSource& source, float scale) {
    if (source.mute) return 0.0f;
    // Volume 0.8, scale 0.5 and group level 0.5 give 0.2; a product above 1 is capped at 1.
    return std::clamp(source.volume * scale * Volume(source.group), 0.0f, 1.0f);
}

}  // namespace engine
