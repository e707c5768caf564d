#pragma once
// Window settings: the layer a window lives in, the background put behind it, and the per-window
// property record a window fills in OnInitProperty.
//
// A layer's numeric value is also its base sorting order: every canvas of a window in the Popup layer
// sorts at 300 or above, above every Normal window (100 and up).

#include <array>
#include <string_view>

enum class UIWindowType : int {
    Bottom = 2,
    Fixed = 10,  // kept by HideAllWindow unless asked
    Normal = 100,
    Normal2 = 200,
    Popup = 300,
    Popup2 = 400,
    Top = 600,
    Top2 = 800,
};

// Every layer, in ascending order.
inline constexpr std::array<UIWindowType, 8> kAllWindowTypes{
    UIWindowType::Bottom, UIWindowType::Fixed,  UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::Popup2, UIWindowType::Top,    UIWindowType::Top2,
};

// "Bottom", "Fixed", ... ("Unknown" for a value outside the list).
std::string_view UIWindowTypeName(UIWindowType type);

enum class UIWindowBgMaskMode : int {
    None = 0,    // no background
    Normal = 1,  // a fully transparent full-screen image that catches clicks
    Black = 2,   // a black full-screen image with alpha bgMaskAlpha, also catching clicks
};

struct UIWindowProperty {
    UIWindowType windowType = UIWindowType::Normal;
    UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
    float bgMaskAlpha = 0.6f;  // alpha of the Black background, 0..1
    bool dontDestroy = false;  // the window survives DestroyAllWindow
};
