/*
 * Keeps one deadline clock for the current wave: events start, stop and speed it up, and Update
 * advances it until the spawner is told to finish the clouds. Of the shared timer state, only the
 * multiplier carries over from wave to wave.
 */
#include "game/clouds/cloud_auto_destroy_all.h"

#include "engine/time/game_time.h"
#include "game/clouds/cloud_spawner.h"
#include "game/flow/data_response.h"

std::function<bool()>& CloudAutoDestroyAll::IsGuideShown() {
    static std::function<bool()> query;
    return query;
}

void CloudAutoDestroyAll::Awake() {
    if (CloudSpawner* spawner = CloudSpawner::InstanceNotAutoCreate()) {
        m_Subscriptions.push_back(
            spawner->onSpawnClouds.Subscribe(this, &CloudAutoDestroyAll::OnSpawnClouds));
        m_Subscriptions.push_back(spawner->onAllCloudFinishDestroyed.Subscribe(
            this, &CloudAutoDestroyAll::OnAllCloudFinishDestroyed));
    }
    m_Subscriptions.push_back(DataResponse::onSpeedState.Subscribe(this, &CloudAutoDestroyAll::OnSpeedState));
    m_Subscriptions.push_back(DataResponse::onSpeed.Subscribe(this, &CloudAutoDestroyAll::OnSpeed));
}

void CloudAutoDestroyAll::OnDestroy() {
    m_Subscriptions.clear();
}

void CloudAutoDestroyAll::OnSpawnClouds() {
    // A wave spawned while the clock runs starts it again from zero, so clouds still left from
    // before get the full wait again.
    m_Timer = 0.0f;
    m_StartTimer = true;
}

void CloudAutoDestroyAll::OnAllCloudFinishDestroyed() {
    m_StartTimer = false;
    m_Timer = 0.0f;
}

void CloudAutoDestroyAll::OnSpeedState(const SpeedStateMsg& msg) {
    if (msg.IsSuc) {
        m_TimerMultiplier = static_cast<float>(msg.Multiple);
    }
}

void CloudAutoDestroyAll::OnSpeed(const SpeedMsg& msg) {
    m_TimerMultiplier = msg.IsSpeedOver ? 1.0f : static_cast<float>(msg.Multiple);
}

void CloudAutoDestroyAll::Update() {
    if (!m_StartTimer) {
        return;
    }
    const auto& guideShown = IsGuideShown();
    // Calling an empty std::function throws, hence the test first.
    if (guideShown && guideShown()) {
        return;
    }
    // With a multiplier of 2 the limit of 120 is reached after 60 seconds of game time.
    m_Timer += static_cast<float>(engine::Time::deltaTime()) * m_TimerMultiplier;
    if (m_Timer >= static_cast<float>(kMaxWaitSeconds)) {
        // Reset before the clouds are finished: if a listener spawns the next wave during
        // DestroyAllCloud, the clock it starts is not wiped afterwards.
        m_StartTimer = false;
        m_Timer = 0.0f;
        if (CloudSpawner* spawner = CloudSpawner::InstanceNotAutoCreate()) {
            spawner->DestroyAllCloud();
        }
    }
}
