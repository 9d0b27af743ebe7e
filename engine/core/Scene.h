/*
 * Holds a scene's name, build index and objects; the public side only reads them, and the friend
 * classes reach the private state directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded scene: it owns its objects and destroys them when unloaded.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Includes children and objects pending destruction, which GetRootGameObjects leaves out.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;

    std::string name_;
    int buildIndex_;
    // Turned on by LoadSceneNow after the builder, so SceneManager's lookups skip unfinished
    // scenes.
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
