/*
 * Uploads RGBA pixels into power-of-two textures and reports which part the image fills. Size
 * estimates and uploads share the same rounding, so a cache can budget before uploading.
 */
#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>

#include <bit>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Rounds up to a power of two, with 1 for zero or negative sizes: 100 gives 128, and 128 stays.
int Side(int pixels) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(pixels > 0 ? pixels : 1)));
}

}  // namespace

size_t GlTextureBytes(int width, int height) {
    return static_cast<size_t>(Side(width)) * static_cast<size_t>(Side(height)) * 4;
}

GlTexture UploadGlTexture(const uint8_t* rgba, int width, int height, int rowPixels) {
    GlTexture texture;
    const int w = Side(width), h = Side(height);
    // Source rows may be padded, so the stride comes from rowPixels; zero or less means tightly
    // packed rows.
    const size_t stride = static_cast<size_t>(rowPixels > 0 ? rowPixels : width) * 4;
    std::vector<uint8_t> padded(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(&padded[static_cast<size_t>(y) * w * 4], rgba + y * stride,
                    static_cast<size_t>(width) * 4);
    // The image sits at the texture's origin, so drawing must stop at u1 and v1: a width of 100 in
    // 128 gives u1 = 0.78125.
    texture.u1 = static_cast<float>(width) / static_cast<float>(w);
    texture.v1 = static_cast<float>(height) / static_cast<float>(h);
    texture.bytes = padded.size();
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is uploaded, so no further mipmap levels are expected.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Repeating edges would pull the far side's pixels into glyphs and icons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void DeleteGlTexture(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

}  // namespace engine
