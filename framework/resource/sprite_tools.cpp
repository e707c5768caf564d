/*
 * Looks up sprites by atlas and name in one shared map that holds each atlas weakly and the
 * sprites made from it strongly. When an atlas has expired, its entry is dropped with its sprites
 * and the atlas is loaded again through ResourceManager.
 */
#include "framework/resource/sprite_tools.h"

#include "engine/render/sprite_assets.h"
#include "engine/ui/prefab/ui_assets.h"
#include "framework/resource/resource_manager.h"

std::map<std::string, SpriteTools::LoadedAtlas, std::less<>>& SpriteTools::AtlasDic() {
    static std::map<std::string, LoadedAtlas, std::less<>> atlases;
    return atlases;
}

std::shared_ptr<const engine::Sprite> SpriteTools::GetSprite(std::string_view spriteName) {
    if (spriteName.empty()) {
        return nullptr;
    }
    return LoadSprite(kMainAtlas, spriteName);
}

std::shared_ptr<const engine::Sprite> SpriteTools::LoadSprite(std::string_view atlasName,
                                                              std::string_view spriteName) {
    auto& atlases = AtlasDic();
    auto it = atlases.find(atlasName);
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    if (it != atlases.end()) {
        // The lock gives a strong reference for the rest of the call, so the atlas cannot expire
        // while its frames are read.
        atlas = it->second.atlas.lock();
        if (!atlas) {
            atlases.erase(it);  // the resource cache let it go, and with it its sprites
            it = atlases.end();
        }
    }
    ResourceManager* manager = ResourceManager::Instance();
    engine::Resources* resources = manager != nullptr ? manager->resources() : nullptr;
    if (!atlas) {
        if (resources == nullptr) {
            return nullptr;
        }
        atlas = manager->Load<engine::SpriteAtlas>(std::string(kAtlasFolder) + std::string(atlasName));
        if (!atlas) {
            return nullptr;
        }
        // The UI's asset service registers the sprite loaders the atlas pages need.
        engine::UIAssets::Of(resources->runtime());
        it = atlases.insert_or_assign(std::string(atlasName), LoadedAtlas{atlas, {}}).first;
    }
    auto& sprites = it->second.sprites;
    if (const auto known = sprites.find(spriteName); known != sprites.end()) {
        return known->second;
    }
    const engine::SpriteFrame* frame = atlas->Find(spriteName);
    // A sprite made earlier was already returned above without needing the resource system; only
    // making a new one does.
    if (frame == nullptr || resources == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const engine::Sprite> sprite = engine::LoadAtlasSprite(*resources, *atlas, *frame);
    // Failures are not stored, so the next lookup of that name tries again.
    if (sprite) {
        sprites.emplace(std::string(spriteName), sprite);
    }
    return sprite;
}
