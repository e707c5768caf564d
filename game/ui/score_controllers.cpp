/*
 * Puts pooled score labels on the UI where a world point appears on screen. Awake prepares the
 * pool from the template, TakeLabel takes out a label and places it, and each PlayScore narrows it
 * to its own kind and starts it. A null at any step means that this one score is not shown.
 */
#include "game/ui/score_controllers.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/log/debuger.h"
#include "game/ui/game_util.h"
#include "game/ui/num_eff_items.h"

namespace {

// Shared by all controllers and never reset, so a missing camera is logged once per run and not
// for every score.
bool gNoMainCameraLogged = false;

// The label as the kind its controller plays; a template of another kind is logged and its label goes
// straight back, so it never stays out.
template <class Item>
Item* TakeLabelOf(BaseNumEffItem* label) {
    if (label == nullptr) {
        return nullptr;
    }
    auto* item = dynamic_cast<Item*>(label);
    if (item == nullptr) {
        Debuger::LogError("NumEffController : the label template '", label->name(), "' is of the wrong kind");
        label->PutbackToPool();
    }
    return item;
}

}  // namespace

// Built on first use, so Awake and TakeLabel both reach the same set whichever runs first.
UIPoolSet& NumEffController::poolSet() {
    if (!m_PoolSet) {
        m_PoolSet = std::make_unique<UIPoolSet>(transform());
    }
    return *m_PoolSet;
}

void NumEffController::Awake() {
    engine::GameObject* templ = target.Get();
    if (templ == nullptr) {
        Debuger::LogWarning("NumEffController : '", name(), "' has no label template");
        return;
    }
    // The template lies in the layout itself and would otherwise be visible as a label.
    templ->SetActive(false);
    poolSet().PreInitPool(PoolTemplate(templ));
}

// The camera and the template are checked before the pool is touched, so these early returns leave
// no label taken out.
BaseNumEffItem* NumEffController::TakeLabel(const glm::vec3& worldPos, glm::vec2 screenOffset) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!gNoMainCameraLogged) {
            gNoMainCameraLogged = true;
            Debuger::LogWarning("NumEffController : no main camera to place the score labels");
        }
        return nullptr;
    }
    engine::GameObject* templ = target.Get();
    if (templ == nullptr) {
        return nullptr;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPos);
    auto* label = dynamic_cast<BaseNumEffItem*>(poolSet().TakeOut(PoolTemplate(templ)));
    if (label == nullptr) {
        return nullptr;
    }
    engine::Transform* placed = label->transform();
    // The offset is added after projection, so it shifts the label equally at any distance from
    // the camera: (400, 300) with an offset of (0, 50) becomes (400, 350).
    placed->SetPosition(GameUtil::TransformScreenPos_To_UIWorldPos(glm::vec2(screen) + screenOffset));
    // The UI world point lies at z = 0; the label stays on its canvas's plane.
    glm::vec3 local = placed->localPosition();
    local.z = 0.0f;
    placed->SetLocalPosition(local);
    return label;
}

void EarningScoreController::PlayScore(const BigValueString& amount, const glm::vec3& worldPos) {
    if (auto* label = TakeLabelOf<EarningScoreItem>(TakeLabel(worldPos, kScreenOffset))) {
        label->Play(amount);
    }
}

void ShootScoreController::PlayScore(FireworksHitType hitType, const glm::vec3& worldPos) {
    if (auto* label = TakeLabelOf<ShootScoreItem>(TakeLabel(worldPos, kScreenOffset))) {
        label->Play(GetSpriteName(hitType));
    }
}

std::string_view ShootScoreController::GetSpriteName(FireworksHitType hitType) {
    switch (hitType) {
        case FireworksHitType::GOOD:
            return "good";
        case FireworksHitType::GREAT:
            return "great";
        case FireworksHitType::PERFECT:
            return "perfect";
        case FireworksHitType::MISS:
        // A value outside the enum is shown as a miss, so the name is never empty.
        default:
            return "miss";
    }
}
