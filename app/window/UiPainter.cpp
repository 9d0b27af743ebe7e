#include "app/window/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

unsigned Compile(unsigned type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("interface shader does not compile");
    return shader;
}

}  // namespace

UiPainter::UiPainter(const std::string& fontPath) : fontPath_(fontPath) {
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
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPainter::~UiPainter() {
    for (auto& [key, t] : texts_)
        glDeleteTextures(1, &t.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    TTF_Quit();
}

TTF_Font* UiPainter::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font)
        throw std::runtime_error("cannot open the interface font " + fontPath_ + ": " + TTF_GetError());
    return fonts_[pixelSize] = font;
}

UiPainter::TextTexture* UiPainter::Texture(const std::string& text, int pixelSize) {
    auto key = std::make_pair(text, pixelSize);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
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
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.lastUsed = frame_;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SDL_FreeSurface(rgba);
    return &(texts_[key] = t);
}

void UiPainter::Evict() {
    // Counters change text every frame; forget textures not drawn for a while.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPainter::Quad(float x, float y, float w, float h, const float rgba[4], unsigned texture) {
    // Text textures have their first row at the top.
    const float v[24] = {x, y, 0, 1, x + w, y,     1, 1, x + w, y + h, 1, 0,
                         x, y, 0, 1, x + w, y + h, 1, 0, x,     y + h, 0, 0};
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(uColor_, 1, rgba);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiPainter::PaintGraphic(const engine::Graphic& graphic, const Placement& placement) {
    const engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    const engine::Rect c = rect->CanvasRect();
    const engine::Rect r(placement.x + c.x * placement.scale, placement.y + c.y * placement.scale,
                         c.width * placement.scale, c.height * placement.scale);
    const float alpha = graphic.EffectiveAlpha();
    if (alpha <= 0.001f || r.width <= 0.0f || r.height <= 0.0f) return;
    const float rgba[4] = {graphic.color.r, graphic.color.g, graphic.color.b, alpha};
    if (auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        float w = r.width, h = r.height;
        if (image->type == engine::ImageType::Filled) {
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (image->fillMethod == engine::FillMethod::Vertical)
                h *= fill;
            else
                w *= fill;
        }
        Quad(r.x, r.y, w, h, rgba, white_);
    } else if (auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        if (text->text.empty()) return;
        const int pixels = std::max(6, static_cast<int>(text->fontSize * placement.scale + 0.5f));
        TextTexture* t = Texture(text->text, pixels);
        if (!t) return;
        float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
        if (w > r.width) {  // shrink a label that does not fit rather than spill over
            h *= r.width / w;
            w = r.width;
        }
        const int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
        Quad(x, y, w, h, rgba, t->texture);
    }
}

void UiPainter::PaintObject(const engine::GameObject* object, const Placement& placement) {
    if (!object->activeSelf()) return;
    for (const auto& component : object->Components())
        if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
            graphic && graphic->enabled())
            PaintGraphic(*graphic, placement);
    for (const engine::Transform* child : object->transform().Children())
        PaintObject(child->gameObject(), placement);
}

bool UiPainter::PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvas.gameObject()->activeInHierarchy()) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(canvas.transform().position());
    if (screen.z <= camera->nearClipPlane) return false;
    // A billboard: its world size at its depth, whatever way it is turned.
    const float tanHalf = engine::Mathf::Tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float pixelsPerUnit = static_cast<float>(height_) / (2.0f * screen.z * tanHalf);
    placement.scale = pixelsPerUnit * canvas.transform().lossyScale().x;
    const engine::Vector2 size = canvas.Size();
    const auto* rect = canvas.GetComponent<engine::RectTransform>();
    const engine::Vector2 pivot = rect ? rect->pivot : engine::Vector2(0.5f, 0.5f);
    placement.x = screen.x - pivot.x * size.x * placement.scale;
    placement.y = screen.y - pivot.y * size.y * placement.scale;
    depth = screen.z;
    return true;
}

void UiPainter::Paint(int width, int height) {
    width_ = width;
    height_ = height;
    ++frame_;
    auto canvases = engine::FindObjectsOfType<engine::Canvas>();
    // Only root canvases start a walk; nested ones are reached through their parents.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](const engine::Canvas* c) {
                                      for (auto* t = c->transform().parent(); t; t = t->parent())
                                          if (t->gameObject()->GetComponent<engine::Canvas>()) return true;
                                      return false;
                                  }),
                   canvases.end());
    std::vector<std::pair<float, std::pair<const engine::Canvas*, Placement>>> world;
    for (const engine::Canvas* canvas : canvases) {
        Placement placement;
        float depth = 0.0f;
        if (canvas->renderMode == engine::RenderMode::WorldSpace &&
            PlaceWorldCanvas(*canvas, placement, depth))
            world.push_back({depth, {canvas, placement}});
    }
    std::stable_sort(world.begin(), world.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](const engine::Canvas* c) {
                                      return c->renderMode == engine::RenderMode::WorldSpace;
                                  }),
                   canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& [depth, entry] : world)
        PaintObject(entry.first->gameObject(), entry.second);
    for (const engine::Canvas* canvas : canvases)
        PaintObject(canvas->gameObject(), {0.0f, 0.0f, canvas->ScaleFactor()});
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (frame_ % 60 == 0) Evict();
}
