/*
 * Converts between encoded pictures and the bottom-up RGBA8 pixels of Image, using stb_image and
 * stb_image_write. Both loading paths end in Decode, which reports its reason as text so that each
 * caller can log it with its own context. Rows are turned over in both directions: by copying on
 * load, and by a negative stride on write.
 */
#include "engine/gfx/image.h"

#include "engine/core/log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace engine {
namespace {

void LogGfx(LogSeverity severity, const std::string& text) {
    LogLine(severity, "GFX: " + text);
}

}  // namespace

Image::Image(int width, int height, Color32 fill)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), fill) {
    // A picture without pixels is always 0 x 0. For example, a width of -3 and a height of 5 clamp
    // to 0 x 5, hold no pixels, and end as 0 x 0.
    if (mPixels.empty()) {
        mWidth = 0;
        mHeight = 0;
    }
}

namespace {

// Decodes into an image, or returns nothing with the reason in error.
std::optional<Image> Decode(std::span<const std::byte> data, std::string& error) {
    // stb takes the length as an int, so larger data has to be turned away before the cast below.
    if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "empty or too large";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb deliver four channels whatever the source has; channels only receives
    // the source's own count.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                                             static_cast<int>(data.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    Image image(width, height);
    // stb_image hands out the top row first; flip so that row 0 is the bottom one.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With a height of 3, y = 0 copies decoded row 2 and y = 2 copies decoded row 0.
        const stbi_uc* source = decoded + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        // Copying a whole row at once relies on Color32 being four bytes in RGBA order and on rows
        // lying next to each other.
        std::memcpy(&image.At(0, y), source, rowBytes);
    }
    stbi_image_free(decoded);
    return image;
}

}  // namespace

std::optional<Image> Image::DecodePng(std::span<const std::byte> data) {
    std::string error;
    auto image = Decode(data, error);
    if (!image) {
        LogGfx(LogSeverity::Warning, "PNG could not be decoded: " + error);
    }
    return image;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogGfx(LogSeverity::Warning, "cannot open PNG " + path.string());
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives an empty vector, which Decode rejects.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = Decode(std::as_bytes(std::span<const char>(bytes)), error);
    if (!image) {
        LogGfx(LogSeverity::Warning, "PNG " + path.string() + " could not be decoded: " + error);
    }
    return image;
}

bool Image::WritePng(const std::filesystem::path& path) const {
    // This must come before the last row's address is taken, since an empty picture has no row at
    // mHeight - 1.
    if (IsEmpty()) {
        LogGfx(LogSeverity::Warning, "refusing to write an empty picture to " + path.string());
        return false;
    }
    // Hand stb the last row first with a negative stride: the file gets the top row first.
    const int stride = mWidth * 4;
    // For a 3 x 2 picture stb starts at row 1 and moves by -12 bytes to reach row 0.
    const auto* lastRow = reinterpret_cast<const unsigned char*>(&At(0, mHeight - 1));
    if (stbi_write_png(path.string().c_str(), mWidth, mHeight, 4, lastRow, -stride) == 0) {
        LogGfx(LogSeverity::Warning, "cannot write PNG " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
