#pragma once
// CustomBloom: fireworks glow. After its camera drew a frame, the parts brighter than
// luminanceThreshold are extracted at 1 / downSample of the screen size, blurred `iterations` times
// (horizontally then vertically, the taps i + 1 + blurSpread texels apart in iteration i) and added back
// times `intensity`. Uses "Game/ImageEffect/CustomBloom"; without it (or where the device cannot run it)
// frames pass through unchanged. Switches itself off where image effects are not supported.

#include "game/effects/base_image_effect.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Material;
}  // namespace engine

class CustomBloom : public BaseImageEffect {
public:
    static constexpr bool kCopyable = true;

    CustomBloom();
    // Copies the settings; the copy makes its own material.
    CustomBloom(const CustomBloom& other);
    ~CustomBloom() override;

    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;  // below 1 is taken as 1 (logged once)
    float luminanceThreshold = 0.6f;
    float intensity = 1.0f;

    engine::Material* bloomMaterial() const { return mBloomMaterial.get(); }
    // The size of the bright-pass and blur textures: the screen / downSample (a downSample below 1 taken
    // as 1), at least 1 x 1.
    static glm::ivec2 WorkingSize(glm::ivec2 screen, int downSample);

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::Material> mBloomMaterial;
    bool mWarnedDownSample = false;
};
