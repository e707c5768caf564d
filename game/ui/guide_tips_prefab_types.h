#pragma once
// Registers the component types of the guide, tip, settings and floating-score layouts with the prefab
// loader (and the UI shader widgets they use, such as UIMask):
//   "LocalizationAgent": textKey, useTextContentForKey, doOnAwake, textStyle (None|b|i|u|s|sub|sup),
//       prefix, suffix, param (an array of strings)
//   "UIButtonTargetEnableCtrl": enableTarget, disableTarget (graphics), titleInfo {titleLabel,
//       enableTextColor, disableTextColor}, checkClick, isEnable (the state as authored)
//   "Guide_PlayerShoot": lb1, lb2 (texts), hand (an image)
//   "EarningScoreController", "ShootScoreController": target (the label template)
//   "EarningScoreItem": m_Animator, lb_score, useNumTween      "ShootScoreItem": m_Animator, sp_score
// Idempotent; main thread only.

namespace engine {
class ComponentRegistry;
}

void RegisterGuideTipsPrefabTypes(engine::ComponentRegistry& registry);
