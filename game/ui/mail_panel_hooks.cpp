/*
 * Keeps one hooks object, built on first use and shared by callers.
 */
#include "game/ui/mail_panel_hooks.h"

MailPanelHooks& MailPanelHooks::Get() {
    static MailPanelHooks hooks;
    return hooks;
}
