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

namespace {

// Drops the older half at once, so keeping the history costs O(1) a sound.
void Record(std::vector<NullAudioBackend::Played>& history, NullAudioBackend::Played sound) {
    if (history.size() >= 2 * NullAudioBackend::kHistory)
        history.erase(history.begin(), history.begin() + NullAudioBackend::kHistory);
    history.push_back(std::move(sound));
}

}  // namespace

void NullAudioBackend::Play(const AudioSource& source) {
    if (source.clip) Record(played, {source.clip->name, source.volume, false, source.loop, source.mute});
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(played, {clip.name, volume * source.volume, true, false, source.mute});
}

}  // namespace engine
