#pragma once

#include "engine/core/Component.h"

// The look of a track: the slide's shell with flowing water, its supports,
// the ground, the finish pool, and the boosters and ramps where the track
// puts them. Built once from the slide's nodes.
class SlideVisual : public engine::Component {
  public:
    void Start() override;
};
