#pragma once
// The narrow surface through which the GL layer draws into a context it did not make itself.
//
// The platform layer (an SDL window, an Android surface) creates a GL 3.3 core or GLES 3.0 context and
// hands Graphics a function table for it. The headless path fills the same table from an EGL
// surfaceless context, so both go through one drawing code path.

#include <glm/vec2.hpp>

#include <functional>

namespace engine {

struct PlatformContext {
    // Makes the context current on the calling thread; returns false when that failed.
    std::function<bool()> makeCurrent;
    // Shows the finished frame (a window's buffer swap). May be empty when there is nothing to show.
    std::function<void()> swapBuffers;
    // The drawable's size in pixels, asked once per frame. Empty when the context has no drawable
    // (surfaceless): Graphics then draws the "screen" into an offscreen framebuffer of its own.
    std::function<glm::ivec2()> drawableSize;
};

}  // namespace engine
