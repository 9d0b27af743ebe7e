/*
 * Declares the component that holds one source's sound settings, along with playing and paused
 * flags kept here rather than asked of the backend.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip (music loops) or one-shot effects through the audio backend.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    AudioGroup group = AudioGroup::Effects;
    // The backends work out loudness at Play and Refresh, so a value written straight to this
    // field is not heard until one of them runs.
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;

    void SetVolume(float v);
    void SetMute(bool m);
    void SetPitch(float p);

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // A paused source does not count as playing, even while playing_ is set.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
