/*
 * Creates a texture, copies the pixels into it and sets its sampling by filter. The new texture
 * stays bound to the active unit, and the caller releases it through DeleteGlTexture.
 */
#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>

namespace engine {

unsigned UploadGlTexture(const uint8_t* rgba, int width, int height, TextureFilter filter, int rowPixels) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (rowPixels > 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Row length is context-wide state; left set, it would skew later uploads of other widths.
    if (rowPixels > 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    switch (filter) {
        case TextureFilter::Nearest:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            // Returning here skips the clamping below, so nearest-filtered textures keep GL's
            // default, repeating.
            return texture;
        case TextureFilter::Linear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            break;
        case TextureFilter::Mipmapped:
            // The smaller levels are computed from level 0, so this has to follow the upload.
            glGenerateMipmap(GL_TEXTURE_2D);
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
