/*
 * Draws the flat interface with OpenGL: filled boxes, rounded panels, icons and text. Between
 * Begin and End each call only appends textured quads to a vertex list and a batch list; the
 * outermost End uploads and draws them in call order, so later quads cover earlier ones. Text and
 * icons become textures on first use and are cached, and labels not used for a while are dropped
 * after a pass. Positions are pixels from the lower left corner. An OpenGL context must be current
 * from construction through destruction.
 */
#include "app/window/ScreenPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "app/window/IconAtlas.h"
#include "engine/render/GlProgram.h"

namespace {

// Maps pixels to clip space, so on a screen 1080 wide x = 0 becomes -1, 540 becomes 0 and 1080
// becomes 1. The three locations must match the attribute loop in the constructor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture times vertex colour lets one program draw everything. The sampler uniform is not set
// here or in Flush, so it keeps its default of unit 0, and that unit must be the active one when
// quads are drawn.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

ScreenPainter::ScreenPainter(const std::string& fontPath) : fontPath_(fontPath) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    program_ = engine::CompileGlProgram(kVertex, kFragment);
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[3] = {2, 2, 4};
    // Position, texture coordinates and colour start at floats 0, 2 and 4 of each vertex. In the
    // loop header the offset must grow before a does, or it would add the size of the next
    // attribute. QuadUv has to write its floats in this same order.
    for (int a = 0, offset = 0; a < 3; offset += sizes[a], ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
    // A single white pixel: multiplied by the vertex colour it gives that colour, so plain fills
    // need no second shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ScreenPainter::~ScreenPainter() {
    for (auto& [key, label] : labels_)
        glDeleteTextures(1, &label.texture);
    // An entry may be 0, which records a name the atlas does not draw.
    for (auto& [name, texture] : icons_)
        if (texture) glDeleteTextures(1, &texture);
    // Fonts have to be closed while the font library is still running, so this comes before
    // TTF_Quit.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    TTF_Quit();
}

void ScreenPainter::Begin(int width, int height) {
    // Only the outermost Begin sets the size and clears the lists. A nested one joins the pass in
    // progress, and its width and height are ignored.
    if (depth_++ > 0) return;
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
}

void ScreenPainter::End() {
    // An End without a Begin does nothing, and a nested End only lowers the depth.
    if (depth_ == 0 || --depth_ > 0) return;
    Flush();
    // frame_ counts finished outermost passes. Eviction must wait until after Flush, because the
    // batches refer to label textures by number and would otherwise draw with deleted ones.
    if (++frame_ % 60 == 0) Evict();
}

void ScreenPainter::Flush() {
    if (batches_.empty()) return;
    // The whole interface goes up in one buffer; only texture changes split the draws.
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
    // The buffer grows to twice what is needed and never shrinks, so an interface that gains a few
    // quads per frame does not allocate storage each time.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    glEnable(GL_BLEND);
    // This blending expects colours not multiplied by alpha, which is the form IconAtlas::Render
    // returns. Blending is switched off afterwards whatever its state was before.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void ScreenPainter::Quad(float x, float y, float w, float h, const engine::Color& color, unsigned texture) {
    QuadUv(x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f, color, texture);
}

void ScreenPainter::QuadUv(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                           const engine::Color& color, unsigned texture) {
    // Quads outside a Begin and End pair are dropped, and so are empty ones; Panel relies on the
    // latter when its middle pieces shrink to nothing.
    if (depth_ == 0 || w <= 0.0f || h <= 0.0f) return;
    // Textures have their first row at the top: (u0, v0) is the top left corner.
    const float corners[6][4] = {{x, y, u0, v1}, {x + w, y, u1, v1},     {x + w, y + h, u1, v0},
                                 {x, y, u0, v1}, {x + w, y + h, u1, v0}, {x, y + h, u0, v0}};
    for (const auto& c : corners)
        vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], color.r, color.g, color.b, color.a});
    // Index of the quad's first vertex, counted after the append: the third quad of a pass has 18
    // - 6 = 12.
    const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex) - 6;
    // Only the last batch may be extended. Joining an earlier batch with the same texture would
    // draw this quad beneath those added in between.
    if (!batches_.empty() && batches_.back().texture == texture)
        batches_.back().count += 6;
    else
        batches_.push_back({texture, first, 6});
}

void ScreenPainter::Panel(float x, float y, float w, float h, float radius, const engine::Color& color) {
    const unsigned round = IconTexture("round");
    // Corners cannot take more than half of either side. A 40 by 20 panel with radius 16 gets r =
    // 10, so the middle row has no height and six of the nine pieces remain.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    if (r < 1.0f || !round) {
        Fill(x, y, w, h, color);
        return;
    }
    // Nine pieces: the disc's quarters make the corners, its middle stretches over the rest.
    const float xs[4] = {x, x + r, x + w - r, x + w}, ys[4] = {y, y + r, y + h - r, y + h};
    // The v values fall while ys rises, because the picture's first row is its top.
    const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f}, vs[4] = {1.0f, 0.5f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            QuadUv(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], us[i], vs[j + 1], us[i + 1], vs[j],
                   color, round);
}

