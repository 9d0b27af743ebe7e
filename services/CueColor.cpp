#include "services/CueColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/PlayerOptions.h"

CueColor* CueColor::Mark(engine::Graphic* graphic, Cue cue) {
    if (!graphic) return nullptr;
    // The palette is read with the first screen that uses it: a bad one stops the game at start-up, not
    // when a player turns it on.
    CuePalette::ColorVision(cue);
    auto* mark = graphic->gameObject()->AddComponent<CueColor>();
    mark->cue = cue;
    mark->usual = graphic->color;
    mark->Show();
    return mark;
}

void CueColor::SetOtherUnder(engine::GameObject* object, bool other) {
    if (!object) return;
    for (CueColor* mark : object->GetComponentsInChildren<CueColor>(true))
        mark->SetOther(other);
}

void CueColor::SetOther(bool other) {
    other_ = other && otherCue.has_value();
    Show();
}

void CueColor::OnEnable() {
    changedToken_ = PlayerOptions::Changed().Subscribe([this] { Show(); });
    Show();
}

void CueColor::OnDisable() {
    PlayerOptions::Changed().Unsubscribe(changedToken_);
}

engine::Color CueColor::Shown(bool other) const {
    return other && otherCue ? CuePalette::Pick(*otherCue, otherUsual) : CuePalette::Pick(cue, usual);
}

void CueColor::Show() {
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->color = Shown(other_);
}
