// The colour-blind palette: on the key screens, every pair of things told
// apart by colour stays at least 20 apart (CIEDE2000) for eyes without red,
// green or blue cones (Machado 2009, full severity), and each is told apart by
// its shape or its words as well.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/ColorVision.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/ButtonBindings.h"
#include "park/sim/GameManager.h"
#include "race/screens/TasksView.h"
#include "race/screens/UpgradeView.h"
#include "race/track/TrackLook.h"
#include "services/CueColor.h"
#include "services/PlayerOptions.h"
#include "shell/ViewController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using engine::Color;
using engine::ColorVision;
using Deficiency = engine::ColorVision::Deficiency;

constexpr float kApart = 20.0f;

// Inside this namespace the name hides the global Cue, so the palette's own values are written
// ::Cue below.
struct Cue {
    std::string name;
    Color color;
};

// Every pair of a screen's cues, for normal eyes and each missing cone.
void ExpectApart(const std::string& screen, const std::vector<Cue>& cues) {
    // The first row's deficiency is only a filler: with simulated false it is never read.
    const struct {
        const char* eye;
        bool simulated;
        Deficiency deficiency;
    } eyes[] = {{"normal", false, Deficiency::Protanopia},
                {"protanopia", true, Deficiency::Protanopia},
                {"deuteranopia", true, Deficiency::Deuteranopia},
                {"tritanopia", true, Deficiency::Tritanopia}};
    // The inner index starts after the outer one, so each pair is measured once: three cues make
    // three pairs, and twelve checks over the four kinds of eyes.
    for (const auto& eye : eyes)
        for (size_t i = 0; i < cues.size(); ++i)
            for (size_t j = i + 1; j < cues.size(); ++j) {
                // Both colours of a pair go through the same simulation, because the distance
                // matters as one viewer sees it.
                auto seen = [&](const Color& c) {
                    return eye.simulated ? ColorVision::Simulate(c, eye.deficiency) : c;
                };
                EXPECT_GE(ColorVision::DeltaE2000(seen(cues[i].color), seen(cues[j].color)), kApart)
                    << screen << ", " << eye.eye << ": " << cues[i].name << " and " << cues[j].name;
            }
}

// Drawn over what lies beneath at the element's opacity, its groups included.
Color Over(const Color& top, float alpha, const Color& under) {
    // The top colour counts by its opacity and the lower one by the rest: 0.8 at half opacity over
    // 0.2 gives 0.5. What lies beneath is treated as opaque, so stacked layers are blended from
    // the bottom up.
    return Color(top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
                 top.b * alpha + under.b * (1 - alpha));
}

void UsePalette(bool on) {
    PlayerOptions::Change(PlayerOption::ColorVision, on ? 1 : 0);
}

class RaceCues : public RaceSceneTest {
  protected:
    // Gives null when no entry is registered for the popup or its view is of another type, so
    // callers assert the result before using it.
    static TasksView* Tasks() {
        for (const PopupViewReference& entry : ViewController::Instance()->popupViewReferences)
            if (entry.ViewState == PopupViewState::Tasks) return dynamic_cast<TasksView*>(entry.View);
        return nullptr;
    }
};

// Reads the looks straight from the track file, with no scene started. Booster and ramp go through
// the palette, which is given the track's own colour too, while the water is measured as the track
// defines it.
TEST_F(RaceCues, BoostersAndRampsStandApartFromEachOtherAndTheWaterOnEveryTrack) {
    UsePalette(true);
    const engine::DataReader tracks = engine::DataReader::Open("tracks/Tracks.json");
    int k = 0;
    for (const engine::DataReader& entry : tracks.Array("tracks")) {
        const TrackLook look = TrackLook::Read(entry.Object("look"));
        ExpectApart("track " + std::to_string(++k),
                    {{"booster", CuePalette::Pick(::Cue::Booster, look.booster)},
                     {"ramp", CuePalette::Pick(::Cue::Ramp, look.ramp)},
                     {"water", look.water}});
    }
    // An empty or shortened list would pass the loop without checking much, so the number of
    // tracks is held to at least four.
    EXPECT_GE(k, 4);
}

