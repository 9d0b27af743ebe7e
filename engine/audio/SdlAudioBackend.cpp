/*
 * Plays sources on SDL_mixer channels. A request turns its clip into a cached 16-bit chunk, starts
 * it on a free channel and sets the level from AudioMixer::Loudness. Play remembers the source's
 * channel, which Stop, SetPaused and Refresh look up; one-shots are not tracked. Until Open
 * succeeds, play requests do nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

bool SdlAudioBackend::Open(std::string& reason) {
    // Mix_QuickLoad_RAW converts nothing, so the signed 16-bit mono chosen here must match what
    // Chunk writes.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        reason = SDL_GetError();
        return false;
    }
    Mix_AllocateChannels(24);
    open_ = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback stops first, then the chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) return it->second;
    // Null is cached too: callers take it as nothing to play.
    if (clip.samples.empty()) return chunks_[&clip] = nullptr;
    // Mix_QuickLoad_RAW keeps the buffer, so the chunk owns a copy it frees with itself.
    const size_t bytes = clip.samples.size() * sizeof(int16_t);
    auto* pcm = static_cast<int16_t*>(SDL_malloc(bytes));
    // Clamping keeps a sample of 1.5 from overflowing: it becomes 32767, while 0.5 becomes 16383.
    for (size_t i = 0; i < clip.samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm), static_cast<Uint32>(bytes));
    if (chunk) chunk->allocated = 1;
    return chunks_[&clip] = chunk;
}

int SdlAudioBackend::Volume(const AudioSource& source, float scale) const {
    // Adding 0.5 rounds to the nearest step: loudness 0.7 gives 89.6 of 128, so 90.
    return static_cast<int>(AudioMixer::Loudness(source, scale) * MIX_MAX_VOLUME + 0.5f);
}

int SdlAudioBackend::ChannelVolume(const AudioSource& source) const {
    auto it = loopChannels_.find(&source);
    // Passing -1 reads the channel's volume without changing it.
    return it == loopChannels_.end() || !open_ ? -1 : Mix_Volume(it->second, -1);
}

void SdlAudioBackend::Play(const AudioSource& source) {
    if (!open_ || !source.clip) return;
    // Without this, a source played again would lose track of its earlier channel, and a loop
    // there could no longer be stopped.
    Stop(source);
    Mix_Chunk* chunk = Chunk(*source.clip);
    if (!chunk) return;
    // Channel -1 takes a free one; with all 24 busy the result is negative and the sound is
    // dropped. Loop count -1 repeats until halted.
    const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (channel < 0) return;
    // A channel keeps the volume of its last sound, so each start sets it anew.
    Mix_Volume(channel, Volume(source, 1.0f));
    loopChannels_[&source] = channel;
}

void SdlAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, Volume(source, volume));
}

void SdlAudioBackend::Stop(const AudioSource& source) {
    auto it = loopChannels_.find(&source);
    if (it == loopChannels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    loopChannels_.erase(it);
}

void SdlAudioBackend::SetPaused(const AudioSource& source, bool paused) {
    auto it = loopChannels_.find(&source);
    if (it == loopChannels_.end() || !open_) return;
    if (paused)
        Mix_Pause(it->second);
    else
        Mix_Resume(it->second);
}

void SdlAudioBackend::Refresh(const AudioSource& source) {
    auto it = loopChannels_.find(&source);
    if (it != loopChannels_.end() && open_) Mix_Volume(it->second, Volume(source, 1.0f));
}

void SdlAudioBackend::Forget(const AudioSource& source) {
    Stop(source);
}

}  // namespace engine
