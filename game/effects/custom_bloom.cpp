/*
 * Adds a glow to the frame its camera hands over: pass 0 extracts the bright parts into a small
 * temporary, passes 1 and 2 blur it between pooled textures, and pass 3 combines it with the
 * source. Awake builds the material that OnRenderImage needs and OnDestroy drops it. When the
 * material, its shader or the first temporary is missing, the source is copied through so that the
 * destination still gets a picture.
 */
#include "game/effects/custom_bloom.h"

#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/render/rendering.h"
#include "framework/log/debuger.h"

#include <algorithm>

CustomBloom::CustomBloom(const CustomBloom& other)
    : BaseImageEffect(other),
      iterations(other.iterations),
      blurSpread(other.blurSpread),
      downSample(other.downSample),
      luminanceThreshold(other.luminanceThreshold),
      intensity(other.intensity) {}

CustomBloom::CustomBloom() = default;
// Defined here rather than in the header, which only forward-declares Material: unique_ptr needs
// the complete type to delete it.
CustomBloom::~CustomBloom() = default;

void CustomBloom::Awake() {
    if (auto shader = engine::Rendering::Of(gameObject()->scene().runtime())
                          .FindShader("Game/ImageEffect/CustomBloom")) {
        mBloomMaterial = std::make_unique<engine::Material>(std::move(shader));
        mBloomMaterial->SetName("CustomBloom");
    }
}

void CustomBloom::OnDestroy() {
    mBloomMaterial.reset();
}

glm::ivec2 CustomBloom::WorkingSize(glm::ivec2 screen, int downSample) {
    // A 1920 x 1080 screen with downSample 2 gives 960 x 540; with downSample 0 the divisor
    // becomes 1 and the size stays 1920 x 1080.
    const int divisor = std::max(downSample, 1);
    return {std::max(1, screen.x / divisor), std::max(1, screen.y / divisor)};
}

void CustomBloom::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) {
    engine::Rendering& rendering = engine::Rendering::Of(gameObject()->scene().runtime());
    engine::Graphics* graphics = rendering.graphics();
    if (graphics == nullptr) {
        return;
    }
    if (!mBloomMaterial || !CheckShaderSupport(mBloomMaterial->GetShader().get())) {
        graphics->Copy(source, destination);
        return;
    }
    // This is reached again with every rendered frame, so the flag keeps a bad setting from
    // filling the log. The copy constructor does not carry the flag over, so a copy warns for
    // itself.
    if (downSample < 1 && !mWarnedDownSample) {
        Debuger::LogError("CustomBloom: downSample ", downSample, " is below 1; using 1");
        mWarnedDownSample = true;
    }
    engine::Material& material = *mBloomMaterial;
    material.SetFloat("_LuminanceThreshold", luminanceThreshold);
    // The working size follows the screen, as the effect is laid out for it.
    const glm::ivec2 size = WorkingSize(rendering.ScreenSize(), downSample);
    const int width = size.x;
    const int height = size.y;
    engine::RenderTexturePool& pool = graphics->TemporaryTextures();
    std::shared_ptr<engine::RenderTexture> buffer = pool.Get(width, height);
    if (!buffer) {
        graphics->Copy(source, destination);
        return;
    }
    graphics->Blit(&source, buffer.get(), material, 0);
    for (int i = 0; i < iterations; ++i) {
        // The taps widen from round to round: with blurSpread 0.6 and three iterations the sizes
        // are 1.6, 2.6 and 3.6.
        material.SetFloat("_BlurSize", static_cast<float>(i + 1) + blurSpread);
        auto across = pool.Get(width, height);
        if (!across) {
            break;
        }
        graphics->Blit(buffer.get(), across.get(), material, 1);
        pool.Release(buffer);
        buffer = pool.Get(width, height);
        if (!buffer) {
            buffer = across;
            break;
        }
        graphics->Blit(across.get(), buffer.get(), material, 2);
        pool.Release(across);
    }
    material.SetTexture("_Bloom", buffer);
    material.SetFloat("_BloomIntensity", intensity);
    graphics->Blit(&source, destination, material, 3);
    // The pool hands the texture out again; the material must not keep sampling it.
    material.SetTexture("_Bloom", nullptr);
    pool.Release(buffer);
}
