/*
 * Opens a GL device and forwards nearly all further work to the GraphicsImpl it owns.
 * CreateHeadless makes a context and passes it to Create, which makes it current, checks its
 * version and runs GraphicsImpl::Init before the caller receives the object. A failure at any of
 * these stages yields null.
 */
#include "engine/gfx/graphics.h"

#include "engine/core/log.h"
#include "engine/gfx/graphics_impl.h"
#include "engine/gfx/texture.h"

#include <string>

namespace engine {

std::unique_ptr<Graphics> Graphics::CreateHeadless(int width, int height, GlApi api) {
    auto platform = CreateHeadlessContext(api);
    if (!platform) {
        return nullptr;
    }
    return Create(std::move(*platform), {width, height});
}

std::unique_ptr<Graphics> Graphics::Create(PlatformContext platform, glm::ivec2 offscreenSize) {
    // The version queries below read the current context, so this has to succeed first. A platform
    // without a makeCurrent function is refused too.
    if (!platform.makeCurrent || !platform.makeCurrent()) {
        LogLine(LogSeverity::Warning, "GFX: the platform's GL context could not be made current");
        return nullptr;
    }
    const bool gles = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // epoxy_gl_version returns ten times the major version plus the minor one. A desktop 3.2
    // context gives 32, which is below 33 and is logged as "OpenGL 3.2".
    if (version < (gles ? 30 : 33)) {
        LogLine(LogSeverity::Warning, std::string("GFX: ") + (gles ? "OpenGL ES " : "OpenGL ") +
                                          std::to_string(version / 10) + "." + std::to_string(version % 10) +
                                          " is too old; need OpenGL 3.3 or OpenGL ES 3.0");
        return nullptr;
    }
    LogLine(LogSeverity::Info, std::string("GFX: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                                   " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Graphics> graphics(
        new Graphics(std::make_unique<GraphicsImpl>(std::move(platform), gles)));
    // On failure the unique_ptr destroys the half-built device, and Shutdown frees what Init had
    // already made.
    if (!graphics->mImpl->Init(*graphics, offscreenSize)) {
        return nullptr;
    }
    return graphics;
}

Graphics::Graphics(std::unique_ptr<GraphicsImpl> impl) : mImpl(std::move(impl)) {}

Graphics::~Graphics() {
    // Called here while mImpl is still a valid member: textures destroyed during Shutdown
    // unregister through Graphics::Impl(), which dereferences it.
    mImpl->Shutdown();
}

bool Graphics::MakeCurrent() {
    return mImpl->MakeCurrent();
}
bool Graphics::IsGles() const {
    return mImpl->IsGles();
}
bool Graphics::SupportsFormat(RenderTextureFormat format) const {
    return mImpl->SupportsFormat(format);
}
bool Graphics::SupportsImageEffects() const {
    return mImpl->SupportsImageEffects();
}
glm::ivec2 Graphics::ScreenSize() const {
    return mImpl->ScreenSize();
}
void Graphics::SetOffscreenSize(glm::ivec2 size) {
    mImpl->SetOffscreenSize(size);
}
void Graphics::Present() {
    mImpl->Present();
}
void Graphics::Finish() {
    // Acts on the context current on this thread, so with several devices MakeCurrent has to come
    // first.
    glFinish();
}
void Graphics::EndFrame() {
    mImpl->Pool().EndFrame();
}

void Graphics::Clear(RenderTexture* target, ClearFlags flags, const Color& color, float depth) {
    mImpl->Clear(target, flags, color, depth);
}

void Graphics::Copy(const Texture& source, RenderTexture* target) {
    mImpl->Copy(source, target);
}

void Graphics::Blit(const Texture* source, RenderTexture* target, const Material& material, int pass) {
    // A null region selects the whole target.
    mImpl->Blit(source, target, material, pass, nullptr);
}

void Graphics::BlitRegion(const Texture* source, RenderTexture* target, const Material& material, int pass,
                          PixelRect region) {
    mImpl->Blit(source, target, material, pass, &region);
}

void Graphics::CopyRegion(const Texture& source, RenderTexture* target, PixelRect region) {
    mImpl->CopyRegion(source, target, region);
}

void Graphics::Render(const DrawList& list, const CameraView& camera) {
    mImpl->Render(list, camera);
}

Image Graphics::ReadPixels(const RenderTexture* target) {
    return mImpl->ReadPixels(target);
}

bool Graphics::WriteScreenshot(const std::filesystem::path& path) {
    Image image = ReadPixels(nullptr);
    for (Color32& pixel : image.Pixels()) {
        // Changes only the read-back copy; the screen keeps its alpha.
        pixel.a = 255;
    }
    return image.WritePng(path);
}

PropertySheet& Graphics::Globals() {
    return mImpl->Globals();
}
void Graphics::SetInvertCulling(bool invert) {
    mImpl->invertCulling = invert;
}
bool Graphics::InvertCulling() const {
    return mImpl->invertCulling;
}
RenderTexturePool& Graphics::TemporaryTextures() {
    return mImpl->Pool();
}
const std::shared_ptr<Texture2D>& Graphics::WhiteTexture() const {
    return mImpl->White();
}
const std::shared_ptr<Texture2D>& Graphics::BlackTexture() const {
    return mImpl->Black();
}
const GraphicsStats& Graphics::Stats() const {
    return mImpl->Stats();
}
void Graphics::ResetStats() {
    // Stats() returns a reference, so this zeroes the live counters.
    mImpl->Stats() = {};
}

}  // namespace engine
