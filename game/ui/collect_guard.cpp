/*
 * Grants one collect between resets, by a plain route and a video route that share two flags and a
 * serial. The flags block a second collect, and the serial ties each video answer to the request
 * that asked for it.
 */
#include "game/ui/collect_guard.h"

#include <utility>

#include "engine/core/handle.h"
#include "framework/window/base_window.h"
#include "game/flow/app_const.h"
#include "game/sdk/ad_manager.h"
#include "game/ui/game_util.h"
#include "game/ui/message_tips.h"

void CollectGuard::Reset() {
    m_IsCollected = false;
    m_IsVideoPending = false;
    // Makes answers from the earlier showing stale: a video started with serial 4 no longer
    // matches once this raises it to 5.
    ++m_Serial;
}

bool CollectGuard::TryPlain(const BaseWindow& window, std::string_view interstitialKey) {
    if (window.IsLock() || m_IsCollected || m_IsVideoPending) {
        return false;
    }
    // An empty key skips the interstitial, but the collect is still granted.
    if (!interstitialKey.empty() && AdManager::CanShowInterstitialAD(interstitialKey)) {
        const AdManager::CoolDown coolDown = AdManager::CoolDownOf(interstitialKey);
        AdManager::ShowInterstitialAD(interstitialKey, coolDown.cd, coolDown.timeCD, nullptr);
    }
    m_IsCollected = true;
    return true;
}

void CollectGuard::TryVideo(BaseWindow& window, std::function<void()> onWatched) {
    if (window.IsLock() || m_IsCollected || AdManager::IsInVideo()) {
        return;
    }
    if (!AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey)) {
        MessageTips::Show(GameUtil::GetText("Ads are loading, please wait..."), 1.5f, 0.5f, 0.5f);
        return;
    }
    m_IsVideoPending = true;
    const unsigned serial = ++m_Serial;
    engine::Handle<BaseWindow> owner(&window);
    AdManager::WatchVideoAD(AppConst::AdRewardVideoKey, [owner, guard = this, serial,
                                                         watched = std::move(onWatched)](bool success) {
        // The guard is a member of the window: alive while the window is.
        const BaseWindow* shown = owner.Get();
        // The window test has to come first, because guard points into the window and must not be
        // read once that is gone.
        if (shown == nullptr || serial != guard->m_Serial) {
            return;
        }
        // Cleared ahead of the checks below, so an answer that earns nothing still unblocks
        // TryPlain.
        guard->m_IsVideoPending = false;
        if (!success || !shown->IsShown() || shown->IsLock() || guard->m_IsCollected) {
            return;
        }
        // Marked before watched runs, so a collect attempted from inside the callback is refused.
        guard->m_IsCollected = true;
        if (watched) {
            watched();
        }
    });
}
