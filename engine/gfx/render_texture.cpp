/*
 * Creates, discards and frees the GL objects behind a render texture. Create checks size and
 * format before constructing anything; Build then allocates the colour storage, attaches it to a
 * new framebuffer, adds depth if asked and reports whether GL finds the result complete.
 * Framebuffer binds go through the state object of GraphicsImpl instead of straight to GL, and
 * ReleaseGpu tells that object when a name goes away.
 */
#include "engine/gfx/render_texture.h"

#include "engine/core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_impl.h"

#include <string>

namespace engine {
namespace {

struct GlFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

GlFormat ToGl(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::RGBA8:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::RGBA16F:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case RenderTextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::R16F:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    }
    // Reached only by a value outside the enumerators, which is then treated as RGBA8.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

const char* FormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::RGBA8:
            return "RGBA8";
        case RenderTextureFormat::RGBA16F:
            return "RGBA16F";
        case RenderTextureFormat::R8:
            return "R8";
        case RenderTextureFormat::R16F:
            return "R16F";
    }
    return "?";
}

std::shared_ptr<RenderTexture> RenderTexture::Create(Graphics& graphics, const RenderTextureDesc& desc) {
    const std::string label =
        std::to_string(desc.width) + "x" + std::to_string(desc.height) + " " + FormatName(desc.format);
    const int limit = graphics.Impl().MaxTextureSize();
    if (desc.width < 1 || desc.height < 1 || desc.width > limit || desc.height > limit) {
        LogLine(LogSeverity::Warning,
                "GFX: render texture " + label + " refused: size outside 1.." + std::to_string(limit));
        return nullptr;
    }
    if (!graphics.SupportsFormat(desc.format)) {
        LogLine(LogSeverity::Warning,
                "GFX: render texture " + label + " refused: the context cannot render to it");
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it. When Build fails, returning
    // drops the only reference and the destructor runs.
    std::shared_ptr<RenderTexture> texture(new RenderTexture(graphics, desc));
    if (!texture->Build(desc)) {
        LogLine(LogSeverity::Warning, "GFX: render texture " + label + " refused: framebuffer incomplete");
        return nullptr;
    }
    return texture;
}

RenderTexture::RenderTexture(Graphics& graphics, const RenderTextureDesc& desc)
    : Texture(graphics, desc.width, desc.height, desc.filter, desc.wrap), mFormat(desc.format) {}

RenderTexture::~RenderTexture() {
    // Called here because, once this destructor has finished, a virtual call no longer reaches
    // RenderTexture::ReleaseGpu.
    ReleaseIfAlive();
}

bool RenderTexture::Build(const RenderTextureDesc& desc) {
    GraphicsImpl& impl = Owner()->Impl();
    const GlFormat gl = ToGl(desc.format);
    BindForUpdate();
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, desc.width, desc.height, 0, gl.format, gl.type,
                 nullptr);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Stored before completeness is known, so that ReleaseGpu can find and delete the framebuffer
    // even after a failed Build.
    mFramebuffer = framebuffer;
    impl.State().BindFramebuffer(mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlName(), 0);
    if (desc.depth) {
        GLuint depth = 0;
        glGenRenderbuffers(1, &depth);
        mDepthBuffer = depth;
        glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::ReleaseGpu() {
    if (mFramebuffer != 0) {
        // GL may give a deleted name to a later framebuffer, so a record of the old one must not
        // survive the deletion.
        Owner()->Impl().State().ForgetFramebuffer(mFramebuffer);
        GLuint framebuffer = mFramebuffer;
        glDeleteFramebuffers(1, &framebuffer);
        mFramebuffer = 0;
    }
    if (mDepthBuffer != 0) {
        GLuint depth = mDepthBuffer;
        glDeleteRenderbuffers(1, &depth);
        mDepthBuffer = 0;
    }
    // This override replaces the base version, so the base has to be called explicitly. It comes
    // last, after the framebuffer that refers to the colour texture is gone.
    Texture::ReleaseGpu();
}

void RenderTexture::DiscardContents() {
    if (Owner() == nullptr || mFramebuffer == 0 || !Owner()->Impl().CanInvalidate()) {
        return;
    }
    Owner()->Impl().State().BindFramebuffer(mFramebuffer);
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Depth is second in the array, so a count of 1 leaves it out when there is no depth buffer.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, HasDepth() ? 2 : 1, attachments);
}

}  // namespace engine
