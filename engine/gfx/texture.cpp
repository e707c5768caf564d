/*
 * Creates GL textures, uploads pictures into them and keeps their sampling settings in step. The
 * Texture constructor makes the GL object, then the Texture2D constructor fills it; Create stands
 * in front of both and refuses sizes GL could not take. Uploads and parameter changes first bind
 * through the state cache, since GL applies them to whatever is bound. Once the owner is gone,
 * setters and Apply leave GL alone but the CPU-side values remain.
 */
#include "engine/gfx/texture.h"

#include "engine/core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/graphics_impl.h"

#include <string>

namespace engine {
namespace {

// Serves both minification and magnification. Neither result is a mipmap filter, which suits
// textures that have only level 0.
GLint ToGl(FilterMode filter) {
    return filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

GLint ToGl(WrapMode wrap) {
    switch (wrap) {
        case WrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case WrapMode::Repeat:
            return GL_REPEAT;
        case WrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return GL_CLAMP_TO_EDGE;
}

}  // namespace

Texture::Texture(Graphics& graphics, int width, int height, FilterMode filter, WrapMode wrap)
    : GpuResource(graphics), mWidth(width), mHeight(height), mFilter(filter), mWrap(wrap) {
    GLuint name = 0;
    glGenTextures(1, &name);
    mGlName = name;
    // glGenTextures only reserves a name; the first bind creates the texture object that the
    // parameter calls then act on. mGlName must be set by now, because ApplySampling returns early
    // while it is 0.
    BindForUpdate();
    // No mipmaps are ever made; the level range must say so or the texture is incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    ApplySampling();
}

Texture::~Texture() {
    // The release has to start here: once the base destructor runs, virtual calls no longer reach
    // Texture::ReleaseGpu.
    ReleaseIfAlive();
}

void Texture::ReleaseGpu() {
    if (mGlName == 0) {
        return;
    }
    GraphicsImpl& impl = Owner()->Impl();
    // GL can reuse a deleted name for a new texture, so the cache must not go on believing this
    // one is bound.
    impl.State().ForgetTexture(mGlName);
    GLuint name = mGlName;
    glDeleteTextures(1, &name);
    mGlName = 0;
}

// For example, 256x128 gives (0.00390625, 0.0078125, 256, 128). Both sizes must be above zero;
// Create ensures that for Texture2D by refusing empty pictures.
glm::vec4 Texture::TexelSize() const {
    const auto width = static_cast<float>(mWidth);
    const auto height = static_cast<float>(mHeight);
    return {1.0f / width, 1.0f / height, width, height};
}

void Texture::BindForUpdate() const {
    Owner()->Impl().State().BindTexture(0, mGlName);
}

void Texture::SetFilter(FilterMode filter) {
    if (filter != mFilter) {
        mFilter = filter;
        ApplySampling();
    }
}

void Texture::SetWrap(WrapMode wrap) {
    if (wrap != mWrap) {
        mWrap = wrap;
        ApplySampling();
    }
}

void Texture::ApplySampling() const {
    if (Owner() == nullptr || mGlName == 0) {
        return;
    }
    BindForUpdate();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGl(mFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGl(mFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(mWrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(mWrap));
}

std::shared_ptr<Texture2D> Texture2D::Create(Graphics& graphics, const Image& image,
                                             const TextureSettings& settings) {
    const int limit = graphics.Impl().MaxTextureSize();
    if (image.IsEmpty() || image.Width() > limit || image.Height() > limit) {
        LogLine(LogSeverity::Warning, "GFX: texture of " + std::to_string(image.Width()) + "x" +
                                          std::to_string(image.Height()) + " refused (empty or above " +
                                          std::to_string(limit) + ")");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<Texture2D>(new Texture2D(graphics, image, settings));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(Graphics& graphics, const std::filesystem::path& path,
                                              const TextureSettings& settings) {
    auto image = Image::LoadPng(path);
    if (!image) {
        return nullptr;
    }
    auto texture = Create(graphics, *image, settings);
    if (texture) {
        // The name is the file name without folder or extension, so "ui/button.png" becomes
        // "button" and files in different folders can share one.
        texture->SetName(path.stem().string());
    }
    return texture;
}

Texture2D::Texture2D(Graphics& graphics, const Image& image, const TextureSettings& settings)
    : Texture(graphics, image.Width(), image.Height(), settings.filter, settings.wrap) {
    Upload(image);
    if (settings.readable) {
        mPixels = std::make_unique<Image>(image);
    }
}

void Texture2D::Apply() {
    if (!mPixels) {
        LogLine(LogSeverity::Warning, "GFX: texture \"" + Name() + "\" is not readable; Apply ignored");
        return;
    }
    // EditPixels hands out the whole Image, so its size can change. Uploading that would leave
    // Width, Height and TexelSize describing the old picture.
    if (mPixels->Width() != Width() || mPixels->Height() != Height()) {
        LogLine(LogSeverity::Warning, "GFX: texture \"" + Name() + "\" pixels changed size; Apply ignored");
        return;
    }
    if (Owner() == nullptr) {
        return;
    }
    Upload(*mPixels);
}

void Texture2D::Upload(const Image& image) {
    BindForUpdate();
    // The alignment is shared GL state, so it is set before each upload. RGBA8 rows are multiples
    // of 4 bytes at any width (3 pixels take 12), so no padding is expected between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of the image is its bottom row, which is where GL puts texture coordinate v = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
}

}  // namespace engine
