/*
 * Decides where sound requests go and provides the recording fallback. Callers reach the backend
 * through Current, which gives the installed one, or the null backend held in the engine context
 * when none is set. The null backend turns play requests into entries in played and keeps the
 * present level of looping sources in loudness.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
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
    // Only the pointer is kept, so the backend must stay alive for as long as it is current.
    backends.current = backend;
    if (backend) return;
    backends.null.played.clear();
    backends.null.loudness.clear();
}

void NullAudioBackend::Play(const AudioSource& source) {
    if (!source.clip) return;
    Record(source.clip->name, source.volume, false, source.loop, source.mute, AudioMixer::Loudness(source));
    if (source.loop) loudness[&source] = AudioMixer::Loudness(source);
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(clip.name, volume * source.volume, true, false, source.mute, AudioMixer::Loudness(source, volume));
}

void NullAudioBackend::Refresh(const AudioSource& source) {
    // Only a looping Play makes an entry, so refreshing another source changes nothing.
    if (auto it = loudness.find(&source); it != loudness.end()) it->second = AudioMixer::Loudness(source);
}

void NullAudioBackend::Record(const std::string& clip, float volume, bool oneShot, bool loop, bool muted,
                              float heard) {
    // Full: the older half goes at once, so a long run moves the list once per kKept / 2 plays, not on every
    // one.
    if (played.size() >= kKept) played.erase(played.begin(), played.begin() + kKept / 2);
    // At 256 entries the erase leaves 128, and this push makes 129.
    played.push_back({clip, volume, oneShot, loop, muted, heard});
}

}  // namespace engine
