/*
 * Pays out the earned points when its button is pressed, plain or doubled by a rewarded video.
 * OnEnable finds the ScoreDoubleView that Collect works on; that view holds the pressed, back and
 * pending states, so buttons sharing it shut each other out once one has paid.
 */
#include "race/screens/CollectPointsAction.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "race/screens/ScoreDoubleView.h"
#include "services/AdvertisementManager.h"
#include "services/SendDeltaEvent.h"

using engine::Log;

void CollectPointsAction::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe([this] { Collect(); });
}

void CollectPointsAction::OnEnable() {
    scoreDoubleView = nullptr;
    // The nearest view wins, starting from this object and climbing to the root.
    for (engine::Transform* t = &transform(); t && !scoreDoubleView; t = t->parent())
        scoreDoubleView = t->gameObject()->GetComponent<ScoreDoubleView>();
}

void CollectPointsAction::Collect() {
    ScoreDoubleView* view = scoreDoubleView.Get();
    if (!view || view->IsAnyCollectButtonPressed()) return;
    // After the back button the chosen type is paid straight away, with no ad requested here.
    if (view->IsBackButtonPressed()) {
        view->CollectPoints(collectType);
        SendDeltaEvent::PopUp("postLevel", "collect_backButton", "earned points popup", "initiated");
        view->SetCollectButtonPressed();
        Log::Info("single");
        return;
    }
    if (collectType == CollectType::Double) {
        CollectDouble(*view);
        return;
    }
    Log::Info("Single");
    view->CollectPoints(CollectType::Collect);
    SendDeltaEvent::PopUp("postLevel", "collect", "earned points popup", "initiated");
    view->SetCollectButtonPressed();
    Invoke(
        [] {
            if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowInterstitialAds();
        },
        interstitialDelay);
}

void CollectPointsAction::CollectDouble(ScoreDoubleView& view) {
    // The video already on screen decides; a second press must not fall back to the plain amount.
    if (view.IsRewardPending()) return;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (ads && ads->IsVideoAvailable()) {
        Log::Info("Double only in Game");
        // Set before the call, so a callback that fires during ShowRewardedAds can still clear it.
        view.SetRewardPending(true);
        engine::Ref<ScoreDoubleView> target(&view);
        ads->ShowRewardedAds(
            [target] {
                if (target) target->OnRewardEarned();
            },
            [target] {
                if (target) target->SetRewardPending(false);
            });
        return;
    }
    // Without a video the player still gets the plain amount, and that uses up the collect.
    if (NoAds) NoAds->SetActive(true);
    view.CollectPoints(CollectType::Collect);
    view.SetCollectButtonPressed();
}
