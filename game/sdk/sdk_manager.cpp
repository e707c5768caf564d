/*
 * Finds or creates the running game's bridge and implements the base bridge's defaults, its
 * message handlers and the push decision. Instance() keeps the bridge in gInstance with the run it
 * belongs to, and OnDestroy marks that run as finished so that no second bridge is created in it.
 * Holding a bridge also installs the GameHelper hooks, and destroying it removes them. Native
 * messages enter through the handlers bound in MessageTable, which raise events, run callbacks or
 * update the push switch and the AppConst cool-downs.
 */
#include "game/sdk/sdk_manager.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/native/native_text.h"
#include "engine/platform/platform_info.h"
#include "framework/log/debuger.h"
#include "framework/singleton/singleton_run.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_helper.h"
#include "game/sdk/ad_server_config.h"
#include "game/sdk/device_info.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"

namespace {

// A function-local static is built on first use, so the lock is ready even if a bridge is
// requested during static initialisation.
std::recursive_mutex& InstanceLock() {
    static std::recursive_mutex lock;
    return lock;
}

engine::Handle<SDKManager> gInstance;
std::uint64_t gHeldRun = 0;                   // the run the held bridge belongs to
// Atomic because Instance() reads it before taking the lock.
std::atomic<std::uint64_t> gDestroyedRun{0};  // the run whose bridge was destroyed (0: none)

// What callers get when there is no bridge of a running game: it belongs to no scene and does
// nothing, like the base bridge it is.
SDKManager& DetachedBridge() {
    // A separate object from the running game's bridge: a handler set on this one is not seen by
    // the other.
    static SDKManager bridge;
    return bridge;
}

void InstallHelperHooks() {
    GameHelperHooks& hooks = GameHelper::Hooks();
    // The hooks ask for the instance on each call instead of capturing the bridge, so they hold no
    // pointer that could outlive it.
    hooks.turnToRate = [] { SDKManager::Instance()->TurnToRate(); };
    hooks.sendEmail = [](const std::string& to, const std::string& subject, const std::string& body) {
        SDKManager::Instance()->SendEMail(to, subject, body);
    };
}

void RemoveHelperHooks() {
    GameHelperHooks& hooks = GameHelper::Hooks();
    hooks.turnToRate = nullptr;
    hooks.sendEmail = nullptr;
}

// Called with InstanceLock held, so the bridge, its run and the hooks change together.
void Hold(SDKManager* bridge, std::uint64_t run) {
    gInstance = bridge;
    gHeldRun = run;
    InstallHelperHooks();
}

}  // namespace

// Tries in order: the destroyed mark, the held bridge, a bridge already in the scene, and last a
// new object. The detached bridge is returned without being held, so a later call with a scene can
// still find or create the real one.
SDKManager* SDKManager::Instance() {
    const std::uint64_t run = singleton_detail::CurrentRunId();
    // Run 0 has to be excluded because 0 in gDestroyedRun means "none"; otherwise a call outside
    // any run would look like one after destruction.
    if (run != 0 && gDestroyedRun.load(std::memory_order_acquire) == run) {
        Debuger::LogWarning("SDKManager singleton already destroyed! returning the detached base bridge.");
        return &DetachedBridge();
    }
    // Recursive: adding the component runs its Awake, which may ask for the instance again.
    std::lock_guard lock(InstanceLock());
    if (SDKManager* held = gInstance.Get()) {
        return held;
    }
    engine::Scene* scene = singleton_detail::CurrentScene();
    if (scene == nullptr) {
        return &DetachedBridge();
    }
    if (SDKManager* found = scene->FindObjectOfType<SDKManager>()) {
        // Adopting a bridge that is already in the scene avoids a second object with the name the
        // native side addresses.
        Hold(found, run);
        return found;
    }
    engine::GameObject* go = scene->CreateGameObject(std::string(kObjectName));
    if (go == nullptr) {
        return &DetachedBridge();
    }
    go->SetDontDestroyOnLoad();
    // An iOS build has no native side of its own; every other platform runs the Android bridge when a
    // native side is there (always on Android, where its absence is reported at init).
    const bool android = !engine::IsIOS() && (engine::IsAndroid() || NativeSide::Installed() != nullptr);
    SDKManager* added =
        android ? static_cast<SDKManager*>(go->AddComponent<SDK_Android>()) : go->AddComponent<SDKManager>();
    if (added == nullptr) {
        return &DetachedBridge();
    }
    Hold(added, run);
    Debuger::Log("SDKManager is instance");
    return added;
}

void SDKManager::OnDestroy() {
    std::lock_guard lock(InstanceLock());
    // Destroying a bridge that is not the held one leaves the instance, the mark and the hooks as
    // they are.
    if (gInstance.Get() == this) {
        // Stores the run in which the bridge was held, not the current one. If it was held in run
        // 3, Instance() gives the detached bridge for the rest of run 3 but may create a new one
        // in run 4.
        gDestroyedRun.store(gHeldRun, std::memory_order_release);
        gInstance.Reset();
        RemoveHelperHooks();
    }
}

bool SDKManager::InitSDKManager() {
    // Raised without any native work, so listeners waiting for the init go on in a build without a
    // native side.
    DataResponse::onInitSDKComplete.Raise();
    return true;
}

std::string SDKManager::GetOSVersion() {
    return OperatingSystemDescription();
}

std::string SDKManager::GetAppVersion() {
    return AppConst::GameVerison.empty() ? std::string("alpha") : AppConst::GameVerison;
}

void SDKManager::Log(const std::string&) {}

