#pragma once
// RenderProcessor: the pair of render textures a destroyable sprite draws its burnt picture into, used
// in turn (ping-pong): every pass reads `result` and writes `currentTarget`, then SwapBuffer makes the
// new picture the result.
//
// Passes:
// - Render(material, pass): a full-texture pass into the current target (its old contents discarded).
// - Render(source): a copy of a texture into the current target.
// - RenderRegion(material, pass, region): the same pixels as Render(material, pass) would give, but only
//   `region` is drawn; the rest of the current target is first made equal to `result` by copying just
//   the pixels where the two buffers can differ (the previous pass's region). So a pass over a small
//   region costs in proportion to that region and the previous one, not to the texture.
//
// Needs a device; without one (Create not called or refused) every call does nothing and the sizes are 0.
// Main thread only.

#include "engine/gfx/color.h"
#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/render_texture.h"

#include <memory>

namespace engine {
class Graphics;
class Material;
class Texture;
}  // namespace engine

class RenderProcessor {
public:
    RenderProcessor() = default;
    RenderProcessor(const RenderProcessor&) = delete;
    RenderProcessor& operator=(const RenderProcessor&) = delete;
    ~RenderProcessor() { Release(); }

    // rtCount 1 makes the current buffer only, 2 both; any other count makes nothing. Sizes below 1 are
    // raised to 1 (logged). Buffers: no depth, bilinear, clamped, no mipmaps; contents undefined.
    void Create(engine::Graphics& graphics, int width, int height, engine::RenderTextureFormat format,
                int rtCount);
    void Release();

    // The last buffer with two buffers, else the current one (null without any).
    const std::shared_ptr<engine::RenderTexture>& result() const { return mRTCount == 2 ? mLast : mCurrent; }
    const std::shared_ptr<engine::RenderTexture>& currentTarget() const { return mCurrent; }
    int bufferWidth() const { return mCurrent ? mCurrent->Width() : 0; }
    int bufferHeight() const { return mCurrent ? mCurrent->Height() : 0; }
    int rtCount() const { return mRTCount; }

    void Render(const engine::Material& material, int pass);
    void Render(const engine::Texture& source);
    void RenderRegion(const engine::Material& material, int pass, engine::PixelRect region);
    void SwapBuffer();
    // Clears the colour of each existing buffer.
    void ResetBuffer(const engine::Color& color);

private:
    std::shared_ptr<engine::RenderTexture> CreateRT(int width, int height,
                                                    engine::RenderTextureFormat format);

    engine::Graphics* mGraphics = nullptr;
    std::shared_ptr<engine::RenderTexture> mCurrent;
    std::shared_ptr<engine::RenderTexture> mLast;
    int mRTCount = 0;
    // Where the two buffers may hold different pixels.
    engine::PixelRect mDiffer;
};
