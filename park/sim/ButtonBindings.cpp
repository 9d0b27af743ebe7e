#include "park/sim/ButtonBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/CueColor.h"

void ButtonBindings::Bind(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    bound_.emplace_back(button, button->onClick.Subscribe(std::move(action)));
}

void ButtonBindings::Clear() {
    // The Ref is tested because a button may be destroyed before its panel lets go.
    for (auto& [button, token] : bound_)
        if (button) button->onClick.Unsubscribe(token);
    bound_.clear();
}

void ButtonBindings::SetUsable(engine::Button* button, bool usable) {
    if (!button) return;
    button->interactable = usable;
    auto* group = button->GetComponent<engine::CanvasGroup>();
    if (!group) group = button->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = usable ? 1.0f : kDisabledAlpha;
    // Not by the fading alone: a lock shows, and with the colour-blind palette the price changes colour.
    // A button whose own cover says why (a level still to reach) needs no lock besides.
    const engine::Transform* cover = button->transform().Find("Locked");
    if (engine::Transform* lock = button->transform().Find("LockMark"))
        lock->gameObject()->SetActive(!usable && !(cover && cover->gameObject()->activeSelf()));
    CueColor::SetOtherUnder(button->gameObject(), !usable);
}
