/*
 * Runs rewarded videos, interstitials and banners through SDKManager and tells listeners whether
 * ads are available. A video ends through handlers registered on the bridge and matched by a
 * serial number. An interstitial has no such answer: an application pause is taken as its
 * appearance and the following resume as its end, while Update gives up if no pause comes in time.
 * A routine started in OnInit polls availability and passes it to the state checker.
 */
#include "game/sdk/ad_manager.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/game_time.h"
#include "framework/log/debuger.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/sdk/sdk_manager.h"

namespace {

// The handlers of the current rewarded video request, and the bridge they were given to.
struct VideoRequest {
    // Kept as a handle because the bridge may be gone when the handlers are dropped;
    // DropVideoHandlers tests it first.
    engine::Handle<SDKManager> bridge;
    std::uint64_t completeId = 0;
    std::uint64_t serial = 0;  // 0: no request holds handlers
};
VideoRequest gVideo;
std::uint64_t gLastVideoSerial = 0;

}  // namespace

void AdManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    // gVideo and the video flag do not belong to one instance and may still hold a request from an
    // earlier manager, so they are cleared before events and polling begin.
    ResetRequests();
    mPauseSubscription =
        DataResponse::onApplicationPauseBefore.Subscribe(this, &AdManager::OnApplicationPauseBefore);
    engine::StartRoutine(*this, PollAvailability());
}

void AdManager::OnDestroy() {
    SceneSingleton<AdManager>::OnDestroy();
    // The subscription holds this object's address and has to end with it.
    mPauseSubscription.Unsubscribe();
}

// Returns to the idle state without running a pending callback.
void AdManager::ResetRequests() {
    DropVideoHandlers();
    m_IsIn_AdvertisementVideo = false;
    m_IsIn_InterstitialAD = false;
    m_OnInterstitialADFinish = nullptr;
    m_StartCheck = false;
    m_Timer = 0.0f;
    m_IsPause = false;
}

void AdManager::DropVideoHandlers() {
    // The complete handler is removed by its id, so other subscribers stay. The failure handler is
    // a single slot, emptied with nullptr. Resetting gVideo then sets serial to 0, which no
    // request uses.
    if (SDKManager* bridge = gVideo.bridge.Get()) {
        bridge->PlayVideoComplete.Remove(gVideo.completeId);
        bridge->VideoPlayFailed(nullptr);
    }
    gVideo = VideoRequest{};
}

bool AdManager::CanWatchVideoAD(std::string_view key) {
    return !m_IsPause && SDKManager::Instance()->IsCanPlayVideo(key);
}

void AdManager::WatchVideoAD(std::string_view key, FinishCallback onFinish) {
    if (m_IsIn_AdvertisementVideo) {
        Debuger::LogWarning("视频广告正在播放中");
        return;
    }
    // An earlier request whose answer never came (its state ended on a resume) must not be paid by
    // this request's answer.
    DropVideoHandlers();

    // Serials start at 1 and grow. If request 1 was left behind and request 2 is current, a late
    // handler of request 1 compares 2 with 1 and returns without touching the new request.
    const std::uint64_t serial = ++gLastVideoSerial;
    // Shared, because both handlers and the refusal path at the end need the same callback.
    const auto finish = std::make_shared<const FinishCallback>(std::move(onFinish));
    // Each handler first makes the manager idle and removes both handlers, then reports: the caller may
    // chain the next request, and nothing is left registered if it throws.
    auto complete = [serial, finish] {
        if (gVideo.serial != serial) {
            return;
        }
        DropVideoHandlers();
        m_IsIn_AdvertisementVideo = false;
        if (*finish) {
            (*finish)(true);
        }
    };
    auto failed = [serial, finish] {
        if (gVideo.serial != serial) {
            return;
        }
        DropVideoHandlers();
        m_IsIn_AdvertisementVideo = false;
        Debuger::LogWarning("广告显示失败");
        if (*finish) {
            (*finish)(false);
        }
    };

    Debuger::Log("try 显示视频广告");
    SDKManager* bridge = SDKManager::Instance();
    // The request is fully recorded and marked busy before the ad is shown, since the bridge might
    // answer inside ShowRewardVideo. Setting the flag afterwards would leave the manager busy
    // after such an answer.
    gVideo.bridge = bridge;
    gVideo.completeId = bridge->PlayVideoComplete.Add(std::move(complete));
    gVideo.serial = serial;
    bridge->VideoPlayFailed(std::move(failed));
    m_IsIn_AdvertisementVideo = true;

    if (bridge->ShowRewardVideo(key)) {
        Debuger::Log("调用显示广告");
        return;
    }
    // A refused request is undone the same way the handlers do it, before the caller hears false.
    DropVideoHandlers();
    m_IsIn_AdvertisementVideo = false;
    if (*finish) {
        (*finish)(false);
    }
}

