/*
 * Checks that the sound and vibration switches live in the park's saved record and are obeyed
 * after a restart. One run turns both off and saves; after a reset a second park is opened on the
 * same folder, and the managers created beside it must start silent. Toggling them then has to
 * change both the behaviour and the record.
 */
#include "services/FeedbackSwitches.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AudioManager.h"
#include "services/VibrationsManager.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class Switches : public TestWorld {
  protected:
    engine::NullAudioBackend backend;
    engine::storage_test::TempFolder folder;
    AudioManager* audio = nullptr;
    VibrationsManager* haptics = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        // The park's record reaches the next run through its save file.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        // The global pointer refers to a member of the fixture, so TearDown clears it before the
        // fixture goes.
        engine::AudioBackend::SetCurrent(&backend);
    }
    void TearDown() override {
        engine::AudioBackend::SetCurrent(nullptr);
        TestWorld::TearDown();
    }
    static GameManager* OpenPark() {
        engine::ActivationBatch batch;
        engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void AddManagers() {
        engine::ActivationBatch batch;
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->sfxSource = audio->gameObject()->AddComponent<engine::AudioSource>();
        haptics = engine::GameObject::Create("VibrationsManager")->AddComponent<VibrationsManager>();
    }
};

// Both switches are the park's own, saved with its record: turned off in one run, they are off in the next.
TEST_F(Switches, TheParkSoundsAndHapticsObeyTheSavedRecord) {
    GameManager* park = OpenPark();
    GameManager::CurrentPlayerData().sfxOn = false;
    GameManager::CurrentPlayerData().vibrationOn = false;
    park->SaveProgress();

    // Ends the first run, after which the park pointer must not be used. The folder is kept, so
    // the next park loads what was saved.
    ResetAll();
    engine::AudioBackend::SetCurrent(&backend);
    OpenPark();
    // Added after the park is open, since the managers take their state from its record.
    AddManagers();
    RunFrames(1);
    EXPECT_TRUE(audio->sfxSource->mute);
    haptics->VibrateMedium();
    // The request is dropped, not merely postponed: after the toggle below, only the success pulse
    // is in the list.
    EXPECT_TRUE(engine::Haptics::Played().empty());

    audio->ToggleSfx();
    haptics->ToggleVibration();
    EXPECT_FALSE(audio->sfxSource->mute);
    EXPECT_TRUE(GameManager::CurrentPlayerData().sfxOn);
    EXPECT_TRUE(GameManager::CurrentPlayerData().vibrationOn);
    haptics->VibrateSuccess();
    EXPECT_EQ(engine::Haptics::Played(), std::vector<engine::HapticKind>{engine::HapticKind::Success});
}

}  // namespace
