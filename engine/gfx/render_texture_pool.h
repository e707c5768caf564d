#pragma once
// Temporary render textures for passes that need scratch targets within a frame (blur, bloom):
// Get hands out a texture nobody else holds, reusing a released one of the same size, format and depth;
// Release gives it back. Textures released and not asked for again for kIdleFrames frames are freed.
//
// GL objects: only on the thread that owns the device (the main thread).

#include "engine/gfx/render_texture.h"

#include <memory>
#include <vector>

namespace engine {

class Graphics;

class RenderTexturePool {
public:
    static constexpr int kIdleFrames = 30;

    explicit RenderTexturePool(Graphics& graphics) : mGraphics(graphics) {}

    // A texture matching the description; its filter and wrap are set to the description's. Null (and
    // logged by RenderTexture::Create) when such a texture cannot be made.
    std::shared_ptr<RenderTexture> Get(const RenderTextureDesc& desc);
    std::shared_ptr<RenderTexture> Get(int width, int height,
                                       RenderTextureFormat format = RenderTextureFormat::RGBA8,
                                       bool depth = false) {
        return Get(RenderTextureDesc{width, height, format, depth});
    }
    // Gives a texture back. A texture this pool did not hand out, or one already given back, is
    // ignored with a log line. The caller must not draw with it afterwards.
    void Release(const std::shared_ptr<RenderTexture>& texture);

    // Ages the released textures by one frame and frees those idle for kIdleFrames frames.
    void EndFrame();
    // Frees every released texture now.
    void Trim();

    int InUseCount() const;
    int FreeCount() const;

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        RenderTextureDesc desc;
        bool inUse = false;
        int idleFrames = 0;
    };

    Graphics& mGraphics;
    std::vector<Entry> mEntries;
};

}  // namespace engine
