#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// A process-wide component of the park and the services: the first one made
// is T::Instance() and outlives scene loads; a later copy removes its object.
// Unlike SingletonBehaviour, Instance() never searches the scenes.
template <class T>
class PersistentInstance : public engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }

  protected:
    // First thing in Awake: false for a later copy, whose object is then destroyed.
    bool ClaimInstance() {
        if (instance_ && instance_.Get() != this) {
            engine::Destroy(gameObject());
            return false;
        }
        instance_ = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }
    bool IsInstance() const { return instance_.Get() == this; }
    static void ForgetInstance() { instance_ = nullptr; }

  private:
    static inline engine::Ref<T> instance_;
};
