#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "shell/LoadGameScene.h"
#include "shell/SplashDemo.h"

void SceneCatalog::BuildStartup() {
    auto* root = engine::GameObject::Create("StartUp");
    auto* landscape = engine::GameObject::Create("StartScreenLandscape", root);
    auto* portrait = engine::GameObject::Create("StartScreenPortrait", root);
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
