#pragma once

#include "engine/core/Context.h"

// The base of an interface that lower code calls and a higher layer implements.
// The application sets the provider in each engine context it makes (the
// implementation offers a function that does); Instance() asks it on every
// call, so the answer follows the implementation's own instance rules and is
// null while none exists.
template <class Interface>
class ProvidedInterface {
  public:
    using Provider = Interface* (*)();

    static Interface* Instance() {
        const engine::Context* context = engine::Context::CurrentOrNull();
        const Slot* slot = context ? context->Find<Slot>() : nullptr;
        return slot && slot->provider ? slot->provider() : nullptr;
    }
    static void SetProvider(Provider provider) { engine::Current<Slot>().provider = provider; }

  protected:
    ~ProvidedInterface() = default;

  private:
    struct Slot {
        Provider provider = nullptr;
    };
};
