#pragma once
// SpriteRenderer: draws a sprite as a quad at its object's transform: the sprite's rectangle around its
// pivot, in world units (pixels / pixels per unit) times the object's scale, tinted by a colour,
// optionally mirrored. The sprite's texture is bound as _MainTex; without a material the renderer
// draws with "Sprites/Default". Sprites sharing material, texture and property block batch.
//
// Without a sprite, or in a run without a device, nothing is drawn.
//
// Main thread only.

#include "engine/gfx/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Renderer {
public:
    static constexpr bool kCopyable = true;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : mSprite(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer& other) = default;

    const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    const Color& color() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    // Mirror the sprite about its pivot, left-right or up-down.
    bool flipX() const { return mFlipX; }
    void SetFlipX(bool flip) { mFlipX = flip; }
    bool flipY() const { return mFlipY; }
    void SetFlipY(bool flip) { mFlipY = flip; }

    void AppendDraws(DrawList& list, const Camera& camera) override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    std::shared_ptr<const Sprite> mSprite;
    Color mColor{1.0f};
    bool mFlipX = false;
    bool mFlipY = false;
};

}  // namespace engine
