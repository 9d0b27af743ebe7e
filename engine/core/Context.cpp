#include "engine/core/Context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"

namespace engine {

Context::Context() : world_(std::make_unique<World>()) {}

Context::~Context() {
    // Torn down as the current context: what the objects release on the way goes back to this one.
    Use use(*this);
    world_->TearDown();
    world_.reset();
    // A value that asks for one destroyed before it gets a new one, destroyed in its turn.
    while (!made_.empty()) {
        const Made last = made_.back();
        made_.pop_back();
        void* value = slots_[last.slot];
        slots_[last.slot] = nullptr;
        last.destroy(value);
    }
}

void Context::NoContext() {
    std::fputs("engine: no engine context on this thread (make one with engine::ScopedContext)\n", stderr);
    std::abort();
}

std::size_t Context::NewSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= kMaxSlots) {
        std::fputs("engine: more types keep a value in the engine context than Context::kMaxSlots\n", stderr);
        std::abort();
    }
    return slot;
}

void* Context::Make(std::size_t slot, void* (*make)(), void (*destroy)(void*)) {
    void* value = make();
    if (slots_[slot]) {
        std::fputs("engine: a context value asked for itself while it was being made\n", stderr);
        std::abort();
    }
    slots_[slot] = value;
    made_.push_back({slot, destroy});
    return value;
}

}  // namespace engine
