/*
 * Forwards a tap to the owner's onItemClick. The target is bg, or the item's own object when bg is
 * unset, and the callback is read at tap time, so it may be assigned after the item awakes.
 */
#include "game/ui/collection_item.h"

#include "engine/core/reference_visitor.h"
#include "framework/window/ui_event_listener.h"

void CollectionItem::OnItemAwake() {
    engine::GameObject* target = bg.Get() != nullptr ? bg.Get() : gameObject();
    UIClickListener::Get(target)->onClick = [this](engine::GameObject*, engine::PointerEventData&) {
        if (onItemClick) {
            onItemClick(this);
        }
    };
}

void CollectionItem::VisitReferences(engine::ReferenceVisitor& visit) {
    BaseItem::VisitReferences(visit);
    visit(bg);
}
