/*
 * Teaches the resource system to build sprites and materials in two stages. The first stage sees
 * just the file: it decodes a PNG or parses JSON and returns nullptr after a warning when that
 * fails. The second stage turns the result into an engine object and may use the current Rendering
 * and load further assets, so a JSON sprite reads its PNG there and a material loads its textures
 * as sprites. Wrong optional members fall back to a default or are skipped, while an unusable main
 * input gives nullptr.
 */
#include "game/scene/scene_assets.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/gfx/image.h"
#include "engine/gfx/material.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/resources.h"

namespace {

void Warn(const std::string& path, const std::string& message) {
    engine::LogLine(engine::LogSeverity::Warning, "SCENE: '" + path + "' " + message);
}

// Views the uint8_t data as std::byte for the decoder without copying it, so the bytes have to
// stay alive during the call.
std::optional<engine::Image> DecodePng(std::span<const std::uint8_t> bytes) {
    return engine::Image::DecodePng(std::as_bytes(bytes));
}

// What the loading thread hands to the main thread: a decoded picture, or a sprite description.
using SpriteSource = std::variant<engine::Image, nlohmann::json>;

std::shared_ptr<engine::Sprite> SpriteFromDescription(const nlohmann::json& doc, const std::string& path,
                                                      engine::Resources& resources) {
    // find on a JSON value that is not an object returns end(), so it may run before the is_object
    // test.
    const auto texture = doc.find("texture");
    if (!doc.is_object() || texture == doc.end() || !texture->is_string()) {
        Warn(path, "names no \"texture\"");
        return nullptr;
    }
    engine::SpriteOptions options;
    options.readable = true;
    // A value of the wrong type is ignored without a warning and the default scale stays; the
    // pivot below does warn.
    if (const auto it = doc.find("pixelsPerUnit"); it != doc.end() && it->is_number()) {
        options.pixelsPerUnit = it->get<float>();
    }
    if (const auto it = doc.find("pivot"); it != doc.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            options.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else {
            Warn(path, "has a pivot that is not [x, y]; centre used");
        }
    }
    // Anything except the exact string "Repeat" means Clamp, including a misspelling or a number.
    // The filter works the same way, with "Point" against Bilinear.
    if (const auto it = doc.find("wrap"); it != doc.end()) {
        options.wrap = *it == "Repeat" ? engine::WrapMode::Repeat : engine::WrapMode::Clamp;
    }
    if (const auto it = doc.find("filter"); it != doc.end()) {
        options.filter = *it == "Point" ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
    }
    if (const auto it = doc.find("readable"); it != doc.end() && it->is_boolean()) {
        options.readable = it->get<bool>();
    }
    const std::string texturePath = texture->get<std::string>();
    const auto bytes = resources.ReadBytes(texturePath);
    // Nothing is logged here for an unreadable texture; the sprite just fails to load.
    if (!bytes) {
        return nullptr;
    }
    std::optional<engine::Image> image = DecodePng(*bytes);
    if (!image) {
        Warn(path, "names the texture '" + texturePath + "', which is not a PNG picture");
        return nullptr;
    }
    // The sprite is named after its texture, not after the JSON file: for "Textures/Clouds/cloud1"
    // the last slash is at 15, so the name starts at 16 and is "cloud1". A path without a slash is
    // used whole.
    const std::size_t slash = texturePath.rfind('/');
    std::string name = slash == std::string::npos ? texturePath : texturePath.substr(slash + 1);
    return engine::MakeSprite(
        engine::Rendering::Current() != nullptr ? engine::Rendering::Current()->graphics() : nullptr,
        std::move(*image), options, std::move(name));
}

std::shared_ptr<engine::Material> MaterialFromDescription(const nlohmann::json& doc, const std::string& path,
                                                          engine::Resources& resources) {
    if (!doc.is_object()) {
        Warn(path, "is not a material description");
        return nullptr;
    }
    std::shared_ptr<engine::Shader> shader;
    engine::Rendering* rendering = engine::Rendering::Current();
    // The shader is looked up only when a graphics device exists. Otherwise the pointer stays
    // empty and the material is still built with its other members.
    if (const auto it = doc.find("shader");
        it != doc.end() && it->is_string() && rendering != nullptr && rendering->graphics() != nullptr) {
        shader = rendering->FindShader(it->get<std::string>());
    }
    auto material = std::make_shared<engine::Material>(std::move(shader));
    // The last part of the path is the fallback name, set first so that a "name" member can
    // replace it.
    const std::size_t slash = path.rfind('/');
    material->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    if (const auto it = doc.find("name"); it != doc.end() && it->is_string()) {
        material->SetName(it->get<std::string>());
    }
    // Integers only: 3000 sets the queue, while 3000.5 or "3000" leaves the material's own
    // default.
    if (const auto it = doc.find("queue"); it != doc.end() && it->is_number_integer()) {
        material->SetRenderQueue(it->get<int>());
    }
    if (const auto it = doc.find("properties"); it != doc.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // One number becomes a float and exactly four become a vector. An array of three, such
            // as [1, 0, 0], gets the warning, and the loop goes on with the next property.
            if (value.is_number()) {
                material->SetFloat(key, value.get<float>());
            } else if (value.is_array() && value.size() == 4 && value[0].is_number() &&
                       value[1].is_number() && value[2].is_number() && value[3].is_number()) {
                material->SetVector(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                          value[3].get<float>()});
            } else {
                Warn(path, "has a property '" + key + "' that is neither a number nor four numbers");
            }
        }
    }
    if (const auto it = doc.find("textures"); it != doc.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                Warn(path, "has a texture '" + key + "' that is not a path");
                continue;
            }
            // Going through the sprite loader lets a material name either a PNG or a JSON sprite
            // description. If the load fails, this texture stays unset and the others are still
            // tried.
            if (auto sprite = resources.Load<engine::Sprite>(value.get<std::string>())) {
                material->SetTexture(key, sprite->texture);
            }
        }
    }
    if (const auto it = doc.find("keywords"); it != doc.end() && it->is_array()) {
        for (const auto& keyword : *it) {
            // Entries that are not strings are passed over silently.
            if (keyword.is_string()) {
                material->EnableKeyword(keyword.get<std::string>());
            }
        }
    }
    return material;
}

}  // namespace

