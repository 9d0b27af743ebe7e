/*
 * Puts together the objects of the start-up scene. One splash description is read once and used
 * twice, for a landscape and a portrait screen under a common root, and both screens are then
 * handed to the loader component on that root. The splash demo and the two service managers get
 * objects of their own outside the root, and each manager reads its settings from its own JSON
 * file as soon as it is added.
 */
#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "shell/LoadGameScene.h"
#include "shell/SplashDemo.h"

using engine::UiBuilder;
using engine::UiLayout;

namespace {

// The splash shown while the game starts: the game's name over the water.
void AddSplash(engine::GameObject* screen, const engine::DataReader& file) {
    engine::Canvas* canvas = UiBuilder::CreateCanvas(screen->name + "Canvas");
    canvas->transform().SetParent(&screen->transform(), false);
    canvas->ReadSettings(file.Object("canvas"));
    engine::GameObject* root = canvas->gameObject();
    const engine::DataReader layouts = file.Object("layouts");
    // Captures the layouts by reference, so this helper must not outlive the function.
    auto at = [&](const std::string& key) { return UiLayout::Read(layouts.Object(key)); };
    UiBuilder::CreateImage("Background", root, UiLayout::Full(), file.ColorValue("background"));
    const auto waves = file.Array("waves");
    // The colours in the file set how many waves appear, up to three: two colours give Wave1 and
    // Wave2, and a fourth is ignored. Names and layout keys count from 1, so colour 0 goes with
    // "wave1".
    for (size_t i = 0; i < waves.size() && i < 3; ++i) {
        UiBuilder::CreateImage("Wave" + std::to_string(i + 1), root, at("wave" + std::to_string(i + 1)),
                               waves[i].AsColor());
    }
    UiBuilder::CreateImage("Ring", root, at("ring"), engine::Color::white, "swim_ring");
    UiBuilder::CreateText("Title", root, at("title"), file.String("title"), 150)->color =
        file.ColorValue("titleColor");
    UiBuilder::CreateText("Tagline", root, at("tagline"), file.String("tagline"), 64)->color =
        file.ColorValue("taglineColor");
}

}  // namespace

void SceneCatalog::BuildStartup() {
    auto* root = engine::GameObject::Create("StartUp");
    auto* landscape = engine::GameObject::Create("StartScreenLandscape", root);
    auto* portrait = engine::GameObject::Create("StartScreenPortrait", root);
    const engine::DataReader splash = engine::DataReader::Open("ui/Splash.json");
    AddSplash(landscape, splash);
    AddSplash(portrait, splash);
    // Comes after both screens have read from the description, so that keys used by either have
    // been asked for.
    splash.WarnUnreadWithin();
    auto* loader = root->AddComponent<Goldtrail::Components::LoadGameScene>();
    loader->screen1 = landscape;
    loader->screen2 = portrait;
    engine::GameObject::Create("SplashDemo")->AddComponent<SplashDemo>();
    engine::GameObject::Create("AdvertisementManager")
        ->AddComponent<AdvertisementManager>()
        ->ReadSettings(engine::DataReader::Open("Ads.json"));
    engine::GameObject::Create("AnalyticsManager")
        ->AddComponent<AnalyticsManager>()
        ->ReadSettings(engine::DataReader::Open("Analytics.json"));
}
