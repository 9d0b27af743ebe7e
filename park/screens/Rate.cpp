/*
 * Shows a rating prompt a few seconds after NEW_SLIDE_CLOSE and handles its three answers.
 * NewSlideClose checks the stored answer and the cooldown flag, then OpenRate checks the player
 * level, shows the panel and starts the cooldown. "Yes" and "never" store the same key, which
 * stops later scheduling; "later" leaves it unset.
 */
#include "park/screens/Rate.h"

#include "engine/core/GameObject.h"
#include "engine/core/UrlOpener.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AdvertisementManager.h"
#include "services/AudioManager.h"
#include "services/SendDeltaEvent.h"

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}
}  // namespace

void Rate::OnEnable() {
    buttons_.Bind(laterBtn, [this] { OnClickLater(); });
    buttons_.Bind(neverBtn, [this] { OnClickNever(); });
    buttons_.Bind(yesBtn, [this] { OnClickYes(); });
    EventManager::StartListening(EventKind::NEW_SLIDE_CLOSE, this, &Rate::NewSlideClose);
}

void Rate::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::NEW_SLIDE_CLOSE, this, &Rate::NewSlideClose);
}

void Rate::NewSlideClose() {
    if (engine::PlayerPrefs::GetInt(kRatedKey, 0) == 0 && canOpenPanel)
        Invoke([this] { OpenRate(); }, kOpenDelay);
}

void Rate::OpenRate() {
    // The level is tested after the delay and before the cooldown starts, so a player below level
    // 2 does not use up a prompt and the next closed slide can try again.
    if (GameManager::CurrentPlayLv() < kFirstLevel) return;
    if (ratePanel) ratePanel->SetActive(true);
    Play(openPanelSfx);
    canOpenPanel = false;
    Invoke([this] { canOpenPanel = true; }, kReopenAfter);
}

void Rate::OnClickLater() {
    Play(buttonClickSfx);
    Hide();
    SendDeltaEvent::NamedEvent("RateLaterPressed");
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (ads && GameManager::CurrentPlayLv() >= kFirstLevel) ads->ShowHighInterstitialAd();
}

void Rate::OnClickNever() {
    Play(buttonClickSfx);
    engine::PlayerPrefs::SetInt(kRatedKey, 1);
    Hide();
    SendDeltaEvent::NamedEvent("RateNeverPressed");
}

void Rate::OnClickYes() {
    Play(buttonClickSfx);
    engine::PlayerPrefs::SetInt(kRatedKey, 1);
    engine::UrlOpener::Open(StorePage());
    Hide();
    SendDeltaEvent::NamedEvent("RateYesPressed");
}

std::string Rate::StorePage() const {
    std::string page = storePageAddress;
    // Replaces the first "{0}" alone, 3 being its length: "id={0}" with "abc" becomes "id=abc". An
    // address without it is returned unchanged.
    if (const auto at = page.find("{0}"); at != std::string::npos) page.replace(at, 3, applicationId);
    return page;
}

void Rate::Hide() {
    if (ratePanel) ratePanel->SetActive(false);
}

bool Rate::IsOpen() const {
    return ratePanel && ratePanel->activeSelf();
}
