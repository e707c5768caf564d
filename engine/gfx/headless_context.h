#pragma once
// A GL context with no window and no display server: EGL on Mesa's surfaceless platform
// (EGL_MESA_platform_surfaceless), drawn on the CPU by llvmpipe when there is no GPU. Tests,
// benchmarks and the headless game use it.

#include "engine/gfx/platform_context.h"

#include <optional>

namespace engine {

enum class GlApi {
    OpenGL33,    // desktop OpenGL 3.3 core profile (what the game ships on the desktop)
    OpenGLES30,  // OpenGL ES 3.0 (what an Android build gets); used to check shaders stay in the subset
};

// Creates a context of the given API and makes it current on the calling thread. Its PlatformContext
// has no drawable, so Graphics renders the screen into an offscreen framebuffer. The context lives as
// long as any copy of the returned table. Logs one line and returns nothing when EGL, the surfaceless
// platform or the API is not available.
std::optional<PlatformContext> CreateHeadlessContext(GlApi api);

}  // namespace engine
