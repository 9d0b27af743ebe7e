#include "race/screens/CardCover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void CardCover::OnEnable() {
    if (!covered) return;
    for (engine::Graphic* graphic : covered->GetComponentsInChildren<engine::Graphic>(true)) {
        if (!graphic->enabled()) continue;
        graphic->SetEnabled(false);
        hidden_.emplace_back(graphic);
    }
}

void CardCover::OnDisable() {
    // Only what this cover hid: a label the card keeps off itself stays off.
    for (auto& graphic : hidden_)
        if (graphic) graphic->SetEnabled(true);
    hidden_.clear();
}
