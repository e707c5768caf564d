#pragma once
// UITweenHelper: the pop-up animations every pop-up window plays when it opens and closes.
//
//   UITweenHelper::PopupOpen(bg, bgMask, 0.6f, onComplete);    // scale 0.7 -> 1, fade in
//   UITweenHelper::PopupClose(bg, bgMask, onComplete);         // scale 1 -> 0.85, fade out
//
// Each call builds one sequence of parallel tweens on unscaled time, so pop-ups run at normal speed
// whatever the game's time scale (0 included), and calls onComplete (if any) at its end:
//
//   step                 PopupOpen                PopupClose               PopupOpen2            PopupClose2
//   panel, start         scale set to 0.7         -                        local y set to y-100  y remembered
//   panel tween          scale 1, 0.25 s OutBack  scale 0.85, 0.25 s InBack y back, 0.5 s        y-100, 0.5 s
//   panel canvas group   alpha 0 -> 1, 0.21 s     alpha -> 0 from 0.08 s,   0 -> 1, 0.5 s         -> 0 from
//   0.08 s,
//                        OutCubic                 0.17 s InCubic                                  0.42 s
//   mask (if given)      alpha 0 -> bgMaskAlpha   like the canvas group     0 -> bgMaskAlpha      like the
//   group at the end           onComplete               scale 1, onComplete       onComplete            y
//   reset, onComplete
//
// Tweens without a named ease use the tween library's default (OutQuad). A closed panel is left at its
// normal scale or position and invisible (group alpha 0), ready for the next opening. The canvas group
// is the one on the panel's own object, if any.
//
// Contracts: a null panel animates nothing and calls onComplete at once (logged), so a window waiting
// for its animation is never left locked. The tweens die with the panel (and the mask); the sequence
// then still completes. Main thread only.

#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

class UITweenHelper {
public:
    using Action = std::function<void()>;
    static constexpr float kDefaultMaskAlpha = 0.6f;

    static engine::Sequence PopupOpen(engine::Transform* bg, Action onComplete = {});
    static engine::Sequence PopupOpen(engine::Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha,
                                      Action onComplete = {});
    static engine::Sequence PopupClose(engine::Transform* bg, Action onComplete = {});
    static engine::Sequence PopupClose(engine::Transform* bg, engine::Graphic* bgMask,
                                       Action onComplete = {});

    static engine::Sequence PopupOpen2(engine::Transform* bg, Action onComplete = {});
    static engine::Sequence PopupOpen2(engine::Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha,
                                       Action onComplete = {});
    static engine::Sequence PopupClose2(engine::Transform* bg, Action onComplete = {});
    static engine::Sequence PopupClose2(engine::Transform* bg, engine::Graphic* bgMask,
                                        Action onComplete = {});
};
