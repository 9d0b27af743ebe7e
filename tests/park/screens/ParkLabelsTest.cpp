#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "app/game/ParkPopups.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "park/screens/LoadingCover.h"
#include "park/sim/GameManager.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// The texts the park's builders put in a label before the park fills it in: a number, a level, a count
// over a capacity, a rate or a countdown.
bool Placeholder(const std::string& text) {
    static const std::regex pattern(
        R"(^(Level |Challenge |\+)?[0-9]+(/[0-9]+)?(/sec)?$|^[0-9]{2}:[0-9]{2}$)");
    return std::regex_match(text, pattern);
}

// Every label of the park scene with the text it was built with, taken before any park component
// started.
std::map<const engine::Text*, std::string> BuiltTexts() {
    std::map<const engine::Text*, std::string> texts;
    for (const engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        for (const engine::Text* text : canvas->gameObject()->GetComponentsInChildren<engine::Text>(true))
            texts[text] = text->text;
    return texts;
}

class ParkLabels : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;

    void SetUp() override {
        RaceSceneTest::SetUp();
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        // A player well into both modes, so that no label can rightly read as it was built.
        engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 9);
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 3);
    }
    void TearDown() override {
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }

    // Coins, and every upgrade past its first level, as a player's park has them.
    static GameManager& Grow() {
        GameManager* manager = GameManager::Instance();
        EXPECT_NE(manager, nullptr);
        manager->AddSoftCurrency(23450, manager->currentLocationNumber());
        for (int i = 0; i < 2; ++i) {
            manager->UpgradeSpeed(true);
            manager->UpgradeLobbyCapacity(true);
            manager->UpgradeQueueCapacity(true);
        }
        manager->UpgradeTicket(true);
        manager->UpgradeSlides(true);
        manager->UpgradeQueueFrequency(true);
        manager->UpgradeOrnament("Palm", true);
        return *manager;
    }

    // Labels shown now that still read a placeholder they were built with.
    static std::string Unset(const std::map<const engine::Text*, std::string>& built) {
        std::string found;
        for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            const auto it = built.find(text);
            if (it == built.end() || !text->gameObject()->activeInHierarchy()) continue;
            if (text->text == it->second && Placeholder(text->text))
                found += " " + text->gameObject()->name + " '" + text->text + "'";
        }
        return found;
    }
};

TEST_F(ParkLabels, EveryLabelOfEveryParkPanelIsSetOnAParkWithCoinsAndLevels) {
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("GameScene"));
    const std::map<const engine::Text*, std::string> built = BuiltTexts();
    ASSERT_GT(built.size(), 50u);
    RunFrames(2);
    Grow();
    // Long enough for the line, the lobby and the coins to move off their first values.
    RunSeconds(20.0);
    EXPECT_EQ(Unset(built), "") << "on the park's main view";

    for (const ParkPopup popup :
         {ParkPopup::Castle, ParkPopup::Decorations, ParkPopup::Parks, ParkPopup::LevelUp,
          ParkPopup::OfflineEarnings, ParkPopup::DroneReward, ParkPopup::RoundBooster, ParkPopup::NewSlide,
          ParkPopup::ParkSettings, ParkPopup::ParkRate}) {
        const std::string_view name = kParkPopupNames.Name(popup);
        ResetAll();
        SetUp();
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("GameScene"));
        const std::map<const engine::Text*, std::string> texts = BuiltTexts();
        Grow();
        int framesInPark = 0;
        for (int frame = 0; frame < 10 && !ParkPopups::Open(popup, framesInPark); ++frame)
            RunFrames(1);
        RunSeconds(2.0);
        EXPECT_EQ(Unset(texts), "") << "with " << name << " open";
    }
}

}  // namespace

namespace {

TEST_F(ParkLabels, TheLoadingScreenLiftsOnTheParksOwnPricesAndCounts) {
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("GameScene"));
    RunFrames(2);
    Grow().SaveProgress();
    // Back to the park from its loading scene, as the player comes: the saved park is read anew.
    ResetAll();
    SetUp();
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("GameScene"));
    const std::map<const engine::Text*, std::string> built = BuiltTexts();
    const LoadingCover* cover = engine::FindObjectOfType<LoadingCover>();
    ASSERT_NE(cover, nullptr);
    int frames = 0;
    for (; frames < 10 && !cover->Lifted(); ++frames) {
        EXPECT_TRUE(cover->gameObject()->activeInHierarchy()) << "the park shows before it is ready";
        RunFrames(1);
    }
    ASSERT_TRUE(cover->Lifted());
    EXPECT_EQ(Unset(built), "") << "when the loading screen starts to lift, after " << frames << " frames";
    EXPECT_EQ(GameManager::Instance()->CurrentLocation().ticketLevel, 2);
}

}  // namespace
