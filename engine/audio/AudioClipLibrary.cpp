/*
 * Creates a clip on the first request for its name and returns the same shared clip until the
 * cache is cleared.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, AudioClipPtr> clips;
AudioClipLibrary::Synthesiser synthesiser;
}  // namespace

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    AudioClip clip = synthesiser ? synthesiser(name) : AudioClip{name, 0.5f};
    // Overrides any name the synthesiser chose, so the clip's name matches its cache key.
    clip.name = name;
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    clips[name] = shared;
    return shared;
}

void AudioClipLibrary::SetSynthesiser(Synthesiser s) {
    synthesiser = std::move(s);
    clips.clear();
}

void AudioClipLibrary::Clear() {
    clips.clear();
}

}  // namespace engine
