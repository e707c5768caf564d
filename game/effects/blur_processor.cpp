/*
 * Blurs a texture by passing it back and forth between pooled temporaries at reduced size, then
 * writes it at the source's size into a texture kept between calls. Create must run first, since
 * it supplies the device and the material; until then Blur hands its source back. Blur sizes the
 * kept texture through CheckResultRT before _DoBlur draws into it. The returned texture is shared
 * with later calls, which draw over it.
 */
#include "game/effects/blur_processor.h"

#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/render/rendering.h"
#include "framework/log/debuger.h"

#include <algorithm>

BlurProcessor::BlurProcessor() = default;

BlurProcessor::~BlurProcessor() {
    Destroy();
}

void BlurProcessor::Create(engine::Rendering& rendering) {
    mGraphics = rendering.graphics();
    if (auto shader = rendering.FindShader("Game/Blur")) {
        m_BlurMat = std::make_unique<engine::Material>(std::move(shader));
        m_BlurMat->SetName("Game/Blur");
    }
}

std::shared_ptr<engine::RenderTexture> BlurProcessor::Blur(const std::shared_ptr<engine::RenderTexture>& src,
                                                           const BlurSetting& setting) {
    if (!src || mGraphics == nullptr || !m_BlurMat) {
        return src;
    }
    // False comes back only when a texture of the right size was kept, so the pointer is non-null
    // here; after a remake it may be null, hence the next test.
    if (!CheckResultRT(*src)) {
        m_BlurResult->DiscardContents();
    }
    if (!m_BlurResult) {
        return src;
    }
    _DoBlur(*src, *m_BlurResult, m_BlurMat.get(), setting);
    return m_BlurResult;
}

bool BlurProcessor::CheckResultRT(const engine::RenderTexture& src) {
    if (m_BlurResult && m_BlurResult->Width() == src.Width() && m_BlurResult->Height() == src.Height()) {
        return false;
    }
    m_BlurResult.reset();
    m_BlurResult = engine::RenderTexture::Create(
        *mGraphics, {src.Width(), src.Height(), src.Format(), false, engine::FilterMode::Bilinear});
    if (m_BlurResult) {
        m_BlurResult->SetName("BlurResultRT");
    }
    return true;
}

void BlurProcessor::_DoBlur(engine::RenderTexture& src, engine::RenderTexture& dest, engine::Material* mat,
                            const BlurSetting& setting) {
    if (mat == nullptr || mGraphics == nullptr) {
        return;
    }
    int downSample = setting.downSample;
    if (downSample < 1) {
        Debuger::LogError("BlurProcessor: downSample ", downSample, " is below 1; using 1");
        downSample = 1;
    }
    mat->SetFloat("_BlurSize", setting.blurSpread);
    // A 256 x 256 source with downSample 2 is worked on at 128 x 128; the max keeps a source
    // smaller than the divisor from giving a zero size.
    const int width = std::max(1, src.Width() / downSample);
    const int height = std::max(1, src.Height() / downSample);
    engine::RenderTexturePool& pool = mGraphics->TemporaryTextures();
    std::shared_ptr<engine::RenderTexture> buffer = pool.Get(width, height);
    if (!buffer) {
        return;
    }
    mGraphics->Copy(src, buffer.get());
    for (int i = 0; i < setting.iterations; ++i) {
        auto across = pool.Get(width, height);
        if (!across) {
            break;
        }
        mGraphics->Blit(buffer.get(), across.get(), *mat, 0);
        // Released before the next Get, so the loop holds no more than two temporaries at a time.
        pool.Release(buffer);
        buffer = pool.Get(width, height);
        if (!buffer) {
            // across holds the horizontally blurred picture; keeping it as buffer lets the final
            // pass and the Release after it work as usual.
            buffer = across;
            break;
        }
        mGraphics->Blit(across.get(), buffer.get(), *mat, 1);
        pool.Release(across);
    }
    mat->SetVector("_MultiplierParams",
                   {setting.brightMultiplier, setting.brightThreshold, setting.thresholdEPS, 0.0f});
    mGraphics->Blit(buffer.get(), &dest, *mat, 2);
    pool.Release(buffer);
}

void BlurProcessor::Destroy() {
    m_BlurMat.reset();
    m_BlurResult.reset();
}
