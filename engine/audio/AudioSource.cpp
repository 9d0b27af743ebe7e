/*
 * Tracks playing and paused state and passes requests to the current backend. Setters store the
 * new value before calling Refresh, because the backend is handed the source itself.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    AudioBackend::Current().Forget(*this);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    AudioBackend::Current().Refresh(*this);
}

void AudioSource::SetMute(bool m) {
    mute = m;
    AudioBackend::Current().Refresh(*this);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    AudioBackend::Current().Refresh(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    AudioBackend::Current().Play(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    // One-shots leave both flags alone, so isPlaying does not report them and Pause ignores a
    // source that has only played one-shots.
    if (oneShot) AudioBackend::Current().PlayOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    AudioBackend::Current().Stop(*this);
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    AudioBackend::Current().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    // Stop clears paused_ too, so UnPause after Stop does nothing.
    if (!paused_) return;
    paused_ = false;
    AudioBackend::Current().SetPaused(*this, false);
}

}  // namespace engine
