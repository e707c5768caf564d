/*
 * Turns a change in a layout component into a rebuild request for its RectTransform. A changed
 * setting counts only on an active, enabled component; disabling skips that test and looks the UI
 * system up with Find, doing nothing when there is none.
 */
#include "engine/ui/layout/layout_marking.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void MarkLayoutChanged(Component& component) {
    GameObject* go = component.gameObject();
    if (go == nullptr || !component.isActiveAndEnabled()) {
        return;
    }
    UISystem::Of(go->scene().runtime())
        .layout()
        .MarkLayoutForRebuild(dynamic_cast<RectTransform*>(component.transform()));
}

void MarkLayoutOnDisable(Component& component) {
    GameObject* go = component.gameObject();
    if (UISystem* ui = go != nullptr ? UISystem::Find(go->scene().runtime()) : nullptr) {
        ui->layout().MarkLayoutForRebuild(dynamic_cast<RectTransform*>(component.transform()));
    }
}

}  // namespace engine
