#include "race/screens/SkinPreview.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/MeshImage.h"
#include "race/actors/Character.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"

void SkinPreview::Awake() {
    character_ = GetComponent<Character>();
    image_ = GetComponent<engine::MeshImage>();
}

void SkinPreview::LateUpdate() {
    if (!engine::Application::visualsShown()) {
        engine::Component::LateUpdate();  // nothing is ever shown in this run: off the pass for good
        return;
    }
    if (!character_ || !image_) return;
    const RiderLook& look = character_->Rider() ? *character_->Rider() : RiderLook::Of(RiderLook::Chosen());
    const std::string& skin = character_->Skin().Name;
    const std::string& tube = character_->Tube().name;
    // Compared part by part: building a name for the look every frame would allocate.
    if (!built_ || look.name != builtRider_ || skin != builtSkin_ || tube != builtTube_) {
        built_ = true;
        builtRider_ = look.name;
        builtSkin_ = skin;
        builtTube_ = tube;
        image_->mesh = RiderMesh::Build(look, RiderMesh::Dressed(look, character_));
    }
    const engine::Vector3 at = transform().localPosition;
    image_->viewPosition = engine::Vector3(0.0f, at.y, at.z);
}
