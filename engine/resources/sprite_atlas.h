#pragma once
// SpriteAtlas: named sprites as rectangles of textures, read from an atlas file
// ("UI/Atlas/ui_main" = UI/Atlas/ui_main.atlas.json). The atlas is data only; the textures are
// loaded through the resource system by whatever type the GL layer registers for them.
//
//   {"format":"atlas/1","texture":"ui_main_0","pixelsPerUnit":100,
//    "sprites":{"btn-grey":{"rect":[0,0,120,48],"pivot":[0.5,0.5],"border":[12,12,12,12]},
//               "星星1":{"rect":[120,0,64,64],"texture":"UI/Atlas/ui_main_1"}}}
//
// Contracts:
// - rect is [x, y, width, height] in texture pixels from the texture's lower-left corner; width and
//   height must be positive and x, y not negative. pivot is a share of the rect (default the centre).
//   border is the 9-slice insets [left, bottom, right, top] in pixels (default none).
// - A sprite's texture is its own "texture" or the atlas's; a path without "/" is taken from the
//   atlas's folder. The texture needs a path of its own: "UI/Atlas/ui_main.png" would clash with the
//   atlas's "UI/Atlas/ui_main".
// - Bad sprites are logged and left out; the rest of the atlas loads.
// - Immutable once loaded; safe to read from any thread.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/resources/resources.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    std::string texture;  // asset path of the texture
    glm::vec4 rect{0.0f};
    glm::vec2 pivot{0.5f};
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;
};

class SpriteAtlas {
public:
    // The sprite of that name, or null.
    const SpriteFrame* Find(std::string_view name) const;
    std::size_t size() const { return mSprites.size(); }
    const std::string& path() const { return mPath; }
    std::vector<std::string> Names() const;

    // The texture of a sprite, through the resource system's loader for TextureT (cached there).
    template <class TextureT>
    std::shared_ptr<TextureT> LoadTexture(Resources& resources, const SpriteFrame& sprite) const {
        return resources.Load<TextureT>(sprite.texture);
    }

    // Null (logged) when the document is not an atlas; bad sprites are logged and skipped.
    static std::shared_ptr<SpriteAtlas> FromJson(const nlohmann::json& doc, std::string path);

private:
    std::string mPath;
    std::map<std::string, SpriteFrame, std::less<>> mSprites;
};

void RegisterSpriteAtlasLoader(Resources& resources);

}  // namespace engine
