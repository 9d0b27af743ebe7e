/*
 * Requests an interstitial ad if an advertisement manager exists, then loads the active scene
 * again by name whether or not there was one.
 */
#include "shell/BackToMainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "services/AdvertisementManager.h"

void BackToMainMenu::LoadMainMenu() {
    engine::Log::Info("show ads");
    if (auto* ads = AdvertisementManager::Instance()) ads->ShowHighInterstitialAd();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->name(),
                                    engine::LoadSceneMode::Single);
}
