#include "park/screens/UpgradeButtons.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

void UpgradeButtons::OnEnable() {
    if (!slideAquaBtn) return;
    engine::Ref<UpgradeButtons> self(this);
    subscription_ = slideAquaBtn->onClick.Subscribe([self] {
        if (self) self->OnSwitchMainScene();
    });
}

void UpgradeButtons::OnDisable() {
    if (slideAquaBtn && subscription_) slideAquaBtn->onClick.Unsubscribe(subscription_);
    subscription_ = 0;
}

void UpgradeButtons::OnSwitchMainScene() {
    // The park's speed effects change the time scale; the race must not inherit them.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kRaceScene);
}
