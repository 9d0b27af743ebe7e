/*
 * Builds particle objects from Effects.json, both the pooled effect templates and the systems
 * placed directly on a racer. AddSystems creates objects from a description; AddRecipes calls it
 * for the first build, records the outcome, and makes later builds from that record. A template's
 * record lives with its build function, while racers share one that is tied to the data root.
 * After a change of root, Data and the racer record are read again, but a template already built
 * keeps what it has.
 */
#include "race/actors/EffectPrefabs.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/DataReader.h"
#include "race/actors/ParticleEffect.h"
#include "race/actors/RippleParticleEffect.h"
#include "race/track/Movement.h"

using engine::DataReader;
using engine::GameObject;

namespace {

// The fallback covers a missing key, which makes that key optional in the data.
engine::Vector3 VectorOr(const DataReader& reader, const std::string& key, const engine::Vector3& fallback) {
    return reader.Has(key) ? reader.Vector3Value(key) : fallback;
}

// One system of a description as the data gave it: every racer of every race carries the same ones,
// so the data is read for the first racer alone and the others copy what it got.
struct SystemRecipe {
    std::string name;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::ParticleSystemSettings settings;
};

// Either way the new systems come back in the order of the description, which AddRacerParticles
// relies on when it takes the first bump system.
std::vector<engine::ParticleSystem*> AddRecipes(const char* key, std::vector<SystemRecipe>& recipes,
                                                bool read, GameObject* parent) {
    if (read) {
        const DataReader description = EffectPrefabs::Data().Object(key);
        const auto systems = EffectPrefabs::AddSystems(description, parent);
        // Clearing waits until AddSystems has returned, so an exception there leaves the earlier
        // record whole.
        recipes.clear();
        for (engine::ParticleSystem* system : systems) {
            // Local values are recorded because the copies go under other parents; world values
            // would tie them to where the first object stood.
            const engine::Transform& at = system->transform();
            recipes.push_back({system->gameObject()->name, at.localPosition, at.localRotation, *system});
        }
        return systems;
    }
    std::vector<engine::ParticleSystem*> systems;
    for (const SystemRecipe& recipe : recipes) {
        GameObject* object = GameObject::Create(recipe.name, parent);
        object->transform().localPosition = recipe.position;
        object->transform().localRotation = recipe.rotation;
        auto* system = object->AddComponent<engine::ParticleSystem>();
        // The cast limits the assignment to the settings, leaving the rest of the new component as
        // AddComponent made it.
        static_cast<engine::ParticleSystemSettings&>(*system) = recipe.settings;
        systems.push_back(system);
    }
    return systems;
}

template <class T>
T* EffectTemplate(const char* key, GameObject* parent) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(
        VectorOr(EffectPrefabs::Data().Object(key), "rotation", engine::Vector3::zero));
    // Every pooled copy is built again by the template's builder: the first build reads the data,
    // the copies take what it read.
    auto recipes = std::make_shared<std::vector<SystemRecipe>>();
    // The record and this flag are shared pointers because the build function outlives this call,
    // and copies of that function must see the same state.
    auto read = std::make_shared<bool>(true);
    GameObject* built = engine::CreatePrefab(
        key,
        [recipes, read, rotation, key](GameObject* under) {
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create(key, under);
            root->transform().localRotation = rotation;
            // If this throws, the flag stays true and the next build reads the data again.
            AddRecipes(key, *recipes, *read, root);
            *read = false;
            root->AddComponent<T>();
            return root;
        },
        parent);
    return built->GetComponent<T>();
}

}  // namespace

const DataReader& EffectPrefabs::Data() {
    // Read once per data folder: racers and effects are built many times per race from the same data.
    struct Read {
        std::optional<DataReader> data;
        std::string root;
    };
    Read& read = engine::Current<Read>();
    // The returned reference holds until a call finds a different data root, because emplace then
    // replaces the reader.
    if (!read.data || read.root != DataReader::DataRoot()) {
        read.root = DataReader::DataRoot();
        read.data.emplace(DataReader::Open("Effects.json"));
    }
    return *read.data;
}

ParticleEffect* EffectPrefabs::HitTemplate(GameObject* parent) {
    return EffectTemplate<ParticleEffect>("hit", parent);
}

ParticleEffect* EffectPrefabs::SplashTemplate(GameObject* parent) {
    return EffectTemplate<ParticleEffect>("splash", parent);
}

RippleParticleEffect* EffectPrefabs::RippleTemplate(GameObject* parent) {
    return EffectTemplate<RippleParticleEffect>("ripple", parent);
}

std::vector<engine::ParticleSystem*> EffectPrefabs::AddSystems(const DataReader& description,
                                                               GameObject* parent) {
    std::vector<engine::ParticleSystem*> systems;
    // Within an entry, position and euler may be left out and then count as zero.
    for (const DataReader& entry : description.Array("systems")) {
        GameObject* object = GameObject::Create(entry.String("name"), parent);
        object->transform().localPosition = VectorOr(entry, "position", engine::Vector3::zero);
        object->transform().localRotation =
            engine::Quaternion::Euler(VectorOr(entry, "euler", engine::Vector3::zero));
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->LoadEditorValues(entry);
        systems.push_back(system);
    }
    return systems;
}

void EffectPrefabs::AddRacerParticles(Movement& movement) {
    struct Recipes {
        std::vector<SystemRecipe> trails, bumps;
        std::string root;
    };
    // These names refer to the shared record itself, so filling the lists and setting root lasts
    // beyond this call.
    auto& [trails, bumps, root] = engine::Current<Recipes>();
    // The lists belong to the root they were read from; a different one makes both be read again
    // instead of copied.
    const bool read = root != DataReader::DataRoot();
    GameObject* racer = movement.gameObject();
    // Trails are appended, so a second call for the same racer would add a second set.
    for (engine::ParticleSystem* trail : AddRecipes("racerTrail", trails, read, racer))
        movement.trailParticleSystems.emplace_back(trail);
    const auto burst = AddRecipes("backBump", bumps, read, racer);
    // A racer refers to one bump system, the first entry; further entries would still be created
    // under it.
    if (!burst.empty()) movement.backBumpParticleSystem = burst.front();
    // Only once both read without error.
    root = DataReader::DataRoot();
}
