/*
 * Passes one registry to the registrars of the guide, main panel and mail layouts, in that order.
 */
#include "game/ui/game_ui_prefab_types.h"

#include "game/ui/guide_tips_prefab_types.h"
#include "game/ui/mail_panels_prefab_types.h"
#include "game/ui/main_panel_prefab_types.h"

void RegisterGameUIPrefabTypes(engine::ComponentRegistry& registry) {
    RegisterGuideTipsPrefabTypes(registry);
    RegisterMainPanelPrefabTypes(registry);
    RegisterMailPanelsPrefabTypes(registry);
}
