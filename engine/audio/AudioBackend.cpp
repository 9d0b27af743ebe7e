#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"

namespace engine {
namespace {
struct Backends {
    NullAudioBackend null;
    AudioBackend* current = nullptr;
};
}  // namespace

AudioBackend& AudioBackend::Current() {
    Backends& backends = engine::Current<Backends>();
    return backends.current ? *backends.current : backends.null;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    Backends& backends = engine::Current<Backends>();
    backends.current = backend;
    if (!backend) backends.null.played.clear();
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
