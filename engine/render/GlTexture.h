#pragma once

#include <cstdint>

namespace engine {

enum class TextureFilter {
    Nearest,
    Linear,
    Mipmapped,  // linear between mipmap levels, for pictures drawn at many sizes
};

// Uploads RGBA pixels, first row at the top, as a 2D texture and returns its name. rowPixels is the
// length of a row in memory (0: width). Every texture but the nearest-filtered one clamps at its edges.
unsigned UploadGlTexture(const uint8_t* rgba, int width, int height, TextureFilter filter, int rowPixels = 0);
void DeleteGlTexture(unsigned texture);

}  // namespace engine
