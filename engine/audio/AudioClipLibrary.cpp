/*
 * Makes a clip the first time its name is asked for and caches it in the engine context, so later
 * requests share one object.
 */
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Context.h"

#include <map>

namespace engine {
namespace {
struct State {
    std::map<std::string, AudioClipPtr> clips;
    AudioClipLibrary::Synthesiser synthesiser;
};

State& S() {
    return Current<State>();
}
}  // namespace

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    auto it = S().clips.find(name);
    if (it != S().clips.end()) return it->second;
    // Without a synthesiser the clip has no samples and a length of 0.5 seconds.
    AudioClip clip = S().synthesiser ? S().synthesiser(name) : AudioClip{name, 0.5f};
    clip.name = name;
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    S().clips[name] = shared;
    return shared;
}

void AudioClipLibrary::SetSynthesiser(Synthesiser s) {
    S().synthesiser = std::move(s);
    // Clips made before the change are dropped here, but holders of their shared pointers keep
    // them.
    S().clips.clear();
}

void AudioClipLibrary::Clear() {
    S().clips.clear();
}

}  // namespace engine
