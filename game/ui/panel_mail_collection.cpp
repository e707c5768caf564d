/*
 * Makes the grid's items once and refills them on each showing. OnInit copies the template once
 * per letter and postcard record, and OnBeforeShow then writes the current records into those
 * copies, pairing item and record by position. A tap reaches OnItemClick through the callback set
 * in MakeItem, which looks up the item's position, opens a reading window if the item is owned and
 * then raises the open event. That position is only meaningful because the per-kind lists keep the
 * order of the data lists.
 */
#include "game/ui/panel_mail_collection.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "framework/window/ui_manager.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/game_response.h"
#include "game/ui/game_util.h"
#include "game/ui/game_windows.h"
#include "game/ui/ui_find.h"

namespace {

constexpr std::string_view kName = "Panel_MailCollection";

// The data manager when its lists can be read (the game data is ready), else null.
DataMgr* ReadyData() {
    // The conditions run left to right, so the manager is tested for null before its methods are
    // called. Callers then have a single null test to make before reading the letter and postcard
    // lists.
    DataMgr* data = DataMgr::InstanceNotAutoCreate();
    return data != nullptr && data->IsGameDataReady() && data->GetTables() != nullptr ? data : nullptr;
}

}  // namespace

void Panel_MailCollection::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_MailCollection::OnInit() {
    const engine::Transform& root = *transform();
    bg = FindInLayout<engine::Transform>(root, "bg", kName);
    itemHolder = FindInLayout<engine::Transform>(root, "bg/scroll/Viewport/itemHolder", kName);
    itemPF = FindInLayout<MailCollectionItem>(root, "bg/scroll/Viewport/itemHolder/itemPF", kName);
    // The template's texts first: the copies take them.
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"bg/lb_title", "Collection"},
        {"bg/scroll/Viewport/itemHolder/itemPF/mailRoot/mail_new/lb_new", "New"},
        {"bg/scroll/Viewport/itemHolder/itemPF/postcardRoot/postcard_new/lb_new", "New"}};
    for (const auto& [path, key] : labels) {
        if (auto* label = FindInLayout<engine::Text>(root, path, kName)) {
            label->SetText(GameUtil::GetText(key));
        }
    }
    // The template sits in the same holder as its copies, so left active it would show as one
    // extra item. MakeItem therefore has to switch each copy on.
    if (MailCollectionItem* pattern = itemPF.Get()) {
        pattern->gameObject()->SetActive(false);
    }
    DataMgr* data = ReadyData();
    // This test comes after the labels are set and the template is hidden, so a window without
    // items still has its title and shows no stray template.
    if (data == nullptr || !itemPF || !itemHolder) {
        Debuger::LogWarning(
            "Panel_MailCollection : no game data or no item template, the collection is empty");
        return;
    }
    // Only the number of records matters here; their contents arrive in OnBeforeShow. Three
    // letters and two postcards give five entries in m_AllItemList, letters at 0 to 2 and
    // postcards at 3 and 4. A failed copy leaves no gap in the list, so item i still pairs with
    // record i and only the last records go without an item.
    for (std::size_t i = 0; i < data->GetLocalLetters().size(); ++i) {
        if (MailCollectionItem* item = MakeItem(ItemType::Mail)) {
            m_MailItemList.emplace_back(item);
        }
    }
    for (std::size_t i = 0; i < data->GetLocalPostCards().size(); ++i) {
        if (MailCollectionItem* item = MakeItem(ItemType::Postcard)) {
            m_PostcardItemList.emplace_back(item);
        }
    }
}

