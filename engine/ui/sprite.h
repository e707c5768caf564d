#pragma once
// Sprite: a rectangle of a texture drawn as a picture (an entry of a sprite atlas, or a whole texture),
// with the borders a sliced image keeps unscaled.
//
// Sizes are texture pixels; a sprite of pixelsPerUnit 100 on a canvas of referencePixelsPerUnit 100 is
// one canvas unit per pixel at its native size. Sprites are shared (std::shared_ptr<const Sprite>) and
// keep their texture alive.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/texture.h"
#include "engine/ui/rect.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture2D> texture;
    Rect rect;                    // in texture pixels, lower-left origin
    glm::vec2 pivot{0.5f, 0.5f};  // fractions of the rect
    glm::vec4 border{0.0f};       // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.0f;

    // The rect in texture coordinates: (u0, v0, u1, v1).
    glm::vec4 uv() const {
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
            return {0.0f, 0.0f, 1.0f, 1.0f};
        }
        const auto w = static_cast<float>(texture->Width());
        const auto h = static_cast<float>(texture->Height());
        return {rect.xMin() / w, rect.yMin() / h, rect.xMax() / w, rect.yMax() / h};
    }

    // A sprite showing a whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture2D> texture,
                                                     std::string name = {}, float pixelsPerUnit = 100.0f) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        if (texture) {
            sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
        }
        sprite->texture = std::move(texture);
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
};

}  // namespace engine
