#pragma once
// Colours of the GL layer: Color is linear floating point RGBA (1 = full intensity, values above 1 are
// allowed where a target can hold them); Color32 is 8-bit RGBA as stored in images and vertices.
//
// Plain values and pure functions: any thread.

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Color = glm::vec4;

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// Clamps each channel to 0..1 and rounds to the nearest 8-bit step.
Color32 ToColor32(const Color& color);
Color ToColor(Color32 color);

}  // namespace engine