bool AdManager::CanShowInterstitialAD(std::string_view key) {
    return !m_IsPause && SDKManager::Instance()->IsCanShowInterstitialAD(key);
}

void AdManager::ShowInterstitialAD(std::string_view key, int cd, int timeCD, FinishCallback onFinish) {
    if (m_IsIn_InterstitialAD) {
        Debuger::LogWarning("插屏广告正在播放中");
        return;
    }
    // The manager's frame step is what gives up on an interstitial that never appears.
    Instance();
    // The check is armed before the call, so a pause arriving during it already counts as the ad
    // appearing.
    m_StartCheck = true;
    m_Timer = 0.0f;
    if (SDKManager::Instance()->ShowInterstitialAD(key, cd, timeCD)) {
        m_OnInterstitialADFinish = std::move(onFinish);
        m_IsIn_InterstitialAD = true;
    } else {
        m_StartCheck = false;
    }
}

// Unlike the other two checks, this one ignores m_IsPause.
bool AdManager::CanShowBannerAD() {
    return SDKManager::Instance()->IsCanShowBanner();
}

void AdManager::ShowOrHideBannerAD(bool active) {
    Debuger::Log("try ", active ? "显示" : "关闭", "Banner广告");
    SDKManager::Instance()->ShowOrHideBannerAD(active, SDKTargetLayout::ADPOS_BOTTOM);
}

// Only the offline key has its own pair; any other key gets the boost values.
AdManager::CoolDown AdManager::CoolDownOf(std::string_view key) {
    if (key == AppConst::AdInterstitialOffLineKey) {
        return {AppConst::AdInterstitialOffLineCD, AppConst::AdInterstitialOffLineTimeCD};
    }
    return {AppConst::AdInterstitialBoostCD, AppConst::AdInterstitialBoostTimeCD};
}

std::uint64_t AdManager::AddVideoStateChangedListener(std::string_view key, StateListener listener) {
    AdManager* manager = Instance();
    return manager != nullptr ? manager->m_ADStateChecker.Add(AdKind::Video, key, std::move(listener)) : 0;
}

void AdManager::RemoveVideoStateChangedListener(std::string_view key, std::uint64_t id) {
    // Removing a listener must not create a manager just to find nothing in it, for instance
    // during shutdown.
    if (AdManager* manager = InstanceNotAutoCreate()) {
        manager->m_ADStateChecker.Remove(AdKind::Video, key, id);
    }
}

std::uint64_t AdManager::AddInterstitialADChangedListener(std::string_view key, StateListener listener) {
    AdManager* manager = Instance();
    return manager != nullptr ? manager->m_ADStateChecker.Add(AdKind::Interstitial, key, std::move(listener))
                              : 0;
}

void AdManager::RemoveInterstitialADChangedListener(std::string_view key, std::uint64_t id) {
    if (AdManager* manager = InstanceNotAutoCreate()) {
        manager->m_ADStateChecker.Remove(AdKind::Interstitial, key, id);
    }
}

