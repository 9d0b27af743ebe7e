/*
 * Keeps a catalog of scene builders by build index and turns load requests into built scenes.
 * LoadScene and LoadSceneAsync only check, log and queue a request; ProcessLoads later works
 * through the queue, and LoadSceneNow unloads, builds and announces. A scene has to be registered
 * before it is requested, since an unknown name or index throws. Catalog, queue, event and frame
 * count all belong to the current engine context.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct CatalogEntry {
    std::string name;
    SceneManager::Builder builder;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
};

struct State {
    std::map<int, CatalogEntry> catalog;
    std::vector<PendingLoad> pending;
    Event<Scene&, LoadSceneMode> loadedEvent;
    int asyncLoadFrames = 6;
};

State& S() {
    return Current<State>();
}

}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    // Registering an index again replaces its entry.
    S().catalog[buildIndex] = {name, std::move(builder)};
}

int SceneManager::BuildIndexOf(const std::string& name) {
    // The map is sorted, so of several scenes sharing a name the lowest index wins.
    for (const auto& [index, entry] : S().catalog)
        if (entry.name == name) return index;
    return -1;
}

int SceneManager::SceneCountInBuildSettings() {
    return static_cast<int>(S().catalog.size());
}

int SceneManager::Resolve(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) throw std::invalid_argument("Scene '" + name + "' is not in the scene catalog");
    return index;
}

int SceneManager::Resolve(int buildIndex) {
    if (!S().catalog.count(buildIndex))
        throw std::invalid_argument("Scene with build index " + std::to_string(buildIndex) +
                                    " is not in the scene catalog");
    return buildIndex;
}

namespace {
void LogRequest(int buildIndex, LoadSceneMode mode, bool async) {
    Log::Info("SceneManager: loading scene " + S().catalog.at(buildIndex).name +
              (mode == LoadSceneMode::Single ? " (single" : " (additive") +
              (async ? ", asynchronous)" : ")"));
}
}  // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    LoadScene(Resolve(name), mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Resolve throws before anything is logged or queued, so a bad index leaves the queue as it
    // was.
    LogRequest(Resolve(buildIndex), mode, false);
    S().pending.push_back({buildIndex, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return LoadSceneAsync(Resolve(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    LogRequest(Resolve(buildIndex), mode, true);
    S().pending.push_back({buildIndex, mode, operation});
    return operation;
}

Scene& SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    // The reference is used until the builder returns. Registering further indices leaves it
    // valid, as std::map entries do not move.
    const CatalogEntry& entry = S().catalog.at(Resolve(buildIndex));
    World& world = World::Get();
    if (mode == LoadSceneMode::Single) {
        Scene* persistent = &world.PersistentScene();
        // Gathered first, so the walk over the World's list is over before the first scene is
        // unloaded.
        std::vector<Scene*> old;
        for (const auto& scene : world.Scenes())
            if (scene.get() != persistent) old.push_back(scene.get());
        for (Scene* scene : old)
            world.UnloadScene(*scene);
    }
    Scene& scene = world.CreateScene(entry.name, buildIndex);
    // An additive load becomes the active scene only when there is none.
    if (mode == LoadSceneMode::Single || !world.ActiveScene()) world.SetActiveScene(&scene);
    {
        // The inner block closes the batch before the scene is marked loaded and listeners hear of
        // it.
        ActivationBatch batch;
        world.SetBuildTarget(&scene);
        entry.builder(scene);
        world.SetBuildTarget(nullptr);
    }
    // Until this is set, the lookups by name and index pass the scene over.
    scene.loaded_ = true;
    S().loadedEvent.Raise(scene, mode);
    return scene;
}

void SceneManager::ProcessLoads() {
    // Loads requested while performing these wait for the next frame.
    auto due = std::move(S().pending);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    S().pending.clear();
    std::vector<PendingLoad> waiting;
    for (auto& load : due) {
        // The pass that brings progress to 1 still puts the load back. With 6 frames, counting
        // from zero, the sixth pass reaches 1 and the seventh builds the scene.
        if (load.operation && load.operation->progress_ < 1.0f) {
            load.operation->framesElapsed_++;
            load.operation->progress_ = std::min(1.0f, static_cast<float>(load.operation->framesElapsed_) /
                                                           static_cast<float>(S().asyncLoadFrames));
            waiting.push_back(load);
            continue;
        }
        LoadSceneNow(load.buildIndex, load.mode);
        if (load.operation) load.operation->done_ = true;
    }
    // Unfinished loads go in front of requests made during this pass, which keeps the order of
    // asking.
    S().pending.insert(S().pending.begin(), waiting.begin(), waiting.end());
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().ActiveScene();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& scene : World::Get().Scenes())
        if (scene->buildIndex() == buildIndex && scene->isLoaded()) return scene.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : World::Get().Scenes())
        if (scene->name() == name && scene->isLoaded()) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    // Scenes with a negative build index are left out of the count.
    for (const auto& scene : World::Get().Scenes())
        if (scene->buildIndex() >= 0) ++n;
    return n;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loadedEvent;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    // At least 1, because ProcessLoads divides by it.
    S().asyncLoadFrames = std::max(1, frames);
}

bool SceneManager::HasPendingLoads() {
    return !S().pending.empty();
}

void SceneManager::ClearCatalog() {
    S().catalog.clear();
}

}  // namespace engine
