/*
 * Sets up and tears down the device's GL objects and carries out clears, copies, read-back and
 * presenting. Init records the owner and has to succeed before the device is used; Shutdown frees
 * everything and clears the owner, after which Owns rejects every resource. FramebufferOf and
 * SizeOf resolve a target, with null standing for the screen. State changes go through the mState
 * cache where possible, and code that binds the read or draw framebuffer directly makes the cache
 * forget its binding afterwards.
 */
#include "engine/gfx/graphics_impl.h"

#include "engine/core/log.h"
#include "engine/gfx/gpu_resource.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/texture.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxErrorsLogged = 10;

// Records the layout in the bound vertex array, taking data from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. Position starts at byte 0, texture
// coordinates at 12 and colour at 20 of each 24-byte vertex.
void SetUpVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(StreamVertex, x)));
    glEnableVertexAttribArray(kTexCoordAttribute);
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(StreamVertex, u)));
    glEnableVertexAttribArray(kColorAttribute);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          BufferOffset(offsetof(StreamVertex, color)));
}

bool IsFloatFormat(RenderTextureFormat format) {
    return format == RenderTextureFormat::RGBA16F || format == RenderTextureFormat::R16F;
}

}  // namespace

GraphicsImpl::GraphicsImpl(PlatformContext platform, bool gles)
    : mPlatform(std::move(platform)), mGles(gles) {}

GraphicsImpl::~GraphicsImpl() {
    Shutdown();
}

bool GraphicsImpl::Init(Graphics& owner, glm::ivec2 offscreenSize) {
    // Set before anything can fail, because Shutdown does nothing while the owner is null and a
    // failed Init would otherwise leave its GL objects behind.
    mOwner = &owner;
    const int version = epoxy_gl_version();
    if (mGles) {
        // Framebuffer invalidation is core in GLES 3.0, the lowest version Graphics::Create
        // accepts, whereas desktop GL needs 4.3 or the extension. Rendering to float formats is
        // the reverse: core on desktop, an extension on GLES 3.0.
        mCanInvalidate = true;
        mFloatTargets = epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                        epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
    } else {
        mCanInvalidate = version >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
        mFloatTargets = true;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
    mState.Invalidate();

    glGenVertexArrays(1, &mStreamArray);
    glGenBuffers(1, &mStreamVertices);
    glGenBuffers(1, &mStreamIndices);
    // The element buffer binding is stored in the vertex array, so the array has to be bound
    // before the index buffer.
    mState.BindVertexArray(mStreamArray);
    glBindBuffer(GL_ARRAY_BUFFER, mStreamVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mStreamIndices);
    SetUpVertexLayout();

    // A quad over the whole target in clip space, drawn as a strip with front faces towards the viewer.
    const StreamVertex quad[4] = {{-1, -1, 0, 0, 0, {255, 255, 255, 255}},
                                  {1, -1, 0, 1, 0, {255, 255, 255, 255}},
                                  {-1, 1, 0, 0, 1, {255, 255, 255, 255}},
                                  {1, 1, 0, 1, 1, {255, 255, 255, 255}}};
    glGenVertexArrays(1, &mQuadArray);
    glGenBuffers(1, &mQuadVertices);
    mState.BindVertexArray(mQuadArray);
    glBindBuffer(GL_ARRAY_BUFFER, mQuadVertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    SetUpVertexLayout();
    glGenVertexArrays(1, &mRegionArray);
    glGenBuffers(1, &mRegionVertices);
    mState.BindVertexArray(mRegionArray);
    glBindBuffer(GL_ARRAY_BUFFER, mRegionVertices);
    // Reserves room for four vertices, filled with the full quad to begin with. The usage hint is
    // dynamic because the contents are rewritten for each region.
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_DYNAMIC_DRAW);
    SetUpVertexLayout();
    glGenFramebuffers(1, &mCopyFramebuffer);

    mPool = std::make_unique<RenderTexturePool>(owner);
    mWhite = Texture2D::Create(owner, Image(1, 1, {255, 255, 255, 255}));
    mBlack = Texture2D::Create(owner, Image(1, 1, {0, 0, 0, 255}));
    if (!mWhite || !mBlack) {
        LogLine(LogSeverity::Error, "GFX: default textures could not be made");
        return false;
    }
    mWhite->SetName("White");
    mBlack->SetName("Black");
    // Image effects draw through render textures; a driver that cannot complete a small colour target
    // (or has no cube maps) is treated as not supporting them.
    GLint cubeMapSize = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &cubeMapSize);
    // The 4x4 probe is a temporary; only whether it could be made is kept. Without cube maps the
    // probe is not attempted.
    mImageEffects = cubeMapSize > 0 && RenderTexture::Create(owner, {4, 4}) != nullptr;
    if (!mPlatform.drawableSize) {
        SetOffscreenSize(offscreenSize);
        // SetOffscreenSize returns nothing, so a missing mOffscreen is how its failure shows.
        if (!mOffscreen) {
            return false;
        }
    }
    // Reports errors raised during set-up without failing Init, and empties GL's error queue so a
    // later operation is not blamed for them.
    CheckErrors("start-up");
    return true;
}

