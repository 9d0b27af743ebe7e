/*
 * Runs the character select scene from outside: each test seeds saved preferences or points, opens
 * the scene, calls its CharacterSelect component and reads back texts, active flags and saved
 * values. The seeding comes before Open(), because the scene reads purchases, balance and
 * selection as it starts. Purchases go through the save data, so a test checks both the
 * component's fields and what PlayerPrefs or SaveController hold. The last test follows a choice
 * through the loading bar until the race scene takes over.
 */
#include "race/actors/CharacterSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "tests/TestWorld.h"

namespace {

using engine::PlayerPrefs;

class CharacterSelectScene : public TestWorld {
  protected:
    // Registration comes first because the scene is loaded by its index in the catalog. The frame
    // that follows lets the start-up code run before a test looks at the result. ASSERT macros
    // need a void function, so tests fetch the component through Select() rather than from a
    // return value.
    void Open() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(1);
        RunFrames(1);
        ASSERT_NE(Select(), nullptr);
    }
    static CharacterSelect* Select() { return engine::FindObjectOfType<CharacterSelect>(); }
    // Maps a number onto the seven separate handlers, so the tests can be driven by tables. Any
    // number outside 1 to 6 lands on the seventh.
    static void Buy(CharacterSelect& s, int character, int price) {
        switch (character) {
            case 1:
                return s.selectChar1(price);
            case 2:
                return s.selectChar2(price);
            case 3:
                return s.selectChar3(price);
            case 4:
                return s.selectChar4(price);
            case 5:
                return s.selectChar5(price);
            case 6:
                return s.selectChar6(price);
            default:
                return s.selectChar7(price);
        }
    }
    static bool Bought(int character) {
        return PlayerPrefs::GetInt(CharacterSelect::BoughtCharKey(character)) == 1;
    }
};

// Every character buys alike: enough points buy and load, too few show the notice.
TEST_F(CharacterSelectScene, BuyingChargesOnceAndExactly) {
    // The balance is what the player owns before the press; loads tells whether the press is
    // accepted and the race scene starts loading.
    struct Case {
        int character, price, balance;
        bool boughtBefore;
        int balanceAfter;
        bool loads;
    };
    // The rows sit on the edges: 2000 points for a price of 2000 leave 0, while 499 for 500 are
    // refused and stay 499. Character 3 is already bought, so 20 points are enough and none are
    // taken. Character 1 loads with no points even though 999 is passed as its price.
    const Case cases[] = {
        {4, 2000, 2000, false, 0, true},   {2, 500, 499, false, 499, false},
        {5, 3500, 100, false, 100, false}, {7, 8000, 9000, false, 1000, true},
        {3, 1000, 20, true, 20, true},     {6, 5000, 5001, false, 1, true},
        {1, 999, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        // Points and purchases are saved, so they would leak from one row into the next without
        // this reset.
        ResetAll();
        SaveController::AddPoints(c.balance);
        if (c.boughtBefore) PlayerPrefs::SetInt(CharacterSelect::BoughtCharKey(c.character), 1);
        Open();
        CharacterSelect& s = *Select();
        EXPECT_EQ(s.pointsText->text, std::to_string(c.balance));
        engine::LogCapture log;
        Buy(s, c.character, c.price);
        EXPECT_EQ(SaveController::GetPointCount(), c.balanceAfter);
        EXPECT_EQ(s.points, c.balanceAfter);
        EXPECT_EQ(s.pointsText->text, std::to_string(c.balanceAfter));
        // An accepted press leaves the bought flag set, for the free first character too; a
        // refused one must not set it.
        EXPECT_EQ(Bought(c.character), c.loads);
        EXPECT_EQ(s.loadingOperation() != nullptr, c.loads);
        EXPECT_EQ(s.notEnoughPoints->activeSelf(), !c.loads);
        EXPECT_EQ(log.Contains("not enough points"), !c.loads);
        // The activation notice belongs to a real purchase only: not to a refusal, a character
        // owned before or the free first one.
        const bool paid = c.loads && !c.boughtBefore && c.character != 1;
        EXPECT_EQ(s.itemActivated->activeSelf(), paid);
        // After a refusal the selection is still 1, the value start-up writes when none is saved.
        EXPECT_EQ(PlayerPrefs::GetInt(CharacterSelect::SelectedCharKey), c.loads ? c.character : 1);
        if (c.loads) {
            // A second press while loading neither charges nor loads again.
            Buy(s, c.character, c.price);
            EXPECT_EQ(SaveController::GetPointCount(), c.balanceAfter);
        } else {
            // The two checks bracket the notice's life of about two seconds: still up after 1.9,
            // gone by 2.1.
            RunSeconds(1.9);
            EXPECT_TRUE(s.notEnoughPoints->activeSelf());
            RunSeconds(0.2);
            EXPECT_FALSE(s.notEnoughPoints->activeSelf());
        }
    }
}

TEST_F(CharacterSelectScene, StartUpHidesTheLockOfEveryBoughtCharacter) {
    for (int character : {2, 5, 7})
        PlayerPrefs::SetInt(CharacterSelect::BoughtCharKey(character), 1);
    Open();
    CharacterSelect& s = *Select();
    // The first character has no lock, so index 0 is the lock of character 2. That is why the
    // failure message adds 2 to the index.
    const std::vector<engine::GameObject*> locks{s.charLock2, s.charLock3, s.charLock4,
                                                 s.charLock5, s.charLock6, s.charLock7};
    // Characters 2, 5 and 7 are bought, which makes entries 0, 3 and 5 false.
    const std::vector<bool> shown{false, true, true, false, true, false};
    for (size_t i = 0; i < locks.size(); ++i)
        EXPECT_EQ(locks[i]->activeSelf(), shown[i]) << "lock " << i + 2;
    EXPECT_EQ(PlayerPrefs::GetInt(CharacterSelect::SelectedCharKey), 1);  // written when missing
}

// A returning player's riders read as his to ride; the others keep their price (the first: free).
TEST_F(CharacterSelectScene, ABoughtCharacterReadsAsOneToRideAndTheOthersShowTheirPrice) {
    for (int character : {1, 3})
        PlayerPrefs::SetInt(CharacterSelect::BoughtCharKey(character), 1);
    Open();
    const CharacterSelect& s = *Select();
    const std::vector<int> prices = engine::DataReader::Open("CharacterSelect.json").Ints("prices");
    // The loop below indexes the captions by the price list, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(s.selectCaptions.size(), prices.size());
    for (size_t i = 0; i < prices.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(i + 1));
        // Indexes count from zero: 0 and 2 are the characters 1 and 3 bought above.
        const bool bought = i == 0 || i == 2;
        ASSERT_NE(s.selectCaptions[i], nullptr);
        EXPECT_EQ(s.selectCaptions[i]->text, bought ? "Ride" : std::to_string(prices[i]));
        // A character may have no coin object at all; null counts as no coin shown.
        EXPECT_EQ(s.priceCoins[i] != nullptr && s.priceCoins[i]->activeSelf(), !bought && prices[i] > 0)
            << "the coin goes with a price";
    }
    // Clearing the save removes the first character's bought flag, so its caption changes from
    // "Ride" to "Free" when the scene opens again.
    ResetAll();
    Open();
    EXPECT_EQ(Select()->selectCaptions.front()->text, "Free") << "a new player's first rider";
}

