#pragma once
// SpriteTools: sprites by name from the UI atlases ("UI/Atlas/" + atlas name), loaded through the
// resource manager and kept by atlas name so a lookup is two map finds.
//
//   auto frame = SpriteTools::GetSprite("btn-grey");                // from "ui_main"
//   auto card = SpriteTools::LoadSprite("ui_main", "明信片_3");
//
// Contracts:
// - GetSprite(name): null for an empty name; otherwise LoadSprite("ui_main", name).
// - LoadSprite(atlas, name): the atlas's sprite of that name, or null when the atlas cannot be loaded
//   or has no such sprite. The returned frame keeps its atlas alive.
// - An atlas is remembered only while the resource manager keeps it (its cache holds it for the
//   run); after ResourceManager::Clear() the next lookup loads it again.
// - Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/sprite_atlas.h"

class SpriteTools {
public:
    static constexpr std::string_view kMainAtlas = "ui_main";
    static constexpr std::string_view kAtlasFolder = "UI/Atlas/";

    static std::shared_ptr<const engine::SpriteFrame> GetSprite(std::string_view spriteName);
    static std::shared_ptr<const engine::SpriteFrame> LoadSprite(std::string_view atlasName,
                                                                 std::string_view spriteName);

private:
    static std::map<std::string, std::weak_ptr<const engine::SpriteAtlas>, std::less<>>& AtlasDic();
};