// Returns false and draws nothing for an unknown name, so the caller can put something else there.
bool ScreenPainter::Icon(const std::string& name, float x, float y, float w, float h,
                         const engine::Color& color) {
    const unsigned texture = IconTexture(name);
    if (!texture) return false;
    // Square pictures keep their shape inside whatever box they are given.
    const float side = std::min(w, h);
    // The square is centred in the box: in one of 200 by 80 the side is 80 and the picture starts
    // 60 pixels in.
    Quad(x + (w - side) * 0.5f, y + (h - side) * 0.5f, side, side, color, texture);
    return true;
}

unsigned ScreenPainter::IconTexture(const std::string& name) {
    if (auto it = icons_.find(name); it != icons_.end()) return it->second;
    unsigned texture = 0;
    constexpr int kSize = 128;
    const std::vector<uint8_t> pixels = IconAtlas::Render(name, kSize);
    if (!pixels.empty()) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Icons are often drawn well below 128 pixels; the smaller levels keep them smooth, and
        // the minifying filter below needs them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A result of 0 is stored too, so an unknown name is rendered only once. Icon textures stay
    // until the destructor.
    return icons_[name] = texture;
}

void ScreenPainter::Fill(float x, float y, float w, float h, const engine::Color& color) {
    Quad(x, y, w, h, color, white_);
}

// Measuring makes and caches the label if it is new, so a following DrawText finds it ready. The
// size includes the dark rim; empty text measures zero.
engine::Vector2 ScreenPainter::TextSize(const std::string& text, int pixelSize) {
    const Label* label = LabelFor(text, pixelSize);
    return label ? engine::Vector2(static_cast<float>(label->width), static_cast<float>(label->height))
                 : engine::Vector2(0.0f, 0.0f);
}

// The label is stretched to the given box; passing the result of TextSize keeps its natural
// proportions.
void ScreenPainter::DrawText(const std::string& text, int pixelSize, float x, float y, float w, float h,
                             const engine::Color& color) {
    if (const Label* label = LabelFor(text, pixelSize)) Quad(x, y, w, h, color, label->texture);
}

void ScreenPainter::DrawTextCentred(const std::string& text, int pixelSize, float centreX, float centreY,
                                    const engine::Color& color) {
    const engine::Vector2 size = TextSize(text, pixelSize);
    DrawText(text, pixelSize, centreX - size.x * 0.5f, centreY - size.y * 0.5f, size.x, size.y, color);
}

// The outline is a setting of the font object itself, so each pair of size and outline gets its
// own font, kept until the destructor.
TTF_Font* ScreenPainter::Font(int pixelSize, int outline) {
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

SDL_Surface* ScreenPainter::RenderOutlined(const std::string& text, int pixelSize) {
    // White letters on a soft dark rim: the tint colours the letters, the rim keeps them readable on
    // water, sky and buttons alike.
    const int outline = std::max(1, pixelSize / 16);
    const SDL_Color white{255, 255, 255, 255}, rim{16, 32, 64, 170};
    auto render = [&](TTF_Font* font, SDL_Color colour) -> SDL_Surface* {
        // Line breaks need the wrapping renderer; a width of 0 breaks only at them.
        SDL_Surface* rendered = text.find('\n') == std::string::npos
                                    ? TTF_RenderUTF8_Blended(font, text.c_str(), colour)
                                    : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
        if (!rendered) return nullptr;
        // On little-endian machines this format lies in memory as red, green, blue, alpha, the
        // byte order that the GL_RGBA upload in LabelFor expects.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        return rgba;
    };
    SDL_Surface* back = render(Font(pixelSize, outline), rim);
    SDL_Surface* front = render(Font(pixelSize, 0), white);
    // If the rim failed, the plain letters are used; if the letters failed, the result is null.
    // Freeing a null surface does nothing.
    if (!back || !front) {
        SDL_FreeSurface(back);
        return front;
    }
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    // The rim version is wider by the outline on every side, so the letters move in by that much
    // to sit in its middle.
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

// The colour is not part of the key, since the tint is applied when drawing: one texture serves a
// text in any colour. A failed rendering is not stored and is tried again on the next call.
ScreenPainter::Label* ScreenPainter::LabelFor(const std::string& text, int pixelSize) {
    if (text.empty()) return nullptr;
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Surface* rgba = RenderOutlined(text, pixelSize);
    if (!rgba) return nullptr;
    Label label;
    label.width = rgba->w;
    label.height = rgba->h;
    label.lastUsed = frame_;
    glGenTextures(1, &label.texture);
    glBindTexture(GL_TEXTURE_2D, label.texture);
    // Surface rows may be padded, so OpenGL is told the real row length in pixels, the pitch in
    // bytes over 4. It is reset after the upload because IconTexture passes tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, label.width, label.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating edges would pull the far side's pixels into the glyphs.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &(labels_[key] = label);
}

void ScreenPainter::Evict() {
    // Counters and countdowns make new labels all the time; forget those not drawn for a while.
    for (auto it = labels_.begin(); it != labels_.end();) {
        // With a check every 60 passes, a label goes between 121 and 180 passes after its last
        // use. Measuring a text counts as use as well.
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}