TEST_F(RaceCues, TheTasksDifficultiesAndTheVideoPriceStandApart) {
    BootToStart();
    UsePalette(true);
    RunFrames(2);
    // The tasks popup: each row's difficulty, by its label and its bar.
    const TasksView* tasks = Tasks();
    ASSERT_NE(tasks, nullptr);
    std::vector<Cue> difficulties;
    for (CueColor* mark : tasks->gameObject()->GetComponentsInChildren<CueColor>(true)) {
        if (mark->gameObject()->name != "Difficulty") continue;
        const std::string label = mark->GetComponent<engine::Text>()->text;
        difficulties.push_back({label, mark->Shown(false)});
    }
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(difficulties.size(), 3u);
    EXPECT_EQ(difficulties[0].name, "Easy") << "each difficulty is written out as well";
    EXPECT_EQ(difficulties[2].name, "Hard");
    // The labels are read on their row, which lies over the popup's panel.
    engine::Transform* row = tasks->transform().Find("Panel")->Find("Task1");
    ASSERT_NE(row, nullptr);
    const Color rowTint = row->gameObject()->GetComponent<engine::Image>()->color;
    const Color panel = tasks->transform().Find("Panel")->gameObject()->GetComponent<engine::Image>()->color;
    // The row is tinted with its own opacity, so the colour behind the labels is a blend with the
    // panel. As a fourth cue it brings the pairs to six, which checks that each label can be read
    // as well as told apart.
    difficulties.push_back({"the row beneath", Over(rowTint, rowTint.a, panel)});
    ExpectApart("tasks", difficulties);

    // An upgrade card: the card a points price sits on, and the marker of a price paid by a video.
    const UpgradeView* card = engine::FindObjectOfType<UpgradeView>();
    ASSERT_NE(card, nullptr);
    engine::Transform* marker = card->transform().Find("AdContainer");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "Watch AD");
    // The card's colour is taken from its image and the marker's from its CueColor, since both can
    // be in view when a player compares prices.
    ExpectApart("upgrade card", {{"card", card->upgradeButtonImage->color},
                                 {"video", marker->gameObject()->GetComponent<CueColor>()->Shown(false)}});
}

TEST_F(RaceCues, ThePaletteFollowsTheSettingAtOnce) {
    BootToStart();
    TasksView* tasks = Tasks();
    ASSERT_NE(tasks, nullptr);
    engine::Text* hard = nullptr;
    // All the difficulty labels share one object name, so the text picks out the hard one.
    for (engine::Text* text : tasks->gameObject()->GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->name == "Difficulty" && text->text == "Hard") hard = text;
    ASSERT_NE(hard, nullptr);
    tasks->gameObject()->SetActive(true);
    // Remembered before the switch, to prove that turning the palette off brings back this very
    // colour.
    const Color usual = hard->color;
    // No frame runs between the change and the check, so the label has to be recoloured within the
    // call itself.
    UsePalette(true);
    EXPECT_EQ(hard->color, CuePalette::ColorVision(::Cue::TaskHard));
    UsePalette(false);
    EXPECT_EQ(hard->color, usual);
}

class ParkCues : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;
    void SetUp() override {
        RaceSceneTest::SetUp();
        // Set before the scene loads, so that the park finds an empty folder and starts as new.
        // The test below depends on what a new park can afford.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
        // The manager appears only after some frames of loading. The limit of 600 turns a failed
        // load into a failed assertion instead of an endless loop.
        for (int i = 0; i < 600 && !GameManager::Instance(); ++i)
            RunFrames(1);
        RunFrames(2);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    void TearDown() override {
        // Cleared while the folder member still exists, so the path does not point at this test's
        // folder in later tests.
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }
};

TEST_F(ParkCues, WhatTheParkCanBuyStandsApartFromWhatItCannotAndFromAVideo) {
    UsePalette(true);
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    // From here on the test needs one button that can be bought and one that cannot; if the
    // starting prices change, the assertions below stop it before it compares the wrong colours.
    ASSERT_NE(panel, nullptr);
    // A new park pays for the first speed level, not for a slide.
    ASSERT_TRUE(panel->upgradeSpeedBtn->interactable);
    ASSERT_FALSE(panel->upgradeSlidesBtn->interactable);
    auto price = [](engine::Button* button) {
        return button->transform().Find("PriceBack")->gameObject()->GetComponent<CueColor>();
    };
    EXPECT_FALSE(panel->upgradeSpeedBtn->transform().Find("LockMark")->gameObject()->activeSelf());
    EXPECT_TRUE(panel->upgradeSlidesBtn->transform().Find("LockMark")->gameObject()->activeSelf())
        << "a lock tells what cannot be bought, beside the fading";

    // As drawn: the faded card over the panel, the price over the card.
    const Color back =
        panel->upgradeSlidesBtn->transform().parent()->gameObject()->GetComponent<engine::Image>()->color;
    const Color card = panel->upgradeSlidesBtn->GetComponent<engine::Image>()->color;
    // The opacity as it stands at the button, groups above it included. That it equals the
    // disabled value shows that no other group fades the button further.
    const float faded = engine::CanvasGroup::AlphaAt(panel->upgradeSlidesBtn->gameObject());
    EXPECT_FLOAT_EQ(faded, ButtonBindings::kDisabledAlpha);
    // Blended in drawing order: the card over the panel, then the price over that, both at the
    // same fading. At an opacity of 0.5 the price would weigh 0.5 and the card and the panel 0.25
    // each. Shown(true) asks for the colour of the unaffordable state.
    const Color closed = Over(price(panel->upgradeSlidesBtn)->Shown(true), faded, Over(card, faded, back));
    engine::Transform* badge = panel->upgradeSlidesBtn->transform().Find("AdBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "AD");
    // The affordable price is taken unblended, because its button is not faded.
    ExpectApart("park panel", {{"affordable", price(panel->upgradeSpeedBtn)->Shown(false)},
                               {"unaffordable", closed},
                               {"video", badge->gameObject()->GetComponent<CueColor>()->Shown(false)}});
}

}  // namespace
