#pragma once
// UIPoolSetAgent: a component that owns a UIPoolSet for its own transform, with one template set in
// the scene (`target`) whose pool it prepares when it is created.
//
// Contracts:
// - CheckInit(preload) runs once: it makes the set; with preload it pre-initialises target's pool.
//   Awake runs CheckInit(true); poolSet() runs CheckInit(false) first.
// - Copies take `target` (remapped when it lies inside the copied tree), not the set.
// - Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reference_visitor.h"
#include "framework/pool/ui_pool_set.h"

class UIPoolSetAgent final : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    UIPoolSetAgent() = default;
    UIPoolSetAgent(const UIPoolSetAgent& other) : engine::Component(other), target(other.target) {}

    engine::Handle<engine::GameObject> target;

    UIPoolSet& poolSet();
    void CheckInit(bool preload);

protected:
    void Awake() override { CheckInit(true); }
    void VisitReferences(engine::ReferenceVisitor& visit) override { visit(target); }

private:
    std::unique_ptr<UIPoolSet> m_PoolSet;
    bool m_IsInit = false;
};
