/*
 * Resolves strings to UI sprites, fonts and animator controllers. Sprite, Font and Controller each
 * keep their answers in a map, null ones included, so a failed lookup is remembered and not tried
 * again while its entry exists. TextureSprite stores no sprite here and asks the resource system
 * on each call. All four can return null, which callers must handle.
 */
#include "engine/ui/prefab/ui_assets.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_assets.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/ui/animation/animation_clip.h"
#include "engine/ui/ui_font.h"

namespace engine {

// Registers the sprite loaders before a lookup on this object can need them.
UIAssets::UIAssets(Runtime& runtime) : mRuntime(runtime) {
    RegisterSpriteLoaders(resources());
}

Resources& UIAssets::resources() {
    return mRuntime.Service<Resources>();
}

void UIAssets::Missing(const std::string& what) {
    // The second member is true only for a new key, so the map doubles as the record of messages
    // already logged.
    if (mMissing.emplace(what, true).second) {
        LogLine(LogSeverity::Warning, "UI: " + what);
    }
}

std::shared_ptr<const Sprite> UIAssets::TextureSprite(std::string_view path) {
    // The resource system caches the sprite; a missing one is refused there once per request, so the
    // UI's own line is the once-per-reference one.
    std::shared_ptr<const engine::Sprite> sprite =
        resources().Exists(path) ? resources().Load<engine::Sprite>(path) : nullptr;
    if (!sprite) {
        Missing("no texture \"" + std::string(path) + "\"");
    }
    return sprite;
}

std::shared_ptr<const Sprite> UIAssets::Sprite(std::string_view reference) {
    if (const auto it = mSprites.find(reference); it != mSprites.end()) {
        return it->second;
    }
    // The last slash splits the reference: "Menu/Icons/Close" is the sprite "Close" in the atlas
    // "UI/Atlas/Menu/Icons". Without a slash the whole reference is a sprite name in the default
    // atlas.
    const std::size_t slash = reference.rfind('/');
    const std::string atlasName(slash == std::string_view::npos ? kDefaultAtlas : reference.substr(0, slash));
    const std::string name(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
    std::shared_ptr<const engine::Sprite> sprite;
    const std::string atlasPath = "UI/Atlas/" + atlasName;
    const std::shared_ptr<SpriteAtlas> atlas = resources().Load<SpriteAtlas>(atlasPath);
    if (const SpriteFrame* frame = atlas ? atlas->Find(name) : nullptr) {
        sprite = LoadAtlasSprite(resources(), *atlas, *frame);
    }
    if (!sprite) {
        Missing("no sprite \"" + name + "\" in the atlas \"" + atlasPath + "\"");
    }
    // Keyed by the full reference, so the same sprite named with and without its default atlas
    // takes two entries.
    mSprites.emplace(std::string(reference), sprite);
    return sprite;
}

std::shared_ptr<UIFont> UIAssets::Font(std::string_view path) {
    if (const auto it = mFonts.find(path); it != mFonts.end()) {
        return it->second;
    }
    std::shared_ptr<UIFont> font;
    if (auto bytes = resources().Load<BinaryAsset>(path)) {
        if (auto loaded = engine::Font::LoadBytes(bytes->bytes, 0, path)) {
            font = std::make_shared<UIFont>(std::move(loaded));
        }
    }
    // Covers both bytes that were not found and bytes that did not load as a font.
    if (!font) {
        Missing("no font \"" + std::string(path) + "\"");
    }
    mFonts.emplace(std::string(path), font);
    return font;
}

std::shared_ptr<const AnimatorController> UIAssets::Controller(std::string_view path) {
    if (const auto it = mControllers.find(path); it != mControllers.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (auto json = resources().Load<JsonAsset>(path)) {
        controller = AnimatorController::FromJson(json->json);
    }
    // Also reached when the JSON loads but FromJson returns null; the warning reads the same for
    // both.
    if (!controller) {
        Missing("no animator controller \"" + std::string(path) + "\"");
    }
    mControllers.emplace(std::string(path), controller);
    return controller;
}

}  // namespace engine
