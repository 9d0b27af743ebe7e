#include "app/window/AdOverlay.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ads/AdServices.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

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

// A bot reads the ended ad for a moment before it taps the close button.
constexpr double kBotCloseDelay = 0.5;
constexpr size_t kMaxLabels = 32;

unsigned Compile(unsigned type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("ad overlay shader does not compile");
    return shader;
}

engine::ads::AdDisplay* Display() {
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    if (!services) return nullptr;
    // The window's close button closes ads, not their end.
    services->Display().closesAtEnd = false;
    return &services->Display();
}

bool IsPress(const engine::InputEvent& e) {
    return e.kind == engine::InputEvent::Kind::PointerDown || e.kind == engine::InputEvent::Kind::TouchDown;
}

bool IsPointer(const engine::InputEvent& e) {
    using K = engine::InputEvent::Kind;
    return e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::TouchDown ||
           e.kind == K::TouchMove;
}

}  // namespace

AdOverlay::AdOverlay(const std::string& fontPath, bool autoplay) : autoplay_(autoplay), fontPath_(fontPath) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    program_ = glCreateProgram();
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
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

AdOverlay::~AdOverlay() {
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

engine::Rect AdOverlay::CloseButtonRect(int width, int height) {
    const float side = std::max(48.0f, 0.12f * static_cast<float>(width));
    const float margin = 0.03f * static_cast<float>(width);
    return engine::Rect{static_cast<float>(width) - margin - side, static_cast<float>(height) - margin - side,
                        side, side};
}

void AdOverlay::Route(std::vector<engine::InputEvent>& events) {
    engine::ads::AdDisplay* display = Display();
    if (!display || !display->Showing()) {
        botCloseAt_ = -1.0;
        return;
    }
    const engine::Rect close = CloseButtonRect(engine::Screen::width(), engine::Screen::height());
    if (autoplay_ && display->TimeLeft() <= 0.0) {
        const double now = engine::Time::UnscaledElapsed();
        if (botCloseAt_ < 0.0) botCloseAt_ = now + kBotCloseDelay;
        if (now >= botCloseAt_)
            events.push_back({engine::InputEvent::Kind::PointerDown, engine::Vector2(close.center())});
    }
    bool closed = false;
    for (const engine::InputEvent& e : events)
        if (!closed && IsPress(e) && close.Contains(e.position)) closed = true;
    // The ad covers the game: presses and moves stay with it; releases pass so nothing is left held.
    events.erase(std::remove_if(events.begin(), events.end(), IsPointer), events.end());
    if (closed) {
        botCloseAt_ = -1.0;
        display->Close();
    }
}

void AdOverlay::Paint(int width, int height) {
    engine::ads::AdDisplay* display = Display();
    if (!display) return;
    const auto* ad = display->Showing();
    const auto banner = display->Banner();
    if (!ad && !banner) return;
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int body = std::max(14, width / 22);
    if (banner && !ad) {
        const float stripHeight =
            banner->width > 0 ? w * static_cast<float>(banner->height) / static_cast<float>(banner->width)
                              : 50.0f;
        const float strip[4] = {0.12f, 0.12f, 0.14f, 1.0f};
        Fill(0.0f, 0.0f, w, stripHeight, strip, white_);
        Text("Advertisement", std::max(12, static_cast<int>(stripHeight * 0.4f)), w * 0.5f,
             stripHeight * 0.5f);
    }
    if (ad) {
        const float backdrop[4] = {0.05f, 0.05f, 0.08f, 0.97f};
        const float card[4] = {0.2f, 0.45f, 0.7f, 1.0f};
        const float button[4] = {0.85f, 0.85f, 0.88f, 1.0f};
        Fill(0.0f, 0.0f, w, h, backdrop, white_);
        Fill(w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f, card, white_);
        const bool rewarded = ad->format == engine::ads::AdFormat::Rewarded;
        Text(rewarded ? "Rewarded video" : "Advertisement", body * 2, w * 0.5f, h * 0.58f);
        const int secondsLeft = static_cast<int>(std::ceil(display->TimeLeft()));
        std::string line;
        if (secondsLeft > 0)
            line = (rewarded ? "Reward in " : "Ends in ") + std::to_string(secondsLeft);
        else
            line = rewarded ? "Reward earned" : "Thanks for watching";
        Text(line, body, w * 0.5f, h * 0.44f);
        const engine::Rect close = CloseButtonRect(width, height);
        Fill(close.x, close.y, close.width, close.height, button, white_);
        const float dark[4] = {0.1f, 0.1f, 0.1f, 1.0f};
        const float inset = close.width * 0.08f;
        Fill(close.x + inset, close.y + inset, close.width - 2 * inset, close.height - 2 * inset, dark,
             white_);
        Text("X", static_cast<int>(close.height * 0.55f), close.x + close.width * 0.5f,
             close.y + close.height * 0.5f);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (labels_.size() > kMaxLabels) {  // countdowns make a new label every second
        for (auto& [key, label] : labels_)
            glDeleteTextures(1, &label.texture);
        labels_.clear();
    }
}

void AdOverlay::Fill(float x, float y, float w, float h, const float rgba[4], unsigned texture) {
    // Label textures have their first row at the top.
    const float v[24] = {x, y, 0, 1, x + w, y,     1, 1, x + w, y + h, 1, 0,
                         x, y, 0, 1, x + w, y + h, 1, 0, x,     y + h, 0, 0};
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(uColor_, 1, rgba);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void AdOverlay::Text(const std::string& text, int pixelSize, float centreX, float centreY) {
    const Label* label = LabelFor(text, pixelSize);
    if (!label) return;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float lw = static_cast<float>(label->width), lh = static_cast<float>(label->height);
    Fill(centreX - lw * 0.5f, centreY - lh * 0.5f, lw, lh, white, label->texture);
}

TTF_Font* AdOverlay::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font)
        throw std::runtime_error("cannot open the interface font " + fontPath_ + ": " + TTF_GetError());
    return fonts_[pixelSize] = font;
}

const AdOverlay::Label* AdOverlay::LabelFor(const std::string& text, int pixelSize) {
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = labels_.find(key); it != labels_.end()) return &it->second;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(Font(pixelSize), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    Label label;
    label.width = rgba->w;
    label.height = rgba->h;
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
