/*
 * Carries a cloud from its entry into play until its pool takes it back. InitState reads the
 * thickness and opacity limits, so they must be set first; it also lists the cloud as live.
 * StartMoveToPos begins the glide that Update advances, while DestroyCloud passes blasts to the
 * base class as cell damage. Once no considered cell is left, DoFinishDestroyed unlists the cloud,
 * starts the fade and calls the finish callback. OnUnspawn clears the state of that run for the
 * next one.
 */
#include "game/clouds/cloud_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/time/game_time.h"
#include "framework/log/debuger.h"
#include "game/clouds/color_ramp_creator.h"

namespace {

// Built on first use and shared by the clouds. It owns nothing, so Leave must run before a listed
// cloud is freed.
std::vector<CloudSprite*>& LiveClouds() {
    static std::vector<CloudSprite*> clouds;
    return clouds;
}

}  // namespace

CloudSprite::CloudSprite() = default;

// Callbacks, glide state, ramp and material are left out; the copy gets its own material and ramp
// in its Awake.
CloudSprite::CloudSprite(const CloudSprite& other)
    : DestroyableSprite(other),
      IPoolObject(other),
      ICloudHitTarget(other),
      minAlpha(other.minAlpha),
      maxAlpha(other.maxAlpha),
      moveCurve(other.moveCurve),
      m_Hp(other.m_Hp) {}

CloudSprite::~CloudSprite() {
    // Normally done in OnDestroy; a cloud freed without being awoken must not stay listed either.
    Leave();
}

const std::vector<CloudSprite*>& CloudSprite::AllClouds() {
    return LiveClouds();
}

void CloudSprite::SetHp(float hp) {
    // The negated comparison also catches NaN; isfinite catches infinity, which would reduce every
    // blast to damage 0.
    if (!(hp > 0.0f) || !std::isfinite(hp)) {
        Debuger::LogError("CloudSprite : thickness ", hp, " is not a positive number; using 1");
        hp = 1.0f;
    }
    m_Hp = hp;
}

void CloudSprite::Awake() {
    // The base goes first: it looks up the renderer and calls InitMaterial.
    DestroyableSprite::Awake();
    auto* ramp = GetComponent<ColorRampCreator>();
    const engine::SpriteRenderer* renderer = SpriteRendererOf();
    if (ramp != nullptr && ramp->enabled() && renderer != nullptr && renderer->sprite()) {
        m_RampTex = ramp->GetTexture(renderer->sprite()->name);
    }
}

std::shared_ptr<engine::Material> CloudSprite::InitMaterial() {
    auto& resources = gameObject()->scene().runtime().Service<engine::Resources>();
    if (!resources.Exists(kMaterialPath)) {
        return nullptr;
    }
    const std::shared_ptr<engine::Material> shared = resources.Load<engine::Material>(kMaterialPath);
    if (!shared) {
        return nullptr;
    }
    // Copied because OnWillRenderObject writes this cloud's picture and alpha range into it; on
    // the shared asset they would show on other clouds too.
    m_CloudMaterial = std::make_shared<engine::Material>(*shared);
    return m_CloudMaterial;
}

void CloudSprite::OnUpdateMaterialProperty(engine::Material& material) {
    if (!m_RampTex) {
        material.DisableKeyword("_RAMP_ENABLE");
        return;
    }
    material.SetTexture("_ColorRampTex", m_RampTex);
    material.EnableKeyword("_RAMP_ENABLE");
}

void CloudSprite::InitState() {
    // With limits 0.3 and 0.9, Hp 5 gives 0.5 and a range of 0.3 to 0.6; Hp 10 or more gives the
    // full 0.3 to 0.9.
    const float thickness = std::clamp(m_Hp / static_cast<float>(kMaxHP), 0.0f, 1.0f);
    SetAlphaRange(minAlpha, minAlpha + (maxAlpha - minAlpha) * thickness);
    if (engine::SpriteRenderer* renderer = SpriteRendererOf()) {
        engine::Color color = renderer->color();
        // A completed fade leaves the renderer at alpha 0, and OnUnspawn does not restore it.
        color.a = 1.0f;
        renderer->SetColor(color);
    }
    auto& clouds = LiveClouds();
    // Calling InitState again must not list the cloud twice.
    if (std::find(clouds.begin(), clouds.end(), this) == clouds.end()) {
        clouds.push_back(this);
    }
    CloudHitTargets::Add(this);
}

void CloudSprite::StartMoveToPos(const glm::vec3& targetPos) {
    m_TargetPos = targetPos;
    m_StartPos = CalculateStartPos(targetPos);
    transform()->SetPosition(m_StartPos);
    m_IsMove = true;
    m_tMove = 0.0f;
    m_MoveTime = engine::Random::Range(kMinMoveSeconds, kMaxMoveSeconds);
    m_IsArriveTargetPos = false;
}