int SDKManager::GetEnterType() {
    return 1;
}

void SDKManager::OpenPush() {}

void SDKManager::ClosePush() {}

void SDKManager::SendEMail(const std::string&, const std::string&, const std::string&) {}

void SDKManager::TurnToRate() {}

bool SDKManager::IsCanShowBanner() {
    return false;
}

bool SDKManager::ShowOrHideBannerAD(bool, SDKTargetLayout) {
    return false;
}

bool SDKManager::IsCanShowInterstitialAD(SDKPlacement) {
    return false;
}

bool SDKManager::ShowInterstitialAD(SDKPlacement, int, int) {
    return false;
}

bool SDKManager::IsCanPlayVideo(SDKPlacement) {
    return false;
}

bool SDKManager::ShowRewardVideo(SDKPlacement) {
    return false;
}

void SDKManager::SendFlurryEvent(const std::string&, const SDKParams&) {}

void SDKManager::SendProperty(const std::string&, const std::string&, SDKPropertyType) {}

bool SDKManager::ShowOrHideBNativeBannerAD(bool, SDKTargetLayout) {
    return false;
}

void SDKManager::HiddenAllAds() {}

bool SDKManager::GetPushState() {
    return false;
}

void SDKManager::CallAdLifeCycle(int) {}

void SDKManager::SendReturnGameByPullMsg() {
    SDKParams parameters;
    parameters.Add("return_game", "by_pull_msg");
    // A virtual call: on the base bridge this sends nothing.
    SendFlurryEvent("app_other_count", parameters);
}

bool SDKManager::CheckSingleSDKState(std::string_view id) const {
    // Needs an exact match, case included, and gives false while the list is empty. The list is
    // static, so the answer is the same on whichever bridge it is asked.
    return std::find(SDKInitResult.begin(), SDKInitResult.end(), id) != SDKInitResult.end();
}

void SDKManager::onVideoComplete(const std::string& text) {
    PlayVideoComplete.Raise();
    Debuger::Log("reward video play complete", engine::PrintableForLog(text));
}

// The handler is not cleared here: until VideoPlayFailed replaces it, a further failure message
// runs it again.
void SDKManager::onVideoFailed(const std::string&) {
    // A copy: the handler usually clears itself (VideoPlayFailed(nullptr)) while it runs.
    if (const std::function<void()> failed = mPlayFailed) {
        failed();
    }
    Debuger::Log("reward video play failed");
}

void SDKManager::OnRewaredVideoCompleted() {
    // Copied before the call, so a handler may replace or clear VideoReady while it runs.
    if (const std::function<void()> ready = VideoReady) {
        ready();
    }
}

bool SDKManager::GetAdServerConfig(const std::string& json) {
    const AdServerConfig config = ParseAdServerConfig(json);
    // A switch of 0 means off and any other number on. A configuration without the switch clears
    // the earlier answer, whereas a missing cool-down below keeps its current value.
    mServerPushSwitch = config.pushSwitch ? std::optional<bool>(*config.pushSwitch != 0) : std::nullopt;
    // Has to follow the assignment above, because ApplyPushSetting reads mServerPushSwitch.
    ApplyPushSetting(GameHelper::IsNotificationEnable());
    if (config.boostCD) {
        AppConst::AdInterstitialBoostCD = *config.boostCD;
    }
    if (config.boostTimeCD) {
        AppConst::AdInterstitialBoostTimeCD = *config.boostTimeCD;
    }
    if (config.offLineCD) {
        AppConst::AdInterstitialOffLineCD = *config.offLineCD;
    }
    if (config.offLineTimeCD) {
        AppConst::AdInterstitialOffLineTimeCD = *config.offLineTimeCD;
    }
    return false;
}

void SDKManager::ApplyPushSetting(bool playerPushOn) {
    // A server that gave no switch counts as on, so the player's setting decides alone. Player on
    // with server off closes push, and player off closes it whatever the server says.
    if (playerPushOn && mServerPushSwitch.value_or(true)) {
        OpenPush();
    } else {
        ClosePush();
    }
}

engine::NativeMessageDispatcher SDKManager::MessageTable() {
    // Each handler captures its own copy of this handle, not the raw pointer, so the table can
    // outlive the bridge.
    const engine::Handle<SDKManager> self(this);
    const std::string target(kObjectName);
    // Each entry names its handler explicitly: nothing is looked up by the message's name.
    engine::NativeMessageDispatcher table;
    table.Accept(target, std::string(kVideoCompleteMessage), [self](const std::string& payload) {
        if (SDKManager* bridge = self.Get()) {
            bridge->onVideoComplete(payload);
        }
    });
    table.Accept(target, std::string(kVideoFailedMessage), [self](const std::string& payload) {
        if (SDKManager* bridge = self.Get()) {
            bridge->onVideoFailed(payload);
        }
    });
    table.Accept(target, std::string(kVideoReadyMessage), [self](const std::string&) {
        if (SDKManager* bridge = self.Get()) {
            bridge->OnRewaredVideoCompleted();
        }
    });
    table.Accept(target, std::string(kAdServerConfigMessage), [self](const std::string& payload) {
        if (SDKManager* bridge = self.Get()) {
            // The returned false carries no information and is dropped.
            bridge->GetAdServerConfig(payload);
        }
    });
    table.Accept(target, std::string(kReturnByPullMessage), [self](const std::string&) {
        if (SDKManager* bridge = self.Get()) {
            bridge->SendReturnGameByPullMsg();
        }
    });
    return table;
}