void GraphicsImpl::Shutdown() {
    // Makes repeated calls harmless: ~Graphics calls Shutdown, then ~GraphicsImpl calls it again.
    if (mOwner == nullptr) {
        return;
    }
    if (mPlatform.makeCurrent) {
        // GL deletes names in whichever context is current, and another device may have been made
        // current since the last draw.
        mPlatform.makeCurrent();
    }
    // The device drops its own references first. A texture that loses its last reference here
    // unregisters itself; one still shared elsewhere, such as the white texture, stays in
    // mResources for the loop below.
    mPool.reset();
    mOffscreen.reset();
    mWhite.reset();
    mBlack.reset();
    // Whatever is still held elsewhere loses its GL objects now, while the context is current.
    const std::vector<GpuResource*> survivors(mResources.begin(), mResources.end());
    for (GpuResource* resource : survivors) {
        resource->ReleaseGpu();
        // Cleared only after ReleaseGpu, which may still need its owner. The null pointer then
        // stops the resource's destructor from freeing again or reaching for the destroyed
        // registry.
        resource->mGraphics = nullptr;
    }
    mResources.clear();
    glDeleteFramebuffers(1, &mCopyFramebuffer);
    glDeleteBuffers(1, &mRegionVertices);
    glDeleteVertexArrays(1, &mRegionArray);
    glDeleteBuffers(1, &mQuadVertices);
    glDeleteVertexArrays(1, &mQuadArray);
    glDeleteBuffers(1, &mStreamIndices);
    glDeleteBuffers(1, &mStreamVertices);
    glDeleteVertexArrays(1, &mStreamArray);
    mOwner = nullptr;
}

bool GraphicsImpl::Owns(const GpuResource& resource) const {
    // A released resource has a null mGraphics and a shut-down device a null mOwner; the second
    // test keeps those two nulls from counting as ownership.
    return resource.mGraphics == mOwner && mOwner != nullptr;
}

bool GraphicsImpl::SupportsFormat(RenderTextureFormat format) const {
    return !IsFloatFormat(format) || mFloatTargets;
}

glm::ivec2 GraphicsImpl::ScreenSize() const {
    if (mPlatform.drawableSize) {
        return mPlatform.drawableSize();
    }
    return mOffscreen ? glm::ivec2(mOffscreen->Width(), mOffscreen->Height()) : glm::ivec2(0, 0);
}

void GraphicsImpl::SetOffscreenSize(glm::ivec2 size) {
    if (mPlatform.drawableSize) {
        LogLine(LogSeverity::Warning, "GFX: the screen is a window; its size follows the window");
        return;
    }
    // An unchanged size keeps the present screen and its contents.
    if (mOffscreen && mOffscreen->Width() == size.x && mOffscreen->Height() == size.y) {
        return;
    }
    // The new screen is made before the old one is replaced, so a failure leaves the old screen in
    // use.
    auto screen = RenderTexture::Create(
        *mOwner, {size.x, size.y, RenderTextureFormat::RGBA8, true, FilterMode::Point, WrapMode::Clamp});
    if (!screen) {
        LogLine(LogSeverity::Warning, "GFX: offscreen screen of " + std::to_string(size.x) + "x" +
                                          std::to_string(size.y) + " could not be made");
        return;
    }
    screen->SetName("Screen");
    mOffscreen = std::move(screen);
}

void GraphicsImpl::Present() {
    if (mPlatform.swapBuffers) {
        mPlatform.swapBuffers();
    } else {
        glFlush();
    }
}