glm::vec3 CloudSprite::CalculateStartPos(const glm::vec3& targetPos) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return targetPos;
    }
    // The edge is found as half the screen's width in world units. Orthographic size 5 on a 2000 x
    // 1000 screen gives 5 / 500 = 0.01 units per pixel, so the edge lies 1000 * 0.01 = 10 units
    // from the camera.
    const float halfScreenPixels = static_cast<float>(camera->pixelWidth()) * 0.5f;
    const float halfHeightPixels = static_cast<float>(camera->pixelHeight()) * 0.5f;
    float unitsPerPixel = 0.0f;
    if (camera->orthographic()) {
        unitsPerPixel = camera->orthographicSize() / halfHeightPixels;
    } else {
        // In perspective the scale depends on the target's distance along the view axis: at depth
        // 10 with a 90 degree field of view, half the height covers 10 * tan(45) = 10 units.
        const float depth = std::abs((camera->worldToCameraMatrix() * glm::vec4(targetPos, 1.0f)).z);
        const float halfFov = glm::radians(camera->fieldOfView()) * 0.5f;
        unitsPerPixel = depth / (halfHeightPixels / std::tan(halfFov));
    }
    const float halfWidth = halfScreenPixels * unitsPerPixel;
    const float cx = camera->transform()->position().x;
    const float viewportX = camera->WorldToViewportPoint(targetPos).x;
    const float startX = viewportX >= 0.5f ? cx - halfWidth : cx + halfWidth;
    return {startX, targetPos.y, targetPos.z};
}

void CloudSprite::Update() {
    if (!m_IsMove) {
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Progress is a fraction of the glide: a 5 s glide at 0.02 s per frame gains 0.004 each time.
    // The lower bound keeps the division away from zero.
    m_tMove += dt / std::max(0.01f, m_MoveTime);
    if (m_tMove <= 1.0f) {
        const float t = std::clamp(moveCurve.Evaluate(m_tMove), 0.0f, 1.0f);
        transform()->SetPosition(m_StartPos + (m_TargetPos - m_StartPos) * t);
        return;
    }
    // Set exactly, so the cloud ends on its target even if the curve does not end at 1.
    transform()->SetPosition(m_TargetPos);
    OnFinishMove();
}

void CloudSprite::OnFinishMove() {
    m_IsMove = false;
    // From here on DestroyCloud ignores off-screen cells. Arriving does not finish a cloud by
    // itself; that check runs only after a hit.
    m_IsArriveTargetPos = true;
}

DestroyResult CloudSprite::DestroyCloud(const glm::vec3& worldPos, float radius, float damage) {
    if (m_IsFinishDestroyed) {
        return {};
    }
    // Damage 5 on a cloud of Hp 10 takes 0.5 from each cell reached.
    const DestroyResult result = DestroyPixel(worldPos, radius, damage / m_Hp);
    if (result.isHit) {
        if (onHitDestroy) {
            onHitDestroy(*this);
        }
        // The flag is read again because the hit callback may itself have finished this cloud.
        if (!m_IsFinishDestroyed && IsAllDestroyed(m_IsArriveTargetPos)) {
            DoFinishDestroyed();
        }
    }
    return result;
}

void CloudSprite::DoFinishDestroyed() {
    if (m_IsFinishDestroyed) {
        return;
    }
    // Set before anything else, so a nested call returns at once. Leave comes before the callback,
    // so the callback no longer finds this cloud among the live ones.
    m_IsFinishDestroyed = true;
    Leave();
    if (engine::SpriteRenderer* renderer = SpriteRendererOf()) {
        m_FadeTween = engine::TweenTo<float>([renderer] { return renderer->color().a; },
                                             [renderer](const float& alpha) {
                                                 engine::Color color = renderer->color();
                                                 color.a = alpha;
                                                 renderer->SetColor(color);
                                             },
                                             0.0f, kFadeSeconds, this)
                          .OnComplete([this] {
                              // Dropped before the hand-back, since OnUnspawn kills whatever tween
                              // is still held here.
                              m_FadeTween = {};
                              if (!ReturnToPool()) {
                                  gameObject()->SetActive(false);
                              }
                          });
    }
    if (onFinishDestroy) {
        // A copy: the callback may hand the cloud back, which clears the field.
        const auto callback = onFinishDestroy;
        callback(*this);
    }
}

void CloudSprite::OnUnspawn() {
    // A fade still running would go on lowering the alpha of a cloud that is already back in the
    // pool.
    m_FadeTween.Kill();
    m_FadeTween = {};
    // Put back without finishing (a pool cleared, say): it is no longer live either.
    Leave();
    DoReset();
    m_tMove = 0.0f;
    onHitDestroy = nullptr;
    onFinishDestroy = nullptr;
    m_IsMove = false;
    m_IsArriveTargetPos = false;
    m_IsFinishDestroyed = false;
}

CloudHitResult CloudSprite::OnFireworkHit(const glm::vec3& worldPos, float radius, float damage) {
    const DestroyResult result = DestroyCloud(worldPos, radius, damage);
    return {result.isHit, result.hitCount};
}

bool CloudSprite::TryGetAimPosition(glm::vec3& worldPos) const {
    glm::vec3 found;
    // Only on-screen cells are aimed at. The local variable keeps the caller's value untouched on
    // failure, as the search writes zero then.
    if (!TryGetRandomPositionInside(found, true)) {
        return false;
    }
    worldPos = found;
    return true;
}

// May run several times for one cloud (finish, unspawn, destroy, destructor); a cloud already gone
// from the list changes nothing there.
void CloudSprite::Leave() {
    auto& clouds = LiveClouds();
    clouds.erase(std::remove(clouds.begin(), clouds.end(), this), clouds.end());
    CloudHitTargets::Remove(this);
}

void CloudSprite::OnDestroy() {
    Leave();
    DestroyableSprite::OnDestroy();
    m_RampTex.reset();
    m_CloudMaterial.reset();
}
