#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// A game-wide component of the park and the services: the first one made in an
// engine context is T::Instance() there and outlives scene loads; a later copy
// removes its object.
// Unlike SingletonBehaviour, Instance() never searches the scenes.
template <class T>
class PersistentInstance : public engine::Component {
  public:
    static T* Instance() { return Held().Get(); }

  protected:
    // First thing in Awake: false for a later copy, whose object is then destroyed.
    bool ClaimInstance() {
        engine::Ref<T>& instance = Held();
        if (instance && instance.Get() != this) {
            engine::Destroy(gameObject());
            return false;
        }
        instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }
    bool IsInstance() const { return Held().Get() == this; }
    static void ForgetInstance() { Held() = nullptr; }

  private:
    // The instance of the current engine context.
    struct Slot {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Held() { return engine::Current<Slot>().instance; }
};