GLuint GraphicsImpl::FramebufferOf(const RenderTexture* target) const {
    if (target != nullptr) {
        return target->Framebuffer();
    }
    // Framebuffer 0 is GL's default one, the window surface.
    return mOffscreen ? mOffscreen->Framebuffer() : 0;
}

glm::ivec2 GraphicsImpl::SizeOf(const RenderTexture* target) const {
    return target != nullptr ? glm::ivec2(target->Width(), target->Height()) : ScreenSize();
}

// Also returns false when the rectangle covers no pixels, although the target is then already
// bound and pixels already filled in. Only a target this device does not own leaves the state
// untouched.
bool GraphicsImpl::BindTarget(const RenderTexture* target, const glm::vec4& viewportRect,
                              glm::ivec4* pixels) {
    if (target != nullptr && !Owns(*target)) {
        LogLine(LogSeverity::Warning,
                "GFX: render target \"" + target->Name() + "\" is not alive on this device");
        return false;
    }
    const glm::ivec2 size = SizeOf(target);
    // The casts drop fractions: a width of 0.5 on a target 101 pixels wide gives 50.
    const int x = static_cast<int>(viewportRect.x * static_cast<float>(size.x));
    const int y = static_cast<int>(viewportRect.y * static_cast<float>(size.y));
    const int width = static_cast<int>(viewportRect.z * static_cast<float>(size.x));
    const int height = static_cast<int>(viewportRect.w * static_cast<float>(size.y));
    mState.BindFramebuffer(FramebufferOf(target));
    mState.Viewport(x, y, width, height);
    if (pixels != nullptr) {
        *pixels = {x, y, width, height};
    }
    return width > 0 && height > 0;
}

// Works on the framebuffer already bound, so BindTarget comes first. glClear ignores the viewport
// but obeys the scissor, which is why clearing part of a target needs a scissor rectangle.
void GraphicsImpl::ClearBound(ClearFlags flags, const Color& color, float depth, const glm::ivec4* scissor) {
    GLbitfield mask = 0;
    if (ClearsColor(flags)) {
        mask |= GL_COLOR_BUFFER_BIT;
        glClearColor(color.r, color.g, color.b, color.a);
    }
    if (ClearsDepth(flags)) {
        mask |= GL_DEPTH_BUFFER_BIT;
        // glClearDepthf is GLES and GL 4.1; GL 3.3 core only has the double version.
        if (mGles) {
            glClearDepthf(depth);
        } else {
            glClearDepth(static_cast<double>(depth));
        }
    }
    if (mask == 0) {
        return;
    }
    if (scissor != nullptr) {
        mState.Scissor(true, scissor->x, scissor->y, scissor->z, scissor->w);
    } else {
        mState.Scissor(false);
    }
    // glClear also obeys the write masks; after a draw with depth writes off, the depth buffer
    // would otherwise keep its old values.
    mState.PrepareClear();
    glClear(mask);
    // Left on, the scissor would also cut off later draws.
    mState.Scissor(false);
}

void GraphicsImpl::Clear(RenderTexture* target, ClearFlags flags, const Color& color, float depth) {
    if (BindTarget(target, {0.0f, 0.0f, 1.0f, 1.0f})) {
        ClearBound(flags, color, depth, nullptr);
    }
    CheckErrors("Clear");
}

// A render texture is read through its own framebuffer; any other texture is attached to the
// shared mCopyFramebuffer. The returned name tells EndRead which case applied.
GLuint GraphicsImpl::BeginRead(const Texture& source) {
    if (const auto* renderSource = dynamic_cast<const RenderTexture*>(&source)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, renderSource->Framebuffer());
        return renderSource->Framebuffer();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mCopyFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.GlName(), 0);
    return mCopyFramebuffer;
}

