#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A texture of the interface: the picture in the top left corner of a texture whose sides are powers
// of two, filtered linearly and clamped at its edges, without mipmaps. Every interface texture is of
// this one kind because a software renderer compiles its drawing code afresh for each new kind (and
// a side that happens to be a power of two is a kind of its own), at the cost of a frame; and only
// this kind takes its fast path for flat, blended pictures.
struct GlTexture {
    unsigned name = 0;
    float u1 = 1.0f, v1 = 1.0f;  // where the picture ends in it
    size_t bytes = 0;
};

// What a texture of a picture of that size takes.
size_t GlTextureBytes(int width, int height);
// Uploads RGBA pixels, first row at the top; rowPixels is the length of a row in memory (0: width).
GlTexture UploadGlTexture(const uint8_t* rgba, int width, int height, int rowPixels = 0);
void DeleteGlTexture(unsigned texture);

}  // namespace engine
