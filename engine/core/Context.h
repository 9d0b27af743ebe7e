#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class World;

// Counts that move whenever something changes that a subsystem skips while it stays unchanged.
struct ChangeCounts {
    unsigned componentStates = 0;
    unsigned objectLayers = 0;
    // One per transform watch channel opened so far.
    std::vector<unsigned> watched;
};

// One engine: the object world and everything that belongs to a running game (time, scenes, input,
// physics, preferences, the log's sink, the game's own singletons). The application makes one and
// makes it current on the thread that runs it; several may run side by side, each on its own thread,
// and share nothing. Facilities above the core keep their state here as values of their own types,
// made on first use and destroyed with the context, the last made first.
class Context {
  public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The context of the calling thread; there must be one.
    static Context& Current() {
        if (!current_) [[unlikely]]
            NoContext();
        return *current_;
    }
    static Context* CurrentOrNull() { return current_; }

    World& world() { return *world_; }
    ChangeCounts& changes() { return changes_; }

    // This context's T, made on first use.
    template <class T>
    [[gnu::always_inline]] T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (void* value = slots_[slot]) [[likely]]
            return *static_cast<T*>(value);
        return *static_cast<T*>(Make(slot, &MakeValue<T>, &DestroyValue<T>));
    }
    // This context's T if it has been made, else null.
    template <class T>
    T* Find() const {
        return static_cast<T*>(slots_[SlotOf<T>()]);
    }

    // How many types may keep a value in a context: far more than the engine and the game have.
    static constexpr std::size_t kMaxSlots = 1024;

    // Makes a context current on the calling thread until the scope ends.
    class Use {
      public:
        explicit Use(Context& context) : previous_(current_) { current_ = &context; }
        ~Use() { current_ = previous_; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        Context* previous_;
    };

  private:
    [[noreturn]] static void NoContext();
    static std::size_t NewSlot();
    // A type's slot number, the same in every context.
    template <class T>
    static std::size_t SlotOf() {
        return kSlot<T>;
    }
    template <class T>
    static inline const std::size_t kSlot = NewSlot();
    void* Make(std::size_t slot, void* (*make)(), void (*destroy)(void*));
    template <class T>
    static void* MakeValue() {
        return new T();
    }
    template <class T>
    static void DestroyValue(void* value) {
        delete static_cast<T*>(value);
    }

    static inline thread_local Context* current_ = nullptr;
    std::unique_ptr<World> world_;
    ChangeCounts changes_;
    // Indexed by slot, so a lookup is one load; made on first use, the last made destroyed first.
    void* slots_[kMaxSlots] = {};
    struct Made {
        std::size_t slot;
        void (*destroy)(void*);
    };
    std::vector<Made> made_;
};

// The current context's T.
template <class T>
[[gnu::always_inline]] inline T& Current() {
    return Context::Current().Get<T>();
}

// A class-level variable whose value belongs to the current context: it reads and assigns like the
// variable it stands for (`GameController::isInitialized = true`), and each context starts from the
// initial value. Declared `static constexpr`; Tag names it (`struct GameControllerInitialized`), and a
// tag with a `kInitial` member gives the initial value.
template <class T, class Tag>
class ContextValue {
  public:
    constexpr ContextValue() = default;

    T& value() const { return Context::Current().Get<Holder>().value; }
    operator T&() const { return value(); }
    T& operator*() const { return value(); }
    T* operator->() const { return &value(); }

    template <class U>
    const ContextValue& operator=(U&& v) const {
        this->value() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    const ContextValue& operator+=(const U& v) const {
        this->value() += v;
        return *this;
    }
    template <class U>
    const ContextValue& operator-=(const U& v) const {
        this->value() -= v;
        return *this;
    }
    T& operator++() const { return ++value(); }
    T operator++(int) const { return value()++; }

  private:
    static T Initial() {
        if constexpr (requires { Tag::kInitial; })
            return T(Tag::kInitial);
        else
            return T();
    }
    struct Holder {
        T value = Initial();
    };
};

// A context of its own, current on this thread while it lives: a program's game, or a test's.
class ScopedContext {
  public:
    ScopedContext() = default;
    Context& context() { return context_; }

  private:
    Context context_;
    Context::Use use_{context_};
};

}  // namespace engine