TEST_F(CharacterSelectScene, TheCarouselWrapsBothWays) {
    Open();
    CharacterSelect& s = *Select();
    // Collects every active index instead of testing one, so comparing with a single-entry list
    // also proves that the other characters are hidden.
    auto shown = [&] {
        std::vector<int> active;
        for (size_t i = 0; i < s.Characters.size(); ++i)
            if (s.Characters[i]->activeSelf()) active.push_back(static_cast<int>(i));
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    s.prevCharacter();
    EXPECT_EQ(s.selectedChar, 6);
    EXPECT_EQ(shown(), (std::vector<int>{6}));
    s.nextCharacter();
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    // Six steps from 0 reach the last index, 6, without wrapping; the seventh step below wraps to
    // 0.
    for (int i = 0; i < 6; ++i)
        s.nextCharacter();
    EXPECT_EQ(s.selectedChar, 6);
    s.nextCharacter();
    EXPECT_EQ(s.selectedChar, 0);
}

TEST_F(CharacterSelectScene, TheLoadingBarReachesOneBeforeTheRaceSceneReplacesIt) {
    Open();
    Select()->selectChar1(0);
    EXPECT_TRUE(Select()->loading->activeSelf());
    // Heard while the select scene still runs its frames.
    std::vector<float> values;
    // Each value is recorded as it arrives, because the slider goes away with its scene and can't
    // be read afterwards.
    Select()->sliderloading->onValueChanged.Subscribe([&](float v) {
        values.push_back(v);
        EXPECT_NE(engine::SceneManager::GetSceneByName("selectCharacter"), nullptr);
    });
    // Select() turns null once the scene is replaced, which ends the loop; 600 frames are the
    // limit if that never happens.
    for (int i = 0; i < 600 && Select(); ++i)
        RunFrames(1);
    ASSERT_EQ(Select(), nullptr);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
    // Repeated values are allowed, but the bar may never move back.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_NE(engine::SceneManager::GetSceneByName("Main"), nullptr);
}

}  // namespace
