#pragma once

#include <cstddef>

namespace engine {

// Memory for routine frames, kept on free lists by size once a routine ends, so
// starting routines every frame makes no heap allocation after warm-up. Each
// engine context has its own lists. Under AddressSanitizer frames come
// straight from the heap, so use after free stays visible.
class FramePool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace engine
