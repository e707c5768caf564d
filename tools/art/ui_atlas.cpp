/*
 * Turns finished sprites into atlas page pictures and the JSON text that locates each sprite on
 * them. BuildAtlas hands names and sizes to the packer, copies each encoded sprite to the place it
 * was given, and writes one entry per sprite along the way. Files are not written here; paths,
 * pictures and text are returned together.
 */
#include "tools/art/ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "tools/art/draw.h"

namespace art {
namespace {

std::string PageName(const std::string& atlas, int page) {
    return atlas + "_" + std::to_string(page);
}

// The sprite's picture as it goes onto the page: bled, then sRGB-encoded.
Image Encoded(const Image& image) {
    Image out = image;
    // Bleeding comes before encoding, so the colour spread into transparent pixels is encoded like
    // the rest.
    BleedColour(out, 6);
    for (glm::vec4& p : out.pixels) {
        p = glm::vec4(LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b), std::clamp(p.a, 0.0f, 1.0f));
    }
    return out;
}

// Values within 0.0001 of a whole number are stored as integers, so 12.00003 becomes 12; others
// are rounded to four decimals.
nlohmann::json Numbers(std::initializer_list<float> values) {
    nlohmann::json out = nlohmann::json::array();
    for (const float v : values) {
        const float rounded = std::round(v);
        if (std::fabs(v - rounded) < 1e-4f) {
            out.push_back(static_cast<long>(rounded));
        } else {
            out.push_back(std::round(v * 10000.0f) / 10000.0f);
        }
    }
    return out;
}

}  // namespace

AtlasBuild BuildAtlas(const std::vector<UiSprite>& sprites, const std::string& folder,
                      const std::string& atlas, const PackOptions& options) {
    AtlasBuild build;
    build.atlasPath = folder + "/" + atlas + ".atlas.json";
    std::vector<PackItem> items;
    std::map<std::string, const UiSprite*> byName;
    for (const UiSprite& s : sprites) {
        items.push_back({s.name, s.group, s.image.width, s.image.height});
        // Points into the caller's vector, which outlives this call. Names must be unique, since a
        // repeated one would replace the earlier pointer while both stay in the packing list.
        byName[s.name] = &s;
    }
    build.pack = PackSprites(items, options);
    if (!build.pack.error.empty()) {
        build.error = build.pack.error;
        return build;
    }
    std::vector<Image> pages;
    for (const PackedPage& page : build.pack.pages) {
        pages.emplace_back(page.width, page.height);
    }
    std::string lines;
    for (const PackedSprite& placed : build.pack.sprites) {
        const UiSprite& sprite = *byName.at(placed.name);
        const Image encoded = Encoded(sprite.image);
        Image& page = pages[static_cast<size_t>(placed.page)];
        const int e = options.extrude;
        // Runs e pixels beyond the sprite on each side, and the clamp repeats the nearest edge
        // pixel there: with e = 2, columns -2 and -1 both read column 0. The packer's placement
        // must leave that margin free.
        for (int y = -e; y < placed.height + e; ++y) {
            for (int x = -e; x < placed.width + e; ++x) {
                const int sx = std::clamp(x, 0, placed.width - 1);
                const int sy = std::clamp(y, 0, placed.height - 1);
                page.At(placed.x + x, placed.y + y) = encoded.At(sx, sy);
            }
        }
        const int pageHeight = build.pack.pages[static_cast<size_t>(placed.page)].height;
        nlohmann::ordered_json entry;
        // Placement counts y from the top, the file from the bottom. On a page 512 high, a sprite
        // at y = 10 with height 20 is written at 482.
        entry["rect"] =
            Numbers({static_cast<float>(placed.x), static_cast<float>(pageHeight - placed.y - placed.height),
                     static_cast<float>(placed.width), static_cast<float>(placed.height)});
        if (std::fabs(sprite.pivot.x - 0.5f) > 1e-6f || std::fabs(sprite.pivot.y - 0.5f) > 1e-6f) {
            entry["pivot"] = Numbers({sprite.pivot.x, sprite.pivot.y});
        }
        if (sprite.border != glm::vec4(0.0f)) {
            entry["border"] = Numbers({sprite.border.x, sprite.border.y, sprite.border.z, sprite.border.w});
        }
        if (placed.page != 0) {
            entry["texture"] = PageName(atlas, placed.page);
        }
        // Going through the JSON library escapes the name. The comma is put before each entry but
        // the first, so none trails at the end.
        lines += (lines.empty() ? "\n" : ",\n") + nlohmann::json(placed.name).dump() + ":" + entry.dump();
    }
    build.atlasJson = "{\"format\":\"atlas/1\",\"texture\":" + nlohmann::json(PageName(atlas, 0)).dump() +
                      ",\"pixelsPerUnit\":100,\"sprites\":{" + lines + "\n}}\n";
    for (size_t i = 0; i < pages.size(); ++i) {
        // Moves the pixels out, so the local pages must not be read after this.
        build.pages.push_back({folder + "/" + PageName(atlas, static_cast<int>(i)) + ".png",
                               std::move(pages[i]),
                               {4, PngEncoding::Data, 0}});
    }
    return build;
}

}  // namespace art
