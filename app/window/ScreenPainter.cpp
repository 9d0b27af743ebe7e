#include "app/window/ScreenPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/render/GlProgram.h"

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

}  // namespace

ScreenPainter::ScreenPainter(const std::string& fontPath) : fontPath_(fontPath) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    program_ = engine::CompileGlProgram(kVertex, kFragment);
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uColor_ = glGetUniformLocation(program_, "uColor");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 24 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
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
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    TTF_Quit();
}

void ScreenPainter::Begin(int width, int height) {
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ScreenPainter::End() {
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (++frame_ % 60 == 0) Evict();
}

void ScreenPainter::Quad(float x, float y, float w, float h, const engine::Color& color, unsigned texture) {
    // Label textures have their first row at the top.
    const float v[24] = {x, y, 0, 1, x + w, y,     1, 1, x + w, y + h, 1, 0,
                         x, y, 0, 1, x + w, y + h, 1, 0, x,     y + h, 0, 0};
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(uColor_, 1, rgba);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void ScreenPainter::Fill(float x, float y, float w, float h, const engine::Color& color) {
    Quad(x, y, w, h, color, white_);
}

engine::Vector2 ScreenPainter::TextSize(const std::string& text, int pixelSize) {
    const Label* label = LabelFor(text, pixelSize);
    return label ? engine::Vector2(static_cast<float>(label->width), static_cast<float>(label->height))
                 : engine::Vector2(0.0f, 0.0f);
}

void ScreenPainter::DrawText(const std::string& text, int pixelSize, float x, float y, float w, float h,
                             const engine::Color& color) {
    if (const Label* label = LabelFor(text, pixelSize)) Quad(x, y, w, h, color, label->texture);
}

void ScreenPainter::DrawTextCentred(const std::string& text, int pixelSize, float centreX, float centreY,
                                    const engine::Color& color) {
    const engine::Vector2 size = TextSize(text, pixelSize);
    DrawText(text, pixelSize, centreX - size.x * 0.5f, centreY - size.y * 0.5f, size.x, size.y, color);
}

TTF_Font* ScreenPainter::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font)
        throw std::runtime_error("cannot open the interface font " + fontPath_ + ": " + TTF_GetError());
    return fonts_[pixelSize] = font;
}

ScreenPainter::Label* ScreenPainter::LabelFor(const std::string& text, int pixelSize) {
    if (text.empty()) return nullptr;
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const SDL_Color white{255, 255, 255, 255};
    // Line breaks need the wrapping renderer; a width of 0 breaks only at them.
    SDL_Surface* rendered = text.find('\n') == std::string::npos
                                ? TTF_RenderUTF8_Blended(Font(pixelSize), text.c_str(), white)
                                : TTF_RenderUTF8_Blended_Wrapped(Font(pixelSize), text.c_str(), white, 0);
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    Label label;
    label.width = rgba->w;
    label.height = rgba->h;
    label.lastUsed = frame_;
    glGenTextures(1, &label.texture);
    glBindTexture(GL_TEXTURE_2D, label.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, label.width, label.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SDL_FreeSurface(rgba);
    return &(labels_[key] = label);
}

void ScreenPainter::Evict() {
    // Counters and countdowns make new labels all the time; forget those not drawn for a while.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}
