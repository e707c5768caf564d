#pragma once
// Panel_Mail: a written letter.
//
// As the reward of a special letter (shown without data, after Panel_PickLetter) it shows the drawn
// letter's title, text and closing line and what comes with it ("receive some extra satisfaction" with
// the earnings). "btn_collect" reveals the letter's new firework on the main panel
// (MailPanelHooks::enableNewFirework), raises GameResponse::UI::onLetterCollect and hides; the letter
// then flies into the main panel's collection entry when it is visible. A background tap does nothing.
// Shown without data when no special letter is waiting (none drawn yet, or the last one already
// collected) it shows nothing and hides again at once, so an old letter is never paid twice.
//
// From the collection (show data named "collection" holding a LetterStruct) it shows that letter
// read-only, without the collect button, and a background tap closes it.
//
// One frame after showing, the letter's scroll view scrolls only if its text is larger than its
// viewport. A pop-up (Popup, black background) with UITweenHelper's PopupOpen / PopupClose on "bg".
// Main thread only.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/window/window_interfaces.h"
#include "game/data/letter_struct.h"
#include "game/ui/base_letter_panel.h"

class Panel_Mail : public BaseLetterPanel, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Mail";

    const LetterAwardStruct& srcData() const { return m_SrcData; }
    bool IsShowCollection() const { return m_IsShowCollection; }
    // A drawn special letter waits to be collected.
    bool HasPendingLetter() const { return m_HasPendingLetter; }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnShow(const UIWindowData& showData) override;
    void OnAfterShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnClickBgMask() override;
    void OnDestroyWindow() override;

private:
    void SetTexts(const std::string& title, const std::string& content, const std::string& ending);
    void RefreshScroll();

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::ScrollRect> contentScrollView;
    engine::Handle<engine::Text> lb_Title;
    engine::Handle<engine::Text> lb_Content;
    engine::Handle<engine::Text> lb_Ending;
    engine::Handle<engine::Text> lb_Earnings;
    engine::Handle<engine::GameObject> btnCollect;
    LetterAwardStruct m_SrcData;
    bool m_IsShowCollection = false;
    bool m_HasPendingLetter = false;
    bool m_ShowsNothing = false;
    engine::Subscription m_LetterDrawn;
};
