/*
 * Logs two splash callbacks; the second one also loads scene 1 in Single mode.
 */
#include "shell/SplashDemo.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

void SplashDemo::OnSplashConfigurationLoaded() {
    engine::Log::Info("DemoAll::OnSplashConfigurationLoaded !");
}

void SplashDemo::OnNexoReady() {
    engine::Log::Info("OnNexoReady !");
    engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Single);
}
