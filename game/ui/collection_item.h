#pragma once
// CollectionItem: the entry to the letter and postcard collection at the end of the main panel's
// bottom row. A tap on its "bg" calls onItemClick with the item (the panel opens the collection).
// Main thread only.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/ui/base_item.h"

class CollectionItem : public BaseItem {
public:
    CollectionItem() = default;
    CollectionItem(const CollectionItem& other) : BaseItem(other), bg(other.bg) {}

    engine::Handle<engine::GameObject> bg;
    std::function<void(CollectionItem*)> onItemClick;

protected:
    void OnItemAwake() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;
};
