/*
 * Tells the component registry which C++ type stands behind each component name of the main
 * panel's prefab, and which member each stored field name fills. A call first registers the UI
 * shader widget types, then looks for Panel_Game and, if it is absent, registers the panel's types
 * in one run. A Field entry pairs a quoted name with a pointer to member. The quoted names are
 * shared with the prefab data, so a member may be renamed in C++ as long as its quoted name stays
 * as the asset writes it.
 */
#include "game/ui/main_panel_prefab_types.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab_fields.h"
#include "framework/uishader/ui_shader_types.h"
#include "game/ui/combo_widget.h"
#include "game/ui/multiple_bubble.h"
#include "game/ui/panel_game.h"
#include "game/ui/scroll_view_contorller.h"
#include "game/ui/tween_panel_game.h"

void RegisterMainPanelPrefabTypes(engine::ComponentRegistry& registry) {
    using engine::Field;
    // Runs on every call, even when the check below returns early, so that function has to
    // tolerate repeated calls.
    RegisterUIShaderWidgetTypes();
    // Panel_Game stands for the whole set: it is registered first and nothing after it returns
    // early, so finding it means the list has been gone through. Registering this name somewhere
    // else beforehand would make the function skip all the types below.
    if (registry.Find("Panel_Game") != nullptr) {
        return;
    }
    // A member that the prefab should set needs its own entry here; declaring it in the class is
    // not enough.
    registry.Register<Panel_Game>(
        "Panel_Game", Field("PF_Item", &Panel_Game::PF_Item), Field("itemHolder", &Panel_Game::itemHolder),
        Field("scrollRect", &Panel_Game::scrollRect), Field("layout", &Panel_Game::layout),
        Field("boosterItemAppearPos", &Panel_Game::boosterItemAppearPos),
        Field("lb_NoBanner", &Panel_Game::lb_NoBanner),
        Field("lb_CurrentSelectedFirework", &Panel_Game::lb_CurrentSelectedFirework));
    registry.Register<Tween_PanelGame>("Tween_PanelGame", Field("bottomRoot", &Tween_PanelGame::bottomRoot),
                                       Field("topbarGroup", &Tween_PanelGame::topbarGroup),
                                       Field("tweenDuration", &Tween_PanelGame::tweenDuration),
                                       Field("enterCurve", &Tween_PanelGame::enterCurve),
                                       Field("scoreBarDelay", &Tween_PanelGame::scoreBarDelay));
    // Nothing compares a quoted name with the member beside it, so swapping, say, the _enable and
    // _disable labels would still compile and fill the wrong ones.
    registry.Register<FireworkItem>(
        "FireworkItem", Field("btnLevelUp", &FireworkItem::btnLevelUp),
        Field("btnUnlock", &FireworkItem::btnUnlock),
        Field("levelProgressBorder", &FireworkItem::levelProgressBorder),
        Field("lb_Lv", &FireworkItem::lb_Lv), Field("lb_NameID", &FireworkItem::lb_NameID),
        Field("lb_Earning", &FireworkItem::lb_Earning),
        Field("lb_LevelUpCost", &FireworkItem::lb_LevelUpCost),
        Field("lb_UnlockBtn", &FireworkItem::lb_UnlockBtn),
        Field("lb_UnlockContent1_enable", &FireworkItem::lb_UnlockContent1_enable),
        Field("lb_UnlockContent2_enable", &FireworkItem::lb_UnlockContent2_enable),
        Field("lb_UnlockContent1_disable", &FireworkItem::lb_UnlockContent1_disable),
        Field("lb_UnlockContent2_disable", &FireworkItem::lb_UnlockContent2_disable),
        Field("lb_lock_notget_getLv", &FireworkItem::lb_lock_notget_getLv),
        Field("icon_LevelUpCost", &FireworkItem::icon_LevelUpCost),
        Field("sp_firework", &FireworkItem::sp_firework),
        Field("sp_firework_notget", &FireworkItem::sp_firework_notget),
        Field("root_lock_get", &FireworkItem::root_lock_get),
        Field("root_lock_notget", &FireworkItem::root_lock_notget),
        Field("focusEff", &FireworkItem::focusEff), Field("unlockRoot", &FireworkItem::unlockRoot),
        Field("lockRoot", &FireworkItem::lockRoot), Field("levelUpEff", &FireworkItem::levelUpEff),
        Field("explosionEff", &FireworkItem::explosionEff),
        Field("smoothLvProgress", &FireworkItem::smoothLvProgress));
    // This type and the next two take no fields from the prefab, but they still need an entry so
    // that their names lead to a type.
    registry.Register<FireworkItemLevelUpButton>("FireworkItemLevelUpButton");
    registry.Register<ItemLayoutProcessor>("ItemLayoutProcessor");
    // The type, its header and the prefab name share this spelling; changing only the quoted name
    // would break the match with the asset.
    registry.Register<ScrollViewContorller>("ScrollViewContorller");
    // Field names count per type: bg and lb_multiple occur again in MultipleBubble without a
    // clash, because each list goes to its own Register call.
    registry.Register<BoosterItem>(
        "BoosterItem", Field("bg", &BoosterItem::bg), Field("border", &BoosterItem::border),
        Field("btnIcon", &BoosterItem::btnIcon), Field("btnBooster", &BoosterItem::btnBooster),
        Field("lb_multiple", &BoosterItem::lb_multiple), Field("lb_time", &BoosterItem::lb_time),
        Field("lb_timeCountdown", &BoosterItem::lb_timeCountdown),
        Field("boostMultiple", &BoosterItem::boostMultiple),
        Field("boosterDuration", &BoosterItem::boosterDuration));
    registry.Register<CollectionItem>("CollectionItem", Field("bg", &CollectionItem::bg));
    registry.Register<BaseUIEffect>("BaseUIEffect", Field("lifeTime", &BaseUIEffect::lifeTime));
    registry.Register<LevelBar>("LevelBar", Field("btn_LevelUp", &LevelBar::btn_LevelUp),
                                Field("lb_LevelUpBtn", &LevelBar::lb_LevelUpBtn),
                                Field("slider_LevelProgress", &LevelBar::slider_LevelProgress),
                                Field("lb_Level", &LevelBar::lb_Level), Field("smooth", &LevelBar::smooth));
    registry.Register<Tween_LevelUpBtn>("Tween_LevelUpBtn", Field("time", &Tween_LevelUpBtn::time),
                                        Field("endLerp", &Tween_LevelUpBtn::endLerp),
                                        Field("maxActivePart", &Tween_LevelUpBtn::maxActivePart),
                                        Field("amplitude", &Tween_LevelUpBtn::amplitude));
    registry.Register<GameScoreBar>("GameScoreBar", Field("lb_Score", &GameScoreBar::lb_Score),
                                    Field("lb_ScoreDetail", &GameScoreBar::lb_ScoreDetail),
                                    Field("smooth", &GameScoreBar::smooth));
    registry.Register<ComboWidget>("ComboWidget", Field("bg", &ComboWidget::bg),
                                   Field("lb_combo", &ComboWidget::lb_combo),
                                   Field("anim", &ComboWidget::anim));
    // The same three handles appear in MultipleBubble's copy constructor and VisitReferences, so a
    // new handle set by the prefab has to be added in all three places. Its tween is runtime state
    // and stays out.
    registry.Register<MultipleBubble>("MultipleBubble", Field("bg", &MultipleBubble::bg),
                                      Field("lb_multiple", &MultipleBubble::lb_multiple),
                                      Field("anim", &MultipleBubble::anim));
    // Further types belong after the Panel_Game check as well; placed before it, they would be
    // registered again on every call.
    registry.Register<ShootCtrlStatusBar>("ShootCtrlStatusBar", Field("root", &ShootCtrlStatusBar::root),
                                          Field("canvasGroup", &ShootCtrlStatusBar::canvasGroup),
                                          Field("progressBar", &ShootCtrlStatusBar::progressBar),
                                          Field("arrow", &ShootCtrlStatusBar::arrow),
                                          Field("pressEffect", &ShootCtrlStatusBar::pressEffect),
                                          Field("pressAnim", &ShootCtrlStatusBar::pressAnim));
}
