/*
 * Turns text into cached GL textures keyed by string, capped size and alignment. A lookup miss
 * renders a rim and a white face with SDL_ttf, merges them, frees space in the byte budget,
 * uploads the pixels and stores the label. The frame counter drives eviction: a lookup stamps the
 * label with the current frame, and EndFrame must advance it after drawing so that older labels
 * can be dropped. Creating and deleting labels, including destruction, needs a current GL context.
 */
#include "engine/render/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/GlTexture.h"

namespace engine {

namespace {
// Consumes its argument: the source surface is freed even if conversion fails, and null passes
// through, so a render result can be handed straight in. On little-endian machines this format
// lies in memory as R, G, B, A, matching the GL_RGBA upload.
SDL_Surface* Converted(SDL_Surface* rendered) {
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}
}  // namespace

FontAtlas::FontAtlas(const std::string& fontPath, Limits limits) : fontPath_(fontPath), limits_(limits) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
}

FontAtlas::~FontAtlas() {
    for (auto& [key, label] : labels_)
        DeleteGlTexture(label.texture);
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    TTF_Quit();
}

void FontAtlas::EndFrame() {
    if (++frame_ % 60 == 0) Evict();
}

// The outline width is state on the font object, so each size and outline pair keeps its own open
// font. A failed open throws before anything is cached, and a later call tries again.
TTF_Font* FontAtlas::Font(int pixelSize, int outline) {
    const auto key = std::make_pair(pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font)
        throw std::runtime_error("cannot open the interface font " + fontPath_ + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return fonts_[key] = font;
}

SDL_Surface* FontAtlas::RenderOutlined(const std::string& text, int pixelSize, LineAlign align) {
    // The rim keeps the letters readable on water, sky and buttons alike.
    const int outline = std::max(1, pixelSize / 16);
    const SDL_Color white{255, 255, 255, 255}, rim{16, 32, 64, 170};
    const bool lines = text.find('\n') != std::string::npos;
    auto render = [&](TTF_Font* font, SDL_Color colour) -> SDL_Surface* {
        if (!lines) return Converted(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
        // The fonts are shared by every label: set the lines' alignment for this one.
        TTF_SetFontWrappedAlign(font, align == LineAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
        // A width of 0 breaks only at the line breaks.
        return Converted(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0));
    };
    SDL_Surface* back = render(Font(pixelSize, outline), rim);
    SDL_Surface* front = render(Font(pixelSize, 0), white);
    // Without a rim the plain letters still serve; without letters the result is null.
    // SDL_FreeSurface accepts null.
    if (!back || !front) {
        SDL_FreeSurface(back);
        return front;
    }
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    // The rim extends the glyphs by the outline width on each side, so the face is shifted by that
    // much to sit centred: at size 40 the outline is 2 and the face lands at (2, 2).
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

// The returned pointer stays valid while other labels are added, since map nodes do not move, but
// only until this label is evicted; fetch it anew each frame.
const FontAtlas::Label* FontAtlas::LabelFor(const std::string& text, int pixelSize, LineAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const int size = RenderedSize(pixelSize);
    // One line looks the same however it is aligned.
    if (text.find('\n') == std::string::npos) align = LineAlign::Left;
    const auto key = std::make_tuple(text, size, align);
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Surface* rgba = RenderOutlined(text, size, align);
    if (!rgba) return nullptr;
    Label label;
    label.width = rgba->w;
    label.height = rgba->h;
    label.lastUsed = frame_;
    const int rowPixels = rgba->pitch / 4;
    // Runs before the new label enters the map, so its size is passed in separately.
    MakeRoom(GlTextureBytes(label.width, label.height));
    const GlTexture texture =
        UploadGlTexture(static_cast<const uint8_t*>(rgba->pixels), label.width, label.height, rowPixels);
    label.texture = texture.name;
    label.u1 = texture.u1;
    label.v1 = texture.v1;
    label.bytes = texture.bytes;
    SDL_FreeSurface(rgba);
    bytes_ += label.bytes;
    return &(labels_[key] = label);
}

void FontAtlas::MakeRoom(size_t incoming) {
    while (bytes_ + incoming > limits_.byteBudget) {
        auto oldest = labels_.end();
        for (auto it = labels_.begin(); it != labels_.end(); ++it)
            if (it->second.lastUsed < frame_ &&
                (oldest == labels_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == labels_.end()) return;  // everything kept is on this frame's screen
        bytes_ -= oldest->second.bytes;
        DeleteGlTexture(oldest->second.texture);
        labels_.erase(oldest);
    }
}

void FontAtlas::Evict() {
    // Counters and countdowns make new labels all the time; forget those not drawn for a while.
    for (auto it = labels_.begin(); it != labels_.end();) {
        // Checked every 60 frames: a label last used at frame 10 survives the passes at 60 and 120
        // and goes at 180, being 170 frames old.
        if (frame_ - it->second.lastUsed > 120) {
            bytes_ -= it->second.bytes;
            DeleteGlTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
