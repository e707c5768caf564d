#pragma once
// BlurProcessor: blurs a render texture with the shader "Game/Blur" into a result texture of the same
// size, working at 1 / downSample of it on temporary textures.
//
// Blur: copy the source down to (width / downSample) x (height / downSample); `iterations` times the
// horizontal then the vertical pass (taps blurSpread texels apart); then pass 2, which multiplies the
// parts brighter than brightThreshold (softened by thresholdEPS) by brightMultiplier, into the result.
// The result ("BlurResultRT") is kept and reused while the source size stays.
//
// Main thread only; needs a device.

#include <memory>

namespace engine {
class Graphics;
class Material;
class Rendering;
class RenderTexture;
}  // namespace engine

struct BlurSetting {
    bool enable = false;
    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;
    float brightMultiplier = 1.0f;
    float brightThreshold = 0.5f;
    float thresholdEPS = 0.1f;
};

class BlurProcessor {
public:
    BlurProcessor();
    BlurProcessor(const BlurProcessor&) = delete;
    BlurProcessor& operator=(const BlurProcessor&) = delete;
    ~BlurProcessor();

    // Makes the blur material; without "Game/Blur" there is none and Blur hands back its source.
    void Create(engine::Rendering& rendering);
    // The blurred picture of src: the result texture, or src itself when there is no blur material or
    // no device (so the caller still shows the sharp picture rather than an undefined one).
    std::shared_ptr<engine::RenderTexture> Blur(const std::shared_ptr<engine::RenderTexture>& src,
                                                const BlurSetting& setting);
    // Makes sure the result has src's size; true when it was (re)made.
    bool CheckResultRT(const engine::RenderTexture& src);
    // Blurs src into dest with mat; nothing without a material. A downSample below 1 is taken as 1, and
    // the working size is at least 1 x 1.
    void _DoBlur(engine::RenderTexture& src, engine::RenderTexture& dest, engine::Material* mat,
                 const BlurSetting& setting);
    void Destroy();

    engine::Material* BlurMaterial() const { return m_BlurMat.get(); }
    const std::shared_ptr<engine::RenderTexture>& BlurResult() const { return m_BlurResult; }

private:
    engine::Graphics* mGraphics = nullptr;
    std::unique_ptr<engine::Material> m_BlurMat;
    std::shared_ptr<engine::RenderTexture> m_BlurResult;
};
