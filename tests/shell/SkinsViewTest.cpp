/*
 * Exercises the skin shop popup: stepping through its entries, buying tubes, drawing a random
 * skin, taking the iron tube and wearing the result in a race. Where a test depends on saved
 * values they are written before the boot; Open then boots, shows the popup and stores the view
 * that the helpers and tests use. Checks compare the widgets with the save data, the player's
 * character and the recorded analytics events. The clock is replaced through a static call, so a
 * test that fixes the time relies on TearDown to restore it.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/IronTubeView.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "services/analytics/AnalyticsLog.h"
#include "shell/SkinUnlockView.h"
#include "shell/SkinsView.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class Skins : public RaceSceneTest {
  protected:
    SkinsView* view = nullptr;

    // Without the reset, a time fixed by SetNow would carry over into the tests that follow.
    void TearDown() override {
        engine::DateTime::ResetClock();
        RaceSceneTest::TearDown();
    }

    // Trophies are added before the boot, so the screen is built with the balance already in
    // place; with 0 the save is left as it is. The ASSERT ends only this helper, so after a
    // failure the calling test goes on with a null view.
    void Open(int trophies = 0) {
        if (trophies) SaveController::AddTrophies(trophies);
        BootToStart();
        ViewController::Instance()->ShowPopupView(PopupViewState::Skins);
        RunFrames(2);
        view = engine::FindObjectOfType<SkinsView>();
        ASSERT_NE(view, nullptr);
    }
    // Needs view to be set, so Open comes first. A name that the panel lacks gives null.
    engine::Button* Control(const std::string& name) const {
        engine::Transform* found = view->transform().Find("Panel")->Find(name);
        return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Takes a local time and hands the clock the matching UTC ticks. The lambda holds a copy of
    // that number, so time stands still however many frames run.
    static void SetNow(int year, int month, int day, int hour, int minute, int second) {
        const int64_t ticks =
            engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local)
                .ToUniversalTime()
                .Ticks();
        engine::DateTime::SetClock([ticks] { return ticks; });
    }
};

TEST_F(Skins, TheCarouselWrapsThroughTheIronTubeEntry) {
    Open();
    // The iron tube is one entry more than the skins: with 5 skins, going back from the first
    // entry would show 6/6, and going on from there 1/6.
    const int skins = static_cast<int>(CharacterController::Instance()->PlayerSkins().size());
    const std::string count = std::to_string(skins + 1);
    Control("PrevButton")->Click();
    EXPECT_TRUE(view->IsIronTubeEntry());
    EXPECT_EQ(view->selectedIndexText->text, count + "/" + count);
    EXPECT_FALSE(view->selectButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->watchAndTryButton->gameObject()->activeSelf());
    Control("NextButton")->Click();
    EXPECT_EQ(view->SelectedIndex(), 0);
    EXPECT_EQ(view->selectedIndexText->text, "1/" + count);
    EXPECT_TRUE(view->selectButton->gameObject()->activeSelf());
}

TEST_F(Skins, ThePreviewIsTheRacesRiderInTheSkinShownStandingAtItsHeight) {
    Open();
    RunFrames(1);
    auto* picture = view->skinCharacter->GetComponent<engine::MeshImage>();
    ASSERT_NE(picture, nullptr);
    // Runs a frame so that the picture can follow the last click, then builds a mesh from the same
    // look and clothes to compare with it. The height is checked on both the character and the
    // picture's view position, since the two must agree.
    auto expect = [&](const char* entry, float height) {
        SCOPED_TRACE(entry);
        RunFrames(1);
        const RiderLook& look = *view->skinCharacter->Rider();
        const auto built = RiderMesh::Build(look, RiderMesh::Dressed(look, view->skinCharacter));
        ASSERT_TRUE(picture->mesh);
        EXPECT_EQ(picture->mesh->vertices, built->vertices) << "the preview is the mesh the race draws";
        EXPECT_EQ(picture->mesh->colors, built->colors);
        const engine::Vector3 at = view->skinCharacter->transform().localPosition;
        EXPECT_FLOAT_EQ(at.y, height);
        EXPECT_FLOAT_EQ(at.z, 10.0f);
        EXPECT_EQ(picture->viewPosition, engine::Vector3(0.0f, height, 10.0f)) << "the rider stands there";
    };
    expect("first skin", -0.5f);
    const auto first = picture->mesh;
    Control("NextButton")->Click();
    expect("second skin", -0.5f);
    EXPECT_NE(picture->mesh, first);
    // The first step back goes from the second skin to the first, the next one wraps round to the
    // iron tube.
    Control("PrevButton")->Click();
    Control("PrevButton")->Click();
    ASSERT_TRUE(view->IsIronTubeEntry());
    expect("iron tube", -0.2f);
    EXPECT_EQ(view->skinCharacter->Tube().name, CharacterController::Instance()->IronTubeMaterial().name);
}

TEST_F(Skins, ATubesShadeTellsOwnedForSaleAndOutOfReachApart) {
    Open(30);  // tube 1 of the first skin is affordable, tube 2 is not
    const auto& slots = view->tubeTextureContainers;
    for (const auto& slot : slots)
        ASSERT_TRUE(slot.TubeMaterial->mesh) << "every tube is drawn";
    // The red channel alone serves as the measure of brightness. The values are copies, so owned
    // still holds the shade from before the purchase below.
    const float owned = slots[0].TubeMaterial->color.r, forSale = slots[1].TubeMaterial->color.r,
                outOfReach = slots[2].TubeMaterial->color.r;
    EXPECT_GT(owned, forSale);
    EXPECT_GT(forSale, outOfReach);
    EXPECT_FALSE(slots[0].LockedContainer->activeSelf());
    EXPECT_TRUE(slots[1].LockedContainer->activeSelf());
    // Bought, it takes its own colours.
    slots[1].Button->Click();
    EXPECT_EQ(slots[1].TubeMaterial->color.r, owned);
    EXPECT_FALSE(slots[1].LockedContainer->activeSelf());
}

TEST_F(Skins, AnOwnedSkinsTubeIsBoughtAndChosenInOneStepOnlyWhenAffordable) {
    Open(30);
    const int price = CharacterController::Instance()->PlayerSkins()[0].TubePrices[2];
    // Guards the test's own premise: if tube 2 cost 30 or less, the refusal below would prove
    // nothing.
    ASSERT_GT(price, 30);
    engine::Button* dear = view->tubeTextureContainers[2].Button;
    EXPECT_FALSE(dear->IsInteractable());
    // Goes past the disabled button to the method, which must itself refuse a price above the
    // balance.
    view->SetTubeIndex(2);
    EXPECT_FALSE(SaveController::IsSkinTubeUnlocked(0, 2));
    EXPECT_EQ(SaveController::GetTrophyCount(), 30);

    const int cheap = CharacterController::Instance()->PlayerSkins()[0].TubePrices[1];
    ASSERT_LE(cheap, 30);
    view->tubeTextureContainers[1].Button->Click();
    EXPECT_TRUE(SaveController::IsSkinTubeUnlocked(0, 1));
    EXPECT_EQ(SaveController::GetTrophyCount(), 30 - cheap);
    EXPECT_EQ(view->TubeIndex(0), 1);
    // The saved count is checked right after the click, but the text only after 1.1 seconds, which
    // gives the display time to reach the new number.
    RunSeconds(1.1);
    EXPECT_EQ(view->trophiesText->text, std::to_string(30 - cheap));
    // Choosing a bought tube again costs nothing.
    view->tubeTextureContainers[1].Button->Click();
    EXPECT_EQ(SaveController::GetTrophyCount(), 30 - cheap);
}

TEST_F(Skins, TheRandomSkinNeedsAHundredTrophiesAndIsNotSelectedUntilChosen) {
    Open(99);
    EXPECT_FALSE(view->unlockButton->IsInteractable());
    EXPECT_FALSE(view->unlockButtonPulsingAnimator->IsPulsing());
    view->UnlockRandomSkin();
    EXPECT_EQ(SaveController::GetTrophyCount(), 99);

    // The second half starts from a fresh world, so the balance is 100 and not 199. The view
    // pointer must not be used from here until Open sets it again.
    ResetAll();
    SetUp();
    Open(100);
    ASSERT_TRUE(view->unlockButton->IsInteractable());
    EXPECT_TRUE(view->unlockButtonPulsingAnimator->IsPulsing());
    view->unlockButton->Click();
    // The winner is settled and saved at the click, while the animation is still running. Its
    // index is above 0 because the first skin is already owned.
    const int unlocked = view->SelectedIndex();
    EXPECT_GT(unlocked, 0);
    EXPECT_TRUE(SaveController::IsSkinUnlocked(unlocked));
    EXPECT_EQ(SaveController::GetTrophyCount(), 0);
    EXPECT_TRUE(view->IsSkinUnlockAnimationActive());
    EXPECT_FALSE(Control("NextButton")->IsInteractable());
    // A skin being drawn is not cut short by the back key.
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Skins));

    // Long enough for the draw to end, which frees the arrows and brings up the bonus popup.
    RunSeconds(3.2);
    EXPECT_FALSE(view->IsSkinUnlockAnimationActive());
    EXPECT_TRUE(Control("NextButton")->IsInteractable());
    EXPECT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::SkinUnlock));
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 0);
    // The bonus popup shows the skin won, by name and on the player's own rider.
    const auto* bonus = engine::FindObjectOfType<SkinUnlockView>();
    ASSERT_NE(bonus, nullptr);
    const PlayerSkin& won = CharacterController::Instance()->PlayerSkins()[static_cast<size_t>(unlocked)];
    EXPECT_EQ(bonus->skinNameText->text, won.Name);
    ASSERT_NE(bonus->skinCharacter, nullptr);
    EXPECT_EQ(bonus->skinCharacter->Skin().Name, won.Name);
    ASSERT_TRUE(bonus->skinCharacter->Rider().has_value());
    EXPECT_EQ(bonus->skinCharacter->Rider()->name, PlayerController::Instance()->ChosenRider()->name);
    EXPECT_TRUE(bonus->skinCharacter->GetComponent<engine::MeshImage>()->mesh) << "drawn in 3D";

    // The back key leaves the bonus popup for the skins screen, not for the start screen.
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(30);
    ViewController* views = ViewController::Instance();
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::Skins);
    EXPECT_TRUE(views->IsPopupViewActive(PopupViewState::Skins));
    EXPECT_FALSE(views->IsPopupViewActive(PopupViewState::SkinUnlock));
}

TEST_F(Skins, TheIronTubeIsTakenOnlyFromItsOwnEntry) {
    // Leaves 5 hours, 7 minutes and 9 seconds to midnight, the value the timer must show at the
    // end: 18:52:51 plus 05:07:09 is 24:00:00.
    SetNow(2026, 12, 24, 18, 52, 51);
    Open();
    const int skins = static_cast<int>(CharacterController::Instance()->PlayerSkins().size());
    // Selecting an ordinary skin, however often the screen was redrawn, never takes the iron tube.
    for (int i = 0; i < skins + 1; ++i)
        view->MoveIndex(1);
    // There are skins + 1 entries, so that many steps make one full round, past the iron tube and
    // back to the first skin, which is the one selected here.
    view->selectButton->Click();
    EXPECT_FALSE(PlayerController::IsIronTube());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveController::LastIronTubeUseTimeKey));

    ViewController::Instance()->ShowPopupView(PopupViewState::Skins);
    RunFrames(2);
    view->MoveIndex(-1);
    ASSERT_TRUE(view->IsIronTubeEntry());
    view->watchAndTryButton->Click();
    EXPECT_TRUE(PlayerController::IsIronTube());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SaveController::LastIronTubeUseTimeKey));
    EXPECT_EQ(PlayerController::Instance()->PlayerCharacter()->Tube().name,
              CharacterController::Instance()->IronTubeMaterial().name);

    // Taken today: the control is off and the timer counts down to midnight.
    ViewController::Instance()->ShowPopupView(PopupViewState::Skins);
    RunFrames(2);
    view->MoveIndex(-1);
    EXPECT_FALSE(view->watchAndTryButton->IsInteractable());
    EXPECT_TRUE(view->watchAndTryTimerText->gameObject()->activeSelf());
    EXPECT_EQ(view->watchAndTryTimerText->text, "05:07:09");
}

TEST_F(Skins, TheCharacterBoughtInTheSelectSceneRidesAndWearsTheSkin) {
    // The stored number counts from 1 and riderLooks from 0, so 3 stands for riderLooks.at(2). It
    // is saved before the boot, along with the skin, because the character is checked straight
    // after it.
    engine::PlayerPrefs::SetInt("selectedChar", 3);
    SaveController::SaveUnlockedSkin(2, 0);
    SaveController::SaveDefaultSkin(2, 0);
    BootToStart();
    const Character* rider = PlayerController::Instance()->PlayerCharacter();
    ASSERT_TRUE(rider->Rider().has_value());
    const RiderLook& chosen = PlayerController::Instance()->riderLooks.at(2);
    EXPECT_EQ(rider->Rider()->name, chosen.name);
    EXPECT_EQ(rider->HeadColor(), chosen.head);
    EXPECT_EQ(rider->TorsoColor(), chosen.body);
    const PlayerSkin& skin = CharacterController::Instance()->PlayerSkins()[2];
    EXPECT_EQ(rider->Skin().ShortsMaterial.color, skin.ShortsMaterial.color);
    EXPECT_EQ(rider->Tube().name, skin.TubeMaterials[0].name);
    // Another character is another rider.
    EXPECT_NE(PlayerController::Instance()->riderLooks.at(0).name, chosen.name);

    // The skins screen and the iron-tube offer show that rider, dressed as the race dresses him, and say so.
    const auto racesMesh = [&](const Character& shown) {
        // The look is fixed to the chosen rider, while the clothes come from the character passed
        // in, so one helper serves both the saved tube and the iron tube.
        return RiderMesh::Build(chosen, RiderMesh::Dressed(chosen, &shown))->colors;
    };
    ViewController::Instance()->ShowPopupView(PopupViewState::Skins);
    RunFrames(2);
    view = engine::FindObjectOfType<SkinsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->skinCharacter->Rider().has_value());
    EXPECT_EQ(view->skinCharacter->Rider()->name, chosen.name);
    EXPECT_EQ(view->skinCharacter->GetComponent<engine::MeshImage>()->mesh->colors, racesMesh(*rider))
        << "the saved skin and tube on the chosen rider";
    EXPECT_EQ(view->riderNameText->text, "Your rider: " + chosen.name);
    ViewController::Instance()->HidePopupView();
    RunSeconds(1.0);
    ViewController::Instance()->ShowPopupView(PopupViewState::IronTube);
    RunFrames(2);
    const auto* iron = engine::FindObjectOfType<IronTubeView>();
    ASSERT_NE(iron, nullptr);
    ASSERT_TRUE(iron->skinCharacter->Rider().has_value());
    EXPECT_EQ(iron->skinCharacter->Rider()->name, chosen.name);
    EXPECT_EQ(iron->skinCharacter->Tube().name, CharacterController::Instance()->IronTubeMaterial().name);
    // Compared with the popup's own character, since that one wears the iron tube and the race's
    // rider the saved one.
    EXPECT_EQ(iron->skinCharacter->GetComponent<engine::MeshImage>()->mesh->colors,
              racesMesh(*iron->skinCharacter));
    EXPECT_EQ(iron->riderNameText->text, chosen.name + " on the iron tube");
}

// Leaving the screen sends its shop visits; the race's later events still name the player's look
// and the track.
TEST_F(Skins, ClosingTheScreenKeepsTheMissionValuesOfLaterEvents) {
    SaveController::SaveUnlockedSkin(2, 0);
    // Tube index 1 is the second tube, which the event below names as "2".
    SaveController::SaveDefaultSkin(2, 1);
    SaveController::AddPoints(100000);
    Open();
    view->CloseButtonClicked();
    RunFrames(2);
    ASSERT_TRUE(UpgradeController::Instance()->PurchaseUpgrade(0));
    StartRace();
    // Later matches overwrite earlier ones, so the newest event of that name wins. Without a match
    // the result is a JSON null, which equals none of the expected strings.
    auto last = [](const std::string& event) {
        nlohmann::json found;
        for (const std::string& line : analytics::AnalyticsLog::Recorded())
            if (nlohmann::json entry = nlohmann::json::parse(line); entry["event"] == event) found = entry;
        return found["params"];
    };
    EXPECT_EQ(last("gameTransaction")["missionID"], "1");
    const nlohmann::json started = last("missionStarted");
    EXPECT_EQ(started["skinName"], std::string(CharacterController::skinNames[2]));
    EXPECT_EQ(started["tubeName"], "2");
    EXPECT_EQ(started["upgradeBeforeIND"], "1");
}

}  // namespace
