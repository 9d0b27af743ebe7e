#include "race/actors/RacerVisual.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/math/Quaternion.h"
#include "race/actors/Character.h"
#include "race/track/Movement.h"

using engine::Color;
using engine::Vector3;

namespace {
struct Meshes {
    engine::MeshPtr ring = engine::Shapes::Torus(1.05f, 0.42f, 28, 12, Color::white);
    engine::MeshPtr torso = engine::Shapes::Sphere(0.42f, 10, 14, Color::white);
    engine::MeshPtr hips = engine::Shapes::Sphere(0.4f, 10, 14, Color::white);
    engine::MeshPtr head = engine::Shapes::Sphere(0.3f, 10, 14, Color::white);
    engine::MeshPtr hat = engine::Shapes::Cylinder(0.26f, 0.18f, 14, Color::white);
    engine::MeshPtr leg = engine::Shapes::Cylinder(0.13f, 0.8f, 8, Color::white);
};
const Meshes& Shared() {
    static const Meshes meshes;
    return meshes;
}
}  // namespace

void RacerVisual::Awake() {
    movement_ = GetComponent<Movement>();
    character_ = GetComponent<Character>();
    model_ = engine::GameObject::Create("Model", gameObject());
    const Meshes& m = Shared();
    tube_ = Part("Ring", m.ring, Vector3(0, 0.42f, 0));
    shorts_ = Part("Hips", m.hips, Vector3(0, 0.55f, -0.05f));
    chest_ = Part("Torso", m.torso, Vector3(0, 1.05f, -0.1f));
    skin_ = Part("Head", m.head, Vector3(0, 1.68f, -0.05f));
    headgear_ = Part("Headgear", m.hat, Vector3(0, 1.95f, -0.05f));
    // Legs rest on the ring's front edge, sharing the skin's tint.
    for (float side : {-0.22f, 0.22f}) {
        engine::GameObject* leg = engine::GameObject::Create("Leg", model_);
        leg->transform().localPosition = Vector3(side, 0.75f, 0.55f);
        leg->transform().localRotation = engine::Quaternion::Euler(70.0f, 0.0f, 0.0f);
        auto* renderer = leg->AddComponent<engine::MeshRenderer>();
        renderer->mesh = m.leg;
        renderer->material = skin_;
    }
    ApplyColours();
}

engine::MaterialPtr RacerVisual::Part(const char* name, engine::MeshPtr mesh, const Vector3& at) {
    engine::GameObject* part = engine::GameObject::Create(name, model_);
    part->transform().localPosition = at;
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    return renderer->material;
}

void RacerVisual::ApplyColours() {
    if (!character_) return;
    const PlayerSkin& skin = character_->Skin();
    const auto& rider = character_->Rider();
    const std::string_view riderName = rider ? std::string_view(rider->name) : std::string_view();
    // Compared part by part: building the look's name every frame would allocate.
    if (appliedSkin_ && skin.Name == appliedSkinName_ && character_->Tube().name == appliedTubeName_ &&
        riderName == appliedRiderName_)
        return;
    appliedSkin_ = true;
    appliedSkinName_ = skin.Name;
    appliedTubeName_ = character_->Tube().name;
    appliedRiderName_ = riderName;
    tube_->color = character_->Tube().color;
    skin_->color = character_->HeadColor();
    shorts_->color = skin.ShortsMaterial.color;
    chest_->color = character_->TorsoColor();
    headgear_->color = skin.ChestgearMaterial.color;
}

void RacerVisual::LateUpdate() {
    // The rider's colours and pose are for the eye only.
    if (!engine::Application::visualsShown()) return;
    ApplyColours();
    if (!movement_) return;
    const Vector3 forward = movement_->Forward();
    const Vector3 up = movement_->RotatedUp();
    if (forward.SqrMagnitude() < 1e-6f || up.SqrMagnitude() < 1e-6f) return;
    model_->transform().SetRotation(engine::Quaternion::LookRotation(forward, up));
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
}  // namespace

engine::GameObject* RacerVisual::AddCrown(engine::GameObject* racer) {
    static const engine::MeshPtr crown = engine::Shapes::Torus(0.32f, 0.1f, 16, 8, Color::white);
    engine::GameObject* object =
        Ornament(racer, "Crown", crown, Color(1.0f, 0.82f, 0.1f), Vector3(0, 2.6f, 0));
    object->SetActive(false);
    return object;
}

engine::GameObject* RacerVisual::AddMarker(engine::GameObject* racer) {
    static const engine::MeshPtr marker = engine::Shapes::Sphere(0.22f, 8, 12, Color::white);
    return Ornament(racer, "Marker", marker, Color(0.3f, 1.0f, 0.4f), Vector3(0, 2.7f, 0));
}
