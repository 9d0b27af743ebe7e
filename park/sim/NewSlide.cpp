/*
 * Shows a panel with the number of slides built in the current location, opened by the NEW_SLIDE
 * event and closed by any of three buttons. OpenPanel counts afresh from the saved slides level
 * and the matching balance row, then sets the check marks and the two progress bars. ClosePanel
 * announces the closing to other listeners and may show an ad.
 */
#include "park/sim/NewSlide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AdvertisementManager.h"
#include "services/AudioManager.h"

void NewSlide::OnEnable() {
    EventManager::StartListening(EventKind::NEW_SLIDE, this, &NewSlide::OpenPanel);
    // OnDisable lists the buttons in the same order, because tokens_[i] belongs to button i.
    engine::Button* buttons[3] = {closeBtn, _closeBtn, backgroundBtn};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]) tokens_[i] = buttons[i]->onClick.Subscribe([this] { ClosePanel(); });
}

void NewSlide::OnDisable() {
    EventManager::StopListening(EventKind::NEW_SLIDE, this, &NewSlide::OpenPanel);
    engine::Button* buttons[3] = {closeBtn, _closeBtn, backgroundBtn};
    for (int i = 0; i < 3; ++i)
        if (buttons[i]) buttons[i]->onClick.Unsubscribe(tokens_[i]);
}

void NewSlide::OpenPanel() {
    // Stays 0 without a manager, a saved location or a row for the level, and then no check mark
    // is lit.
    int built = 0;
    if (GameManager* manager = GameManager::Instance()) {
        const PlayerData& progress = manager->progress();
        // A negative location turns into a very large unsigned value, so the single size test
        // below refuses it too.
        const auto location = static_cast<size_t>(progress.currentLocation);
        if (location < progress.locationProgressList.size()) {
            const int32_t level = progress.locationProgressList[location].slidesLevel;
            for (const SlidesParameters& row : manager->GetCurrentLocationSettings().slidesLevels) {
                if (row.level != level) continue;
                // Counts slides that take riders, wherever they stand: 2, 0, 1 gives 2 and lights
                // the first two check marks.
                for (int32_t riders : row.customersPerSlide)
                    if (riders > 0) ++built;
                break;
            }
        }
    }
    for (size_t k = 0; k < checkMarks.size(); ++k)
        if (checkMarks[k]) checkMarks[k]->SetActive(static_cast<int>(k) < built);
    if (firstBar && secondBar) {
        // The bars fill in halves from the first to the second: one slide gives 0.5 and 0, two
        // give 1 and 0.5, three fill both.
        if (built == 3) {
            firstBar->fillAmount = 1.0f;
            secondBar->fillAmount = 1.0f;
        } else if (built == 2) {
            firstBar->fillAmount = 1.0f;
            secondBar->fillAmount = 0.5f;
        } else if (built == 1) {
            firstBar->fillAmount = 0.5f;
            secondBar->fillAmount = 0.0f;
        }
    }
    if (lvlUpPanel) lvlUpPanel->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(openPanelSfx);
}

void NewSlide::ClosePanel() {
    if (lvlUpPanel) lvlUpPanel->SetActive(false);
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(buttonClickSfx);
    // The ad request comes last, after the panel is hidden and the close event has been sent.
    if (GameManager::CurrentPlayLv() >= kInterstitialLevel)
        if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowHighInterstitialAd();
}
