/*
 * Builds an EGL context that needs no window, on one display shared by the whole process, and
 * hands it out as a PlatformContext. CreateHeadlessContext goes through display, extension check,
 * API binding, context creation and a first makeCurrent, and gives up with a log line as soon as
 * one step fails. The context belongs to a shared EglContext held by the makeCurrent closure, so
 * copies of the table share it and the last one to go destroys it.
 */
#include "engine/gfx/headless_context.h"

#include "engine/core/log.h"

#include <epoxy/egl.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

void LogGfx(const std::string& text) {
    LogLine(LogSeverity::Warning, "GFX: " + text);
}

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    // A plain substring hit is not enough, because one extension name can be the start of a longer
    // one. Searching for EGL_A in "EGL_AB EGL_A" first hits EGL_AB, where the next character is B,
    // and the search goes on to the second word.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // The test for the list's start comes first, so at[-1] is never read in front of the
        // string.
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// One surfaceless display for the whole process. It is never terminated: eglTerminate would tear the
// driver down under any other live context, and Mesa unloads its driver module on terminate, which
// leaves the driver's own allocations unattributable for the leak checker.
EGLDisplay SurfacelessDisplay() {
    // The static initialiser runs once, even with several threads calling, and its result is kept.
    // That includes a failure: later calls get EGL_NO_DISPLAY without trying again.
    static const EGLDisplay display = [] {
        // With no display this asks for the client extensions, which must be known before a
        // platform display can be requested. EGL may answer null here, which HasExtension treats
        // as an empty list.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_EXT_platform_base") ||
            !HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            LogGfx("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay created =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (created == EGL_NO_DISPLAY || eglInitialize(created, &major, &minor) == EGL_FALSE) {
            LogGfx("EGL surfaceless display could not be initialised");
            return EGL_NO_DISPLAY;
        }
        return created;
    }();
    return display;
}

struct EglContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    EglContext() = default;
    // A copy would destroy the same context twice, so ownership is shared through a shared_ptr
    // instead.
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    ~EglContext() {
        // EGL puts off destroying a context while it is current, so it is unbound first. Only the
        // calling thread's binding is looked at.
        if (eglGetCurrentContext() == context) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display, context);
    }
};

}  // namespace

std::optional<PlatformContext> CreateHeadlessContext(GlApi api) {
    const EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        return std::nullopt;
    }
    const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(displayExtensions, "EGL_KHR_surfaceless_context") ||
        !HasExtension(displayExtensions, "EGL_KHR_no_config_context")) {
        LogGfx("EGL display cannot make contexts without a surface or config");
        return std::nullopt;
    }
    const bool desktop = api == GlApi::OpenGL33;
    // The bound API is per-thread state that eglCreateContext reads, so this has to come before
    // the context is created.
    if (eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API) == EGL_FALSE) {
        LogGfx(desktop ? "EGL cannot bind the OpenGL API" : "EGL cannot bind the OpenGL ES API");
        return std::nullopt;
    }
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // The profile mask exists for desktop OpenGL only, so the ES list holds just the version pair.
    // EGL_NONE ends both lists.
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    auto state = std::make_shared<EglContext>();
    state->display = display;
    state->context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                      desktop ? desktopAttributes : esAttributes);
    if (state->context == EGL_NO_CONTEXT) {
        LogGfx(std::string("EGL could not create an ") + (desktop ? "OpenGL 3.3 core" : "OpenGL ES 3.0") +
               " context");
        return std::nullopt;
    }
    PlatformContext platform;
    // Capturing state by value keeps the context alive as long as any copy of this function
    // exists.
    platform.makeCurrent = [state] {
        return eglMakeCurrent(state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state->context) == EGL_TRUE;
    };
    // On failure, platform and state both go out of scope on return, which destroys the new
    // context.
    if (!platform.makeCurrent()) {
        LogGfx("EGL could not make the surfaceless context current");
        return std::nullopt;
    }
    return platform;
}

}  // namespace engine
