/*
 * Registers one scene per track at start-up and builds a track's objects when its scene is loaded.
 * Registration reads each track file to check it, then keeps just the file name and the look, and
 * the scene's callback passes these to BuildTrack, which reads the file again. BuildTrack makes
 * the slide first, because boosters, ramps and the finish effects all refer to it, and then adds
 * the end area with its places.
 */
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/storage/DataReader.h"
#include "race/actors/EffectPrefabs.h"
#include "race/actors/FinishLineParticles.h"
#include "race/track/Ramp.h"
#include "race/track/Slide.h"
#include "race/track/SlideEndArea.h"
#include "race/track/SlideVisual.h"
#include "race/track/SpeedBooster.h"
#include "race/track/Track.h"
#include "race/track/TrackData.h"
#include "race/track/TrackLook.h"
#include "race/track/rotateTube.h"
#include "shell/GameController.h"

using engine::GameObject;

namespace {

constexpr const char* kCatalogue = "tracks/Tracks.json";

// Appends one object per place in the order of the data and names them by lane and number, such as
// Left0 and Left1. An empty list leaves the target as it was.
void AddPlaces(GameObject* area, const char* lane, const std::vector<engine::Vector3>& places,
               std::vector<engine::Ref<GameObject>>& into) {
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject* place = GameObject::Create(std::string(lane) + std::to_string(i), area);
        place->transform().SetPosition(places[i]);
        into.emplace_back(place);
    }
}

// Fountains over the end of the slide.
void AddFinishLineParticles(GameObject* root, Slide* slide) {
    const engine::DataReader description = EffectPrefabs::Data().Object("finishLine");
    GameObject* object = GameObject::Create("FinishLineParticles", root);
    auto* finish = object->AddComponent<FinishLineParticles>();
    // Offset and slide are set before the particle systems are added to the same object.
    finish->offset = description.Vector3Value("offset");
    finish->slide = slide;
    EffectPrefabs::AddSystems(description, object);
}

// A spare tube floating in the finish pool that swings round now and then.
void AddDecorationTube(GameObject* root, const engine::Vector3& poolCentre) {
    const engine::DataReader description = EffectPrefabs::Data().Object("decorationTube");
    GameObject* object = GameObject::Create("DecorationTube", root);
    object->transform().SetPosition(poolCentre + description.Vector3Value("position"));
    auto* animator = object->AddComponent<engine::Animator>();
    // The tube rests in a looping idle state until something fires the "Rotate" trigger. The turn
    // plays once and its end leads back to idle. The trigger's name has to match the one that is
    // fired.
    engine::Animator::State idle{.name = "Idle", .loop = true};
    idle.transitions.push_back({.to = "Rotate", .trigger = "Rotate"});
    engine::Animator::State rotate{.name = "Rotate",
                                   .length = description.Float("rotateSeconds", 0.01f, 600.0f)};
    // One full turn that starts and stops gently. As time goes from 0 to 1, a quarter of the way
    // gives 56.25 degrees and halfway gives 180. It ends at 360, the heading it began with, so the
    // return to idle shows no jump.
    rotate.motion = [](engine::Transform& t, float time) {
        t.localRotation =
            engine::Quaternion::Euler(0.0f, 360.0f * engine::Mathf::SmoothStep(0.0f, 1.0f, time), 0.0f);
    };
    rotate.transitions.push_back({.to = "Idle", .atEnd = true});
    animator->states = {idle, rotate};
    object->AddComponent<rotateTube>();
    auto* ring = GameObject::Create("Ring", object)->AddComponent<engine::MeshRenderer>();
    ring->mesh = engine::Shapes::Torus(1.1f, 0.45f, 24, 12, engine::Color(1.0f, 0.45f, 0.6f));
}

}  // namespace

