#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL context.
class Window {
  public:
    // Throws std::runtime_error with a user-facing reason when no display can be opened.
    // samples: multisampling wanted (0 for none); without driver support the window has none.
    Window(const std::string& title, int width, int height, bool visible, bool vsync = true, int samples = 0);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    int Samples() const;
    // The driver draws on the processor (Mesa's llvmpipe and the like).
    bool SoftwareRenderer() const;
    void DrawableSize(int& width, int& height) const;
    SDL_Window* Handle() const { return window_; }
    bool vsync() const { return vsync_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine
