#include "engine/core/FramePool.h"

#include <new>

#include "engine/core/Context.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB; larger ones are rare and go to the heap

struct FreeFrame {
    FreeFrame* next;
};

// Per context: a frame goes back to the lists of the game whose routine it was.
struct FreeLists {
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        for (FreeFrame* frame : heads)
            while (frame) {
                FreeFrame* next = frame->next;
                ::operator delete(frame);
                frame = next;
            }
    }
    FreeFrame* heads[kClasses] = {};
};

// Rounds up to whole grains, less one: 100 bytes give class 1, a 128-byte block, and 4096 give 63,
// the last pooled class.
std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    FreeFrame*& head = Current<FreeLists>().heads[c];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * kGrain);
}

void FramePool::Free(void* frame, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    FreeFrame*& head = Current<FreeLists>().heads[c];
    free->next = head;
    head = free;
}

}  // namespace engine
