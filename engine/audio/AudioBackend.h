#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Where audio sources send their sound: SDL_mixer in the window build, or the
// null backend, which only records what was asked for.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioSource& source) = 0;  // the source's clip, volume, pitch, loop
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetPaused(const AudioSource& source, bool paused) = 0;
    virtual void Refresh(const AudioSource& source) = 0;  // volume, mute or pitch changed
    virtual void Forget(const AudioSource& source) = 0;   // the source is being destroyed

    static AudioBackend& Current();
    static void SetCurrent(AudioBackend* backend);  // null: back to the null backend
};

// Records the latest play requests; tests read them. Bounded, as a headless
// run plays sounds for as long as it runs.
class NullAudioBackend : public AudioBackend {
  public:
    static constexpr size_t kKept = 256;
    NullAudioBackend() { played.reserve(kKept); }
    struct Played {
        std::string clip;
        float volume;
        bool oneShot;
        bool loop;
        bool muted;
        float heard;  // what the mixer plays it at: group level and mute applied
    };
    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override { loudness.erase(&source); }
    void SetPaused(const AudioSource&, bool) override {}
    void Refresh(const AudioSource& source) override;
    void Forget(const AudioSource& source) override { loudness.erase(&source); }

    std::vector<Played> played;
    // What each looping source plays at now.
    std::map<const AudioSource*, float> loudness;

  private:
    void Record(const std::string& clip, float volume, bool oneShot, bool loop, bool muted, float heard);
};

}  // namespace engine
