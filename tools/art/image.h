#pragma once
// Float pictures and their conversion to 8-bit PNG files.
//
// An Image holds straight (not premultiplied) RGBA in [0, 1], row 0 at the top of the picture. For a
// colour picture the RGB values are linear light; they are encoded to sRGB with a small dither when
// written, so smooth gradients do not break into bands. A data picture (a distortion map) is written
// as it is. Alpha is rounded without dither, so a pixel of alpha 0 stays exactly 0.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace art {

struct Image {
    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

    glm::vec4& At(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    const glm::vec4& At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;
};

// A single-channel float field of the same layout, with clamped bilinear sampling.
struct Field {
    Field() = default;
    Field(int w, int h)
        : width(w), height(h), values(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f) {}

    float& At(int x, int y) {
        return values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    float At(int x, int y) const {
        return values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    // Bilinear sample at pixel coordinates (pixel centres at whole numbers); 0 outside the field.
    float Sample(float x, float y) const;

    int width = 0;
    int height = 0;
    std::vector<float> values;
};

// Bilinear sample of `image` at (x, y), pixel (i, j) covering [i, i + 1) x [j, j + 1) (its centre at
// i + 0.5); beyond the edge pixels' centres the edge colour holds.
glm::vec4 SampleClamped(const Image& image, float x, float y);

enum class PngEncoding {
    Srgb,  // colour picture: linear RGB encoded to sRGB, dithered
    Data,  // data picture: values stored as they are (rounded)
};

struct PngOptions {
    int channels = 4;  // 3 (RGB) or 4 (RGBA)
    PngEncoding encoding = PngEncoding::Srgb;
    uint32_t ditherSalt = 0;  // varies the dither pattern between pictures
};

// The 8-bit pixels a PNG of `image` would hold, row 0 first, `options.channels` bytes per pixel.
std::vector<uint8_t> Quantize(const Image& image, const PngOptions& options);

// Encodes `image` as PNG bytes. The same image and options always give the same bytes.
std::vector<uint8_t> EncodePng(const Image& image, const PngOptions& options);

// Writes the PNG, creating the parent folders. Returns false (with `error` set) when it cannot.
bool WritePng(const std::filesystem::path& path, const Image& image, const PngOptions& options,
              std::string* error);

float LinearToSrgb(float linear);
float SrgbToLinear(float encoded);

}  // namespace art
