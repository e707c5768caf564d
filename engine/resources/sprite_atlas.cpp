/*
 * Turns an atlas document into a map of named sprite frames. The registered loader parses the text
 * and passes it to FromJson, which checks the document as a whole, reads the atlas-wide defaults
 * and then builds the sprites one by one. A frame stores the asset path of its texture and not the
 * texture itself, so decoding loads no other asset; LoadTexture does that later.
 */
#include "engine/resources/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// Writes `count` floats starting at `out`; callers pass the first component of a glm vector, whose
// components lie next to each other. On failure some of them may already be overwritten, so the
// caller must discard the target.
bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// For the atlas "UI/Atlas/ui_main", the texture "ui_main_0" becomes "UI/Atlas/ui_main_0"; the + 1
// keeps the slash. An atlas without a folder leaves the name as it is.
std::string TexturePath(const std::string& texture, const std::string& atlasPath) {
    if (texture.find('/') != std::string::npos) {
        return texture;
    }
    const auto slash = atlasPath.rfind('/');
    return slash == std::string::npos ? texture : atlasPath.substr(0, slash + 1) + texture;
}

}  // namespace

// The pointer leads into the map and is valid only as long as the atlas lives.
const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
    const auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, not in the order of the file.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(mSprites.size());
    for (const auto& [name, sprite] : mSprites) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const nlohmann::json& doc, std::string path) {
    // The order matters: value() throws on anything but an object, and indexing a const document
    // with a missing key is undefined, so contains() has to come before it.
    if (!doc.is_object() || doc.value("format", "") != "atlas/1" || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
        LogLine(LogSeverity::Warning,
                "RES: '" + path + "' is not a sprite atlas (format \"atlas/1\" with sprites)");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mPath = std::move(path);
    const std::string defaultTexture = doc.value("texture", "");
    // A missing value or one that is not a number falls back to 100 here, while a wrong value in a
    // sprite of its own gets that sprite skipped.
    const float defaultPpu = doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number()
                                 ? doc["pixelsPerUnit"].get<float>()
                                 : 100.0f;
    for (const auto& member : doc["sprites"].items()) {
        // Named references rather than a structured binding: lambdas cannot capture bindings before
        // clang 16, and the fuzz build uses clang.
        const std::string& name = member.key();
        const nlohmann::json& item = member.value();
        const auto bad = [&](const char* why) {
            LogLine(LogSeverity::Warning,
                    "RES: '" + atlas->mPath + "': sprite '" + name + "' skipped: " + why);
        };
        if (!item.is_object()) {
            bad("not an object");
            continue;
        }
        SpriteFrame sprite;
        sprite.name = name;
        sprite.pixelsPerUnit = defaultPpu;
        const std::string texture = item.contains("texture") && item["texture"].is_string()
                                        ? item["texture"].get<std::string>()
                                        : defaultTexture;
        if (texture.empty()) {
            bad("no texture");
            continue;
        }
        sprite.texture = TexturePath(texture, atlas->mPath);
        // z and w hold width and height. The comparisons run only after all four numbers were
        // read: [120, 0, 64, 64] passes, and [0, 0, 0, 48] is skipped for its zero width.
        if (!item.contains("rect") || !ReadNumbers(item["rect"], &sprite.rect.x, 4) ||
            sprite.rect.z <= 0.0f || sprite.rect.w <= 0.0f || sprite.rect.x < 0.0f || sprite.rect.y < 0.0f) {
            bad("rect must be [x, y, width, height] with a positive size");
            continue;
        }
        // Without a pivot the frame keeps its default of (0.5, 0.5); a malformed one costs the
        // whole sprite.
        if (item.contains("pivot") && !ReadNumbers(item["pivot"], &sprite.pivot.x, 2)) {
            bad("pivot must be [x, y]");
            continue;
        }
        if (item.contains("border") &&
            (!ReadNumbers(item["border"], &sprite.border.x, 4) || sprite.border.x < 0.0f ||
             sprite.border.y < 0.0f || sprite.border.z < 0.0f || sprite.border.w < 0.0f)) {
            bad("border must be [left, bottom, right, top], none negative");
            continue;
        }
        if (item.contains("pixelsPerUnit")) {
            if (!item["pixelsPerUnit"].is_number() || item["pixelsPerUnit"].get<float>() <= 0.0f) {
                bad("pixelsPerUnit must be positive");
                continue;
            }
            sprite.pixelsPerUnit = item["pixelsPerUnit"].get<float>();
        }
        atlas->mSprites.emplace(name, std::move(sprite));
    }
    return atlas;
}

void RegisterSpriteAtlasLoader(Resources& resources) {
    resources.RegisterLoader(
        AssetLoader<SpriteAtlas>::Decoding("SpriteAtlas", {"atlas", "json"}, [](const AssetFile& f) {
            // The last argument turns exceptions off, so a syntax error yields a discarded value
            // that can be logged with the asset's path.
            const nlohmann::json doc = nlohmann::json::parse(f.text(), nullptr, false);
            if (doc.is_discarded()) {
                LogLine(LogSeverity::Warning, "RES: '" + f.entry.path + "' is not valid JSON");
                // A typed null, because both returns of the lambda must have the same type.
                return std::shared_ptr<SpriteAtlas>();
            }
            return SpriteAtlas::FromJson(doc, f.entry.path);
        }));
}

}  // namespace engine
