#include "engine/ui/prefab/ui_assets.h"

#include "engine/core/log.h"
#include "engine/gfx/image.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/ui/animation/animation_clip.h"
#include "engine/ui/ui_font.h"

namespace engine {

UIAssets::UIAssets(Runtime& runtime) : mRuntime(runtime) {}

Resources& UIAssets::resources() {
    return mRuntime.Service<Resources>();
}

void UIAssets::Missing(const std::string& what) {
    if (mMissing.emplace(what, true).second) {
        LogLine(LogSeverity::Warning, "UI: " + what);
    }
}

std::shared_ptr<const Sprite> UIAssets::Texture(const std::string& path) {
    if (const auto it = mTextures.find(path); it != mTextures.end()) {
        return it->second;
    }
    std::shared_ptr<const engine::Sprite> sprite;
    if (auto bytes = resources().Load<BinaryAsset>(path)) {
        const auto* data = reinterpret_cast<const std::byte*>(bytes->bytes.data());
        if (auto image = Image::DecodePng({data, bytes->bytes.size()})) {
            SpriteOptions options;
            options.readable = true;  // alpha hit tests read the pixels
            sprite = MakeSprite(Rendering::Of(mRuntime).graphics(), std::move(*image), options, path);
        }
    }
    if (!sprite) {
        Missing("no texture \"" + path + "\"");
    }
    mTextures.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> UIAssets::TextureSprite(std::string_view path) {
    return Texture(std::string(path));
}

ImageSprite UIAssets::Sprite(std::string_view reference) {
    if (const auto it = mSprites.find(reference); it != mSprites.end()) {
        return it->second;
    }
    const std::size_t slash = reference.rfind('/');
    const std::string atlasName(slash == std::string_view::npos ? kDefaultAtlas : reference.substr(0, slash));
    const std::string name(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
    ImageSprite result;
    const std::string atlasPath = "UI/Atlas/" + atlasName;
    const std::shared_ptr<SpriteAtlas> atlas = resources().Load<SpriteAtlas>(atlasPath);
    const SpriteFrame* frame = atlas ? atlas->Find(name) : nullptr;
    if (frame == nullptr) {
        Missing("no sprite \"" + name + "\" in the atlas \"" + atlasPath + "\"");
    } else if (auto texture = Texture(frame->texture)) {
        auto sprite = std::make_shared<engine::Sprite>(*texture);
        sprite->name = name;
        sprite->rect = {static_cast<int>(frame->rect.x), static_cast<int>(frame->rect.y),
                        static_cast<int>(frame->rect.z), static_cast<int>(frame->rect.w)};
        sprite->pivot = frame->pivot;
        sprite->pixelsPerUnit = frame->pixelsPerUnit;
        result.sprite = std::move(sprite);
        result.border = frame->border;
    }
    mSprites.emplace(std::string(reference), result);
    return result;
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
    if (!controller) {
        Missing("no animator controller \"" + std::string(path) + "\"");
    }
    mControllers.emplace(std::string(path), controller);
    return controller;
}

}  // namespace engine
