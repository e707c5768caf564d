/*
 * Turns a list of colour keys into a one-pixel-high texture. GetTexture looks in the cache first,
 * and on a miss has RampPixels sample Evaluate across the width and uploads the result.
 */
#include "game/clouds/color_ramp_creator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/texture.h"
#include "engine/render/rendering.h"

engine::Color ColorRampCreator::Evaluate(float time) const {
    // The nearest keys at or before and at or after `time` (keys need not be in order).
    const RampKey* before = nullptr;
    const RampKey* after = nullptr;
    for (const RampKey& key : colorGradient) {
        // Among keys with equal times, this keeps the last listed and the test below the first.
        // Red then blue at 0.5 therefore makes a hard step: red is approached from below, blue
        // holds from 0.5 on.
        if (key.time <= time && (before == nullptr || key.time >= before->time)) {
            before = &key;
        }
        if (key.time >= time && (after == nullptr || key.time < after->time)) {
            after = &key;
        }
    }
    if (before == nullptr && after == nullptr) {
        return engine::Color(1.0f);
    }
    // Covers times outside the keys and times exactly on one, where the division below would be by
    // zero.
    if (before == nullptr || after == nullptr || after->time <= before->time) {
        return before != nullptr ? before->color : after->color;
    }
    // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4 = 0.25, a quarter of the way.
    const float t = (time - before->time) / (after->time - before->time);
    return before->color + (after->color - before->color) * t;
}

engine::Image ColorRampCreator::RampPixels(int width) const {
    engine::Image image(std::max(1, width), 1);
    for (int i = 0; i < image.Width(); ++i) {
        image.At(i, 0) =
            engine::ToColor32(Evaluate(static_cast<float>(i) / static_cast<float>(image.Width())));
    }
    return image;
}

std::shared_ptr<engine::Texture2D> ColorRampCreator::GetTexture(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    // The gradient is not part of the key, so changing it later does not alter a ramp already
    // cached.
    if (const auto it = m_RampTexCacheDic.find(key); it != m_RampTexCacheDic.end() && it->second) {
        return it->second;
    }
    std::shared_ptr<engine::Texture2D> texture = CreateNewRampTexture(kWidth);
    // A failure is not cached, so a later call tries again.
    if (texture) {
        m_RampTexCacheDic[key] = texture;
    }
    return texture;
}

std::shared_ptr<engine::Texture2D> ColorRampCreator::CreateNewRampTexture(int width) {
    engine::Graphics* graphics = engine::Rendering::Of(gameObject()->scene().runtime()).graphics();
    if (graphics == nullptr) {
        return nullptr;
    }
    engine::TextureSettings settings;
    settings.filter = engine::FilterMode::Bilinear;
    settings.wrap = engine::WrapMode::Clamp;
    return engine::Texture2D::Create(*graphics, RampPixels(width), settings);
}
