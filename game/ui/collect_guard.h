#pragma once
// CollectGuard: one collect per showing of a reward window, plain or by rewarded video.
//
//   guard.Reset();                                          // in OnBeforeShow: a new showing
//   if (guard.TryPlain(*this, "interstitial_postcard")) { raise the collect; Hide(); }
//   guard.TryVideo(*this, [this] { raise the video collect; Hide(); });
//
// Contracts:
// - TryPlain refuses (false, nothing happens) while the window is locked, after a collect, or while a
//   video it started is unanswered; otherwise it requests the interstitial of the key when one can be
//   shown (with the key's cool-downs, never waited for), marks the showing collected and answers true.
// - TryVideo does nothing while the window is locked, after a collect, or while the ad manager plays a
//   video; shows the tip "Ads are loading, please wait..." (game text) for 1.5 s when no video can be
//   watched; otherwise starts the "rewardvideo" video. onWatched runs once, only when the answer says
//   watched while the same showing is still open (shown, not hiding) and nothing was collected; the
//   showing is then marked collected. A failure clears the pending mark (the player may collect
//   plainly). A video whose answer never came may be asked for again once the ad manager is idle: the
//   new request replaces the old one, and an old answer is never counted.
// - The window must own the guard (a member), so the guard lives exactly as long as the window.
// - Main thread only.

#include <functional>
#include <string_view>

class BaseWindow;

class CollectGuard {
public:
    void Reset();
    bool TryPlain(const BaseWindow& window, std::string_view interstitialKey);
    void TryVideo(BaseWindow& window, std::function<void()> onWatched);

    bool IsCollected() const { return m_IsCollected; }
    bool IsVideoPending() const { return m_IsVideoPending; }

private:
    bool m_IsCollected = false;
    bool m_IsVideoPending = false;
    unsigned m_Serial = 0;
};
