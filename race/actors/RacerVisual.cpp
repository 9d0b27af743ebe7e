#include "race/actors/RacerVisual.h"

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/actors/Character.h"
#include "race/actors/RacerPrefab.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"
#include "race/track/Movement.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

void RacerVisual::Awake() {
    movement_ = GetComponent<Movement>();
    character_ = GetComponent<Character>();
    engine::Transform* tube = movement_ ? movement_->Tube() : nullptr;
    engine::GameObject* model = engine::GameObject::Create("Model", tube ? tube->gameObject() : gameObject());
    if (tube && movement_) {
        // The tube carries the movement's pose turned by its model offset; undo only the offset,
        // and sit the ring on the floor point below the tube's centre.
        const Quaternion undo = Quaternion::Inverse(movement_->TubeRotationOffset());
        model->transform().localRotation = undo;
        model->transform().localPosition = undo * Vector3(0.0f, -RacerPrefab::tubeHeight, 0.0f);
    }
    renderer_ = model->AddComponent<engine::MeshRenderer>();
    // A foam wake from the back of the ring, on the water only.
    engine::GameObject* wake = engine::GameObject::Create("Wake", model);
    wake->transform().localPosition = Vector3(0.0f, 0.15f, -1.1f);
    wake_ = wake->AddComponent<engine::TrailRenderer>();
    wake_->time = 0.55f;
    wake_->startWidth = 1.7f;
    wake_->endWidth = 0.3f;
    wake_->startColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    wake_->endColor = Color(0.85f, 0.95f, 1.0f, 0.0f);
    wake_->minVertexDistance = 0.5f;
    // Unseen, the rider's meshes wait until a frame is drawn.
    if (engine::Application::visualsShown()) ApplyLook();
}

void RacerVisual::ApplyLook() {
    // The player's racer carries the rider chosen in the select scene; a rival rides its own.
    const bool carried = character_ && character_->Rider();
    const RiderLook& look =
        carried ? *character_->Rider() : RiderLook::Of(character > 0 ? character : RiderLook::Chosen());
    struct Bare {
        const PlayerSkin skin{};
        const RacerMaterial tube{};
    };
    const Bare* bare = character_ ? nullptr : &engine::Current<Bare>();
    const PlayerSkin& skin = character_ ? character_->Skin() : bare->skin;
    const RacerMaterial& tube = character_ ? character_->Tube() : bare->tube;
    // Compared part by part: building a name for the look every frame would allocate.
    if (applied_ && appliedRider_ == &look && skin.Name == appliedSkinName_ && tube.name == appliedTubeName_)
        return;
    applied_ = true;
    appliedRider_ = &look;
    appliedSkinName_ = skin.Name;
    appliedTubeName_ = tube.name;
    const RiderMesh::Colours colours = RiderMesh::Dressed(look, character_);
    renderer_->mesh = RiderMesh::Build(look, colours);
    renderer_->farMesh = RiderMesh::BuildFar(look, colours);
    renderer_->farDistance = 25.0f;
}

void RacerVisual::LateUpdate() {
    // The rider's look is for the eye only.
    if (!engine::Application::visualsShown()) {
        // Nothing is ever shown in this run: the base takes the visual off the pass for good.
        engine::Component::LateUpdate();
        return;
    }
    ApplyLook();
    if (wake_ && movement_) {
        wake_->emitting = movement_->CurrentElevation() < 0.05f;
        // A racer put back on its start place leaves no streak from where it was.
        const Vector3 head = wake_->transform().position();
        if (wake_->positionCount() > 0 && (head - wakeHead_).SqrMagnitude() > 10.0f * 10.0f) wake_->Clear();
        wakeHead_ = head;
    }
    // A bump from behind lights the racer up for a moment.
    const float glow = movement_ ? movement_->BackBumpGlow() : 0.0f;
    renderer_->material->color = Color(1.0f + glow, 1.0f + glow * 0.8f, 1.0f + glow * 0.3f, 1.0f);
}

namespace {
engine::GameObject* Ornament(engine::GameObject* racer, const char* name, engine::MeshPtr mesh,
                             const Color& colour, const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create(name, racer);
    object->transform().localPosition = at;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material->color = colour;
    renderer->material->unlit = true;
    return object;
}

engine::MeshPtr CrownMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*engine::Shapes::Cylinder(0.34f, 0.16f, 16, Color::white), engine::Matrix4x4::identity);
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 72.0f * engine::Mathf::Deg2Rad;
        mesh->Append(
            *engine::Shapes::Cone(0.1f, 0.3f, 6, Color::white),
            engine::Matrix4x4::TRS(Vector3(engine::Mathf::Cos(a) * 0.3f, 0.06f, engine::Mathf::Sin(a) * 0.3f),
                                   Quaternion::identity, Vector3::one));
    }
    return mesh;
}

engine::MeshPtr ArrowMesh() {
    // Pointing down at the rider.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(
        *engine::Shapes::Cone(0.3f, 0.45f, 10, Color::white),
        engine::Matrix4x4::TRS(Vector3(0, 0.0f, 0), Quaternion::Euler(180.0f, 0.0f, 0.0f), Vector3::one));
    mesh->Append(*engine::Shapes::Cylinder(0.12f, 0.4f, 8, Color::white),
                 engine::Matrix4x4::TRS(Vector3(0, 0.2f, 0), Quaternion::identity, Vector3::one));
    return mesh;
}
}  // namespace

engine::GameObject* RacerVisual::AddCrown(engine::GameObject* racer) {
    struct Crown {
        const engine::MeshPtr mesh = CrownMesh();
    };
    const engine::MeshPtr& crown = engine::Current<Crown>().mesh;
    engine::GameObject* object =
        Ornament(racer, "Crown", crown, Color(1.0f, 0.82f, 0.1f), Vector3(0, 2.6f, 0));
    object->SetActive(false);
    return object;
}

engine::GameObject* RacerVisual::AddMarker(engine::GameObject* racer) {
    struct Marker {
        const engine::MeshPtr mesh = ArrowMesh();
    };
    const engine::MeshPtr& marker = engine::Current<Marker>().mesh;
    return Ornament(racer, "Marker", marker, Color(0.3f, 1.0f, 0.4f), Vector3(0, 2.9f, 0));
}
