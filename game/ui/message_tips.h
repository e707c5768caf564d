#pragma once
// MessageTips: the one tip line of the game screen (Panel_Tips), from anywhere.
//
//   MessageTips::Show("Ads are loading, please wait...", 1.5f, 0.5f, 0.5f);
//
// Show gets the tip window from the window manager, creating and showing it when needed, and hands it
// the line unchanged (callers localise it first). Without a window manager or a tip window nothing is
// shown. Main thread only.

#include <string>

class MessageTips {
public:
    static void Show(const std::string& tips, float duration, float fadeInTime, float fadeOutTime);
    static void PreLoad();
    static void Hide();
};
