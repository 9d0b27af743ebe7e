// The player's music and effects levels as SDL_mixer plays them, on its
// dummy sound driver.
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

class SdlMixer : public EngineTestWorld {};

TEST_F(SdlMixer, EachGroupsLevelReachesTheChannelsOfItsSources) {
    engine::SdlAudioBackend backend;
    std::string reason;
    // A machine without a usable driver skips the test; the backend is not yet current here, so
    // nothing needs undoing.
    if (!backend.Open(reason)) GTEST_SKIP() << "no sound driver: " << reason;
    // Has to come before Play(), so that the sources start on this backend.
    engine::AudioBackend::SetCurrent(&backend);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->samples.assign(4410, 0.1f);
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->group = engine::AudioGroup::Music;
    // Looping keeps the short clip on its channel while the levels are changed and read.
    music->loop = true;
    music->clip = clip;
    music->SetVolume(0.8f);
    // Neither volume nor group is set here; the 128 and 32 expected below rest on the defaults,
    // full volume and the Effects group.
    auto* ambience = engine::GameObject::Create("Ambience")->AddComponent<engine::AudioSource>();
    ambience->loop = true;
    ambience->clip = clip;
    music->Play();
    ambience->Play();
    EXPECT_EQ(backend.ChannelVolume(*music), 102);  // 0.8 of 128
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music, 0.5f);
    // Source and group levels multiply: 0.8 * 0.5 * 128 is 51.2, cut to 51.
    EXPECT_EQ(backend.ChannelVolume(*music), 51) << "a playing loop follows its group at once";
    EXPECT_EQ(backend.ChannelVolume(*ambience), 128) << "the effects keep their level";
    engine::AudioMixer::SetVolume(engine::AudioGroup::Effects, 0.25f);
    EXPECT_EQ(backend.ChannelVolume(*ambience), 32);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music, 0.0f);
    EXPECT_EQ(backend.ChannelVolume(*music), 0);
    music->Stop();
    ambience->Stop();
    // The backend is a local, so the current pointer must be cleared before it goes out of scope.
    engine::AudioBackend::SetCurrent(nullptr);
}

}  // namespace
