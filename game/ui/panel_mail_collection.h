#pragma once
// Panel_MailCollection: every letter and postcard of the game text in one grid, letters first, each
// showing whether it is owned and new. Tapping an owned item opens it read-only (a letter in Panel_Mail,
// a postcard in Panel_PostCard, with show data named "collection") and clears its new mark; every tap,
// owned or not, raises GameResponse::UI::onMailCollectionItemOpen with the item's kind, its position in
// its kind's list and its record (the game manager then hints at an item not yet owned).
//
// The items are made once, when the window is created, from the inactive template "itemPF" under
// "itemHolder" (without game data there are none, logged); before every showing they are refreshed
// from fresh lists. A pop-up (Popup, black background) with UITweenHelper's PopupOpen2 / PopupClose2 on
// "bg"; a background tap or "btn_close" hides it. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"
#include "game/ui/mail_collection_item.h"

class Panel_MailCollection : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_MailCollection";

    const std::vector<engine::Handle<MailCollectionItem>>& mailItems() const { return m_MailItemList; }
    const std::vector<engine::Handle<MailCollectionItem>>& postcardItems() const {
        return m_PostcardItemList;
    }
    std::size_t itemCount() const { return m_AllItemList.size(); }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnClickBgMask() override;

private:
    MailCollectionItem* MakeItem(ItemType type);
    void OnItemClick(MailCollectionItem* item);

    engine::Handle<engine::Transform> bg;
    engine::Handle<MailCollectionItem> itemPF;
    engine::Handle<engine::Transform> itemHolder;
    std::vector<engine::Handle<MailCollectionItem>> m_AllItemList;
    std::vector<engine::Handle<MailCollectionItem>> m_MailItemList;
    std::vector<engine::Handle<MailCollectionItem>> m_PostcardItemList;
};
