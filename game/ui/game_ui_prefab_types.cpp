#include "game/ui/game_ui_prefab_types.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "game/ui/card_rotator.h"
#include "game/ui/collect_btn_state.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"

void RegisterGameUIPrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    if (registry.Find("ComboBubble") != nullptr) {
        return;
    }
    registry.Register<ComboBubble>(
        "ComboBubble", Field("bg", &ComboBubble::bg), Field("lb_combo", &ComboBubble::lb_combo),
        Field("lb_multiple", &ComboBubble::lb_multiple), Field("anim", &ComboBubble::anim));
    registry.Register<CollectButonColorModifier>(
        "CollectButonColorModifier", Field("alpha", &CollectButonColorModifier::alpha),
        Field("targetGraphic", &CollectButonColorModifier::targetGraphic));
    registry.Register<CollectBtnState>("CollectBtnState", Field("videoADKey", &CollectBtnState::videoADKey,
                                                                {{"Offline", AdKeyType::Offline},
                                                                 {"PollLetter", AdKeyType::PollLetter},
                                                                 {"PostCard", AdKeyType::PostCard}}));
    registry.Register<CardRotator>("CardRotator", Field("front", &CardRotator::front),
                                   Field("back", &CardRotator::back));
}
