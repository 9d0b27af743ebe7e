#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "race/track/TrackLook.h"

// The look of a track: the slide's shell with flowing water, its supports,
// the ground it stands on with palms, pools and umbrellas, the finish gate
// and pool, and the boosters and ramps where the track puts them, all in the
// track's palette. Built once from the slide's nodes.
class SlideVisual : public engine::Component {
  public:
    // Editor value.
    TrackLook look;

    void Start() override;
    void LateUpdate() override;

  private:
    void BuildSlide(engine::GameObject* root);
    void BuildElements(engine::GameObject* parent);
    void BuildGround(engine::GameObject* root);
    void BuildFinish(engine::GameObject* root);
    // The ground's height under a point: a hill under the slide falling away to the park's deck.
    float GroundHeight(float x, float z) const;

    // Boosters and ramps may be moved when the race starts: their look follows.
    double ElementsSignature() const;

    engine::Ref<engine::GameObject> elements_;
    // The colour-blind palette was in use when the boosters and ramps were built.
    bool elementsInCuePalette_ = false;
    double elementsSignature_ = 0.0;
    float deckY_ = 0.0f;
    bool skySet_ = false;
};
