#pragma once
// Registers the main panel's component types with the prefab component registry (fields as written in
// assets/UI/Prefabs/Panel_Game.json; references are "#path[:Type]"):
//   "Panel_Game": PF_Item, itemHolder, scrollRect, layout, boosterItemAppearPos, lb_NoBanner,
//                 lb_CurrentSelectedFirework
//   "Tween_PanelGame": bottomRoot, topbarGroup, tweenDuration, enterCurve, scoreBarDelay
//   "FireworkItem": the card's references (firework_item.h) and smoothLvProgress
//   "FireworkItemLevelUpButton", "ItemLayoutProcessor", "ScrollViewContorller"
//   "BoosterItem": bg, border, btnIcon, btnBooster, lb_multiple, lb_time, lb_timeCountdown,
//                  boostMultiple, boosterDuration
//   "CollectionItem": bg
//   "BaseUIEffect": lifeTime
//   "LevelBar": btn_LevelUp, lb_LevelUpBtn, slider_LevelProgress, lb_Level, smooth
//   "Tween_LevelUpBtn": time, endLerp, maxActivePart, amplitude
//   "GameScoreBar": lb_Score, lb_ScoreDetail, smooth
//   "ComboWidget": bg, lb_combo, anim
//   "ShootCtrlStatusBar": root, canvasGroup, progressBar, arrow, pressEffect, pressAnim
//   "MultipleBubble": bg, lb_multiple, anim
// Idempotent; main thread only.

namespace engine {
class ComponentRegistry;
}

void RegisterMainPanelPrefabTypes(engine::ComponentRegistry& registry);
