#include "framework/resource/sprite_tools.h"

#include "framework/resource/resource_manager.h"

std::map<std::string, std::weak_ptr<const engine::SpriteAtlas>, std::less<>>& SpriteTools::AtlasDic() {
    static std::map<std::string, std::weak_ptr<const engine::SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

std::shared_ptr<const engine::SpriteFrame> SpriteTools::GetSprite(std::string_view spriteName) {
    if (spriteName.empty()) {
        return nullptr;
    }
    return LoadSprite(kMainAtlas, spriteName);
}

std::shared_ptr<const engine::SpriteFrame> SpriteTools::LoadSprite(std::string_view atlasName,
                                                                   std::string_view spriteName) {
    auto& atlases = AtlasDic();
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    if (const auto it = atlases.find(atlasName); it != atlases.end()) {
        atlas = it->second.lock();
        if (!atlas) {
            atlases.erase(it);  // the resource cache let it go
        }
    }
    if (!atlas) {
        ResourceManager* resources = ResourceManager::Instance();
        if (resources == nullptr) {
            return nullptr;
        }
        atlas = resources->Load<engine::SpriteAtlas>(std::string(kAtlasFolder) + std::string(atlasName));
        if (!atlas) {
            return nullptr;
        }
        atlases.insert_or_assign(std::string(atlasName), atlas);
    }
    const engine::SpriteFrame* frame = atlas->Find(spriteName);
    if (frame == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<const engine::SpriteFrame>(atlas, frame);
}
