#pragma once
// TouchDetector: follows one finger and reports it as three events — the touch began, it stays (each
// following frame while the finger is down) and it ended. Touches that begin over the UI are not
// taken, so a finger on a button never fires the player's launcher.
//
//   TouchDetector::CreateMain();
//   auto token = TouchDetector::main()->onTouchBegin.Subscribe([](const TouchInfo& t) { ... });
//
// Contracts:
// - Once per frame (its Update): the followed finger is looked up among this frame's touches
//   (engine::Input) by finger id; when it is gone, Ended or Canceled, onTouchEnd gets the last
//   positions and the detector lets go — and in the same frame it may pick up a new touch. When no
//   finger is followed, the first touch of the frame in phase Began (in the order they began) that is
//   not over the UI (while ignoredOnUI) is followed. Then onTouchBegin (the first frame only) or
//   onTouchStay (every later frame) gets the current TouchInfo.
// - A tap whose press and release fall in one frame still begins and ends: the engine reports it
//   Began in that frame and Ended in the next.
// - "Over the UI" is asked of the hook set with SetPointerOverUITest (the UI's event system answers it
//   for a finger id from this frame's raycast); without a hook nothing counts as over the UI.
// - ForceEndTouch() ends the followed touch now, as if lifted; it does nothing while onTouchEnd runs.
// - Disabling the detector lets go of the finger without onTouchEnd; destroying it drops every
//   subscriber.
// - main() is the shared detector of the current runtime, made by CreateMain() on an object
//   "[TouchDetector]" that survives scene loads and is hidden from the hierarchy; null before.
// - Main thread only.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/platform/touch_tracker.h"
#include "framework/touch/touch_info.h"

class TouchDetector final : public engine::Component {
public:
    using PointerOverUITest = std::function<bool(int fingerId)>;

    static void CreateMain();
    static TouchDetector* main() { return _main.Get(); }

    // Installed by the UI: whether the finger's raycast of this frame hit the UI. Empty: never.
    static void SetPointerOverUITest(PointerOverUITest test);

    bool ignoredOnUI = true;

    engine::Event<const TouchInfo&> onTouchBegin;
    engine::Event<const TouchInfo&> onTouchStay;
    engine::Event<const TouchInfo&> onTouchEnd;

    // True and the current record while a finger is followed; otherwise false and an all-zero record.
    bool GetTouchInfo(TouchInfo& info) const;
    void ForceEndTouch();
    bool hasTouched() const { return m_HasTouched; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static PointerOverUITest& OverUITest();

    void UpdateTouch();
    void ReportTouch();
    void CallEnd();
    void ResetData();
    TouchInfo MakeInfo() const;

    static inline engine::Handle<TouchDetector> _main;

    bool m_HasTouched = false;
    engine::Touch m_currentTouch;
    bool m_IsFirstPos = true;
    glm::vec2 m_FirstPos{0.0f};
    glm::vec2 m_PreviousPos{0.0f};
    glm::vec2 m_CurrentPos{0.0f};
    bool m_IsInCallingEnd = false;
};
