#pragma once
// SpriteTools: sprites by name from the UI atlases ("UI/Atlas/" + atlas name), ready to show on a UI
// image. Atlases load through the resource manager and are kept by atlas name with the sprites made
// from them, so a lookup after the first is two map finds.
//
//   image->SetSprite(SpriteTools::GetSprite("btn-grey"));             // from "ui_main"
//   auto card = SpriteTools::LoadSprite("ui_main", "明信片_3");
//
// Contracts:
// - GetSprite(name): null for an empty name; otherwise LoadSprite("ui_main", name).
// - LoadSprite(atlas, name): the atlas's sprite of that name (its rect, pivot and nine-slice border
//   over the atlas page's texture), or null when the atlas cannot be loaded or has no such sprite. No
//   log line for a missing atlas or name; a named sprite whose page texture is missing is logged by
//   the sprite loader. The same name gives the same sprite object while its atlas is kept.
// - An atlas is remembered only while the resource manager keeps it (its cache holds it for the
//   run); after ResourceManager::Clear() the next lookup loads it again.
// - Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/resources/sprite_atlas.h"

class SpriteTools {
public:
    static constexpr std::string_view kMainAtlas = "ui_main";
    static constexpr std::string_view kAtlasFolder = "UI/Atlas/";

    static std::shared_ptr<const engine::Sprite> GetSprite(std::string_view spriteName);
    static std::shared_ptr<const engine::Sprite> LoadSprite(std::string_view atlasName,
                                                            std::string_view spriteName);

private:
    struct LoadedAtlas {
        std::weak_ptr<const engine::SpriteAtlas> atlas;
        std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> sprites;
    };
    static std::map<std::string, LoadedAtlas, std::less<>>& AtlasDic();
};
