#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Slide;

// Sets the finish-line particles at the end of the slide, in the frame of its last segment.
class FinishLineParticles : public engine::Component {
  public:
    // Editor values: where, relative to the last node, looking back up the slide.
    engine::Vector3 offset;
    // The track's slide; the first one loaded when left unset.
    engine::Ref<::Slide> slide;

    void Start() override { Validate(); }
    void Validate();
};
