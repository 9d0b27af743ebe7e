// Any JSON handed to any data loader (the first byte picks the loader): it
// loads with every number finite and in range, or fails with a DataError
// naming the file; nothing else may escape and nothing may crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/UiLayout.h"
#include "game/GameSettings.h"
#include "park/sim/GlobalSettings.h"
#include "park/sim/LocationSettings.h"
#include "park/sim/ParkLayout.h"
#include "race/actors/CharacterController.h"
#include "race/actors/OpponentController.h"
#include "race/progress/ScoreController.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"
#include "race/track/TrackData.h"
#include "services/AudioController.h"
#include "services/ads/AdSimulation.h"
#include "shell/GameController.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using engine::DataReader;

// The bound goes beyond isfinite: a finite value past kFloatLimit fails as well, while one exactly
// at the limit, of either sign, passes.
bool Finite(float v) {
    return std::isfinite(v) && std::fabs(v) <= DataReader::kFloatLimit;
}

void CheckTrack(const TrackData& t) {
    // Checked first because the rest leans on it: FuzzCheck aborts on failure, so below this line
    // nodeDistances can be indexed by a node's index, and front() and back() have an element to
    // return.
    FuzzCheck(t.nodes.size() >= 3 && t.nodes.size() == t.nodeDistances.size(), "track nodes and distances");
    for (size_t i = 0; i < t.nodes.size(); ++i) {
        const auto& p = t.nodes[i].Position();
        FuzzCheck(Finite(p.x) && Finite(p.y) && Finite(p.z) && Finite(t.nodeDistances[i]), "a track number");
        // Equal neighbours pass, only a drop fails. The first node is skipped because i - 1 would
        // wrap around for an unsigned 0.
        if (i) FuzzCheck(t.nodeDistances[i] >= t.nodeDistances[i - 1], "falling node distances");
    }
    FuzzCheck(t.nodeDistances.back() - t.nodeDistances.front() >= TrackData::kMinimumLength,
              "a track too short");
    // Boosters and ramps keep the same rule: with 10 nodes an index of 9 passes and 10 fails. A
    // NaN position fails too, since its comparison with 1 is false.
    for (const auto* list : {&t.speedBoosters, &t.ramps})
        for (const auto& e : *list)
            FuzzCheck(e.pathIndex >= 0 && e.pathIndex < static_cast<int>(t.nodes.size()) &&
                          std::fabs(e.horizontalPosition) <= 1.0f,
                      "an element off the slide");
}

void CheckSettings(const GameSettings& s) {
// Expanded for the entries of the settings field list. CheckSettings is not a template, so the
// discarded branch must still compile: a field whose type cannot convert to float breaks the build
// here.
#define SPLASHWAY_CHECK_FIELD(type, name, read) \
    if constexpr (std::is_same_v<type, float>) FuzzCheck(Finite(s.name), #name);
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_CHECK_FIELD)
#undef SPLASHWAY_CHECK_FIELD
    FuzzCheck(s.AccelerationMultiplier >= 0.1f && s.OpponentSpeedMin >= 0.1f && s.TrackLevel >= 1,
              "a race that cannot end");
}

// Gives each load a new component, so fields set by an earlier document do not carry over. The
// loaders call it while the entry point's GameProcess is alive.
template <typename T>
T* Fresh() {
    return engine::GameObject::Create("Loader")->AddComponent<T>();
}

// The file need not exist on disk: here it labels the reader, and a DataError must begin with it.
struct Loader {
    const char* file;
    std::function<void(const DataReader&)> load;
};

// The order matters to stored inputs: the first byte modulo the table size picks the entry, so
// with these 14 a byte of 17 gives index 3, the ads. Adding, removing or moving an entry can send
// old inputs to other loaders.
const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> loaders = {
        {"data/tracks/Track1.json", [](const DataReader& r) { CheckTrack(TrackData::Load(r)); }},
        {"data/tracks/Tracks.json",
         [](const DataReader& r) {
             const auto t = SpeedBoosterTemplate::Load(r.Object("speedBooster"));
             FuzzCheck(Finite(t.triggerSize.x) && t.triggerSize.x > 0.0f, "booster trigger");
             Fresh<TrackController>()->LoadEditorValues(r);
         }},
        {"data/GameSettings.json", [](const DataReader& r) { CheckSettings(GameSettings::Load(r)); }},
        {"data/Ads.json",
         [](const DataReader& r) {
             const auto a = ads::AdSimulation::Read(r);
             FuzzCheck(a.adLength > 0.0f && a.adLength <= 60.0f && a.latency <= 60.0f, "ad length");
         }},
        {"data/ui/Layout.json",
         [](const DataReader& r) {
             const auto l = engine::UiLayout::Read(r);
             FuzzCheck(Finite(l.size.x) && Finite(l.size.y) && Finite(l.position.x), "a layout number");
         }},
        {"data/Effects.json",
         [](const DataReader& r) {
             auto* p = Fresh<engine::ParticleSystem>();
             p->LoadEditorValues(r);
             FuzzCheck(p->maxParticles >= 0 && p->maxParticles <= 10000 && Finite(p->rateOverTime),
                       "particle counts");
         }},
        {"data/Audio.json", [](const DataReader& r) { Fresh<AudioController>()->LoadSetups(r); }},
        {"data/Points.json", [](const DataReader& r) { Fresh<ScoreController>()->LoadTables(r); }},
        {"data/Opponents.json", [](const DataReader& r) { Fresh<OpponentController>()->LoadTemplates(r); }},
        {"data/Skins.json", [](const DataReader& r) { Fresh<CharacterController>()->LoadSkins(r); }},
        {"data/RacePhysics.json",
         [](const DataReader& r) { Fresh<PhysicsController>()->LoadEditorValues(r); }},
        {"data/park/GlobalSettings.json", [](const DataReader& r) { GlobalSettings::Load(r); }},
        {"data/park/Location0.json", [](const DataReader& r) { LocationSettings::Load(r, 0); }},
        {"data/park/Layout0.json", [](const DataReader& r) { ParkLayout::Load(r); }},
    };
    return loaders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Each input in a game of its own.
    GameProcess game(1);
    engine::Log::SetSink([](const engine::LogEntry&) {});
    const Loader& loader = Loaders()[data[0] % Loaders().size()];
    // With exceptions turned off, malformed text comes back as a discarded value and the input is
    // skipped; only well-formed JSON reaches a loader.
    nlohmann::json document = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        // DataError is the one expected failure; another exception type leaves this function and
        // ends the run as a crash.
        loader.load(DataReader::FromJson(loader.file, std::move(document)));
    } catch (const engine::DataError& e) {
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        FuzzCheck(std::string(e.what()).rfind(std::string(loader.file) + ":", 0) == 0,
                  std::string("an error that does not start with the file: ") + e.what());
    }
    return 0;
}
