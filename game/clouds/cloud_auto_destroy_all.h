#pragma once
// CloudAutoDestroyAll: clears a wave that was not burnt away in time. On the cloud spawner's object: a
// spawned wave starts a timer of game time multiplied by the current speed boost; at kMaxWaitSeconds
// every live cloud is finished at once (with the usual announcements). The wave's end stops and clears
// the timer, and the timer stands still while the guide window is shown.
//
// Listens while it exists: the spawner's onSpawnClouds and onAllCloudFinishDestroyed (when there is a
// spawner as it wakes), DataResponse::onSpeedState (a successful boost sets the multiplier) and
// DataResponse::onSpeed (the boost's last tick sets it back to 1, the others to the boost's multiple).
// Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/subscription.h"
#include "game/flow/data_response_msgs.h"

#include <vector>

class CloudAutoDestroyAll : public engine::Component {
public:
    static constexpr int kMaxWaitSeconds = 120;

    // Whether the guide window is shown (asked of the window manager without creating the window);
    // set by the game logic listener. Without it the guide counts as not shown.
    static std::function<bool()>& IsGuideShown();

    bool IsTimerRunning() const { return m_StartTimer; }
    float Timer() const { return m_Timer; }
    float TimerMultiplier() const { return m_TimerMultiplier; }

    void OnSpawnClouds();
    void OnAllCloudFinishDestroyed();
    void OnSpeedState(const SpeedStateMsg& msg);
    void OnSpeed(const SpeedMsg& msg);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_Timer = 0.0f;
    bool m_StartTimer = false;
    float m_TimerMultiplier = 1.0f;
    std::vector<engine::Subscription> m_Subscriptions;
};
