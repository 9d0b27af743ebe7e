#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// Raised by lifecycle calls a controller does not support.
class NotImplementedError : public std::logic_error {
  public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

// A controller that outlives scene loads: the first instance keeps itself
// alive, later copies destroy their objects when created. Each engine context
// has its own.
template <class T>
class SingletonBehaviour : public engine::Component {
  public:
    static T* Instance() {
        engine::Ref<T>& instance = Held();
        if (!instance) {
            instance = engine::FindObjectOfType<T>();
            if (instance) engine::DontDestroyOnLoad(instance->gameObject());
        }
        return instance.Get();
    }

    void Awake() override {
        engine::Ref<T>& instance = Held();
        if (!instance) {
            instance = static_cast<T*>(this);
            engine::DontDestroyOnLoad(gameObject());
        } else if (instance.Get() != this) {
            engine::Destroy(gameObject());
        }
    }

    virtual void Initialize() { throw NotImplementedError("Initialize is not implemented"); }
    virtual void Enable() { throw NotImplementedError("Enable is not implemented"); }
    virtual void Disable() { throw NotImplementedError("Disable is not implemented"); }

  protected:
    bool IsDuplicate() const { return Held().Get() != this; }

  private:
    // The instance of the current engine context.
    struct Slot {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Held() { return engine::Current<Slot>().instance; }
};

// A race controller that lives and dies with its scene.
template <class T>
class ControllerBehaviour : public engine::Component {
  public:
    static T* Instance() {
        engine::Ref<T>& instance = Held();
        if (!instance) instance = engine::FindObjectOfType<T>();
        return instance.Get();
    }

    void Awake() override {
        engine::Ref<T>& instance = Held();
        if (!instance) instance = static_cast<T*>(this);
    }

    virtual void Initialize() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;

  private:
    struct Slot {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Held() { return engine::Current<Slot>().instance; }
};
