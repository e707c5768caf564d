#pragma once
// BaseItem: the common base of every item in the main panel's bottom row (firework cards, boosters,
// the collection entry): its alpha through a canvas group and its size.
//
// Contracts:
// - canvasGroup() is looked up on first use and added to the item's object when missing.
// - GetSize() is the rect transform's rect size (0, 0 without a rect transform).
// - Subclasses use the On... hooks instead of the component steps (created, started, destroyed,
//   enabled, disabled). Copies (Instantiate) keep the settings of the derived class.
// Main thread only.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

class BaseItem : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    engine::CanvasGroup* canvasGroup();
    float alpha() { return canvasGroup()->alpha(); }
    void SetAlpha(float alpha) { canvasGroup()->SetAlpha(alpha); }
    engine::RectTransform* rectTransform();
    glm::vec2 GetSize();

protected:
    virtual void OnItemAwake() {}
    virtual void OnItemStart() {}
    virtual void OnItemDestroy() {}
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}

    void Awake() final { OnItemAwake(); }
    void Start() final { OnItemStart(); }
    void OnDestroy() final { OnItemDestroy(); }
    void OnEnable() final { OnItemEnable(); }
    void OnDisable() final { OnItemDisable(); }
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
};
