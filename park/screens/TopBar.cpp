/*
 * Keeps the coins, level text and experience bar in step with the game manager by redrawing on bus
 * events. RenderCoins and LocationSwitched share lastRenderedAmount, which holds the last target
 * amount and decides whether a change is counted up or written at once. The level-up button
 * appears on LEVEL_UP and is hidden when pressed, passing control on through OPEN_LEVEL_UP.
 */
#include "park/screens/TopBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "park/sim/Utilities.h"

void TopBar::OnEnable() {
    buttons_.Bind(settingsBtn, [] { EventManager::TriggerEvent(EventKind::OPEN_SETTINGS_MENU); });
    buttons_.Bind(lvlUpBtn, [this] { LevelUpButtonPressed(); });
    EventManager::StartListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this, &TopBar::RenderCoins);
    EventManager::StartListening(EventKind::LEVEL_UP, this, &TopBar::OnLevelUp);
    EventManager::StartListening(EventKind::UPDATE_PLAYER_PROGRESS, this, &TopBar::RenderProgressBar);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &TopBar::LocationSwitched);
}

void TopBar::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this, &TopBar::RenderCoins);
    EventManager::StopListening(EventKind::LEVEL_UP, this, &TopBar::OnLevelUp);
    EventManager::StopListening(EventKind::UPDATE_PLAYER_PROGRESS, this, &TopBar::RenderProgressBar);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &TopBar::LocationSwitched);
}

void TopBar::Start() {
    LocationSwitched();
    RenderLevel();
    RenderProgressBar();
}

void TopBar::RenderCoins() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !coinsTxt) return;
    const uint64_t coins = manager->softCurrency();
    // Earnings count up; spending shows at once.
    engine::TweenManager::Kill(coinsTxt);
    // From 100 to 150 the text counts up; a following drop to 120 is written directly, as is an
    // unchanged amount.
    if (lastRenderedAmount < coins)
        Utilities::LerpTextCoins(coinsTxt, lastRenderedAmount, coins, kCoinsLerp);
    else
        coinsTxt->text = NiceCurrencyFormat::GetValue(coins, 2);
    // Stores the target, not the number on screen, so a gain that interrupts a count starts from
    // the previous target.
    lastRenderedAmount = coins;
}

void TopBar::RenderLevel() {
    if (levelTxt) levelTxt->text = "Level " + std::to_string(GameManager::CurrentPlayLv());
}

void TopBar::RenderProgressBar() {
    if (!progressBar) return;
    const int32_t need = GameManager::GetLevelUpExpNeed();
    // The cast makes this a fractional division, 10 of 40 giving 0.25; a need of zero or less
    // shows an empty bar instead of dividing by zero.
    progressBar->SetValue(need > 0 ? GameManager::CurrentPlayExp() / static_cast<float>(need) : 0.0f);
}

void TopBar::LocationSwitched() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Taken over without a count-up, so the difference between two locations' balances does not
    // look like earnings.
    lastRenderedAmount = manager->softCurrency();
    engine::TweenManager::Kill(coinsTxt);
    if (coinsTxt) coinsTxt->text = NiceCurrencyFormat::GetValue(lastRenderedAmount, 2);
    RenderProgressBar();
}

void TopBar::OnLevelUp() {
    RenderLevel();
    LevelUp();
}

void TopBar::LevelUp() {
    if (lvlUpBtn) lvlUpBtn->gameObject()->SetActive(true);
}

void TopBar::LevelUpButtonPressed() {
    if (lvlUpBtn) lvlUpBtn->gameObject()->SetActive(false);
    EventManager::TriggerEvent(EventKind::OPEN_LEVEL_UP);
}
