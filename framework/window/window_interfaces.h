#pragma once
// Interfaces a window, or a component under it, may implement to take part in the window manager's
// work (ui_manager.h).

#include <functional>

#include "framework/adapt/render_order.h"
#include "framework/window/ui_window_context_data.h"

// On the window itself: its own enter and exit animation. The manager calls EnterAnimation when the
// window is shown with animation and ExitAnimation when it is hidden with animation; the window must
// call onComplete exactly once, when its animation ends (at once is allowed). Until then the window is
// locked: it ignores its buttons and cannot be shown or hidden again.
class IWindowAnimation {
public:
    virtual void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) = 0;
    virtual void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) = 0;

protected:
    ~IWindowAnimation() = default;
};

// On any component under a window: called once, after the window has been initialised (only for
// components on active objects at that moment).
class IWindowInit {
public:
    virtual void OnWindowInitEnd() = 0;

protected:
    ~IWindowInit() = default;
};
