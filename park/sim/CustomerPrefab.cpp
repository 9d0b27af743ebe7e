/*
 * Builds the templates that the park copies for its visitors, coin labels, splashes and confetti,
 * and the plain figures that stand about without any behaviour. Each template method gives
 * CreatePrefab a builder, which assembles a small object tree under the holder it receives and
 * returns the root. A visitor keeps walking and behaviour on its root and its drawn shape on a
 * child, so the animated poses never disturb the root's own transform. Colours and poses are set
 * in code, while particle effects are read from a data file by name.
 */
#include "park/sim/CustomerPrefab.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "park/sim/CoinLabel.h"
#include "park/sim/Customer.h"
#include "park/sim/ParkMeshes.h"
#include "park/sim/SplashEffect.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Look takes both clothing colours of a visitor from this table, the second one three places after
// the first, so the order of the rows decides the pairs as well as the single colours.
const Color kShirts[CustomerPrefab::kLooks] = {{0.95f, 0.3f, 0.3f, 1},  {0.25f, 0.55f, 0.95f, 1},
                                               {1.0f, 0.8f, 0.2f, 1},   {0.3f, 0.8f, 0.45f, 1},
                                               {0.85f, 0.4f, 0.85f, 1}, {1.0f, 0.55f, 0.2f, 1}};
// There are half as many skins as looks, so looks three apart share one.
const Color kSkins[3] = {{0.98f, 0.82f, 0.68f, 1}, {0.82f, 0.6f, 0.42f, 1}, {0.55f, 0.38f, 0.26f, 1}};

// The body's poses for the "State" values: standing, walking, sliding, swimming.
void AddPoses(GameObject* body) {
    // The poses overwrite local position and rotation, so the animator belongs on the body child
    // and not on the visitor's root. They leave the scale alone, which keeps kBodyScale in force.
    auto* animator = body->AddComponent<engine::Animator>();
    // Set now, so a visitor's first ride in a running park does not allocate the parameter.
    animator->SetInteger("State", 0);
    using T = engine::Transform;
    // As k goes from 0 to 1 the sine makes one full turn, so the pose at the end meets the pose at
    // the start without a jump.
    const auto stand = [](T& t, float k) {
        t.localPosition = Vector3(0.0f, 0.02f * std::sin(k * 6.2832f), 0.0f);
        t.localRotation = engine::Quaternion::identity;
    };
    // The absolute value gives two hops per cycle while the roll swings once: at k = 0.25 the body
    // is 0.08 up and rolled by 6 degrees, at k = 0.75 it is 0.08 up again and rolled by -6, one
    // hop for each step.
    const auto walk = [](T& t, float k) {
        t.localPosition = Vector3(0.0f, 0.08f * std::abs(std::sin(k * 6.2832f)), 0.0f);
        t.localRotation = engine::Quaternion::Euler(0.0f, 0.0f, 6.0f * std::sin(k * 6.2832f));
    };
    // A fixed pose that ignores k. Like the others it sets both position and rotation, so nothing
    // is left over from the pose before.
    const auto slide = [](T& t, float) {
        t.localPosition = Vector3(0.0f, -0.35f, 0.0f);
        t.localRotation = engine::Quaternion::Euler(-65.0f, 0.0f, 0.0f);
    };
    // The body is sunk by about its own unit of height, with y moving between -1.05 and -0.95.
    const auto swim = [](T& t, float k) {
        t.localPosition = Vector3(0.0f, -1.0f + 0.05f * std::sin(k * 6.2832f), 0.0f);
        t.localRotation = engine::Quaternion::Euler(20.0f, 0.0f, 8.0f * std::sin(k * 6.2832f));
    };
    animator->states = {{"Idle", 1.6f, true, stand, {}},
                        {"Walk", 0.55f, true, walk, {}},
                        {"Slide", 1.0f, true, slide, {}},
                        {"Swim", 1.2f, true, swim, {}}};
    // The place of a name in this list is the "State" value that selects it, so 2 means Slide.
    // Reordering the list changes what every caller's number shows.
    const char* names[4] = {"Idle", "Walk", "Slide", "Swim"};
    for (int i = 0; i < 4; ++i)
        animator->anyStateTransitions.push_back({names[i], "", "State", i, false});
}

}  // namespace

// The double remainder also brings negative looks into range: -1 gives -1, then 5, then 5. Look 4
// wears colours 4 and 1 with skin 1. An offset of 3 out of 6 never pairs a colour with itself, but
// it makes looks 0 and 3 the same two colours swapped, on the same skin.
engine::MeshPtr CustomerPrefab::Look(int look) {
    const int shirt = ((look % kLooks) + kLooks) % kLooks;
    return ParkMeshes::Visitor(kShirts[shirt], kShirts[(shirt + 3) % kLooks], kSkins[shirt % 3]);
}

// Made directly and not through CreatePrefab, so it is an ordinary object under the parent. It has
// the same mesh and scale as a visitor's body, so the two match in size.
GameObject* CustomerPrefab::Figure(int look, GameObject* parent) {
    GameObject* figure = GameObject::Create("Figure", parent);
    figure->transform().localScale = Vector3::one * kBodyScale;
    figure->AddComponent<engine::MeshRenderer>()->mesh = Look(look);
    return figure;
}

