#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Each level averages two by two pixels of the one above, down to one pixel. Made here rather than by
// the driver: a software renderer makes them by drawing, and compiles its drawing code on the first
// texture, which cost the first frame a good part of its time.
void UploadMipmaps(const uint8_t* rgba, int width, int height, int rowPixels) {
    std::vector<uint8_t> above, level;
    const uint8_t* source = rgba;
    int stride = rowPixels > 0 ? rowPixels : width;
    for (int n = 1; width > 1 || height > 1; ++n) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        level.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
                    auto at = [&](int px, int py) {
                        return source[(static_cast<size_t>(py) * stride + px) * 4 + c];
                    };
                    level[(static_cast<size_t>(y) * w + x) * 4 + c] =
                        static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above.swap(level);
        source = above.data();
        stride = width = w;
        height = h;
    }
}

}  // namespace

unsigned UploadGlTexture(const uint8_t* rgba, int width, int height, TextureFilter filter, int rowPixels) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (rowPixels > 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (rowPixels > 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    switch (filter) {
        case TextureFilter::Nearest:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            return texture;
        case TextureFilter::Linear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            break;
        case TextureFilter::Mipmapped:
            UploadMipmaps(rgba, width, height, rowPixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating edges would pull the far side's pixels into glyphs and icons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void DeleteGlTexture(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

}  // namespace engine
