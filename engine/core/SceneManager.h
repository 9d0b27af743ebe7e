#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Progress of an asynchronous scene load. Progress reaches 1 one frame
// before the scene replaces the old ones, so a loading bar can show it full.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int framesElapsed_ = 0;
};

// The scene catalog and loader. Builders create a scene's objects the way the
// editor would have laid them out; loads finish at the end of a frame.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, const std::string& name, Builder builder);
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static int SceneCountInBuildSettings();

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once, outside the frame loop (the first scene, tests).
    static Scene& LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();

    // Raised after the new scene's objects are awake and enabled.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();

    // Frame loop side: advance asynchronous loads and perform the due ones.
    static void ProcessLoads();
    // How many frames an asynchronous load takes (a stand-in for disk time).
    static void SetAsyncLoadFrames(int frames);
    static bool HasPendingLoads();
    static void ClearCatalog();

  private:
    static int Resolve(const std::string& name);
    static int Resolve(int buildIndex);
};

}  // namespace engine
