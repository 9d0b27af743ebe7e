#pragma once

// The base of an interface that lower code calls and a higher layer implements.
// The implementation's own file sets the provider once, at start-up; Instance()
// asks it on every call, so the answer follows the implementation's own
// instance rules and is null while none exists.
template <class Interface>
class ProvidedInterface {
  public:
    using Provider = Interface* (*)();

    static Interface* Instance() { return provider_ ? provider_() : nullptr; }
    static void SetProvider(Provider provider) { provider_ = provider; }

  protected:
    ~ProvidedInterface() = default;

  private:
    static inline Provider provider_ = nullptr;
};
