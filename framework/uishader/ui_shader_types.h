#pragma once
// Registers UIFillAmount, UIProgressMask, UIMask and UIToColor with the prefab component registry:
//   {"type": "UIFillAmount", "startAmount": 0, "fillAmount": 0.75}
//   {"type": "UIProgressMask", "foreground": "#bar/fill:Image", "direction": "Left_To_Right", "value": 0.4}
//   {"type": "UIMask", "fullRaycastLocationValid": false}
//   {"type": "UIToColor", "amount": 0.5, "targetColor": "#FFD040"}
// Idempotent; main thread only.
void RegisterUIShaderWidgetTypes();