// Copies the template under itemHolder, sets its kind, connects its click and adds it to
// m_AllItemList. Returns null, after logging, when there is no template or the copy lacks the
// component. The caller must also add the result to the list of its kind, because OnItemClick
// ignores an item it cannot find there.
MailCollectionItem* Panel_MailCollection::MakeItem(ItemType type) {
    const MailCollectionItem* pattern = itemPF.Get();
    engine::GameObject* copy =
        pattern != nullptr ? engine::Instantiate(*pattern->gameObject(), itemHolder.Get(), false) : nullptr;
    auto* item = copy != nullptr ? copy->GetComponent<MailCollectionItem>() : nullptr;
    if (item == nullptr) {
        Debuger::LogError("Panel_MailCollection : the item template could not be copied");
        return nullptr;
    }
    copy->SetActive(true);
    item->SetType(type);
    // The callback keeps a handle instead of a raw pointer to the window, so a click that comes
    // after the window is gone finds null and does nothing. Clicks are also dropped while the
    // window is locked.
    engine::Handle<Panel_MailCollection> self(this);
    item->onClick = [self](MailCollectionItem* clicked) {
        if (Panel_MailCollection* window = self.Get(); window != nullptr && !window->IsLock()) {
            window->OnItemClick(clicked);
        }
    };
    m_AllItemList.emplace_back(item);
    return item;
}

void Panel_MailCollection::OnBeforeShow(const UIWindowData& showData) {
    BaseWindow::OnBeforeShow(showData);
    DataMgr* data = ReadyData();
    if (data == nullptr) {
        return;
    }
    const std::vector<LetterStruct>& letters = data->GetLocalLetters();
    // Items were counted when the window was created and records are counted now, so the loop
    // stops at the smaller number. With five letters and four items, items 0 to 3 are filled.
    for (std::size_t i = 0; i < std::min(letters.size(), m_MailItemList.size()); ++i) {
        if (MailCollectionItem* item = m_MailItemList[i].Get()) {
            item->SetMail(letters[i]);
        }
    }
    const std::vector<PostCardStruct>& postcards = data->GetLocalPostCards();
    for (std::size_t i = 0; i < std::min(postcards.size(), m_PostcardItemList.size()); ++i) {
        if (MailCollectionItem* item = m_PostcardItemList[i].Get()) {
            item->SetPostcard(postcards[i]);
        }
    }
}

void Panel_MailCollection::OnItemClick(MailCollectionItem* item) {
    if (item == nullptr) {
        return;
    }
    const bool postcard = item->itemType == ItemType::Postcard;
    const auto& list = postcard ? m_PostcardItemList : m_MailItemList;
    // The position is found before anything opens, so an item missing from the list of its kind
    // neither opens a window nor raises the event.
    const auto at = std::find(list.begin(), list.end(), engine::Handle<MailCollectionItem>(item));
    if (at == list.end()) {
        return;
    }
    if (item->IsOwner()) {
        if (UIManager* windows = UIManager::Instance()) {
            if (postcard) {
                windows->ShowWindow<Panel_PostCard>(
                    std::make_shared<UIWindowContextData>("collection", std::any(item->postcardData)));
            } else {
                windows->ShowWindow<Panel_Mail>(
                    std::make_shared<UIWindowContextData>("collection", std::any(item->mailData)));
            }
        }
        // Clearing the mark depends on ownership alone, not on whether a UIManager was there to
        // open the window. An item not yet owned keeps its mark.
        item->ClearNewTag();
    }
    // The arguments live on the stack and are passed by pointer, so a subscriber that needs them
    // after this call returns must copy them.
    MailCollectionItemOpenArgs args;
    args.type = item->itemType;
    // The index counts within one kind, not across the grid: with three letters, the first
    // postcard reports 0, not 3. It therefore matches the postcard list that OnBeforeShow filled
    // the items from.
    args.index = static_cast<int>(at - list.begin());
    args.mailData = item->mailData;
    args.postcardData = item->postcardData;
    GameResponse::UI::onMailCollectionItemOpen.Raise(this, &args);
}

void Panel_MailCollection::OnClickButton(engine::GameObject* button) {
    if (button != nullptr && button->name() == "btn_close") {
        Hide();
    }
}

void Panel_MailCollection::OnClickBgMask() {
    Hide();
}

void Panel_MailCollection::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen2(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_MailCollection::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose2(bg.Get(), bgMask(), std::move(onComplete));
}
