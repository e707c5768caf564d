/*
 * Turns float pictures into 8-bit PNG files and reads interpolated values out of pictures and
 * fields. WritePng goes through EncodePng, which goes through Quantize, so Quantize yields exactly
 * the pixels that end up in the file. The two samplers differ at the border: one holds the edge
 * colour, the other fades to 0.
 */
#include "tools/art/image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <glm/common.hpp>

#include "tools/art/rng.h"

// stb_image_write is compiled here with internal linkage, so this library can be linked next
// to any other user of stb without duplicate symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace art {

glm::vec4 SampleClamped(const Image& image, float x, float y) {
    // The image must be at least 1 x 1, or the upper clamp bound falls below the lower one.
    // Example: x = 2.25 gives fx = 1.75, so columns 1 and 2 are mixed with weight 0.75 on column
    // 2.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(image.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(image.height - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    // On the last column x0 + 1 would lie outside the picture; tx is 0 there, so repeating the
    // column changes nothing.
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    return glm::mix(glm::mix(image.At(x0, y0), image.At(x1, y0), tx),
                    glm::mix(image.At(x0, y1), image.At(x1, y1), tx), ty);
}

float Field::Sample(float x, float y) const {
    // floor, not a cast, keeps the weights in [0, 1) left of and above the field. x = -0.25 gives
    // column -1 and tx = 0.75, so the value fades out over one pixel instead of stopping abruptly.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    auto get = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= width || py >= height) {
            return 0.0f;
        }
        return At(px, py);
    };
    const float a = get(x0, y0) + (get(x0 + 1, y0) - get(x0, y0)) * tx;
    const float b = get(x0, y0 + 1) + (get(x0 + 1, y0 + 1) - get(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

float LinearToSrgb(float linear) {
    const float v = std::clamp(linear, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float SrgbToLinear(float encoded) {
    const float v = std::clamp(encoded, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

std::vector<uint8_t> Quantize(const Image& image, const PngOptions& options) {
    // Any count other than 3 is treated as 4; EncodePng must apply the same rule, as its row
    // stride depends on it.
    const int channels = options.channels == 3 ? 3 : 4;
    std::vector<uint8_t> bytes(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                               static_cast<size_t>(channels));
    size_t i = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 p = image.At(x, y);
            for (int c = 0; c < channels; ++c) {
                float v = p[c];
                if (c < 3 && options.encoding == PngEncoding::Srgb) {
                    // Triangular dither of +-1 step hides the 8-bit steps of slow gradients.
                    const auto ux = static_cast<uint32_t>(x);
                    const auto uy = static_cast<uint32_t>(y);
                    // Each picture salt owns eight hash salts: with ditherSalt 1 the colours use 8
                    // to 10 for the first hash and 12 to 14 for the second, so channels and
                    // pictures do not share noise.
                    const uint32_t salt = options.ditherSalt * 8u + static_cast<uint32_t>(c);
                    const float dither = Hash01(ux, uy, salt) + Hash01(ux, uy, salt + 4u) - 1.0f;
                    v = LinearToSrgb(v) * 255.0f + dither;
                } else {
                    v = std::clamp(v, 0.0f, 1.0f) * 255.0f;
                }
                // Dither can push black below 0 or white above 255, and the byte cast would wrap
                // such values to the opposite end.
                bytes[i++] = static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
            }
        }
    }
    return bytes;
}

std::vector<uint8_t> EncodePng(const Image& image, const PngOptions& options) {
    const int channels = options.channels == 3 ? 3 : 4;
    const std::vector<uint8_t> pixels = Quantize(image, options);
    std::vector<uint8_t> out;
    // Captures nothing, so that it converts to the plain function pointer stb expects; the output
    // vector travels through the context pointer.
    auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        target->insert(target->end(), begin, begin + size);
    };
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(append, &out, image.width, image.height, channels, pixels.data(),
                           image.width * channels);
    return out;
}

bool WritePng(const std::filesystem::path& path, const Image& image, const PngOptions& options,
              std::string* error) {
    std::error_code ec;
    // A bare file name has an empty parent path, which needs no folder.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            *error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    // Encoding comes before opening, because opening truncates: a failed encode leaves an existing
    // file as it was.
    const std::vector<uint8_t> bytes = EncodePng(image, options);
    if (bytes.empty()) {
        *error = "cannot encode " + path.string();
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write and stays failed, so this check covers
    // opening too.
    if (!file) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace art