// The values fill the struct by position. All four are floats, so a changed order here or in Agent
// would still compile and mix them up.
CustomerPrefab::Agent CustomerPrefab::Agent::Read(const engine::DataReader& reader) {
    return {reader.Float("radius", 0.05f, 5.0f), reader.Float("speed", 0.1f, 50.0f),
            reader.Float("acceleration", 0.1f, 1000.0f), reader.Float("angularSpeed", 1.0f, 10000.0f)};
}

GameObject* CustomerPrefab::Visitor(int look, const Agent& walk, GameObject* parent) {
    // Every copy of a look shares its mesh.
    const engine::MeshPtr mesh = Look(look);
    // The builder holds the mesh and the walk values by value, so it does not depend on the
    // caller's Agent staying alive.
    return engine::CreatePrefab(
        "Customer",
        [mesh, walk](GameObject* holder) {
            // Declared first so that it lives until the builder returns and spans every object and
            // component made below.
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create("Customer", holder);
            auto* agent = root->AddComponent<engine::NavMeshAgent>();
            agent->radius = walk.radius;
            agent->speed = walk.speed;
            agent->acceleration = walk.acceleration;
            agent->angularSpeed = walk.angularSpeed;
            GameObject* body = GameObject::Create("Body", root);
            body->transform().localScale = Vector3::one * kBodyScale;
            auto* renderer = body->AddComponent<engine::MeshRenderer>();
            renderer->mesh = mesh;
            AddPoses(body);
            // Both effects hang on the root, not on the body, so neither the body scale nor the
            // sliding and swimming poses move them.
            GameObject* speed = GameObject::Create("SpeedParticles", root);
            speed->transform().localPosition = Vector3(0.0f, 0.6f, -0.4f);
            speed->transform().localRotation = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
            AddEffect("speedParticles", speed);
            GameObject* stars = GameObject::Create("SpeedParticlesStars", root);
            stars->transform().localPosition = Vector3(0.0f, 1.7f, 0.0f);
            AddEffect("speedStars", stars);
            auto* customer = root->AddComponent<Customer>();
            // The animator sits on the child, so the visitor is handed it here.
            customer->animator = body->GetComponent<engine::Animator>();
            return root;
        },
        parent);
}

GameObject* CustomerPrefab::CoinLabel(GameObject* parent) {
    return engine::CreatePrefab(
        "CoinLabel",
        [](GameObject* holder) {
            engine::ActivationBatch batch;
            engine::Canvas* canvas =
                engine::UiBuilder::CreateWorldCanvas("CoinLabel", holder, {260.0f, 90.0f});
            GameObject* root = canvas->gameObject();
            // The leading :: is needed: inside this class the plain name CoinLabel finds the
            // static method, not the component.
            auto* label = root->AddComponent<::CoinLabel>();
            label->worldScale = 0.018f;
            // A dark pill under the amount keeps it readable on sand and water alike.
            label->back = engine::UiBuilder::CreateImage("Back", root, engine::UiLayout::Full(),
                                                         Color(0.05f, 0.2f, 0.4f, 0.75f));
            label->sprite = engine::UiBuilder::CreateImage(
                "Coin", root, engine::UiLayout::At({0.0f, 0.5f}, {45.0f, 0.0f}, {76.0f, 76.0f}), Color::white,
                "coin");
            // Coin and amount share the 260 wide label: 76 around 45 ends at 83, and 170 around
            // 170 runs from 85 to 255.
            label->text = engine::UiBuilder::CreateText(
                "Amount", root, engine::UiLayout::At({0.0f, 0.5f}, {170.0f, 0.0f}, {170.0f, 86.0f}), "+0",
                64);
            label->text->color = Color::white;
            return root;
        },
        parent);
}

GameObject* CustomerPrefab::Splash(GameObject* parent) {
    return engine::CreatePrefab(
        "Splash",
        [](GameObject* holder) {
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create("Splash", holder);
            AddEffect("splash", root);
            root->AddComponent<SplashEffect>();
            return root;
        },
        parent);
}

GameObject* CustomerPrefab::RevealEffect(GameObject* parent) {
    return engine::CreatePrefab(
        "RevealEffect",
        [](GameObject* holder) {
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create("RevealEffect", holder);
            AddEffect("reveal", root);
            return root;
        },
        parent);
}

// Makes one child object per entry of the effect's "systems" list, so a system can be added to an
// effect in the data alone. The file is opened on every call, which suits building templates
// rather than work done each frame.
void CustomerPrefab::AddEffect(const char* name, GameObject* parent) {
    const engine::DataReader effects = engine::DataReader::Open("park/ParkEffects.json");
    for (const engine::DataReader& entry : effects.Object(name).Array("systems")) {
        GameObject* object = GameObject::Create(entry.String("name"), parent);
        object->AddComponent<engine::ParticleSystem>()->LoadEditorValues(entry);
    }
}
