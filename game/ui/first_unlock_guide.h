#pragma once
// FirstUnlockGuide: what the main panel asks of the guide window while it leads a new player to the
// first unlock. The guide window (Panel_Guide) implements it, or a component on the guide window's
// object does; the panel goes on without a guide when neither does.
//
// Contracts (main thread only):
// - ShowFocusMask(target, onFinish): darken the screen except around `target` (a rect of the panel,
//   which outlives the guide); onFinish may be empty.
// - HideFocusMask(): remove that mask.
// - ShowPlayerShootGuide(): go on to the hold-to-fire hint.

#include <functional>

namespace engine {
class RectTransform;
}

class FirstUnlockGuide {
public:
    virtual ~FirstUnlockGuide() = default;
    virtual void ShowFocusMask(engine::RectTransform* focusTarget, std::function<void()> onFinish) = 0;
    virtual void HideFocusMask() = 0;
    virtual void ShowPlayerShootGuide() = 0;
};
