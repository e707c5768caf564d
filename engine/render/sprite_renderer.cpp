/*
 * Turns a renderer's sprite, flip flags and colour into one quad for the draw list per AppendDraws
 * call. The quad takes the sprite's own rectangle and texture coordinates, is then mirrored, and
 * last gets its material and sorting values.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw_list.h"
#include "engine/render/rendering.h"

#include <utility>

namespace engine {

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const {
    if (auto* rendering = gameObject()->scene().runtime().FindService<Rendering>()) {
        return rendering->DefaultSpriteMaterial();
    }
    return nullptr;
}

void SpriteRenderer::AppendDraws(DrawList& list, const Camera& camera) {
    (void)camera;
    const Material* material = DrawMaterial();
    if (!mSprite || !mSprite->texture || material == nullptr) {
        return;
    }
    QuadDraw quad;
    quad.world = transform()->localToWorldMatrix();
    quad.rect = mSprite->LocalRect();
    quad.uv = mSprite->Uv();
    // Mirroring about the pivot: the rectangle flips around 0 and the texture runs the other way.
    if (mFlipX) {
        // With x -0.25 and width 1 the quad spans -0.25 to 0.75. The new x is -(-0.25 + 1) =
        // -0.75, so it spans -0.75 to 0.25 and the width stays positive.
        quad.rect.x = -(quad.rect.x + quad.rect.z);
        std::swap(quad.uv.x, quad.uv.z);
    }
    if (mFlipY) {
        quad.rect.y = -(quad.rect.y + quad.rect.w);
        std::swap(quad.uv.y, quad.uv.w);
    }
    quad.color = mColor;
    quad.settings.material = material;
    quad.settings.texture = mSprite->texture.get();
    quad.settings.properties = PropertyBlock();
    quad.settings.sortingLayer = sortingLayer();
    quad.settings.sortingOrder = sortingOrder();
    quad.settings.layer = gameObject()->layer();
    list.Add(quad);
}

}  // namespace engine
