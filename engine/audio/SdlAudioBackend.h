#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays audio sources through SDL_mixer: one channel per looping source,
// one-shots on free channels. Without a sound device Open fails and the
// game runs silent.
class SdlAudioBackend : public AudioBackend {
  public:
    // False (with the reason) when no device could be opened.
    bool Open(std::string& reason);
    ~SdlAudioBackend() override;

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void SetPaused(const AudioSource& source, bool paused) override;
    void Refresh(const AudioSource& source) override;
    void Forget(const AudioSource& source) override;
    // The mixer's volume (0 ... 128) of a looping source's channel, -1 when it plays none.
    int ChannelVolume(const AudioSource& source) const;

  private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    int Volume(const AudioSource& source, float scale) const;

    bool open_ = false;
    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, int> loopChannels_;
};

}  // namespace engine
