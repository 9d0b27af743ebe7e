#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"

// The park's one-shot sounds, muted by the park's sound setting.
class AudioManager : public engine::Component {
  public:
    static AudioManager* Instance() { return instance_->Get(); }
    engine::AudioSource* sfxSource = nullptr;

    void Awake() override;
    void Start() override;
    void PlaySfx(const engine::AudioClipPtr& clip);
    void ToggleSfx();

  private:
    // The instance of the current engine context.
    static constexpr engine::ContextValue<engine::Ref<AudioManager>, AudioManager> instance_{};
};
