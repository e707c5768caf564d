/*
 * Finds the parts of a pop-up window in its loaded layout and ties them together. OnInit looks
 * them up by path, gives the ring, its track and the slider handle generated round sprites, binds
 * the slider and scroll view to their child rects and subscribes to the slider. From then on a
 * slider change runs through ShowVolume to the ring and its label. Later methods reach these parts
 * through handles filled in OnInit, so OnInit has to run before them.
 */
#include "app/demo_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/image.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "framework/uishader/ui_shader_types.h"
#include "framework/window/ui_manager.h"

namespace {

// A white ring (or disc, inner 0) with soft edges: the ring the fill-amount widget cuts, and the
// slider's handle.
std::shared_ptr<engine::Sprite> MakeRoundSprite(engine::Graphics* graphics, float outer, float inner,
                                                const char* name) {
    constexpr int kSize = 256;
    const float kOuter = outer;
    const float kInner = inner;
    engine::Image image(kSize, kSize);
    // The centre is 127.5, between the four middle pixels, which keeps the shape symmetrical. With
    // an outer radius of 124 the soft edge ends at 124.5, inside the image border.
    const float centre = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // The nearer edge decides the alpha, over a ramp one pixel wide. For radii 124 and 96,
            // r = 110 gives 1, r = 124 gives 0.5 and r = 95.5 gives 0.
            const float coverage = std::clamp(std::min(kOuter - r, r - kInner) + 0.5f, 0.0f, 1.0f);
            image.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))};
        }
    }
    return engine::MakeSprite(graphics, std::move(image), {}, name);
}

// A missing object and an object without a T both log the same warning and return null, so callers
// test the result.
template <class T>
T* Find(engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.Find(path);
    T* component = found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Debuger::LogWarning("Panel_Demo : '", path, "' is missing from the layout");
    }
    return component;
}

// Null when the path is missing or names a transform that is not a RectTransform; unlike Find it
// logs nothing.
engine::RectTransform* FindRect(engine::Transform& root, std::string_view path) {
    return dynamic_cast<engine::RectTransform*>(root.Find(path));
}

}  // namespace

void Panel_Demo::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Demo::OnInit() {
    engine::Transform& root = *transform();
    mBg = root.Find("bg");
    mRing = Find<UIFillAmount>(root, "bg/ring");
    mRingLabel = Find<engine::Text>(root, "bg/ring/lb_ring");
    engine::Graphics* graphics = engine::Rendering::Of(gameObject()->scene().runtime()).graphics();
    const std::shared_ptr<engine::Sprite> ring = MakeRoundSprite(graphics, 124.0f, 96.0f, "demo_ring");
    for (std::string_view path : {"bg/ring", "bg/ring_track"}) {
        if (auto* image = Find<engine::UIImage>(root, path)) {
            image->SetSprite(ring);
        }
    }
    if (auto* handle = Find<engine::UIImage>(root, "bg/slider_volume/Handle Slide Area/Handle")) {
        // With an inner radius of -1 the distance to the inner edge is at least 1, so it takes no
        // coverage away and the disc is solid.
        handle->SetSprite(MakeRoundSprite(graphics, 124.0f, -1.0f, "demo_disc"));
    }
    // References between objects are bound here: the layout file carries values only.
    if (auto* slider = Find<engine::Slider>(root, "bg/slider_volume")) {
        slider->SetFillRect(FindRect(root, "bg/slider_volume/Fill Area/Fill"));
        slider->SetHandleRect(FindRect(root, "bg/slider_volume/Handle Slide Area/Handle"));
        mSlider = slider;
        // The callback holds a raw this, so it must not run after the window is gone; the
        // subscription is kept as a member.
        mSliderChanged = slider->onValueChanged.Subscribe([this](float value) { ShowVolume(value); });
        // Shows the starting value at once, since the subscription reports later changes.
        ShowVolume(slider->value());
    }
    if (auto* scroll = Find<engine::ScrollRect>(root, "bg/scroll_list")) {
        scroll->SetViewport(FindRect(root, "bg/scroll_list/Viewport"));
        scroll->SetContent(FindRect(root, "bg/scroll_list/Viewport/Content"));
        mScroll = scroll;
    }
}

void Panel_Demo::OnShow(const UIWindowData&) {
    // Every opening starts with the top of the list in view.
    if (engine::ScrollRect* scroll = mScroll.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// Takes the value as a fraction: 0.666 goes to the ring as it is and reads 67% on the label, where
// a plain cast would cut it to 66.
void Panel_Demo::ShowVolume(float value) {
    if (UIFillAmount* ring = mRing.Get()) {
        ring->SetAmount(0.0f, value);
    }
    if (engine::Text* label = mRingLabel.Get()) {
        label->SetText(std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%");
    }
}

void Panel_Demo::OnClickButton(engine::GameObject* button) {
    // The button is matched by its object name, so renaming it in the layout stops it from closing
    // the window.
    if (button != nullptr && button->name() == "btn_ok") {
        Hide();
    }
}

void Panel_Demo::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen(mBg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_Demo::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose(mBg.Get(), bgMask(), std::move(onComplete));
}

Panel_Demo* ShowDemoWindow() {
    // The layout carries a UIFillAmount, so the widget types are registered before the window is
    // shown.
    RegisterUIShaderWidgetTypes();
    UIManager* manager = UIManager::Instance();
    return manager != nullptr ? manager->ShowWindow<Panel_Demo>() : nullptr;
}
