#pragma once

#include "race/screens/RefreshingView.h"

namespace engine {
class Text;
}

// The in-race screen: the points earned in this race.
class RaceView : public RefreshingView {
  public:
    engine::Text* pointsText = nullptr;

  protected:
    void UpdateView() override;
};
