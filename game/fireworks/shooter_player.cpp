/*
 * Turns touches into charged launches. A touch begin opens a press, Update adds up its time, and
 * the touch end converts that time into a speed and calls Shoot, which uses the base class's
 * BeginFire and EndFire. m_IsPress links the steps: stay and end touches without an accepted begin
 * are ignored. Raise reports each step to subscribers.
 */
#include "game/fireworks/shooter_player.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/time/game_time.h"
#include "framework/touch/touch_detector.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/flow/game_response.h"

void ShooterPlayer::Init(FireworkEmitterController& emitterController) {
    ShooterBase::Init(emitterController);
    m_EventArgsPool.clear();
    if (TouchDetector* touches = TouchDetector::main()) {
        m_TouchSubscriptions.push_back(touches->onTouchBegin.Subscribe(this, &ShooterPlayer::OnTouchBegin));
        m_TouchSubscriptions.push_back(touches->onTouchStay.Subscribe(this, &ShooterPlayer::OnTouchStay));
        m_TouchSubscriptions.push_back(touches->onTouchEnd.Subscribe(this, &ShooterPlayer::OnTouchEnd));
    }
}

void ShooterPlayer::Destroy() {
    // Dropping the subscription objects is what detaches the handlers, so touches no longer reach
    // a shooter the manager is releasing.
    m_TouchSubscriptions.clear();
}

void ShooterPlayer::Update() {
    if (m_IsPress) {
        m_PressTime += engine::Time::deltaTime();
    }
}

bool ShooterPlayer::IsCooldownFinish() const {
    // The last shot time starts at 0, so the first half second of game time also counts as
    // cooldown.
    return engine::Time::time() - m_LastShootTime > kCooldownSeconds;
}

void ShooterPlayer::OnTouchBegin(const TouchInfo& touch) {
    const glm::vec2 currentPoint = touch.currentPoint;
    // A begin refused here leaves the whole touch without effect, even if the cooldown runs out
    // while the finger is still down.
    if (!startShoot || isPaused || !IsCooldownFinish()) {
        return;
    }
    m_IsPress = true;
    m_PressTime = 0.0;
    Raise(StatePhase::PressBegin, currentPoint, 0.0f);
}

void ShooterPlayer::OnTouchStay(const TouchInfo& touch) {
    if (startShoot && m_IsPress) {
        Raise(StatePhase::PressStay, touch.currentPoint, CalculatePressProgress());
    }
}

void ShooterPlayer::OnTouchEnd(const TouchInfo& touch) {
    const glm::vec2 currentPoint = touch.currentPoint;
    if (!startShoot || !m_IsPress) {
        return;
    }
    // The press is closed before firing and raising, so handlers see it as finished. m_PressTime
    // is left alone because the progress is computed from it next.
    m_IsPress = false;
    const float progress = CalculatePressProgress();
    bool shot = false;
    if (FireworkEmitterController* source = srcEmitterController.Get()) {
        const MinMaxNum& range = source->startSpeed_PlayerShoot;
        // A range of 10 to 30 with progress 0.25 gives 10 + 20 * 0.25 = 15.
        const float speed = range.min + (range.max - range.min) * progress;
        const glm::vec3 target = ConvertToWorldPos(currentPoint);
        const glm::vec3 delta = target - source->transform()->position();
        const float length = glm::length(delta);
        // A target exactly at the launcher has no direction, and the length test avoids dividing
        // by zero.
        const glm::vec3 velocity = length > 0.0f ? delta / length * speed : glm::vec3(0.0f);
        shot = Shoot(velocity);
    }
    Raise(shot ? StatePhase::PressEndAndShoot : StatePhase::PressEndAndNotShoot, currentPoint, progress);
}

float ShooterPlayer::CalculatePressProgress() const {
    const FireworkEmitterController* source = srcEmitterController.Get();
    if (source == nullptr || !(source->maxPressTime > 0.0f)) {
        return 0.0f;
    }
    // With a maxPressTime of 2, a press of 0.5 s gives 0.25 and one of 3 s is clamped to 1.
    return std::clamp(static_cast<float>(m_PressTime / source->maxPressTime), 0.0f, 1.0f);
}

glm::vec3 ShooterPlayer::ConvertToWorldPos(const glm::vec2& screenPos) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return glm::vec3(0.0f);
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPos);
    // The plane z = 0: the ray meets it at origin + direction * d with origin.z + direction.z * d = 0.
    if (ray.direction.z == 0.0f) {
        return glm::vec3(0.0f);
    }
    // An origin z of -10 and a direction z of 0.5 give a distance of 20. A negative result means
    // the plane lies behind the ray's start.
    const float distance = -ray.origin.z / ray.direction.z;
    if (!(distance > 0.0f)) {
        return glm::vec3(0.0f);
    }
    glm::vec3 point = ray.origin + ray.direction * distance;
    // Rounding can leave a small remainder in z, so the point is put exactly on the plane.
    point.z = 0.0f;
    return point;
}

bool ShooterPlayer::Shoot(const glm::vec3& velocity) {
    // OnTouchEnd does not test isPaused, so a press begun before a pause is turned away here and
    // reported as not shot.
    if (isPaused || !startShoot) {
        return false;
    }
    FireworkEmitterController* copy = BeginFire();
    if (copy == nullptr) {
        return false;
    }
    copy->FireWidhTargetVelocity(velocity);
    EndFire(*copy);
    // Only a completed launch restarts the cooldown; after a failed one the player can press again
    // at once.
    m_LastShootTime = engine::Time::time();
    return true;
}

void ShooterPlayer::Raise(StatePhase phase, const glm::vec2& point, float progress) {
    auto& event = GameResponse::Firework::onPlayerShooterProcess;
    if (!event.HasSubscribers()) {
        return;
    }
    std::unique_ptr<PlayerShooterProcessArgs> args;
    if (m_EventArgsPool.empty()) {
        args = std::make_unique<PlayerShooterProcessArgs>();
    } else {
        args = std::move(m_EventArgsPool.back());
        m_EventArgsPool.pop_back();
    }
    // A pooled record still holds the values of an earlier raise, so every field has to be
    // written.
    args->touchPoint = point;
    args->pressProgress = progress;
    args->phase = phase;
    // The shooter is not a scene object: its template stands for it as the sender.
    event.Raise(srcEmitterController.Get(), args.get());
    m_EventArgsPool.push_back(std::move(args));
}
