#pragma once
// Packs sprite rectangles into power-of-two atlas pages.
//
// Each sprite takes a cell of its size plus `extrude` pixels on every side (the sprite's edge pixels
// repeated, so filtering at the edge never reaches a neighbour) plus `spacing` transparent pixels to
// the right and below. Sprites of one group share pages; groups never share one (a page of postcard
// thumbnails is then only loaded when a thumbnail is shown). Within a group the pages are filled by
// the MaxRects heuristic (best short side fit), each page taking the smallest power-of-two size (width
// at least the height, at most twice it) that holds what is left, up to `maxSize` on a side.
//
// The result depends only on the inputs and options, not on their order: sprites are sorted by group,
// size and name first. Positions are top-left corners in page pixels with y down.

#include <string>
#include <vector>

namespace art {

struct PackItem {
    std::string name;
    std::string group;
    int width = 0;
    int height = 0;
};

struct PackOptions {
    int extrude = 2;
    int spacing = 2;
    int maxSize = 2048;
    std::vector<std::string> groupOrder;  // groups named here get the first pages, in this order
};

struct PackedPage {
    std::string group;
    int width = 0;
    int height = 0;
};

struct PackedSprite {
    std::string name;
    int page = 0;
    int x = 0;  // top-left of the sprite itself (inside its extruded cell)
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackResult {
    std::vector<PackedPage> pages;      // groups in groupOrder, then by name; a group's pages in fill order
    std::vector<PackedSprite> sprites;  // sorted by name
    std::string error;                  // empty when everything was placed
};

// Packs every item. A sprite larger than a page (with its extrusion), a non-positive size or a name
// used twice fails the whole pack with `error` set and nothing placed.
PackResult PackSprites(const std::vector<PackItem>& items, const PackOptions& options);

}  // namespace art
