#pragma once
// The two spawners of Panel_NumEff. Each keeps one label template (`target`, kept inactive, never shown
// itself) and a pool of its copies under its own object ("[UIPoolSet]"); a label is taken from the
// pool for every score, placed over the burst and played once.
//
//   earning->PlayScore(BigValueStringUtil::Convert(gain, true), boomPos);     // 100 px above the burst
//   shoot->PlayScore(FireworksHitType::GREAT, boomPos);                        // 50 px right and up
//
// Contracts:
// - World positions are projected to the screen by the main camera (engine::Camera::main); without one
//   nothing is shown (logged once). The label is placed at the UI world point of the moved screen
//   point (GameUtil::TransformScreenPos_To_UIWorldPos), on its canvas's plane.
// - The pool makes its labels in advance when the controller is created and grows without bound, so
//   many bursts in one frame get as many labels; each goes back after its own animation.
// - GetSpriteName: MISS "miss", GOOD "good", GREAT "great", PERFECT "perfect", anything else "miss".
// Main thread only.

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reference_visitor.h"
#include "framework/pool/ui_pool_set.h"
#include "game/data/big_value_string.h"
#include "game/flow/game_enums.h"

class BaseNumEffItem;

class NumEffController : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

    // The pool of labels (made on first use; the controller's object holds it).
    UIPoolSet& poolSet();

protected:
    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override { visit(target); }

    // A label from the pool placed at the UI point over `worldPos` moved by `screenOffset` pixels; null
    // (logged) when nothing can be shown.
    BaseNumEffItem* TakeLabel(const glm::vec3& worldPos, glm::vec2 screenOffset);

private:
    std::unique_ptr<UIPoolSet> m_PoolSet;
};

class EarningScoreController final : public NumEffController {
public:
    static constexpr glm::vec2 kScreenOffset{0.0f, 100.0f};

    void PlayScore(const BigValueString& amount, const glm::vec3& worldPos);
};

class ShootScoreController final : public NumEffController {
public:
    static constexpr glm::vec2 kScreenOffset{50.0f, 50.0f};

    void PlayScore(FireworksHitType hitType, const glm::vec3& worldPos);
    static std::string_view GetSpriteName(FireworksHitType hitType);
};
