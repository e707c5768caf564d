#pragma once
// What one camera draw needs from a camera: where it looks from (view), how it projects (projection),
// where it draws (target and viewport), how it clears and which layers it sees.
//
// Matrices follow the GL conventions: the view looks down -z, clip space z runs from -1 (near) to 1
// (far). See projection.h for builders.
//
// Plain values: any thread; drawing with them is the device's thread's job.

#include "engine/gfx/color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

class RenderTexture;

// Bits: 1 clears colour, 2 clears depth.
enum class ClearFlags : std::uint8_t {
    None = 0,
    ColorOnly = 1,
    DepthOnly = 2,
    ColorAndDepth = 3,
};

constexpr bool ClearsColor(ClearFlags flags) {
    return (static_cast<std::uint8_t>(flags) & 1U) != 0;
}
constexpr bool ClearsDepth(ClearFlags flags) {
    return (static_cast<std::uint8_t>(flags) & 2U) != 0;
}

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Null draws to the screen. A render texture must stay alive until the draw returns.
    RenderTexture* target = nullptr;
    // The part of the target drawn into, in fractions of its size: (x, y, width, height) from the
    // lower left. Clearing is limited to it as well.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    ClearFlags clearFlags = ClearFlags::ColorAndDepth;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    float clearDepth = 1.0f;
    // Bit n set: the camera draws items on layer n.
    std::uint32_t cullingMask = ~std::uint32_t{0};
};

}  // namespace engine
