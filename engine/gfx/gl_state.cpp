/*
 * Remembers the GL state it last set and skips calls that would change nothing. This holds only
 * while changes to that state go through GlState; after other code has touched it, Invalidate
 * makes the next calls reach GL again. Apply sets the state for a draw, PrepareClear opens the
 * write masks for glClear, and the Forget methods drop names that are no longer valid.
 */
#include "engine/gfx/gl_state.h"

namespace engine {
namespace {

GLenum ToGl(CompareFunction function) {
    switch (function) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    // Reached only by a value outside the enumerators, which then passes every test.
    return GL_ALWAYS;
}

void ApplyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::None:
            glDisable(GL_BLEND);
            return;
        case BlendMode::Alpha:
            // Alpha composes as "over" (srcA + dstA * (1 - srcA)), so drawing onto an opaque target
            // leaves it opaque; squaring the source alpha would make the screen partly transparent.
            glEnable(GL_BLEND);
            // Source alpha 0.5 over target alpha 1 gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA as
            // the alpha factor it would be 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case BlendMode::Additive:
            // Light adds colour; it does not change how opaque the target is.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            // The source colour already contains its alpha, so it is added unscaled.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

void ApplyDepth(const RenderState& state) {
    // Depth testing off and "always" behave alike, but GL only writes depth while the test is enabled.
    if (state.depthTest == CompareFunction::Always && !state.depthWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(ToGl(state.depthTest));
    }
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
}

void ApplyCull(CullMode cull, bool invert) {
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Inverting swaps the two faces: Back with invert is true != true, so GL_FRONT is culled. A
    // mirrored view needs this because mirroring reverses the winding.
    const bool back = (cull == CullMode::Back) != invert;
    glCullFace(back ? GL_BACK : GL_FRONT);
}

}  // namespace

// Sets each remembered value to one that no normal request equals. For the scissor switch, -1
// matches neither 0 nor 1, so turning it off is sent as well.
void GlState::Invalidate() {
    mProgram = kUnknown;
    mFramebuffer = kUnknown;
    mVertexArray = kUnknown;
    mActiveUnit = -1;
    mTextures.fill(kUnknown);
    mViewport = {-1, -1, -1, -1};
    mScissorEnabled = -1;
    mScissor = {-1, -1, -1, -1};
    mStateKnown = false;
    mWritesOpen = false;
}

bool GlState::UseProgram(GLuint program) {
    if (program == mProgram) {
        return false;
    }
    glUseProgram(program);
    mProgram = program;
    return true;
}

void GlState::ActiveUnit(int unit) {
    if (unit != mActiveUnit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        mActiveUnit = unit;
    }
}

bool GlState::BindTexture(int unit, GLuint texture) {
    auto& bound = mTextures[static_cast<std::size_t>(unit)];
    // The unit is made active even when the texture is already bound there, so glTex calls that
    // follow act on this texture either way. The unit must be a valid index into mTextures.
    ActiveUnit(unit);
    if (bound == texture) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    bound = texture;
    return true;
}

void GlState::BindFramebuffer(GLuint framebuffer) {
    if (framebuffer != mFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        mFramebuffer = framebuffer;
    }
}

void GlState::BindVertexArray(GLuint vertexArray) {
    if (vertexArray != mVertexArray) {
        glBindVertexArray(vertexArray);
        mVertexArray = vertexArray;
    }
}

void GlState::Viewport(int x, int y, int width, int height) {
    const std::array<int, 4> wanted{x, y, width, height};
    if (wanted != mViewport) {
        glViewport(x, y, width, height);
        mViewport = wanted;
    }
}

void GlState::Scissor(bool enabled, int x, int y, int width, int height) {
    if (static_cast<int>(enabled) != mScissorEnabled) {
        if (enabled) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        mScissorEnabled = enabled ? 1 : 0;
    }
    // While the test is off the rectangle is ignored and the remembered one kept. GL keeps its box
    // too, so switching on again with the same rectangle needs no glScissor.
    const std::array<int, 4> wanted{x, y, width, height};
    if (enabled && wanted != mScissor) {
        glScissor(x, y, width, height);
        mScissor = wanted;
    }
}

// Sends only the groups that differ from the last state, or all of them when that state is
// unknown.
void GlState::Apply(const RenderState& state, bool invertCulling) {
    if (!mWritesOpen) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mWritesOpen = true;
    }
    if (mStateKnown && state == mState && invertCulling == mInvertCulling) {
        return;
    }
    if (!mStateKnown || state.blend != mState.blend) {
        ApplyBlend(state.blend);
    }
    // Test and write go together because ApplyDepth needs both to decide whether the depth test is
    // enabled.
    if (!mStateKnown || state.depthTest != mState.depthTest || state.depthWrite != mState.depthWrite) {
        ApplyDepth(state);
    }
    if (!mStateKnown || state.cull != mState.cull || invertCulling != mInvertCulling) {
        ApplyCull(state.cull, invertCulling);
    }
    // Stored last, since the comparisons above need the previous values.
    mState = state;
    mInvertCulling = invertCulling;
    mStateKnown = true;
}

// Call right before glClear, which obeys the colour and depth masks.
void GlState::PrepareClear() {
    if (!mWritesOpen) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mWritesOpen = true;
    }
    // A pass that does not write depth leaves the depth mask closed, and glClear obeys it.
    // Forgetting the pass state makes the next pass set its own depth mask again.
    if (!mStateKnown || !mState.depthWrite) {
        glDepthMask(GL_TRUE);
        mStateKnown = false;
    }
}

// GL may hand out a deleted name again. A stale entry would then make BindTexture skip a bind that
// is needed. The same texture can sit on several units, so all are searched.
void GlState::ForgetTexture(GLuint texture) {
    for (auto& bound : mTextures) {
        if (bound == texture) {
            bound = kUnknown;
        }
    }
}

void GlState::ForgetProgram(GLuint program) {
    if (mProgram == program) {
        mProgram = kUnknown;
    }
}

// Deleting the bound framebuffer makes GL fall back to framebuffer 0, so the remembered name would
// no longer be true.
void GlState::ForgetFramebuffer(GLuint framebuffer) {
    if (mFramebuffer == framebuffer) {
        mFramebuffer = kUnknown;
    }
}

}  // namespace engine
