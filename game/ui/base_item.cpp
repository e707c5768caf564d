/*
 * Finds an item's canvas group and rect transform on demand; only the canvas group is cached, in a
 * handle that is also shown to the reference visitor.
 */
#include "game/ui/base_item.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"

engine::CanvasGroup* BaseItem::canvasGroup() {
    // A null handle, as on first use, leads to a new lookup.
    if (m_CanvasGroup.Get() == nullptr) {
        m_CanvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    }
    return m_CanvasGroup.Get();
}

engine::RectTransform* BaseItem::rectTransform() {
    return dynamic_cast<engine::RectTransform*>(transform());
}

glm::vec2 BaseItem::GetSize() {
    const engine::RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->rect().size() : glm::vec2(0.0f);
}

void BaseItem::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(m_CanvasGroup);
}
