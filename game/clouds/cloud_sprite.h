#pragma once
// CloudSprite: one cloud of a wave. A destroyable sprite (destroyable_sprite.h) with a thickness (Hp)
// that divides the damage of every blast, a glide in from the side of the screen, an opacity range that
// grows with the thickness, an optional colour ramp, and a 0.5 s fade back into its pool once burnt
// through. Clouds live in the pools of their templates ("Prefabs/Cloud/cloud1" .. "cloud6"); the cloud
// spawner (cloud_spawner.h) takes them out, sets them up and watches them.
//
//   cloud->SetHp(10); cloud->minAlpha = 0.3f; cloud->maxAlpha = 0.9f;
//   cloud->InitState();                       // alpha range 0.3 .. 0.9, live (AllClouds)
//   cloud->StartMoveToPos(target);            // 5 to 10 s from the opposite screen edge
//   DestroyResult r = cloud->DestroyCloud(pos, radius, damage);   // a blast (damage / Hp per cell)
//
// States: in the pool -> live (in AllClouds and CloudHitTargets, gliding, then arrived) -> finished
// (out of both, fading) -> back in the pool, whole again. A cloud can finish while still gliding.
//
// Contracts:
// - Hp is at least a little above 0: a thickness that is not a positive number is replaced by 1 with an
//   error line (a thickness of 0 would make every hit infinite, a negative one would make every hit
//   heal instead of burn).
// - A live cloud is finished when every cell is empty while it glides, or every on-screen cell once it
//   has arrived. A finished cloud ignores hits (no hit reported). DoFinishDestroyed finishes a cloud
//   once; a second call does nothing.
// - onHitDestroy runs after every hit that damaged a cell, onFinishDestroy once when the cloud
//   finishes (after the fade has started). Both are cleared when the cloud goes back to its pool.
// - The fade dies with the object. A finished cloud outside any pool is switched off when the fade ends.
// - The cloud's material is its own copy of "Materials/DestroyableCloud" (the renderer's material when
//   that is missing). With an enabled ColorRampCreator on the object, the cloud is tinted by the ramp
//   made for its sprite's name (keyword "_RAMP_ENABLE", texture "_ColorRampTex").
// - Main thread only. AllClouds holds raw pointers; a cloud removes itself before it is freed.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "framework/pool/i_pool_object.h"
#include "game/clouds/destroyable_sprite.h"
#include "game/fireworks/cloud_hit_target.h"

namespace engine {
class Texture2D;
}  // namespace engine

class CloudSprite : public DestroyableSprite, public IPoolObject, public ICloudHitTarget {
public:
    static constexpr bool kCopyable = true;
    // The thickness that gives the full opacity range.
    static constexpr int kMaxHP = 10;
    static constexpr std::string_view kMaterialPath = "Materials/DestroyableCloud";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kMinMoveSeconds = 5.0f;
    static constexpr float kMaxMoveSeconds = 10.0f;

    CloudSprite();
    // Copies the settings (glide curve, opacity limits, thickness); the copy is in no pool and not live.
    CloudSprite(const CloudSprite& other);
    ~CloudSprite() override;

    // Every live cloud, in the order they became live.
    static const std::vector<CloudSprite*>& AllClouds();

    float minAlpha = 0.0f;
    float maxAlpha = 1.0f;
    // Glide easing: move progress 0..1 to interpolation 0..1 (clamped). A straight line by default.
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::function<void(CloudSprite&)> onHitDestroy;
    std::function<void(CloudSprite&)> onFinishDestroy;

    float Hp() const { return m_Hp; }
    void SetHp(float hp);

    // The alpha range from the limits and the thickness, full opacity, and live.
    void InitState();
    // Places the cloud at the opposite screen edge and glides it to targetPos in 5 to 10 s.
    void StartMoveToPos(const glm::vec3& targetPos);
    // The start of a glide to targetPos: the left screen edge for a target on the right half of the
    // main camera's view, else the right edge, at the target's height and depth. Without a main camera,
    // the target itself.
    glm::vec3 CalculateStartPos(const glm::vec3& targetPos) const;
    // A blast at worldPos with its own damage (divided by Hp here).
    DestroyResult DestroyCloud(const glm::vec3& worldPos, float radius, float damage);
    void DoFinishDestroyed();
    void OnFinishMove();

    glm::vec3 GetCurrentTargetPosition() const { return m_TargetPos; }
    bool IsMoving() const { return m_IsMove; }
    bool IsArriveTargetPos() const { return m_IsArriveTargetPos; }
    bool IsFinishDestroyed() const { return m_IsFinishDestroyed; }
    float MoveTime() const { return m_MoveTime; }
    bool HasRamp() const { return m_RampTex != nullptr; }
    engine::Material* CloudMaterial() const { return m_CloudMaterial.get(); }

    // IPoolObject: 2 made up front, one more at a time, no bound.
    void OnSpawn() override {}
    void OnUnspawn() override;
    int PreInitCountInPool() const override { return 2; }
    int IncreaseCountInPool() const override { return 1; }
    int MaxCountInPool() const override { return 0; }

    // ICloudHitTarget.
    CloudHitResult OnFireworkHit(const glm::vec3& worldPos, float radius, float damage) override;
    float HitCellSize() const override { return PerGridSize(); }
    bool TryGetAimPosition(glm::vec3& worldPos) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<engine::Material> InitMaterial() override;
    void OnUpdateMaterialProperty(engine::Material& material) override;

private:
    void Leave();

    float m_Hp = static_cast<float>(kMaxHP);
    std::shared_ptr<engine::Material> m_CloudMaterial;
    std::shared_ptr<engine::Texture2D> m_RampTex;
    bool m_IsMove = false;
    glm::vec3 m_StartPos{0.0f};
    glm::vec3 m_TargetPos{0.0f};
    float m_tMove = 0.0f;
    float m_MoveTime = kMinMoveSeconds;
    bool m_IsArriveTargetPos = false;
    bool m_IsFinishDestroyed = false;
    engine::Tween m_FadeTween;
};
