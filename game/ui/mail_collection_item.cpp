/*
 * Shows one collection entry by switching the parts of its letter or postcard look on and off.
 * SetType picks which root is visible, while SetMail and SetPostcard each store a record and
 * update only the parts of their own kind. The type also decides which record IsOwner reads and
 * which mark ClearNewTag hides, so it has to match the data supplied. Awake connects both buttons
 * to one shared callback.
 */
#include "game/ui/mail_collection_item.h"

#include <string>

#include "engine/core/reference_visitor.h"
#include "framework/resource/method_extensions.h"

namespace {

// An unassigned part is skipped, so a layout may leave some out.
void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

MailCollectionItem::MailCollectionItem(const MailCollectionItem& other)
    : Component(other),
      itemType(other.itemType),
      mailRoot(other.mailRoot),
      postcardRoot(other.postcardRoot),
      mail_notget(other.mail_notget),
      mail_get(other.mail_get),
      mail_new(other.mail_new),
      mail_btn(other.mail_btn),
      postcard_notget(other.postcard_notget),
      postcard_get(other.postcard_get),
      postcard_new(other.postcard_new),
      postcard_btn(other.postcard_btn),
      mailData(other.mailData),
      postcardData(other.postcardData) {}

void MailCollectionItem::Awake() {
    // onClick is read at the moment of the click, so it can be set or replaced after Awake; while
    // it is empty, clicks do nothing.
    auto clicked = [this] {
        if (onClick) {
            onClick(this);
        }
    };
    if (engine::Button* button = mail_btn.Get()) {
        m_MailClick = button->onClick.Subscribe(clicked);
    }
    if (engine::Button* button = postcard_btn.Get()) {
        m_PostcardClick = button->onClick.Subscribe(clicked);
    }
}

// The listeners capture this, so they must not outlive the item.
void MailCollectionItem::OnDestroy() {
    m_MailClick.Unsubscribe();
    m_PostcardClick.Unsubscribe();
}

void MailCollectionItem::SetType(ItemType type) {
    itemType = type;
    Show(mailRoot, type == ItemType::Mail);
    Show(postcardRoot, type == ItemType::Postcard);
}

void MailCollectionItem::SetMail(const LetterStruct& data) {
    mailData = data;
    Show(mail_notget, !data.IsOwner);
    Show(mail_get, data.IsOwner);
    // A record marked new but not owned shows no mark.
    Show(mail_new, data.IsOwner && data.IsNew);
}

void MailCollectionItem::SetPostcard(const PostCardStruct& data) {
    postcardData = data;
    Show(postcard_notget, !data.IsOwner);
    if (engine::UIImage* picture = postcard_get.Get()) {
        picture->gameObject()->SetActive(data.IsOwner);
        // The thumbnail is requested only for an owned card; ResId 12 gives "明信片_12". For an
        // unowned card the picture object is just hidden.
        if (data.IsOwner) {
            MethodExtensions::SetSprite(picture, "明信片_" + std::to_string(data.ResId));
        }
    }
    Show(postcard_new, data.IsOwner && data.IsNew);
}

// Changes the display only: the stored record keeps IsNew, so setting that same record again
// brings the mark back.
void MailCollectionItem::ClearNewTag() {
    const engine::Handle<engine::GameObject>& mark = itemType == ItemType::Mail ? mail_new : postcard_new;
    Show(mark, false);
}

void MailCollectionItem::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(mailRoot);
    visit(postcardRoot);
    visit(mail_notget);
    visit(mail_get);
    visit(mail_new);
    visit(mail_btn);
    visit(postcard_notget);
    visit(postcard_get);
    visit(postcard_new);
    visit(postcard_btn);
}
