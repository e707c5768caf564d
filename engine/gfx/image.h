#pragma once
// An RGBA8 picture in CPU memory, stored bottom row first: pixel (0, 0) is the lower-left corner, the
// same order GL uses for texture uploads and read-backs, so texture coordinate (0, 0) is the lower left.
//
// CPU only: any thread (the resource system decodes pictures on its loading thread), one thread at a
// time per image.

#include "engine/gfx/color.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    // A width x height picture filled with one colour. Sizes below 0 are treated as 0.
    Image(int width, int height, Color32 fill = {});

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }

    // x from the left, y from the bottom; both must be inside the picture.
    Color32& At(int x, int y) { return mPixels[Index(x, y)]; }
    const Color32& At(int x, int y) const { return mPixels[Index(x, y)]; }

    // All pixels, bottom row first, each row left to right.
    std::span<Color32> Pixels() { return mPixels; }
    std::span<const Color32> Pixels() const { return mPixels; }

    // Decodes a PNG (any bit depth or channel count; converted to RGBA8). Each logs one line and
    // returns nothing when the data or file is not a readable PNG.
    static std::optional<Image> DecodePng(std::span<const std::byte> data);
    static std::optional<Image> LoadPng(const std::filesystem::path& path);

    // Writes the picture as an RGBA PNG with its top row first, as image viewers expect. Logs one line
    // and returns false on failure (empty picture, unwritable path).
    bool WritePng(const std::filesystem::path& path) const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x);
    }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Color32> mPixels;
};

}  // namespace engine
