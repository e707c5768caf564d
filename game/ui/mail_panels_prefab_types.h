#pragma once
// The letter, postcard, mail and reward windows' components that their layouts name, registered with
// the prefab component registry: ComboBubble (bg, lb_combo, lb_multiple, anim), CollectButonColorModifier
// (alpha, targetGraphic), CollectBtnState (videoADKey: Offline | PollLetter | PostCard), CardRotator (front,
// back), MailButton (no fields; for the main panel's "btn_mail"), MailCollectionItem (itemType and its
// parts: mailRoot, postcardRoot, mail_notget, mail_get, mail_new, mail_btn, postcard_notget,
// postcard_get, postcard_new, postcard_btn).
//
// Idempotent; main thread only, before the game's windows are made.

namespace engine {
class ComponentRegistry;
}

void RegisterMailPanelsPrefabTypes(engine::ComponentRegistry& registry);
