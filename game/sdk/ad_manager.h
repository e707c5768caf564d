#pragma once
// AdManager: the game's single entry point for advertising. It asks the native bridge whether a
// rewarded video or an interstitial can be shown for a placement key, starts them, reports each
// outcome to the caller once, keeps availability listeners informed, and works out whether an
// interstitial really covered the game by watching the application pause.
//
//   AdManager::WatchVideoAD(AppConst::AdRewardVideoKey, [](bool watched) { ... });
//   const auto [cd, timeCD] = AdManager::CoolDownOf(AppConst::AdInterstitialBoostKey);
//   AdManager::ShowInterstitialAD(AppConst::AdInterstitialBoostKey, cd, timeCD, [](bool) { ... });
//   const auto id = AdManager::AddVideoStateChangedListener("rewardvideo", [](bool available) { ... });
//
// Contracts:
// - A scene singleton: AdManager::Instance() creates it; its initialisation keeps its object across
//   scene loads, listens to DataResponse::onApplicationPauseBefore and starts the availability poll.
//   A new manager starts idle (no request in progress, not paused).
// - Rewarded video: one request at a time; a second one while the first is in progress is ignored
//   (logged, its onFinish never called). onFinish(true) when the native side reports the video
//   watched, onFinish(false) when it reports a failure or the bridge refused the request (then at
//   once). The request's handlers are removed from the bridge and the manager is idle again before
//   onFinish runs, so onFinish may request the next ad. Returning from the background also ends the
//   "in progress" state (the outcome still comes from the native answer); a new request drops the
//   handlers of an earlier one whose answer never came, so no answer pays two callers.
// - Interstitial: one at a time likewise. It counts as shown when the application pauses within 1 s
//   of game time after the request; onFinish(true) then runs when the application resumes. A refused
//   request, or one that does not pause the game within that second, never calls onFinish (callers go
//   on without waiting) and leaves the manager idle.
// - While the application is paused every availability query answers false.
// - Availability poll: every CheckInterval seconds of game time, one check per frame of "rewardvideo"
//   (three times: the general, letter and postcard placements share that key), then of the four
//   interstitial keys in AppConst order; a check tells the key's listeners only a change.
//   CheckVideoStateNow / CheckInterstitialADStateNow tell them the current state even if unchanged.
// - The static operations work without holding the manager; Add...Listener creates it, Remove...
//   does nothing without one. Main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/subscription.h"
#include "engine/routine/routine.h"
#include "framework/singleton/scene_singleton.h"
#include "game/sdk/ad_state_checker.h"

class AdManager final : public SceneSingleton<AdManager> {
public:
    using FinishCallback = std::function<void(bool)>;
    using StateListener = ADStateChecker::Listener;

    // Seconds of game time between two availability polls.
    static inline float CheckInterval = 3.0f;
    // How long a requested interstitial may take to cover the game, in seconds of game time.
    static constexpr float kInterstitialShowSeconds = 1.0f;

    static bool CanWatchVideoAD(std::string_view key);
    static void WatchVideoAD(std::string_view key, FinishCallback onFinish);
    static bool CanShowInterstitialAD(std::string_view key);
    static void ShowInterstitialAD(std::string_view key, int cd, int timeCD, FinishCallback onFinish);
    static bool CanShowBannerAD();
    static void ShowOrHideBannerAD(bool active);

    // The native side's cool-downs for an interstitial placement: the offline reward's
    // (AppConst::AdInterstitialOffLineCD / ...TimeCD) for "interstitialtime_offline", the boost's for
    // every other key.
    struct CoolDown {
        int cd = 0;
        int timeCD = 0;
    };
    static CoolDown CoolDownOf(std::string_view key);

    // Returns the id for the matching Remove (0 when no manager could be made).
    static std::uint64_t AddVideoStateChangedListener(std::string_view key, StateListener listener);
    static void RemoveVideoStateChangedListener(std::string_view key, std::uint64_t id);
    static std::uint64_t AddInterstitialADChangedListener(std::string_view key, StateListener listener);
    static void RemoveInterstitialADChangedListener(std::string_view key, std::uint64_t id);

    // Query now and tell the key's listeners even if unchanged; returns the availability.
    bool CheckVideoStateNow(std::string_view key);
    bool CheckInterstitialADStateNow(std::string_view key);

    // The request state, for the UI and tests.
    static bool IsInVideo() { return m_IsIn_AdvertisementVideo; }
    static bool IsInInterstitial() { return m_IsIn_InterstitialAD; }
    static bool IsCheckingInterstitial() { return m_StartCheck; }
    static bool IsPause() { return m_IsPause; }

    const ADStateChecker& StateChecker() const { return m_ADStateChecker; }

protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void ResetRequests();
    static void DropVideoHandlers();
    void OnApplicationPauseBefore(bool paused);
    bool CheckVideoState(std::string_view key);
    bool CheckInterstitialADState(std::string_view key);
    engine::Routine PollAvailability();

    static inline bool m_IsIn_AdvertisementVideo = false;
    static inline bool m_IsIn_InterstitialAD = false;
    static inline FinishCallback m_OnInterstitialADFinish;
    static inline bool m_StartCheck = false;
    static inline float m_Timer = 0.0f;
    static inline bool m_IsPause = false;

    ADStateChecker m_ADStateChecker;
    engine::Subscription mPauseSubscription;
};
