#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

// Room left for the title bar and the frame that the window manager adds around the window.
constexpr int kDecorationHeight = 64;
constexpr int kDecorationWidth = 16;

// SDL falls back to drivers that draw into memory when no display answers. A game window there would
// run unseen, so they count as "no display" unless asked for by name through SDL_VIDEODRIVER.
bool IsInvisibleDriver(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool DriverChosenByUser() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && chosen[0] != '\0';
}

// On Linux a desktop display is announced in the environment. Checking first also keeps the
// display libraries from printing their own complaints when there is none.
bool DisplayAnnounced() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return DriverChosenByUser();
#else
    return true;
#endif
}

std::string FailOpen(const std::string& what) {
    std::string line = "PLATFORM: cannot open the game window (" + what + "): " + SDL_GetError() +
                       "; without a display run headless: --headless --frames N";
    LogLine(LogSeverity::Error, line);
    return line;
}

}  // namespace

PixelSize FitWindowSize(PixelSize design, PixelSize preferred, PixelSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || design.width <= 0 || design.height <= 0) {
        return preferred;
    }
    const int availableWidth = std::max(1, usable.width - kDecorationWidth);
    const int availableHeight = std::max(1, usable.height - kDecorationHeight);
    if (preferred.width <= availableWidth && preferred.height <= availableHeight) {
        return preferred;
    }
    const double scale =
        std::min(double(availableWidth) / design.width, double(availableHeight) / design.height);
    return {std::max(1, static_cast<int>(std::floor(design.width * scale))),
            std::max(1, static_cast<int>(std::floor(design.height * scale)))};
}

Window::OpenResult Window::Open(const WindowDesc& desc) {
    OpenResult result;
    // The back button of Android arrives as a key only when SDL is told not to handle it itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!DisplayAnnounced()) {
        SDL_SetError("DISPLAY and WAYLAND_DISPLAY are not set");
        result.error = FailOpen("no display");
        return result;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = FailOpen("no display");
        return result;
    }
    if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !DriverChosenByUser()) {
        SDL_SetError("only the invisible video driver \"%s\" is available", SDL_GetCurrentVideoDriver());
        result.error = FailOpen("no display");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    SDL_Rect usable{};
    PixelSize screen{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        screen = {usable.w, usable.h};
    }
    const PixelSize size = FitWindowSize(desc.design, desc.preferred, screen);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }

    std::unique_ptr<Window> window(new Window());
    window->mWindow = SDL_CreateWindow(desc.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, flags);
    if (window->mWindow == nullptr) {
        result.error = FailOpen("window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    window->mContext = SDL_GL_CreateContext(window->mWindow);
    if (window->mContext == nullptr) {
        result.error = FailOpen("OpenGL 3.3 core context");
        return result;  // the destructor closes the window and the video subsystem
    }
    window->SetVsync(desc.vsync);
    LogLine(LogSeverity::Info, "PLATFORM: window " + std::to_string(size.width) + "x" +
                                   std::to_string(size.height) + " on " + SDL_GetCurrentVideoDriver());
    result.window = std::move(window);
    return result;
}

Window::~Window() {
    if (mContext != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) != 0) {
        LogLine(LogSeverity::Error,
                std::string("PLATFORM: cannot make the GL context current: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(mWindow);
}

bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        // Virtual displays often have no say over the swap interval; the frame cap still applies.
        LogLine(LogSeverity::Info,
                std::string("PLATFORM: cannot turn vsync ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return false;
    }
    return true;
}

PixelSize Window::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(mWindow, &size.width, &size.height);
    return size;
}

PixelSize Window::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(mWindow, &size.width, &size.height);
    return size;
}

}  // namespace engine
