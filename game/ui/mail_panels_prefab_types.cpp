/*
 * Tells the component registry which type names and field names layouts may use for the mail and
 * collection components. Each Register call ties a type's text name to its C++ class, and each
 * Field ties a text name to a member. The quoted names are what layouts must match, so renaming a
 * member is harmless while its string stays the same.
 */
#include "game/ui/mail_panels_prefab_types.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "game/ui/card_rotator.h"
#include "game/ui/collect_btn_state.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"
#include "game/ui/mail_button.h"
#include "game/ui/mail_collection_item.h"

void RegisterMailPanelsPrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    // ComboBubble stands for the whole group: if it is already registered, none of the types below
    // are added.
    if (registry.Find("ComboBubble") != nullptr) {
        return;
    }
    registry.Register<ComboBubble>(
        "ComboBubble", Field("bg", &ComboBubble::bg), Field("lb_combo", &ComboBubble::lb_combo),
        Field("lb_multiple", &ComboBubble::lb_multiple), Field("anim", &ComboBubble::anim));
    // The type name is spelled "Buton" in the string as well as in the class; layouts have to use
    // that exact spelling.
    registry.Register<CollectButonColorModifier>(
        "CollectButonColorModifier", Field("alpha", &CollectButonColorModifier::alpha),
        Field("targetGraphic", &CollectButonColorModifier::targetGraphic));
    // Enum fields carry a table from text to value, so a new enum value needs an entry here before
    // layouts can name it.
    registry.Register<CollectBtnState>("CollectBtnState", Field("videoADKey", &CollectBtnState::videoADKey,
                                                                {{"Offline", AdKeyType::Offline},
                                                                 {"PollLetter", AdKeyType::PollLetter},
                                                                 {"PostCard", AdKeyType::PostCard}}));
    registry.Register<CardRotator>("CardRotator", Field("front", &CardRotator::front),
                                   Field("back", &CardRotator::back));
    registry.Register<MailButton>("MailButton");
    using Item = MailCollectionItem;
    // "Postcard" in a layout sets itemType to ItemType::Postcard; the remaining fields are handles
    // to the item's parts.
    registry.Register<Item>(
        "MailCollectionItem",
        Field("itemType", &Item::itemType, {{"Mail", ItemType::Mail}, {"Postcard", ItemType::Postcard}}),
        Field("mailRoot", &Item::mailRoot), Field("postcardRoot", &Item::postcardRoot),
        Field("mail_notget", &Item::mail_notget), Field("mail_get", &Item::mail_get),
        Field("mail_new", &Item::mail_new), Field("mail_btn", &Item::mail_btn),
        Field("postcard_notget", &Item::postcard_notget), Field("postcard_get", &Item::postcard_get),
        Field("postcard_new", &Item::postcard_new), Field("postcard_btn", &Item::postcard_btn));
}
