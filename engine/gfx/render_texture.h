#pragma once
// Textures that can be drawn into: a colour texture plus an optional 24-bit depth buffer behind one
// framebuffer. Every format here renders and samples on both GL 3.3 core and GLES 3.0 (the float ones on
// GLES need EXT_color_buffer_float / EXT_color_buffer_half_float; ask Graphics::SupportsFormat).
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/texture.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class RenderTextureFormat {
    RGBA8,    // 8-bit normalised RGBA: the default colour format
    RGBA16F,  // half-float RGBA (HDR)
    R8,       // one 8-bit normalised channel
    R16F,     // one half-float channel
};

const char* FormatName(RenderTextureFormat format);

struct RenderTextureDesc {
    int width = 0;
    int height = 0;
    RenderTextureFormat format = RenderTextureFormat::RGBA8;
    bool depth = false;  // a 24-bit depth buffer
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

class RenderTexture final : public Texture {
public:
    // Creates the texture at once (no mipmaps). Logs one line and returns null for a size below 1 or
    // above the implementation's limit, a format the context cannot render to, or an incomplete
    // framebuffer. The contents start undefined; clear before sampling.
    static std::shared_ptr<RenderTexture> Create(Graphics& graphics, const RenderTextureDesc& desc);
    ~RenderTexture() override;

    RenderTextureFormat Format() const { return mFormat; }
    bool HasDepth() const { return mDepthBuffer != 0; }

    // Tells the driver the current contents are not needed (before a pass that overwrites every pixel),
    // which saves a tile load on mobile GPUs. Where the context has no invalidation call it does nothing.
    void DiscardContents();

    // The GL framebuffer name; 0 once the owning Graphics is gone. For engine/gfx and tests.
    std::uint32_t Framebuffer() const { return mFramebuffer; }

private:
    RenderTexture(Graphics& graphics, const RenderTextureDesc& desc);
    void ReleaseGpu() override;
    bool Build(const RenderTextureDesc& desc);

    RenderTextureFormat mFormat;
    std::uint32_t mFramebuffer = 0;
    std::uint32_t mDepthBuffer = 0;
};

}  // namespace engine
