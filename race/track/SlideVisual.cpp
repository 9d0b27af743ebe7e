#include "race/track/SlideVisual.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/math/Quaternion.h"
#include "race/track/Ramp.h"
#include "race/track/Slide.h"
#include "race/track/SlideEndArea.h"
#include "race/track/SlideMesh.h"
#include "race/track/SpeedBooster.h"
#include "race/track/TextureRoller.h"
#include "race/track/Track.h"

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

namespace {

MeshRenderer* AddMesh(GameObject* parent, const char* name, engine::MeshPtr mesh, const Color& tint) {
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material->color = tint;
    return renderer;
}

}  // namespace

void SlideVisual::Start() {
    Slide* slide = GetComponent<Slide>();
    if (!slide || slide->NodeCount() < 2) return;
    GameObject* root = GameObject::Create("SlideVisual", gameObject());

    float groundY = slide->WorldPosition(0).y;
    for (int i = 0; i < slide->NodeCount(); ++i)
        groundY = std::min(groundY, slide->WorldPosition(i).y);
    groundY -= 12.0f;

    // In pieces of a few dozen nodes, each with its own bounds, so only what the camera sees is drawn.
    constexpr int kChunkNodes = 48;
    constexpr float kFarDistance = 90.0f;
    auto waterMaterial = std::make_shared<engine::Material>();
    waterMaterial->pattern = engine::Material::Pattern::WaterFlow;
    for (int first = 0; first < slide->NodeCount() - 1; first += kChunkNodes) {
        const int last = first + kChunkNodes;
        const Color rim(0.97f, 0.97f, 1.0f), outside(1.0f, 0.55f, 0.2f), flow(0.35f, 0.69f, 0.98f);
        MeshRenderer* shell =
            AddMesh(root, "Shell", SlideMesh::Shell(*slide, 1.3f, rim, outside, first, last), Color::white);
        shell->farMesh = SlideMesh::Shell(*slide, 1.3f, rim, outside, first, last, 0);
        shell->farDistance = kFarDistance;
        MeshRenderer* water =
            AddMesh(root, "Water", SlideMesh::Water(*slide, 1.0f, 0.08f, flow, first, last), Color::white);
        water->farMesh = SlideMesh::Water(*slide, 1.0f, 0.08f, flow, first, last, 0);
        water->farDistance = kFarDistance;
        water->material = waterMaterial;
    }
    auto* roller = root->AddComponent<TextureRoller>();
    roller->offset = 0.6f;
    roller->SetMaterial(waterMaterial);
    AddMesh(root, "Supports", SlideMesh::Supports(*slide, 24, groundY, Color(0.95f, 0.55f, 0.2f)),
            Color::white);

    const Vector3 start = slide->WorldPosition(0), end = slide->WorldPosition(slide->NodeCount() - 1);
    MeshRenderer* ground = AddMesh(
        root, "Ground", engine::Shapes::Quad(4000.0f, 4000.0f, Color(0.45f, 0.78f, 0.4f)), Color::white);
    ground->transform().SetPosition(Vector3((start.x + end.x) * 0.5f, groundY, (start.z + end.z) * 0.5f));

    if (Track* track = engine::FindObjectOfType<Track>(); track && track->SlideEndArea()) {
        MeshRenderer* pool = AddMesh(
            root, "Pool", engine::Shapes::Box(Vector3(40.0f, 1.0f, 40.0f), Color(0.15f, 0.55f, 0.95f)),
            Color::white);
        pool->material->pattern = engine::Material::Pattern::WaterFlow;
        pool->transform().SetPosition(track->SlideEndArea()->transform().position() + Vector3(0, -0.6f, 0));
    }
    for (SpeedBooster* booster : slide->SpeedBoosters()) {
        MeshRenderer* pad =
            AddMesh(booster->gameObject(), "BoosterPad",
                    engine::Shapes::Box(Vector3(1.6f, 0.15f, 2.4f), Color(1.0f, 0.85f, 0.1f)), Color::white);
        pad->material->pattern = engine::Material::Pattern::Stripes;
        pad->material->unlit = true;
    }
    for (Ramp* ramp : slide->Ramps()) {
        MeshRenderer* wedge =
            AddMesh(ramp->gameObject(), "RampWedge",
                    engine::Shapes::Box(Vector3(2.2f, 0.5f, 3.0f), Color(0.1f, 0.9f, 0.95f)), Color::white);
        wedge->transform().localRotation = engine::Quaternion::Euler(-12.0f, 0.0f, 0.0f);
    }
}
