#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "park/screens/LoadingCover.h"
#include "park/screens/Preloader.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/ParkCamera.h"
#include "park/sim/SpeedController.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/VibrationsManager.h"
#include "shell/ConfigHandler.h"

using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

constexpr int kCoverSortingOrder = 100;

class ParkLayout {
  public:
    ParkLayout() : file_(engine::DataReader::Open("ui/ParkScene.json")), layouts_(file_.Object("layouts")) {}

    UiLayout operator[](const std::string& key) const { return UiLayout::Read(layouts_.Object(key)); }
    // Laid out by its entry, and turned with the window when the entry says how.
    template <class T>
    T* Oriented(T* element, const std::string& key) const {
        engine::OrientationLayout::Follow(element->gameObject(), layouts_.Object(key));
        return element;
    }
    const engine::DataReader& file() const { return file_; }

    engine::Canvas* CreateCanvas(const char* name) const {
        engine::Canvas* canvas = UiBuilder::CreateCanvas(name);
        const auto settings = file_.Object("canvas");
        canvas->referenceResolution = settings.Vector2Value("referenceResolution", 1.0f, 100000.0f);
        canvas->expandToFit = settings.Bool("expandToFit");
        if (settings.Has("interfaceScaleLimit"))
            canvas->interfaceScaleLimit = settings.Float("interfaceScaleLimit", 1.0f, 1.5f);
        return canvas;
    }

  private:
    // The order of these two matters: members are initialised as declared, and layouts_ is read
    // out of file_.
    engine::DataReader file_;
    engine::DataReader layouts_;
};

// Entering the park straight from the command line skips the start-up scene that creates them.
void EnsureServices() {
    if (!AdvertisementManager::Instance())
        GameObject::Create("AdvertisementManager")
            ->AddComponent<AdvertisementManager>()
            ->ReadSettings(engine::DataReader::Open("Ads.json"));
    if (!AnalyticsManager::Instance())
        GameObject::Create("AnalyticsManager")
            ->AddComponent<AnalyticsManager>()
            ->ReadSettings(engine::DataReader::Open("Analytics.json"));
}

GameManager& BuildParkServices(const ParkLayout& layout) {
    // The bus comes first: every park component subscribes to it when enabled.
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The balance is loaded before the manager is returned, so the locations built from it later
    // find it filled in.
    manager->LoadBalance();
    manager->upgradeSfx = engine::AudioClipLibrary::Get(layout.file().String("upgradeSfx"));
    auto* audioObject = GameObject::Create("AudioManager");
    auto* audio = audioObject->AddComponent<AudioManager>();
    // The source sits on a child object, and AudioManager reaches it through sfxSource.
    audio->sfxSource = GameObject::Create("Sfx", audioObject)->AddComponent<engine::AudioSource>();
    GameObject::Create("VibrationsManager")->AddComponent<VibrationsManager>();
    return *manager;
}

TopBar* BuildTopBar(const ParkLayout& layout, GameObject* root) {
    GameObject* bar = layout
                          .Oriented(UiBuilder::CreateImage("TopBar", root, layout["topBar"],
                                                           layout.file().ColorValue("panelColor")),
                                    "topBar")
                          ->gameObject();
    auto* top = bar->AddComponent<TopBar>();
    layout
        .Oriented(UiBuilder::CreateImage("CoinIcon", bar, layout["coinIcon"], engine::Color::white, "coin"),
                  "coinIcon")
        ->raycastTarget = false;
    top->coinsTxt = layout.Oriented(UiBuilder::CreateText("Coins", bar, layout["coins"], "0", 72), "coins");
    top->coinsTxt->alignment = engine::TextAnchor::MiddleLeft;
    top->coinsTxt->color = engine::Color::white;
    top->levelTxt =
        layout.Oriented(UiBuilder::CreateText("Level", bar, layout["level"], "Level 0", 52), "level");
    top->levelTxt->alignment = engine::TextAnchor::MiddleLeft;
    top->levelTxt->color = engine::Color::white;
    top->progressBar =
        layout.Oriented(UiBuilder::CreateSlider("ProgressBar", bar, layout["progress"]), "progress");
    return top;
}

// One second after the park loads it pushes the offer frequency, the booster durations and the
// drone's offer into the park's components.
void BuildConfigHandler() {
    const engine::DataReader settings =
        engine::DataReader::Open("ui/ParkPanels.json").Object("configHandler");
    auto* handler = GameObject::Create("ConfigHandler")->AddComponent<Config::ConfigHandler>();
    handler->round_boosters_frequency = settings.Int("roundBoostersFrequency", 1, 3600);
    handler->profit_round_booster_duration = settings.Int("profitRoundBoosterDuration", 1, 3600);
    handler->speed_round_booster_duration = settings.Int("speedRoundBoosterDuration", 1, 3600);
    handler->droneX10RewardEnable = settings.Bool("droneX10RewardEnable");
}

