#pragma once
// The scene's assets by resource path: sprites and materials, for prefabs and code alike.
//
//   auto& res = runtime.Service<engine::Resources>();
//   RegisterSceneAssetLoaders(res);
//   std::shared_ptr<engine::Sprite> cloud = res.Load<engine::Sprite>("Textures/Clouds/cloud1");
//   std::shared_ptr<engine::Material> mat = res.Load<engine::Material>("Materials/DestroyableCloud");
//
// Sprites:
// - A PNG path is a sprite over the whole picture at 100 pixels per unit, pivot in the centre, bilinear,
//   clamped and readable (its pixels kept on the CPU: clouds measure them), named after the file.
// - A JSON path describes one: {"texture": "<PNG path>", "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//   "wrap": "Clamp" | "Repeat", "filter": "Bilinear" | "Point", "readable": true}; every member but
//   "texture" is optional (the defaults above).
// - Without a device the sprite has its size (and pixels when readable) but no texture.
// Materials (JSON): {"shader": "<shader name>", "name": "...", "queue": 3000, "properties": {"_Name":
// number or [x, y, z, w] or "#RRGGBB[AA]"}, "textures": {"_Name": "<PNG path>"}, "keywords": [...]}.
// An unknown shader (or no device) gives a material without a shader; a bad member is logged and
// skipped.
//
// Paths are resource paths: only what the assets manifest lists can be read. Main thread only for
// registering; decoding runs where the resource system runs it.

namespace engine {
class Resources;
}

void RegisterSceneAssetLoaders(engine::Resources& resources);
