#include "race/actors/EffectPrefabs.h"

#include <optional>
#include <string>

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

engine::Vector3 VectorOr(const DataReader& reader, const std::string& key, const engine::Vector3& fallback) {
    return reader.Has(key) ? reader.Vector3Value(key) : fallback;
}

template <class T>
T* EffectTemplate(const char* key, GameObject* parent) {
    const DataReader description = EffectPrefabs::Data().Object(key);
    GameObject* built = engine::CreatePrefab(
        key,
        [description, key](GameObject* under) {
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create(key, under);
            root->transform().localRotation =
                engine::Quaternion::Euler(VectorOr(description, "rotation", engine::Vector3::zero));
            EffectPrefabs::AddSystems(description, root);
            root->AddComponent<T>();
            return root;
        },
        parent);
    return built->GetComponent<T>();
}

}  // namespace

const DataReader& EffectPrefabs::Data() {
    // Read once per data folder: racers and effects are built many times per race from the same data.
    static std::optional<DataReader> data;
    static std::string root;
    if (!data || root != DataReader::DataRoot()) {
        root = DataReader::DataRoot();
        data.emplace(DataReader::Open("Effects.json"));
    }
    return *data;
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
    GameObject* root = movement.gameObject();
    for (engine::ParticleSystem* trail : AddSystems(Data().Object("racerTrail"), root))
        movement.trailParticleSystems.emplace_back(trail);
    const auto burst = AddSystems(Data().Object("backBump"), root);
    if (!burst.empty()) movement.backBumpParticleSystem = burst.front();
}
