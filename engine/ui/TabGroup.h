#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Button;
class GameObject;

// Pages of one panel behind a row of tab buttons: a press on a tab shows its
// page and hides the others, and the tab of the page shown is tinted. A
// panel too short for everything at a large interface size keeps each page
// short.
class TabGroup : public Component {
  public:
    std::vector<Button*> tabs;
    std::vector<GameObject*> pages;  // in the order of the tabs
    Color selectedColor = Color::white;
    Color otherColor = Color::gray;

    void Awake() override;
    void Select(int index);
    int selected() const { return selected_; }

  private:
    int selected_ = 0;
};

}  // namespace engine
