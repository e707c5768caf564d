#pragma once
// UIAssets: the UI's assets by resource path, made once per runtime and shared — sprites out of sprite
// atlases, whole textures, fonts and animator controllers. Prefab fields and game code ask here.
//
//   auto sprite = engine::UIAssets::Of(runtime).Sprite("btn-grey");          // atlas "UI/Atlas/ui_main"
//   auto card = engine::UIAssets::Of(runtime).Sprite("ui_main/明信片_3");
//   auto font = engine::UIAssets::Of(runtime).Font("Fonts/wqy-microhei");
//
// Contracts:
// - A sprite reference is "name" (in the atlas "UI/Atlas/ui_main") or "<atlas>/<name>" (the atlas
//   "UI/Atlas/<atlas>"). Names are looked up in the atlas's table only; they never become file paths.
// - Sprites and textures load through Resources and the sprite loaders of engine/render
//   (sprite_assets.h), which this service registers: only paths in the manifest, each PNG decoded once,
//   uploaded to the device attached to Rendering (none without one: the sprites then have their sizes
//   but no texture) and kept readable for alpha hit tests. An atlas sprite carries its nine-slice
//   border (Sprite::border).
// - Anything missing is logged once per reference and gives null; callers keep their defaults.
// - Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/render/sprite.h"

namespace engine {

class AnimatorController;
class Resources;
class Texture2D;
class UIFont;

class UIAssets final : public RuntimeService {
public:
    explicit UIAssets(Runtime& runtime);

    static UIAssets& Of(Runtime& runtime) { return runtime.Service<UIAssets>(); }

    // The atlas sprite, with its nine-slice border; null when there is none.
    std::shared_ptr<const engine::Sprite> Sprite(std::string_view reference);
    // A whole texture by path (a PNG in the manifest), as a sprite; null when missing.
    std::shared_ptr<const engine::Sprite> TextureSprite(std::string_view path);
    std::shared_ptr<UIFont> Font(std::string_view path);
    std::shared_ptr<const AnimatorController> Controller(std::string_view path);

    static constexpr std::string_view kDefaultAtlas = "ui_main";

private:
    Resources& resources();
    void Missing(const std::string& what);

    Runtime& mRuntime;
    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> mSprites;
    std::map<std::string, std::shared_ptr<UIFont>, std::less<>> mFonts;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> mControllers;
    std::map<std::string, bool, std::less<>> mMissing;
};

}  // namespace engine
