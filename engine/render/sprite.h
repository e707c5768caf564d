#pragma once
// Sprite: a picture to draw, as data. A rectangle of a texture with a pivot, a scale (pixels per
// world unit) and nine-slice borders, shared by sprite renderers and the UI. Assets load through the
// resource system (sprite_assets.h); MakeSprite builds one from a picture in memory.
//
// A sprite has up to two sides: the texture on the GPU (null in a run without a GL device) and, when it
// was made readable, the same pixels on the CPU (bottom row first, as in Image), for code that measures
// the picture (the destroyable clouds' cell grid). The texture's size is known either way.
//
//   auto cloud = resources.Load<engine::Sprite>("Textures/Clouds/cloud1");   // sprite_assets.h
//
// Contracts: a Sprite is immutable once shared; the texture and pixels are shared by every copy.
// MakeSprite and LoadSprite upload to the device: main thread only.

#include "engine/gfx/image.h"
#include "engine/gfx/pixel_rect.h"
#include "engine/gfx/texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Graphics;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;   // the GPU side; null without a device
    std::shared_ptr<const Image> pixels;  // the CPU side; null unless the sprite was made readable
    glm::ivec2 textureSize{0, 0};         // of the whole texture, in pixels
    PixelRect rect;                       // the part of the texture the sprite shows
    glm::vec2 pivot{0.5f, 0.5f};          // the sprite's origin, in fractions of rect from its lower left
    float pixelsPerUnit = 100.0f;         // texture pixels per world unit
    // Nine-slice insets (left, bottom, right, top) in texture pixels, inside rect: the parts a sliced UI
    // image keeps at their size while the middle stretches. Zero for a sprite without slices.
    glm::vec4 border{0.0f};

    // The rectangle in world units (before the object's scale), placed so the pivot is at 0:
    // (x, y) of its lower-left corner, then width and height.
    glm::vec4 LocalRect() const;
    // The texture coordinates of rect: (u0, v0, u1, v1), lower left to upper right.
    glm::vec4 Uv() const;
};

struct SpriteOptions {
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    bool readable = false;  // keep the pixels on the CPU as well
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

// A sprite over the whole picture. With a device the picture is uploaded; without one only its size
// (and, when readable, its pixels) is kept. A pixels-per-unit that is not a positive number is replaced
// by 100 and a pivot outside 0..1 is clamped, each with a log line. Null (logged) for an empty picture
// or when the upload is refused.
std::shared_ptr<Sprite> MakeSprite(Graphics* graphics, Image image, const SpriteOptions& options = {},
                                   std::string name = {});
// MakeSprite of a PNG file, named after the file's stem. Null (logged) when the file cannot be read.
// For pictures outside the assets folder (tools, tests); assets load through the resource system.
std::shared_ptr<Sprite> LoadSprite(Graphics* graphics, const std::filesystem::path& path,
                                   const SpriteOptions& options = {});

}  // namespace engine