void RegisterSceneAssetLoaders(engine::Resources& resources) {
    // One sprite loader serves both kinds of file; the entry's kind picks the branch in the first
    // stage, and the variant's content picks it in the second.
    resources.RegisterLoader(engine::AssetLoader<engine::Sprite>::Staged<SpriteSource>(
        "Sprite", {"texture", "json"},
        [](const engine::AssetFile& file) -> std::shared_ptr<SpriteSource> {
            if (file.entry.kind == "json") {
                // With the last argument false, parse does not throw on bad input but returns a
                // discarded value, which is tested next.
                nlohmann::json doc = nlohmann::json::parse(file.text(), nullptr, false);
                if (doc.is_discarded()) {
                    Warn(file.entry.path, "is not valid JSON");
                    return nullptr;
                }
                return std::make_shared<SpriteSource>(std::move(doc));
            }
            std::optional<engine::Image> image = DecodePng(file.bytes);
            if (!image) {
                Warn(file.entry.path, "is not a PNG picture");
                return nullptr;
            }
            return std::make_shared<SpriteSource>(std::move(*image));
        },
        [](SpriteSource& source, const engine::AssetEntry& entry,
           engine::Resources& res) -> std::shared_ptr<engine::Sprite> {
            if (auto* doc = std::get_if<nlohmann::json>(&source)) {
                return SpriteFromDescription(*doc, entry.path, res);
            }
            // A bare PNG has no description to read, so the remaining options keep the defaults of
            // SpriteOptions.
            engine::SpriteOptions options;
            options.readable = true;
            const std::size_t slash = entry.path.rfind('/');
            engine::Rendering* rendering = engine::Rendering::Current();
            return engine::MakeSprite(rendering != nullptr ? rendering->graphics() : nullptr,
                                      std::move(std::get<engine::Image>(source)), options,
                                      slash == std::string::npos ? entry.path : entry.path.substr(slash + 1));
        }));
    // Only parsing happens in the first stage. Finding the shader and loading textures need
    // Rendering and Resources, so MaterialFromDescription runs in the second.
    resources.RegisterLoader(engine::AssetLoader<engine::Material>::Staged<nlohmann::json>(
        "Material", {"json"},
        [](const engine::AssetFile& file) -> std::shared_ptr<nlohmann::json> {
            nlohmann::json doc = nlohmann::json::parse(file.text(), nullptr, false);
            if (doc.is_discarded()) {
                Warn(file.entry.path, "is not valid JSON");
                return nullptr;
            }
            return std::make_shared<nlohmann::json>(std::move(doc));
        },
        [](nlohmann::json& doc, const engine::AssetEntry& entry, engine::Resources& res)
            -> std::shared_ptr<engine::Material> { return MaterialFromDescription(doc, entry.path, res); }));
}
