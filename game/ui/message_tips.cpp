/*
 * Passes tip requests on to the Panel_Tips window through the window manager, and does nothing
 * when either is not to be had.
 */
#include "game/ui/message_tips.h"

#include "framework/window/ui_manager.h"
#include "game/ui/game_windows.h"

void MessageTips::Show(const std::string& tips, float duration, float fadeInTime, float fadeOutTime) {
    UIManager* manager = UIManager::Instance();
    Panel_Tips* window = manager != nullptr ? manager->GetWindow<Panel_Tips>(true, true) : nullptr;
    if (window != nullptr) {
        window->ShowTips(tips, duration, fadeInTime, fadeOutTime);
    }
}

void MessageTips::PreLoad() {
    if (UIManager* manager = UIManager::Instance()) {
        manager->PreLoadWindow<Panel_Tips>();
    }
}

void MessageTips::Hide() {
    // Uses the lookup that does not create a manager: without one there is no tip to hide.
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow<Panel_Tips>(true);
    }
}
