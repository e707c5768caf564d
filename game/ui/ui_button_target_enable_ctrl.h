#pragma once
// UIButtonTargetEnableCtrl: a two-state toggle (the settings switches). One graphic shows the on state,
// another the off state, and the title takes the colour of the state.
//
//   {"type": "UIButtonTargetEnableCtrl", "enableTarget": "#./on:Image", "disableTarget": "#./off:Image",
//    "titleLabel": "#./lb_title:Text", "enableTextColor": "#FFE9A8", "disableTextColor": "#8C93B0",
//    "checkClick": true}
//   toggle->onStateChanged.Subscribe([](bool on) { ... });
//
// Contracts:
// - SetTargetEnable(v) with a new value stores it and updates the graphics (the object of the state's
//   graphic shown, the other's hidden) and the title colour; it raises nothing. The authored state is shown
//   when the toggle starts.
// - A click on the toggle's own object while CheckClick is set flips the state, updates the visuals the
//   same way, then raises onStateChanged with the new state. The object needs a raycast graphic.
// - The click listener is attached when the toggle starts (and whenever CheckClick is set later).
// - Copies take the settings and references (remapped inside a copied tree), not the subscribers.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reference_visitor.h"
#include "engine/gfx/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

struct TitleInfo {
    engine::Handle<engine::Text> titleLabel;
    engine::Color enableTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disableTextColor{0.6f, 0.6f, 0.6f, 1.0f};
};

class UIButtonTargetEnableCtrl : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    UIButtonTargetEnableCtrl() = default;
    UIButtonTargetEnableCtrl(const UIButtonTargetEnableCtrl& other);

    engine::Handle<engine::Graphic> enableTarget;
    engine::Handle<engine::Graphic> disableTarget;
    TitleInfo titleInfo;

    bool CheckClick() const { return m_CheckClick; }
    void SetCheckClick(bool check);
    bool IsTargetEnable() const { return m_IsEnable; }
    void SetTargetEnable(bool enable);

    engine::Event<bool> onStateChanged;

    // Prefab fields (the title's three settings sit in titleInfo).
    void SetTitleLabel(engine::Text* label) { titleInfo.titleLabel = label; }
    void SetEnableTextColor(const engine::Color& color) { titleInfo.enableTextColor = color; }
    void SetDisableTextColor(const engine::Color& color) { titleInfo.disableTextColor = color; }
    // The stored state as authored, before the toggle shows it.
    void SetInitialState(bool enable) { m_IsEnable = enable; }

protected:
    void Start() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void AttachListener();
    void OnClick();
    void Refresh();

    bool m_CheckClick = true;
    bool m_IsEnable = true;
    bool m_Started = false;
    bool m_ListenerAttached = false;
};
