/*
 * Drives the race game's audio controller in the loaded main scene, with a null backend that keeps
 * a record of what was played instead of making sound. Boot installs that backend, loads the
 * scene, takes the controller singleton and runs one frame. Saved switches that a test wants
 * applied at start therefore have to be written to PlayerPrefs before Boot. The tests then change
 * switches or play sounds and compare the backend's record, the sources' mute flags and the save
 * settings.
 */
#include <set>

#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Haptics.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Image.h"
#include "game/SaveController.h"
#include "services/AudioAction.h"
#include "tests/TestWorld.h"

namespace {

class Audio : public TestWorld {
  protected:
    engine::NullAudioBackend backend;
    AudioController* audio = nullptr;

    // The backend is made current before the scene loads, so sounds started by the load already
    // reach it. Vibration support is overwritten between the load and the first frame, so that
    // frame's work sees the value the test asked for.
    void Boot(bool vibrationSupported = true) {
        engine::AudioBackend::SetCurrent(&backend);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        audio = AudioController::Instance();
        audio->isVibrationSupported = vibrationSupported;
        RunFrames(1);
    }
    void TearDown() override {
        // The backend is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        engine::AudioBackend::SetCurrent(nullptr);
        TestWorld::TearDown();
    }
};

TEST_F(Audio, AudioStaysOnWhileEitherSwitchIs) {
    Boot();
    audio->MuteMusic(true);
    // Audio counts as on while music or sound is on: with music muted it stays on, with both muted
    // it is off, and bringing music back turns it on again although sound stays muted.
    EXPECT_TRUE(audio->IsAudioEnabled());
    audio->MuteSound(true);
    EXPECT_FALSE(audio->IsAudioEnabled());
    audio->MuteMusic(false);
    EXPECT_TRUE(audio->IsAudioEnabled());
    EXPECT_TRUE(GameController::Instance()->SaveSettings().IsMusicEnabled);
    EXPECT_FALSE(GameController::Instance()->SaveSettings().IsSoundEnabled);
    EXPECT_TRUE(audio->soundAudioSource->mute);
}

TEST_F(Audio, VolumeScaleCountsByItsSizeAndIsCappedAtOne) {
    Boot();
    backend.played.clear();
    audio->PlaySound(SoundType::UIClick, 2.0f);
    audio->PlaySound(SoundType::UIClick, -0.5f);
    ASSERT_EQ(backend.played.size(), 2u);
    // Both numbers follow from a base volume of 0.7: a scale of 2.0 is capped at 1 and gives 0.7,
    // while -0.5 counts as 0.5 and gives 0.35.
    EXPECT_FLOAT_EQ(backend.played[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(backend.played[1].volume, 0.35f);
}

TEST_F(Audio, SetupsPickAmongTheirClipsAtRandom) {
    SoundSetup setup;
    for (const char* name : {"a", "b", "c"})
        setup.Clips.push_back(engine::AudioClipLibrary::Get(name));
    std::set<std::string> seen;
    // With three equally likely clips, the chance that 60 draws miss one of them is about 3 x
    // (2/3)^60, far below one in a billion, so the random pick does not make the test flaky.
    for (int i = 0; i < 60; ++i)
        seen.insert(setup.Clip()->name);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Audio, UnsupportedVibrationIsForcedOffAndTheToggleStaysOff) {
    // The saved value says on, so the off state checked below can come from the missing support
    // alone.
    engine::PlayerPrefs::SetInt("IsVibrationEnabled", 1);
    Boot(false);
    auto* object = engine::GameObject::Create("toggle");
    AudioAction* action = nullptr;
    {
        // The fields are set inside the batch scope, so they are in place when the component
        // becomes active at its end.
        engine::ActivationBatch batch;
        action = object->AddComponent<AudioAction>();
        action->toggleAudioType = AudioType::Vibration;
        action->enabledSprite = "on";
        action->disabledSprite = "off";
        action->buttonImage = object->AddComponent<engine::Image>();
    }
    RunFrames(1);
    EXPECT_FALSE(audio->IsVibrationEnabled());
    EXPECT_FALSE(GameController::Instance()->SaveSettings().IsVibrationEnabled);
    EXPECT_EQ(action->buttonImage->sprite, "off");
    // Dropping the sounds recorded so far makes the count below cover the toggle alone.
    backend.played.clear();
    action->ToggleAudio();
    EXPECT_EQ(action->buttonImage->sprite, "off");
    ASSERT_EQ(backend.played.size(), 1u);
    EXPECT_EQ(backend.played[0].clip, "click_low");  // the cancel sound
    audio->PlayVibration(engine::HapticKind::HeavyImpact);
    EXPECT_TRUE(engine::Haptics::Played().empty());
}

TEST_F(Audio, StartingTheRaceStartsAMusicTrack) {
    Boot();
    backend.played.clear();
    audio->Initialize();
    ASSERT_EQ(backend.played.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means the clip name begins with "music_".
    EXPECT_EQ(backend.played[0].clip.rfind("music_", 0), 0u);
    EXPECT_TRUE(backend.played[0].loop);
}

TEST_F(Audio, SavedSwitchesAreAppliedAtStart) {
    engine::PlayerPrefs::SetInt(SaveController::IsMusicEnabledKey, 0);
    engine::PlayerPrefs::SetInt(SaveController::IsSoundEnabledKey, 0);
    Boot();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_TRUE(audio->musicAudioSource->mute);
    EXPECT_TRUE(audio->soundAudioSource->mute);
    EXPECT_FALSE(audio->IsAudioEnabled());
}

TEST_F(Audio, EveryTypeNeedsASetup) {
    auto json = engine::DataReader::Open("Audio.json").Json();
    // One setup is taken out of otherwise valid data, so the error can be traced to the gap. The
    // controller is built outside the scene to call the loader directly.
    json["sounds"].erase(json["sounds"].begin());
    AudioController standalone;
    EXPECT_THROW(standalone.LoadSetups(engine::DataReader::FromJson("data/Audio.json", json)),
                 engine::DataError);
}

}  // namespace
