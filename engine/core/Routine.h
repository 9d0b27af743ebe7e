#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/FramePool.h"

namespace engine {

class Component;

// What a suspended routine waits for before it may resume.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealtimeSeconds, Until };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    int frame = 0;  // frame in which it suspended: nothing resumes in that same frame
};

// A routine is a C++20 coroutine driven by the engine's frame loop. Create one
// by calling a member function returning Routine; it does not run until it is
// handed to Component::StartRoutine. Lambdas with captures would dangle: make
// routines member functions taking their parameters by value.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { FramePool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Handle of a started routine, for StopRoutine. Zero means none.
using RoutineId = int;

namespace detail {
void SuspendRoutine(Routine::Handle handle, RoutineWait wait);
}

// Resume after the next frame's Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled time have passed.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of unscaled time have passed (runs while paused).
struct RealtimeSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the first frame (after this one) where the predicate holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
