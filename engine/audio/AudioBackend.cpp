#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
NullAudioBackend nullBackend;
AudioBackend* current = nullptr;
}  // namespace

AudioBackend& AudioBackend::Current() {
    return current ? *current : nullBackend;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    current = backend;
    if (!backend) nullBackend.played.clear();
}

void NullAudioBackend::Play(const AudioSource& source) {
    if (source.clip) played.push_back({source.clip->name, source.volume, false, source.loop, source.mute});
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    played.push_back({clip.name, volume * source.volume, true, false, source.mute});
}

}  // namespace engine
