#pragma once
// The desktop window with its OpenGL 3.3 core context.
//
//   auto opened = engine::Window::Open({});
//   if (!opened.window) { /* opened.error says why; run headless instead */ }
//   opened.window->MakeCurrent();
//   ... draw ...
//   opened.window->SwapBuffers();
//
// Only one window exists at a time. All methods must be called on the thread that opened it (the
// main thread). The GL functions themselves are loaded by the graphics layer.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct WindowDesc {
    const char* title = "Fireworks";
    PixelSize design{1080, 1920};   // the aspect ratio the game is laid out for
    PixelSize preferred{540, 960};  // the size to open at when it fits the screen
    bool resizable = true;
    bool vsync = true;
};

// The window size to open: `preferred` when it fits into `usable` (the screen without panels),
// otherwise the largest size of the design's aspect ratio that does, leaving room for the title
// bar. An unknown screen (0 x 0) gets `preferred`.
PixelSize FitWindowSize(PixelSize design, PixelSize preferred, PixelSize usable);

class Window {
public:
    struct OpenResult {
        std::unique_ptr<Window> window;  // null on failure
        std::string error;               // why it failed (already logged)
    };

    // Opens the window and its GL context (made current). When there is no display, or the
    // context cannot be created, logs one line naming the headless flags and returns the error.
    static OpenResult Open(const WindowDesc& desc);

    // Destroys the context and the window.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the window's GL context current on the calling thread. False (logged) on failure.
    bool MakeCurrent();
    // Shows the frame drawn since the last swap.
    void SwapBuffers();
    // Turns waiting for the display's vertical sync on or off. False when the driver refuses.
    bool SetVsync(bool on);

    // The GL drawable in pixels (larger than WindowSize on high-density screens).
    PixelSize DrawableSize() const;
    // The window's size in screen coordinates.
    PixelSize WindowSize() const;

    // The SDL window, for the event source and the graphics layer.
    SDL_Window* NativeHandle() const { return mWindow; }

private:
    Window() = default;

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;  // SDL_GLContext
};

}  // namespace engine
