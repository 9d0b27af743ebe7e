/*
 * Starts the asynchronous load of the park scene as soon as it is enabled and feeds the load's
 * progress to the bar each frame. The fade-out is a separate step that callers request.
 */
#include "park/screens/Preloader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void Preloader::OnEnable() {
    StartLoadingScreen();
    engine::Application::SetQualityLevel(3);
    engine::Application::SetTargetFrameRate(30);
    if (loadingBar) loadingBar->SetValue(0.0f);
    loading_ = engine::SceneManager::LoadSceneAsync(kParkScene);
}

void Preloader::Update() {
    if (loadingBar && loading_) loadingBar->SetValue(loading_->progress());
}

void Preloader::StartLoadingScreen() {
    if (loadingScreenPanel) loadingScreenPanel->SetActive(true);
}

void Preloader::StopLoadingScreen() {
    // Ends a fade from an earlier call, which was tagged with this same target, before a new one
    // starts.
    engine::TweenManager::Kill(this);
    if (!loadingImagePanel) {
        if (loadingScreenPanel) loadingScreenPanel->SetActive(false);
        return;
    }
    loadingImagePanel->color = engine::Color(80.0f / 255.0f, 100.0f / 255.0f, 120.0f / 255.0f, 1.0f);
    // The callback runs a second later, when the panel may already be destroyed; the Ref lets it
    // check first.
    engine::Ref<engine::GameObject> panel(loadingScreenPanel);
    engine::Tweens::Fade(*loadingImagePanel, 0.0f, 1.0f)->SetTarget(this).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}
