#pragma once
// Internal to engine/gfx: a cache of the GL state the layer changes, so redundant calls are skipped.
// It assumes nothing else changes GL state behind its back while Graphics draws; Invalidate() forgets
// everything (for a context shared with other code).
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/gl.h"
#include "engine/gfx/render_state.h"

#include <array>

namespace engine {

class GlState {
public:
    static constexpr int kTextureUnits = 16;

    GlState() { Invalidate(); }
    void Invalidate();

    // Returns true when the call changed the program.
    bool UseProgram(GLuint program);
    // Returns true when the call changed the binding.
    bool BindTexture(int unit, GLuint texture);
    void BindFramebuffer(GLuint framebuffer);
    void BindVertexArray(GLuint vertexArray);
    void Viewport(int x, int y, int width, int height);
    void Scissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);
    void Apply(const RenderState& state, bool invertCulling);
    // Opens colour and depth writes fully, as glClear needs.
    void PrepareClear();

    // Called when a GL object is deleted, so a later object reusing its name is not taken as bound.
    void ForgetTexture(GLuint texture);
    void ForgetProgram(GLuint program);
    void ForgetFramebuffer(GLuint framebuffer);
    // After glBindFramebuffer on the separate read or draw binding.
    void ForgetFramebufferBinding() { mFramebuffer = kUnknown; }

private:
    void ActiveUnit(int unit);

    // kUnknown marks a binding the cache cannot vouch for; the next request always reaches GL.
    static constexpr GLuint kUnknown = ~GLuint{0};

    GLuint mProgram = kUnknown;
    GLuint mFramebuffer = kUnknown;
    GLuint mVertexArray = kUnknown;
    int mActiveUnit = -1;
    std::array<GLuint, kTextureUnits> mTextures{};
    std::array<int, 4> mViewport{};
    int mScissorEnabled = -1;  // -1 unknown, 0 off, 1 on
    std::array<int, 4> mScissor{};
    RenderState mState;
    bool mStateKnown = false;
    bool mInvertCulling = false;
    bool mWritesOpen = false;  // colour and depth masks fully open (true after PrepareClear or Apply)
};

}  // namespace engine
