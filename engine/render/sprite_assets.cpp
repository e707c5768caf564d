/*
 * Turns asset paths and atlas entries into sprites, in two layers. The registered loader decodes a
 * PNG and then makes one sprite over the whole picture; the atlas functions load that sprite
 * through the same resource system and narrow a copy of it to one frame. The loader must therefore
 * be registered before an atlas sprite is asked for.
 */
#include "engine/render/sprite_assets.h"

#include "engine/core/log.h"
#include "engine/gfx/image.h"
#include "engine/render/rendering.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

namespace engine {

void RegisterSpriteLoaders(Resources& resources) {
    resources.RegisterLoader(AssetLoader<Sprite>::Staged<Image>(
        "Sprite", {"texture"},
        [](const AssetFile& file) -> std::shared_ptr<Image> {
            const auto* data = reinterpret_cast<const std::byte*>(file.bytes.data());
            auto image = Image::DecodePng(std::span(data, file.bytes.size()));
            if (!image) {
                LogLine(LogSeverity::Warning, "RENDER: '" + file.entry.path + "' is not a readable PNG");
                return nullptr;
            }
            // The picture moves into shared ownership because Staged passes the decode result on
            // as a shared void pointer and gives the finish step a reference to it.
            return std::make_shared<Image>(std::move(*image));
        },
        [](Image& image, const AssetEntry& entry, Resources& res) {
            SpriteOptions options;
            options.readable = true;
            return MakeSprite(Rendering::Of(res.runtime()).graphics(), std::move(image), options, entry.path);
        }));
}

std::shared_ptr<Sprite> LoadAtlasSprite(Resources& resources, std::string_view atlasPath,
                                        std::string_view name) {
    const std::shared_ptr<SpriteAtlas> atlas = resources.Load<SpriteAtlas>(atlasPath);
    if (!atlas) {
        return nullptr;  // the resource system said why
    }
    const SpriteFrame* frame = atlas->Find(name);
    if (frame == nullptr) {
        LogLine(LogSeverity::Warning,
                "RENDER: no sprite '" + std::string(name) + "' in the atlas '" + atlas->path() + "'");
        return nullptr;
    }
    return LoadAtlasSprite(resources, *atlas, *frame);
}

std::shared_ptr<Sprite> LoadAtlasSprite(Resources& resources, const SpriteAtlas& atlas,
                                        const SpriteFrame& frame) {
    const std::shared_ptr<Sprite> texture = resources.Load<Sprite>(frame.texture);
    if (!texture) {
        LogLine(LogSeverity::Warning, "RENDER: the sprite '" + frame.name + "' of the atlas '" +
                                          atlas.path() + "' has no texture '" + frame.texture + "'");
        return nullptr;
    }
    // Copy first, then change: the loaded sprite is shared, so editing it in place would alter it
    // for its other holders. The copy keeps the texture, pixels and textureSize of the whole
    // picture, and rect picks the frame out of it.
    auto sprite = std::make_shared<Sprite>(*texture);
    sprite->name = frame.name;
    // The casts drop any fraction instead of rounding, so 31.9 becomes 31.
    sprite->rect = {static_cast<int>(frame.rect.x), static_cast<int>(frame.rect.y),
                    static_cast<int>(frame.rect.z), static_cast<int>(frame.rect.w)};
    sprite->pivot = frame.pivot;
    sprite->pixelsPerUnit = frame.pixelsPerUnit;
    sprite->border = frame.border;
    return sprite;
}

}  // namespace engine
