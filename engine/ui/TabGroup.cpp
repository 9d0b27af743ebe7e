/*
 * Wires each tab button to its position in the list and shows the page at that position, hiding
 * and recolouring the rest.
 */
#include "engine/ui/TabGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

void TabGroup::Awake() {
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->onClick.Subscribe([this, i] { Select(static_cast<int>(i)); });
    Select(selected_);
}

void TabGroup::Select(int index) {
    // A tab with no page behind it does nothing: the page shown stays.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    selected_ = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        pages[i]->SetActive(shown);
        if (i < tabs.size())
            if (auto* image = tabs[i]->GetComponent<Image>())
                image->color = shown ? selectedColor : otherColor;
    }
}

}  // namespace engine
