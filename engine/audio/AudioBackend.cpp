#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineSubsystems.h"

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
    if (source.clip) Record(source.clip->name, source.volume, false, source.loop, source.mute);
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(clip.name, volume * source.volume, true, false, source.mute);
}

void NullAudioBackend::Record(const std::string& clip, float volume, bool oneShot, bool loop, bool muted) {
    // Full: the older half goes at once, so a long run moves the list once per kKept / 2 plays, not on every
    // one.
    if (played.size() >= kKept) played.erase(played.begin(), played.begin() + kKept / 2);
    played.push_back({clip, volume, oneShot, loop, muted});
}

}  // namespace engine

namespace {
// Driven by the frame loop without the core knowing this file.
[[maybe_unused]] const bool kRegistered = engine::EngineSubsystems::Register(
    {"audio", nullptr, nullptr, nullptr, [] { engine::AudioBackend::SetCurrent(nullptr); }});
}  // namespace