void GraphicsImpl::EndRead(GLuint readFramebuffer) {
    if (readFramebuffer == mCopyFramebuffer) {
        // Detaches the source, because GL keeps a deleted texture's storage alive while an unbound
        // framebuffer still refers to it.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    // The split read/draw bindings are not what the cache believes is bound.
    mState.ForgetFramebufferBinding();
}

bool GraphicsImpl::CanCopy(const Texture& source, const RenderTexture* target) const {
    if (!Owns(source) || (target != nullptr && !Owns(*target))) {
        LogLine(LogSeverity::Warning, "GFX: copy between textures that are not alive on this device skipped");
        return false;
    }
    // Blitting between overlapping areas of one image is undefined in GL. A null target never
    // matches here.
    if (&source == target) {
        LogLine(LogSeverity::Warning, "GFX: copy of \"" + source.Name() + "\" onto itself skipped");
        return false;
    }
    return true;
}

void GraphicsImpl::Copy(const Texture& source, RenderTexture* target) {
    if (!CanCopy(source, target)) {
        return;
    }
    const glm::ivec2 size = SizeOf(target);
    const bool scaled = size.x != source.Width() || size.y != source.Height();
    // glBlitFramebuffer obeys the scissor, so one left on would clip the copy.
    mState.Scissor(false);
    const GLuint readFramebuffer = BeginRead(source);
    // Bound directly because reading and drawing need different framebuffers at once; EndRead then
    // resets the cached binding.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(target));
    // Equal sizes use nearest filtering and keep pixels exact, while copying 512x512 to 256x256
    // uses linear. Only colour is copied, not depth.
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    EndRead(readFramebuffer);
    CheckErrors("Copy");
}

void GraphicsImpl::CopyRegion(const Texture& source, RenderTexture* target, PixelRect region) {
    if (!CanCopy(source, target)) {
        return;
    }
    const glm::ivec2 size = SizeOf(target);
    if (size.x != source.Width() || size.y != source.Height()) {
        LogLine(LogSeverity::Warning,
                "GFX: region copy of \"" + source.Name() + "\" onto a target of another size skipped");
        return;
    }
    // Source and target have the same size here, so one clip keeps the rectangle inside both.
    region = region.ClippedTo(size.x, size.y);
    if (region.IsEmpty()) {
        return;
    }
    mState.Scissor(false);
    const GLuint readFramebuffer = BeginRead(source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(target));
    // glBlitFramebuffer takes corners rather than sizes, with the upper edges exclusive. A region
    // at x 10, y 20, 30 wide and 40 high runs from (10, 20) to (40, 60).
    const int right = region.x + region.width;
    const int top = region.y + region.height;
    glBlitFramebuffer(region.x, region.y, right, top, region.x, region.y, right, top, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    EndRead(readFramebuffer);
    CheckErrors("CopyRegion");
}

Image GraphicsImpl::ReadPixels(const RenderTexture* target) {
    if (target != nullptr && !Owns(*target)) {
        LogLine(LogSeverity::Warning, "GFX: read-back of a render texture not alive on this device skipped");
        return {};
    }
    const glm::ivec2 size = SizeOf(target);
    Image image(size.x, size.y);
    // A screen of zero size gives an empty image without touching GL.
    if (image.IsEmpty()) {
        return image;
    }
    mState.BindFramebuffer(FramebufferOf(target));
    // RGBA rows are a multiple of 4 bytes at any width, in bytes or floats, so this alignment adds
    // no padding and the tightly packed buffers fit.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (target != nullptr && IsFloatFormat(target->Format())) {
        // GLES reads float targets only as floats; convert here for both APIs alike.
        std::vector<float> floats(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
        // Asking for GL_RGBA gives four floats per pixel even from R16F, whose missing green and
        // blue read as 0 and alpha as 1. Pixel 2 therefore takes floats 8 to 11.
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_FLOAT, floats.data());
        auto pixels = image.Pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = ToColor32({floats[i * 4], floats[i * 4 + 1], floats[i * 4 + 2], floats[i * 4 + 3]});
        }
    } else {
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    }
    CheckErrors("ReadPixels");
    return image;
}

// GL can hold several error flags and returns one per call, so the loop runs until none is left.
// It keeps draining after the logging limit, which counts over the device's whole life rather than
// per operation.
void GraphicsImpl::CheckErrors(const char* operation) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (mErrorsLogged < kMaxErrorsLogged) {
            ++mErrorsLogged;
            char code[16];
            // GL_INVALID_OPERATION, for example, is logged as 0x0502.
            std::snprintf(code, sizeof(code), "0x%04X", error);
            LogLine(LogSeverity::Error,
                    std::string("GFX: GL error ") + code + " in " + operation +
                        (mErrorsLogged == kMaxErrorsLogged ? " (further GL errors not logged)" : ""));
        }
    }
}

}  // namespace engine
