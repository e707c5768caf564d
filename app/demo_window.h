#pragma once
// The demo window: a pop-up that shows the window framework and the UI toolkit over the demo scene —
// a title and text in English and Chinese, a fill-amount ring driven by a slider, a scroll view of
// firework names and an OK button that closes it. Its layout is "UI/Prefabs/Panel_Demo"; it opens with
// the pop-up animation (scale 0.7 -> 1, fade in) over a black background, and closes with the reverse.
//
//   fireworks --headless --demo-window --frames 60 --screenshot out.png
//
// Works without a device too (the ring then has no picture).

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "framework/uishader/ui_fill_amount.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"

class Panel_Demo : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Demo";

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

    UIFillAmount* ring() const { return mRing.Get(); }
    engine::Slider* slider() const { return mSlider.Get(); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnClickBgMask() override { Hide(); }
    void OnAndroidBackDown() override { Hide(); }

private:
    void ShowVolume(float value);

    engine::Handle<engine::Transform> mBg;
    engine::Handle<UIFillAmount> mRing;
    engine::Handle<engine::Text> mRingLabel;
    engine::Handle<engine::Slider> mSlider;
    engine::Handle<engine::ScrollRect> mScroll;
    engine::Subscription mSliderChanged;
};

// Shows the demo window in the current runtime (creating the window manager and the UI root first).
Panel_Demo* ShowDemoWindow();
