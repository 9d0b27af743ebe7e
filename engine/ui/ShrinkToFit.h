#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// Scales its rectangle down about its pivot, children included, until it lies inside its parent with a
// margin and above a strip kept clear (the banner's); never up. A pop-up laid out for the reference
// canvas so still shows whole on a canvas made small by a large interface size.
class ShrinkToFit final : public Component {
  public:
    float margin = 20.0f;
    Ref<RectTransform> above;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace engine