// What the park looks like while it loads: sky, sea and sand, a slide among swim rings, the game's name,
// and the load's progress. The park scene shows it again over its first frame and lifts it.
struct LoadingScreen {
    GameObject* panel;
    engine::Image* image;
    engine::Slider* bar;
};
LoadingScreen BuildLoadingScreen(const ParkLayout& layout, GameObject* parent) {
    GameObject* panel = UiBuilder::CreateRect("LoadingScreenPanel", parent, UiLayout::Full())->gameObject();
    const auto& file = layout.file();
    engine::Image* image =
        UiBuilder::CreateImage("LoadingImage", panel, UiLayout::Full(), file.ColorValue("loadingColor"));
    // Each piece turns with the window: a landscape screen is lower, so the pictures come closer.
    const auto piece = [&](auto* element, const char* key) {
        auto* placed = layout.Oriented(element, key);
        placed->raycastTarget = false;
        return placed;
    };
    for (const char* key : {"loadingSea", "loadingSand"})
        piece(UiBuilder::CreateImage(key, image->gameObject(), layout[key], file.ColorValue(key)), key);
    for (auto [key, sprite] : {std::pair{"loadingSlide", "slide"},
                               {"loadingRingLeft", "swim_ring"},
                               {"loadingRingRight", "swim_ring"}})
        piece(UiBuilder::CreateImage(key, image->gameObject(), layout[key], engine::Color::white, sprite),
              key);
    piece(UiBuilder::CreateText("Title", image->gameObject(), layout["loadingTitle"], "Splashway", 150),
          "loadingTitle")
        ->color = file.ColorValue("loadingTitleColor");
    piece(UiBuilder::CreateText("Subtitle", image->gameObject(), layout["loadingSubtitle"], "Water Park", 84),
          "loadingSubtitle")
        ->color = engine::Color::white;
    piece(UiBuilder::CreateText("LoadingText", image->gameObject(), layout["loadingText"],
                                "Opening the park...", 56),
          "loadingText")
        ->color = engine::Color::white;
    engine::Slider* bar = layout.Oriented(
        UiBuilder::CreateSlider("LoadingBar", image->gameObject(), layout["loadingBar"]), "loadingBar");
    return {panel, image, bar};
}

}  // namespace

void SceneCatalog::BuildPreloader() {
    const ParkLayout layout;
    EnsureServices();
    engine::Canvas* canvas = layout.CreateCanvas("LoadingCanvas");
    const LoadingScreen screen = BuildLoadingScreen(layout, canvas->gameObject());
    screen.panel->SetActive(false);
    auto* preloader = GameObject::Create("Preloader")->AddComponent<Preloader>();
    preloader->loadingScreenPanel = screen.panel;
    preloader->loadingImagePanel = screen.image;
    preloader->loadingBar = screen.bar;
}

void SceneCatalog::BuildGameScene() {
    const ParkLayout layout;
    GameManager& built = BuildParkServices(layout);
    // A return to the park finds the first manager alive; the scene's own copy is already on its way out,
    // and the locations must point at the balance that stays.
    GameManager& manager = GameManager::Instance() ? *GameManager::Instance() : built;
    engine::Canvas* canvas = layout.CreateCanvas("ParkCanvas");
    GameObject* root = canvas->gameObject();
    // Drawn in this order: the always-visible controls, the location's own, then the pop-ups over all.
    GameObject* hud = UiBuilder::CreateRect("Hud", root, UiLayout::Full())->gameObject();
    BuildParkLocations(root, manager);
    GameObject* popups = UiBuilder::CreateRect("Popups", root, UiLayout::Full())->gameObject();
    BuildParkPanels(hud, popups, canvas, *BuildTopBar(layout, hud));
    // The park is framed in what the panels leave of the window.
    auto* camera = engine::Camera::main()->GetComponent<ParkCamera>();
    const auto rect = [](engine::Component* c) { return c->GetComponent<engine::RectTransform>(); };
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    // The banner's strip holds no drawing of its own, only room; the pop-ups stay above it.
    auto* banner =
        layout.Oriented(UiBuilder::CreateRect("BannerSpace", hud, layout["bannerSpace"]), "bannerSpace");
    for (auto* fit : popups->GetComponentsInChildren<engine::ShrinkToFit>(true))
        fit->above = banner;
    camera->clearOf = {
        banner, rect(engine::FindObjectOfType<TopBar>()),
        panel->upgradeSpeedBtn->transform().parent()->gameObject()->GetComponent<engine::RectTransform>(),
        rect(engine::FindObjectOfType<SpeedController>()->boostBtn),
        rect(engine::FindObjectOfType<BoostButtons>()->doubleProfit10MinsBtn),
        // While it shows, the round booster's offer too: a small canvas has no room for it beside the park.
        hud->transform().Find("RoundBoosterOffer")->gameObject()->GetComponent<engine::RectTransform>()};
    BuildConfigHandler();

    // The loading screen again, over everything, until the park has shown its first frame.
    engine::Canvas* coverCanvas = layout.CreateCanvas("LoadingCoverCanvas");
    coverCanvas->sortingOrder = kCoverSortingOrder;
    const LoadingScreen cover = BuildLoadingScreen(layout, coverCanvas->gameObject());
    cover.bar->SetValue(1.0f);
    auto* group = cover.panel->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    cover.panel->AddComponent<LoadingCover>()->group = group;
}
