#pragma once
// ColorRampCreator: an optional tint for a cloud. Its gradient becomes a 256 x 1 ramp texture (bilinear,
// clamped) that the cloud's material reads at the cloud's alpha, so thin and dense parts of a cloud
// take different colours.
//
//   auto* ramp = cloud->AddComponent<ColorRampCreator>();
//   ramp->colorGradient = {{{0.3f, 0.3f, 0.5f, 1.0f}, 0.0f}, {{1.0f, 0.9f, 0.9f, 1.0f}, 1.0f}};
//   std::shared_ptr<engine::Texture2D> tex = ramp->GetTexture("cloud3");   // made once per key
//
// Contracts:
// - The gradient is a list of colour keys (colour with alpha, time 0..1) blended linearly; before the
//   first key and after the last, their colours hold; without keys it is opaque white.
// - GetTexture: null for an empty key; the texture cached under the key when there is one; otherwise
//   a new ramp of kWidth pixels, cached under the key. Null without a device (no texture can be made).
// - RampPixels(width): pixel i is the gradient's colour at i / width (so the last one of 256 is the
//   colour at 255 / 256).
// - Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/color.h"
#include "engine/gfx/image.h"

namespace engine {
class Texture2D;
}  // namespace engine

struct RampKey {
    engine::Color color{1.0f};
    float time = 0.0f;
};

class ColorRampCreator : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr int kWidth = 256;

    ColorRampCreator() = default;
    // Copies the gradient; the copy makes its own textures.
    ColorRampCreator(const ColorRampCreator& other) : Component(other), colorGradient(other.colorGradient) {}

    std::vector<RampKey> colorGradient;

    engine::Color Evaluate(float time) const;
    engine::Image RampPixels(int width) const;
    std::shared_ptr<engine::Texture2D> GetTexture(const std::string& key);
    std::shared_ptr<engine::Texture2D> CreateNewRampTexture(int width);

private:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> m_RampTexCacheDic;
};
