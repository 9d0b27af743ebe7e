/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about what the driver
 * gave. The constructor does the work in a fixed order: pick video drivers, start SDL's video
 * part, set the context attributes, create window and context, then set the swap interval. The
 * other methods use that window or its context, which must be current for the driver queries.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

Window::Window(const std::string& title, int width, int height, bool visible, bool vsync, int samples) {
    // Only the drivers of the displays the environment names: SDL would otherwise fall back to a
    // console or off-screen driver when the display cannot be opened, and show nothing to anyone.
    std::string displays, drivers;
    // With WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0", the message gets "wayland-0 or :0" and
    // SDL gets "wayland,x11", which it tries in that order.
    auto name = [&](const char* variable, const char* driver) {
        const char* value = std::getenv(variable);
        if (!value || !*value) return;
        displays += (displays.empty() ? "" : " or ") + std::string(value);
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    };
    name("WAYLAND_DISPLAY", "wayland");
    name("DISPLAY", "x11");
    // A driver named by the user wins: no hint is set, and no display variable is needed.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && drivers.empty())
        throw std::runtime_error("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    if (!driverChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(
            (driverChosen ? std::string("cannot open a window") : "cannot open the display " + displays) +
            " (" + SDL_GetError() + ")");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Smooth edges where the driver can multisample; a plain frame buffer where it cannot.
    for (int tried : {samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        // With samples at 0 the first pass is already the last. The last pass keeps its window
        // even without a context, so the checks below can tell the two failures apart.
        if (context_ || tried == 0) break;
        if (window_) SDL_DestroyWindow(window_);
        // The pixel format is fixed when a window is created, so another sample count needs a new
        // window.
        window_ = nullptr;
    }
    if (!window_) throw std::runtime_error(std::string("cannot create the window (") + SDL_GetError() + ")");
    if (!context_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")");
    }
    // Profiling measures what the machine can draw, not the display's refresh.
    vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    // The interval applies to the current context, which SDL_GL_CreateContext has just set. vsync_
    // is true only when it was asked for and the driver accepted it.
    if (!vsync) SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::Samples() const {
    int buffers = 0, samples = 0;
    // These are the values the context really has, which may differ from those requested.
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return buffers > 0 ? samples : 0;
}

bool Window::SoftwareRenderer() const {
    // Without a current context the name is null, which counts as not software.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace engine
