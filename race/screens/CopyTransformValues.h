#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Puts an interface element exactly over another one, even on another canvas: when enabled it takes
// the other canvas's scale relative to its own (as a pulsing animator's resting size, or as its own
// scale) and moves its pivot onto the other element's.
class CopyTransformValues : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> copyTransform;

    void OnEnable() override;
};
