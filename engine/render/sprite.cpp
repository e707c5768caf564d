/*
 * Builds sprites from pictures and computes the geometry for drawing them. LoadSprite reads a PNG
 * and hands it to MakeSprite, which checks the options, creates the texture when there is a device
 * and keeps the pixels if asked. LocalRect and Uv derive the quad and its texture coordinates from
 * the stored pixel rect.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

// Returns x, y, width and height in units: 200 x 100 pixels at 100 per unit with pivot (0.5, 0.5)
// give (-1, -0.5, 2, 1).
glm::vec4 Sprite::LocalRect() const {
    const float width = static_cast<float>(rect.width) / pixelsPerUnit;
    const float height = static_cast<float>(rect.height) / pixelsPerUnit;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

// Returns two corners, not a corner and a size: rect (64, 32, 64, 32) in a 256 x 128 texture gives
// (0.25, 0.25, 0.5, 0.5).
glm::vec4 Sprite::Uv() const {
    const float w = static_cast<float>(textureSize.x > 0 ? textureSize.x : 1);
    const float h = static_cast<float>(textureSize.y > 0 ? textureSize.y : 1);
    return {static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h,
            static_cast<float>(rect.x + rect.width) / w, static_cast<float>(rect.y + rect.height) / h};
}

std::shared_ptr<Sprite> MakeSprite(Graphics* graphics, Image image, const SpriteOptions& options,
                                   std::string name) {
    if (image.IsEmpty()) {
        LogLine(LogSeverity::Warning, "RENDER: sprite \"" + name + "\" refused: the picture is empty");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->textureSize = {image.Width(), image.Height()};
    sprite->rect = {0, 0, image.Width(), image.Height()};
    sprite->pixelsPerUnit = options.pixelsPerUnit;
    // The negated comparison also catches NaN; LocalRect divides by this value.
    if (!(options.pixelsPerUnit > 0.0f) || !std::isfinite(options.pixelsPerUnit)) {
        LogLine(LogSeverity::Warning,
                "RENDER: sprite \"" + sprite->name + "\" has no positive pixels per unit; using 100");
        sprite->pixelsPerUnit = 100.0f;
    }
    sprite->pivot = glm::clamp(options.pivot, glm::vec2(0.0f), glm::vec2(1.0f));
    if (sprite->pivot != options.pivot) {
        LogLine(LogSeverity::Warning, "RENDER: sprite \"" + sprite->name + "\" pivot clamped to 0..1");
    }
    if (graphics != nullptr) {
        sprite->texture = Texture2D::Create(*graphics, image, {options.filter, options.wrap, false});
        if (!sprite->texture) {
            return nullptr;
        }
        sprite->texture->SetName(sprite->name);
    }
    if (options.readable) {
        // The move comes last because the texture above is created from the same image.
        sprite->pixels = std::make_shared<const Image>(std::move(image));
    }
    return sprite;
}

std::shared_ptr<Sprite> LoadSprite(Graphics* graphics, const std::filesystem::path& path,
                                   const SpriteOptions& options) {
    auto image = Image::LoadPng(path);
    if (!image) {
        return nullptr;
    }
    return MakeSprite(graphics, std::move(*image), options, path.stem().string());
}

}  // namespace engine
