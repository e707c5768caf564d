#pragma once
// MailCollectionItem: one cell of the collection window, a letter or a postcard. Each kind has its own
// look (mailRoot, postcardRoot): "not received" (…_notget), "received" (…_get; a postcard shows its
// thumbnail "明信片_{ResId}"), a "new" mark (…_new) and a button (…_btn) that calls onClick with the
// item.
//
//   item->SetType(ItemType::Postcard);
//   item->SetPostcard(card);    // owned: get shown, notget hidden, new as card.IsNew; else the reverse
//   item->ClearNewTag();        // hides the shown look's new mark
//
// Copies of a template item (the collection makes one per letter and postcard) keep the references to
// their own parts and listen to their own buttons. Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "game/data/letter_struct.h"
#include "game/flow/game_enums.h"

class MailCollectionItem : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    // Prefab fields.
    ItemType itemType = ItemType::Mail;
    engine::Handle<engine::GameObject> mailRoot;
    engine::Handle<engine::GameObject> postcardRoot;
    engine::Handle<engine::GameObject> mail_notget;
    engine::Handle<engine::GameObject> mail_get;
    engine::Handle<engine::GameObject> mail_new;
    engine::Handle<engine::Button> mail_btn;
    engine::Handle<engine::GameObject> postcard_notget;
    engine::Handle<engine::UIImage> postcard_get;
    engine::Handle<engine::GameObject> postcard_new;
    engine::Handle<engine::Button> postcard_btn;

    std::function<void(MailCollectionItem*)> onClick;

    MailCollectionItem() = default;
    // A copy keeps the settings and parts (remapped to the copy), not the callback or the listeners.
    MailCollectionItem(const MailCollectionItem& other);

    void SetType(ItemType type);
    void SetMail(const LetterStruct& data);
    void SetPostcard(const PostCardStruct& data);
    void ClearNewTag();
    // The owned mark of the record of the item's type.
    bool IsOwner() const { return itemType == ItemType::Mail ? mailData.IsOwner : postcardData.IsOwner; }

    LetterStruct mailData;
    PostCardStruct postcardData;

protected:
    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Subscription m_MailClick;
    engine::Subscription m_PostcardClick;
};
