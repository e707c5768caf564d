#pragma once
// Sprites and textures by asset path, through the resource system (engine/resources): the one way the
// engine loads a picture of the assets folder.
//
//   engine::RegisterSpriteLoaders(resources);   // once per resource system (UIAssets does it)
//   auto sky = resources.Load<engine::Sprite>("Textures/Sky/night_sky");
//   auto button = engine::LoadAtlasSprite(resources, "UI/Atlas/ui_main", "btn-grey");
//
// Contracts:
// - Load<Sprite>(path) reads a PNG of the manifest (kind "texture") as a sprite over the whole picture,
//   named after its path, pivot in the centre, 100 pixels per unit, no borders; copy it to change
//   those (the copy shares the texture and pixels). It is readable (its pixels stay on the CPU, for
//   alpha hit tests and the clouds' cell grid) and its texture is uploaded, at load time, to the
//   device attached to the runtime's Rendering; without a device it has its size and pixels only.
//   The texture of a path is Load<Sprite>(path)->texture. Decoding runs on the loading thread for
//   LoadAsync; the upload on the main thread. Cached by the resource system like any asset.
// - LoadAtlasSprite makes a sprite of an atlas entry (sprite_atlas.h): its rect, pivot, pixels per
//   unit and nine-slice border over the Load<Sprite> of its texture, sharing that texture and those
//   pixels. Null (logged) when the atlas, the entry or the texture is missing. Each call makes a new
//   sprite; keep it rather than asking every frame.
// - Main thread only, except the decode step.

#include <memory>
#include <string_view>

#include "engine/render/sprite.h"

namespace engine {

class Resources;
class SpriteAtlas;
struct SpriteFrame;

void RegisterSpriteLoaders(Resources& resources);

std::shared_ptr<Sprite> LoadAtlasSprite(Resources& resources, std::string_view atlasPath,
                                        std::string_view name);
std::shared_ptr<Sprite> LoadAtlasSprite(Resources& resources, const SpriteAtlas& atlas,
                                        const SpriteFrame& frame);

}  // namespace engine