// The Now versions differ from CheckVideoState and CheckInterstitialADState just in passing force
// as true; the polling routine uses the unforced ones.
bool AdManager::CheckVideoStateNow(std::string_view key) {
    const bool available = CanWatchVideoAD(key);
    m_ADStateChecker.Report(AdKind::Video, key, available, /*force=*/true);
    return available;
}

bool AdManager::CheckInterstitialADStateNow(std::string_view key) {
    const bool available = CanShowInterstitialAD(key);
    m_ADStateChecker.Report(AdKind::Interstitial, key, available, /*force=*/true);
    return available;
}

bool AdManager::CheckVideoState(std::string_view key) {
    const bool available = CanWatchVideoAD(key);
    m_ADStateChecker.Report(AdKind::Video, key, available, /*force=*/false);
    return available;
}

bool AdManager::CheckInterstitialADState(std::string_view key) {
    const bool available = CanShowInterstitialAD(key);
    m_ADStateChecker.Report(AdKind::Interstitial, key, available, /*force=*/false);
    return available;
}

void AdManager::Update() {
    if (!m_StartCheck) {
        return;
    }
    m_Timer += static_cast<float>(engine::Time::deltaTime());
    // Giving up frees the manager for another interstitial; the stored callback is discarded, not
    // called.
    if (m_Timer >= kInterstitialShowSeconds) {
        m_IsIn_InterstitialAD = false;
        m_StartCheck = false;
        m_Timer = 0.0f;
        m_OnInterstitialADFinish = nullptr;
        Debuger::LogWarning("插屏广告没有播放出来!");
    }
}

void AdManager::OnApplicationPauseBefore(bool paused) {
    if (paused) {
        m_IsPause = true;
        // The pause stops the timeout but leaves m_IsIn_InterstitialAD set, which is how the
        // resume below knows an ad has ended.
        if (m_StartCheck) {
            m_StartCheck = false;
            m_Timer = 0.0f;
            Debuger::Log("检测到插屏广告!");
        }
        return;
    }
    m_IsPause = false;
    if (m_IsIn_AdvertisementVideo) {
        // The outcome still comes from the native answer, through the handlers left registered.
        m_IsIn_AdvertisementVideo = false;
    } else if (m_IsIn_InterstitialAD) {
        // The callback is taken out and the flag cleared before the call, so it may start the next
        // interstitial, which ShowInterstitialAD would otherwise reject. The explicit nullptr is
        // needed because a moved-from std::function has an unspecified value.
        FinishCallback finish = std::move(m_OnInterstitialADFinish);
        m_OnInterstitialADFinish = nullptr;
        m_IsIn_InterstitialAD = false;
        if (finish) {
            finish(true);
        }
    }
}

engine::Routine AdManager::PollAvailability() {
    // The general, letter and postcard videos share one key; each gets its check.
    static constexpr std::string_view kVideoKeys[] = {
        AppConst::AdRewardVideoKey, AppConst::AdPollLetterVideoKey, AppConst::AdPostCardVideoKey};
    static constexpr std::string_view kInterstitialKeys[] = {
        AppConst::AdInterstitialBoostKey, AppConst::AdInterstitialOffLineKey,
        AppConst::AdInterstitialPollLetterKey, AppConst::AdInterstitialPostCardKey};
    while (true) {
        // Waiting first means nothing is checked until one interval has passed.
        co_await engine::WaitForSeconds{CheckInterval};
        for (const std::string_view key : kVideoKeys) {
            CheckVideoState(key);
            co_await engine::NextFrame{};
        }
        for (std::size_t i = 0; i < std::size(kInterstitialKeys); ++i) {
            CheckInterstitialADState(kInterstitialKeys[i]);
            // One key is checked per frame to spread the work. No frame is waited after the last
            // one, so a round makes seven checks with six frame waits and then goes back to the
            // interval.
            if (i + 1 < std::size(kInterstitialKeys)) {
                co_await engine::NextFrame{};
            }
        }
    }
}