void SceneCatalog::RegisterTracks() {
    const engine::DataReader catalogue = engine::DataReader::Open(kCatalogue);
    // Scene numbers follow the order of the catalogue, starting one above the main scene offset.
    // Moving an entry therefore changes the number of its track and of those it passes.
    int k = 1;
    // Every track is checked now: a broken later track must stop start-up, not the game after a race.
    SpeedBoosterTemplate::Load(catalogue.Object("speedBooster"));
    for (const engine::DataReader& entry : catalogue.Array("tracks")) {
        const std::string file = entry.FileName("file");
        // The result is dropped: this call is there for its checks, and the data is loaded again
        // when the track is built.
        TrackData::LoadFile(file);
        const TrackLook look = TrackLook::Read(entry.Object("look"));
        // File and look are captured by value because the callback runs long after this loop's
        // variables are gone.
        engine::SceneManager::Register(k++ + GameController::MainSceneIndexOffset, entry.String("scene"),
                                       [file, look](engine::Scene&) { BuildTrack(file, look); });
    }
}

// Builds a whole track under one root object. The slide must have its nodes and distances before
// anything is placed on it.
void SceneCatalog::BuildTrack(const std::string& file, const TrackLook& look) {
    const TrackData data = TrackData::LoadFile(file);
    const SpeedBoosterTemplate booster =
        SpeedBoosterTemplate::Load(engine::DataReader::Open(kCatalogue).Object("speedBooster"));

    GameObject* root = GameObject::Create("Track");
    auto* track = root->AddComponent<Track>();
    GameObject* slideObject = GameObject::Create("Slide", root);
    auto* slide = slideObject->AddComponent<Slide>();
    slide->SetNodes(data.nodes);
    slide->SetNodeDistances(data.nodeDistances);
    slideObject->AddComponent<SlideVisual>()->look = look;
    track->slide = slide;

    for (size_t i = 0; i < data.speedBoosters.size(); ++i) {
        GameObject* object = GameObject::Create("SpeedBooster" + std::to_string(i), slideObject);
        auto* element = object->AddComponent<SpeedBooster>();
        // Position along and across the slide comes from the track's file, while the tilt, curve
        // and trigger size below come from the template that all tracks share.
        element->pathIndex = data.speedBoosters[i].pathIndex;
        element->horizontalPosition = data.speedBoosters[i].horizontalPosition;
        element->zRotationMultiplier = booster.zRotationMultiplier;
        element->rotationOffsetCurve = booster.rotationOffsetCurve;
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        // As a trigger the box reports contact without blocking the racer.
        trigger->isTrigger = true;
        trigger->size = booster.triggerSize;
        // Called last, since placement may depend on the path index and horizontal position set
        // above, and on the slide's nodes.
        element->PlaceOnSlide(*slide);
    }
    for (size_t i = 0; i < data.ramps.size(); ++i) {
        GameObject* object = GameObject::Create("WaterRamp" + std::to_string(i), slideObject);
        auto* element = object->AddComponent<Ramp>();
        element->pathIndex = data.ramps[i].pathIndex;
        element->horizontalPosition = data.ramps[i].horizontalPosition;
        // Ramps follow the same order as boosters, fields first and placement after, but have no
        // shared template and get no collider here.
        element->PlaceOnSlide(*slide);
    }

    GameObject* areaObject = GameObject::Create("SlideEndArea", root);
    auto* area = areaObject->AddComponent<SlideEndArea>();
    // The three lanes may differ in length; each fills its own list in the area.
    AddPlaces(areaObject, "Left", data.leftPlaces, area->leftNodeTransforms);
    AddPlaces(areaObject, "Center", data.centerPlaces, area->centerNodeTransforms);
    AddPlaces(areaObject, "Right", data.rightPlaces, area->rightNodeTransforms);
    track->slideEndArea = area;

    AddFinishLineParticles(root, slide);
    // The first centre place stands for the middle of the pool. The test also guards front(),
    // which must not be called on an empty list.
    if (!data.centerPlaces.empty()) AddDecorationTube(root, data.centerPlaces.front());
}
