/*
 * Plays ten thousand sounds and haptics and checks that both histories stay within their limits
 * and still end with the newest entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

class PlayedHistory : public EngineTestWorld {};

// A headless soak plays sounds for hours; what is kept for inspection must not grow with it.
TEST_F(PlayedHistory, KeepsTheRecentSoundsAndHapticsOnly) {
    engine::NullAudioBackend backend;
    auto* source = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
    engine::AudioClip clip;
    for (int i = 0; i < 10000; ++i) {
        // The one clip is renamed each time, so finding "9998" behind "9999" below shows that an
        // entry keeps the name its sound had when played.
        clip.name = std::to_string(i);
        backend.PlayOneShot(*source, clip, 1.0f);
        engine::Haptics::Play(i % 2 ? engine::HapticKind::Success : engine::HapticKind::Failure);
    }
    EXPECT_LE(backend.played.size(), engine::NullAudioBackend::kKept);
    EXPECT_EQ(backend.played.back().clip, "9999");
    EXPECT_EQ(backend.played[backend.played.size() - 2].clip, "9998");
    EXPECT_LE(engine::Haptics::Played().size(), engine::Haptics::kKept);
    // The last i is 9999, which is odd, so the last haptic was Success.
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticKind::Success);
}

}  // namespace
