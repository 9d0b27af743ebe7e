#include "race/actors/RiderPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/actors/CharacterSelect.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"

void RiderPreview::Awake() {
    renderer_ = gameObject()->AddComponent<engine::MeshRenderer>();
}

void RiderPreview::LateUpdate() {
    const int character = select ? select->selectedChar + 1 : 1;
    if (character != shown_) {
        shown_ = character;
        const RiderLook& look = RiderLook::Of(character);
        renderer_->mesh = RiderMesh::Build(look, RiderMesh::OwnColours(look));
        if (camera) camera->backgroundColor = engine::Color::Lerp(look.card, engine::Color::white, 0.25f);
    }
    // Unscaled: the carousel turns even while a load holds the game's clock.
    angle_ += turnSpeed * engine::Time::UnscaledDeltaTime();
    // Swaying left and right, never turning its back on the player.
    transform().localRotation =
        engine::Quaternion::Euler(0.0f, 30.0f * engine::Mathf::Sin(angle_ * engine::Mathf::Deg2Rad), 0.0f);
}
