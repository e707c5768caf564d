/*
 * Follows a single finger from press to lift and raises events for it. Each Update first brings
 * the followed touch up to date, or ends it and looks for a new one, and then reports the result
 * as a begin or a stay. Both steps share the first, previous and current positions, which MakeInfo
 * packs into the record that subscribers and GetTouchInfo receive.
 */
#include "framework/touch/touch_detector.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "framework/app_flags/object_flags.h"

namespace {

// Compared with a squared length to spare a square root. A step of 0.03 px gives 0.0009 and does
// not count as moved; 0.04 px gives 0.0016 and does.
constexpr float kMoveThresholdSquared = 0.001f;

bool IsDown(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
           phase == engine::TouchPhase::Stationary;
}

glm::vec2 PositionOf(const engine::Touch& touch) {
    return {touch.x, touch.y};
}

}  // namespace

void TouchDetector::CreateMain() {
    if (_main.Get() != nullptr) {
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("[TouchDetector]");
    if (go == nullptr) {
        return;
    }
    SetHiddenInHierarchy(*go, true);
    go->SetDontDestroyOnLoad();
    _main = go->AddComponent<TouchDetector>();
}

TouchDetector::PointerOverUITest& TouchDetector::OverUITest() {
    // Built on first use, so a test can be installed even during static initialization of another
    // file.
    static PointerOverUITest test;
    return test;
}

void TouchDetector::SetPointerOverUITest(PointerOverUITest test) {
    OverUITest() = std::move(test);
}

void TouchDetector::Update() {
    UpdateTouch();
    ReportTouch();
}

void TouchDetector::UpdateTouch() {
    const engine::Input& input = engine::Input::Of(gameObject()->scene().runtime());
    const auto& touches = input.touches();
    if (m_HasTouched) {
        const engine::Touch* followed = nullptr;
        for (const engine::Touch& touch : touches) {
            if (touch.fingerId == m_currentTouch.fingerId) {
                followed = &touch;
                break;
            }
        }
        if (followed != nullptr && IsDown(followed->phase)) {
            m_currentTouch = *followed;
            m_IsFirstPos = false;
            // Must run before the current position is overwritten. A press at (10, 10) that goes
            // to (13, 14) gives previous (10, 10) and a squared step of 25.
            m_PreviousPos = m_CurrentPos;
            m_CurrentPos = PositionOf(*followed);
            return;
        }
        // The end is raised before the reset, because MakeInfo still needs the last positions.
        CallEnd();
        ResetData();
    }
    const PointerOverUITest& overUI = OverUITest();
    for (const engine::Touch& touch : touches) {
        // Only a fresh press qualifies, so a finger that began over the UI is not picked up when
        // it slides off.
        if (touch.phase != engine::TouchPhase::Began) {
            continue;
        }
        if (ignoredOnUI && overUI && overUI(touch.fingerId)) {
            continue;
        }
        m_HasTouched = true;
        m_currentTouch = touch;
        m_IsFirstPos = true;
        m_FirstPos = m_PreviousPos = m_CurrentPos = PositionOf(touch);
        return;
    }
}

void TouchDetector::ReportTouch() {
    if (!m_HasTouched || (!onTouchBegin.HasSubscribers() && !onTouchStay.HasSubscribers())) {
        return;
    }
    const TouchInfo info = MakeInfo();
    if (info.isFirstPoint) {
        onTouchBegin.Raise(info);
    } else {
        onTouchStay.Raise(info);
    }
}

TouchInfo TouchDetector::MakeInfo() const {
    TouchInfo info;
    info.currentPoint = m_CurrentPos;
    info.previousPoint = m_PreviousPos;
    info.isFirstPoint = m_IsFirstPos;
    info.firstPoint = m_FirstPos;
    if (!m_IsFirstPos) {
        const glm::vec2 delta = m_CurrentPos - m_PreviousPos;
        info.isMoved = glm::dot(delta, delta) > kMoveThresholdSquared;
    }
    return info;
}

bool TouchDetector::GetTouchInfo(TouchInfo& info) const {
    info = m_HasTouched ? MakeInfo() : TouchInfo{};
    return m_HasTouched;
}

// The flag stops a subscriber that calls ForceEndTouch from raising the event again. m_HasTouched
// is still true while subscribers run; the callers reset it afterwards.
void TouchDetector::CallEnd() {
    if (!onTouchEnd.HasSubscribers() || m_IsInCallingEnd || !m_HasTouched) {
        return;
    }
    m_IsInCallingEnd = true;
    onTouchEnd.Raise(MakeInfo());
    m_IsInCallingEnd = false;
}

void TouchDetector::ForceEndTouch() {
    if (!m_HasTouched || m_IsInCallingEnd) {
        return;
    }
    CallEnd();
    ResetData();
}

void TouchDetector::ResetData() {
    m_HasTouched = false;
    m_currentTouch = {};
    m_IsFirstPos = true;
    m_FirstPos = m_PreviousPos = m_CurrentPos = glm::vec2(0.0f);
}

void TouchDetector::OnDisable() {
    ResetData();
}

void TouchDetector::OnDestroy() {
    onTouchBegin.Clear();
    onTouchStay.Clear();
    onTouchEnd.Clear();
}
