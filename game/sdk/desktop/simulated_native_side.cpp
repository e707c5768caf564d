/*
 * Plays the native side of the game's ad, push, analytics and link calls on the desktop. Invoke
 * finds a handler by its full signature and runs it under mMutex; Tick moves the single ad through
 * requested, playing and epilogue, at most one stage per call. Both queue their calls to the
 * presenter, pause hook, link opener and log files as effects and run them after releasing the
 * lock. Answers reach the game as inbox messages. Handlers work with the time of the last Tick, so
 * without Ticks nothing loads, starts or ends.
 */
#include "game/sdk/desktop/simulated_native_side.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/native/native_text.h"
#include "engine/platform/platform_info.h"
#include "framework/log/debuger.h"
#include "game/sdk/device_info.h"

using engine::NativeArg;
using engine::NativeResult;
using engine::NativeType;
using engine::NativeValue;

namespace {

constexpr std::string_view kBridge = "(singleton)SDKManager";

// The answer of the Void methods: a success that carries no value, which stays distinct from a
// Failure.
NativeResult<NativeValue> Done() {
    return NativeResult<NativeValue>::Success(std::monostate{});
}

// Rounds up, so part of a second still counts as one: with endsAt 14.0, a now of 10.8 gives 4 and
// 11.0 gives 3. The 1e-9 absorbs floating-point noise, so 3.0000000001 seconds left is 3 and not
// 4. A time already past gives 0.
int WholeSecondsLeft(double endsAt, double now) {
    return std::max(0, static_cast<int>(std::ceil(endsAt - now - 1e-9)));
}

std::int64_t UnixMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An indent of -1 keeps the JSON on one line, as a file of JSON lines needs. Invalid UTF-8 in text
// from the game is replaced, where the default handler would throw.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SignatureText(std::span<const NativeArg> args, NativeType result) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::string(engine::NativeTypeName(args[i].Type()));
    }
    return text + ") -> " + std::string(engine::NativeTypeName(result));
}

}  // namespace

// One row of the dispatch table. Name, result and args together are the key that Invoke matches;
// the handler is called with mMutex held.
struct SimulatedNativeSide::Method {
    std::string_view name;
    NativeType result;
    std::vector<NativeType> args;
    Handler handler;
};

const std::vector<SimulatedNativeSide::Method>& SimulatedNativeSide::Methods() {
    using S = SimulatedNativeSide;
    constexpr NativeType Str = NativeType::String;
    constexpr NativeType Int = NativeType::Int;
    // Built once, on the first call. A row's argument list and its handler must change together,
    // because the handler reads args[0], args[1] and so on without checking count or type.
    static const std::vector<Method> methods = {
        {"InitGameSDK", Str, {}, &S::InitGameSDK},
        {"GetOSVersion", Str, {}, &S::GetOSVersion},
        {"GetAppVersion", Str, {}, &S::GetAppVersion},
        {"Log", NativeType::Void, {Str}, &S::Log},
        {"GetEnterType", Int, {}, &S::GetEnterType},
        {"OpenPush", NativeType::Void, {}, &S::OpenPush},
        {"ClosePush", NativeType::Void, {}, &S::ClosePush},
        {"GetPushState", NativeType::Bool, {}, &S::GetPushState},
        {"SendAndroidEMail", NativeType::Void, {Str, Str, Str}, &S::SendAndroidEMail},
        {"TurnToRate", NativeType::Void, {}, &S::TurnToRate},
        {"IsBannerSuc", NativeType::Bool, {}, &S::IsBannerSuc},
        {"ShowBottomADBannar", NativeType::Void, {Str}, &S::ShowBottomADBannar},
        {"HiddenBottomADBannar", NativeType::Void, {}, &S::HiddenBottomADBannar},
        {"ShowNativeADBannar", NativeType::Void, {Str}, &S::ShowNativeADBannar},
        {"HiddenNativeADBannar", NativeType::Void, {}, &S::HiddenNativeADBannar},
        {"HiddenAllAds", NativeType::Void, {}, &S::HiddenAllAds},
        {"IsInterstitialADSuc", NativeType::Bool, {Str}, &S::IsInterstitialADSuc},
        {"ShowInterstitialAD", NativeType::Void, {Str, Int, Int}, &S::ShowInterstitialAD},
        {"IsRewardVideoSuc", NativeType::Bool, {Str}, &S::IsRewardVideoSuc},
        {"ShowRewardVideo", NativeType::Void, {Str}, &S::ShowRewardVideo},
        {"SendFlurryEvent", NativeType::Void, {Str, Str}, &S::SendFlurryEvent},
        {"SendProperty", NativeType::Void, {Str, Str, Int}, &S::SendProperty},
        {"AdLifeCycle", NativeType::Void, {Int}, &S::AdLifeCycle},
    };
    return methods;
}

// Both logs read mConfig, since config has been moved from by then. This needs mConfig to be
// declared before them in the class, as members are initialised in declaration order.
SimulatedNativeSide::SimulatedNativeSide(SimulatedNativeConfig config, Host host)
    : mConfig(std::move(config)),
      mAnalytics(mConfig.analyticsLog, mConfig.logRotateBytes),
      mDeviceLog(mConfig.deviceLog, mConfig.logRotateBytes),
      mHost(std::move(host)) {
    // The presenter and the link opener are called without a null check elsewhere, so both get a
    // default here. setApplicationPaused may stay empty: Tick's pause effect tests it.
    if (!mHost.presenter) {
        mHost.presenter = std::make_shared<LoggingAdPresenter>();
    }
    if (!mHost.urlOpener) {
        mHost.urlOpener = std::make_shared<XdgUrlOpener>();
    }
}

NativeResult<NativeValue> SimulatedNativeSide::Invoke(std::string_view method, NativeType result,
                                                      std::span<const NativeArg> args) {
    // Filled by the handler under the lock and run after it, so an effect may call a method that
    // takes mMutex, and a slow file write does not hold up Tick.
    Effects effects;
    NativeResult<NativeValue> answer = NativeResult<NativeValue>::Failure("");
    {
        std::lock_guard lock(mMutex);
        const auto& methods = Methods();
        // The whole signature must agree, not just the name. The size test has to come before
        // std::equal, which reads as many args as the row lists.
        const auto found = std::find_if(methods.begin(), methods.end(), [&](const Method& m) {
            return m.name == method && m.result == result && m.args.size() == args.size() &&
                   std::equal(m.args.begin(), m.args.end(), args.begin(),
                              [](NativeType type, const NativeArg& arg) { return type == arg.Type(); });
        });
        if (found == methods.end()) {
            std::string error =
                "no simulated method " + engine::PrintableForLog(method, 64) + SignatureText(args, result);
            // insert tells whether the text is new, so a call repeated every frame warns once per
            // signature, while the Failure is returned each time.
            if (mMissingLogged.insert(error).second) {
                Debuger::LogWarning("SIM: ", error);
            }
            return NativeResult<NativeValue>::Failure(std::move(error));
        }
        answer = (this->*(found->handler))(args, effects);
    }
    // Runs on the caller's thread before Invoke returns, so effects that capture this do not
    // outlive the call.
    Run(effects);
    return answer;
}

void SimulatedNativeSide::Run(Effects& effects) {
    // Queue order matters to Tick: the pause comes before OnAdShown, and OnAdHidden before the
    // resume.
    for (auto& effect : effects) {
        effect();
    }
}

// ---- Frames ---------------------------------------------------------------------------------------

void SimulatedNativeSide::Tick(double now) {
    Effects effects;
    {
        std::lock_guard lock(mMutex);
        // Keeps the clock from running backwards: after 12.0, a Tick with 11.5 leaves mNow at
        // 12.0, so an ad that has loaded does not become unready again.
        mNow = std::max(mNow, now);
        // A copy, so the effects keep the presenter alive and use the hooks of this moment, even
        // if SetPresenter or DetachHost changes mHost meanwhile.
        const Host host = mHost;
        auto pause = [host](bool paused) {
            return [host, paused] {
                if (host.setApplicationPaused) {
                    host.setApplicationPaused(paused);
                }
            };
        };

        // One branch per Tick puts the stages of an ad on separate frames. An epilogue never
        // coincides with a requested or playing ad, because AdBusy turns requests away until it is
        // cleared.
        if (mEpilogue) {
            // The second half of an ad's end, one frame after the first (see Epilogue).
            if (mEpilogue->answerMethod) {
                Answer(*mEpilogue->answerMethod, mEpilogue->answerPayload);
            }
            // The BeforeResume case: the answer went out one Tick earlier and the game has stayed
            // paused until now.
            if (mEpilogue->resume) {
                effects.push_back(pause(false));
            }
            mEpilogue.reset();
        } else if (mPlaying) {
            const int left = WholeSecondsLeft(mPlaying->endsAt, mNow);
            // Taking the request also clears it. A cancel wins over an ad that runs out on the
            // same Tick, so a video then fails as "cancelled".
            const bool cancelled = std::exchange(mCancelRequested, false);
            // The same tolerance as in WholeSecondsLeft, so the ad ends on the Tick where its
            // count reaches 0 instead of first reporting a countdown of 0.
            if (cancelled || mNow + 1e-9 >= mPlaying->endsAt) {
                // Copied before the reset, because its state and cooldowns are still needed below.
                Play ended = *mPlaying;
                mPlaying.reset();
                ended.state.remainingSeconds = 0;
                effects.push_back([presenter = host.presenter, state = ended.state, cancelled] {
                    presenter->OnAdHidden(state, cancelled);
                });
                Epilogue epilogue;
                if (ended.state.kind == SimulatedAdKind::RewardedVideo) {
                    // The next video loads from the end of this one, whatever the outcome: ended
                    // at 10.0 with the default 2 seconds, it is loaded at 12.0.
                    mVideoReadyAt = mNow + mConfig.videoLoadSeconds;
                    // A cancel fails the video under every outcome setting. NoAnswer, when not
                    // cancelled, matches neither branch, so the game is resumed and gets no
                    // message.
                    if (cancelled || mConfig.videoOutcome == SimulatedVideoOutcome::Fail) {
                        epilogue.answerMethod = "onVideoFailed";
                        epilogue.answerPayload = cancelled ? "cancelled" : "simulated failure";
                    } else if (mConfig.videoOutcome == SimulatedVideoOutcome::Complete) {
                        epilogue.answerMethod = "onVideoComplete";
                        epilogue.answerPayload = ended.state.placement;
                    }
                } else {
                    mInterstitialReadyAt = mNow + mConfig.interstitialLoadSeconds;
                    // Two cooldowns start here, for cancelled ads too: cd holds back all
                    // placements, timeCD just this one. Ended at 100.0 with cd 30 and timeCD 60,
                    // this placement waits until 160.0, and one with no cooldown of its own until
                    // 130.0.
                    mLastInterstitialEnd = mNow;
                    mLastInterstitialCD = ended.cd;
                    mPlacementCoolDowns[ended.state.placement] = {mNow, ended.timeCD};
                }
                // The game must see both orders of answer and resume: an answer posted now is delivered
                // in this frame, a resume now reaches the game before this frame's delivery.
                if (epilogue.answerMethod && mConfig.answerOrder == SimulatedAnswerOrder::BeforeResume) {
                    Answer(*epilogue.answerMethod, epilogue.answerPayload);
                    epilogue.answerMethod.reset();
                    epilogue.resume = true;
                } else {
                    effects.push_back(pause(false));
                }
                // Keeps whichever half is still due: the answer in AfterResume order, the resume
                // in BeforeResume order. An end without an answer, such as an interstitial's, was
                // resumed above and needs no epilogue.
                if (epilogue.answerMethod || epilogue.resume) {
                    mEpilogue = std::move(epilogue);
                }
            } else if (left != mPlaying->state.remainingSeconds) {
                // Reports the current count and not each step: after a slow frame it can go from 4
                // to 2 in one call.
                mPlaying->state.remainingSeconds = left;
                effects.push_back([presenter = host.presenter, state = mPlaying->state] {
                    presenter->OnAdCountdown(state);
                });
            }
        } else if (mRequested) {
            mPlaying = std::move(mRequested);
            // Moving out of an optional leaves it holding a value, so without this reset AdBusy
            // would stay true and the same ad would start again.
            mRequested.reset();
            mCancelRequested = false;
            const double seconds = mPlaying->state.kind == SimulatedAdKind::RewardedVideo
                                       ? mConfig.videoPlaySeconds
                                       : mConfig.interstitialPlaySeconds;
            // Timed from this Tick, not from the request. With 0 seconds configured the ad is
            // still shown, and ends on the next Tick.
            mPlaying->endsAt = mNow + seconds;
            mPlaying->state.remainingSeconds = WholeSecondsLeft(mPlaying->endsAt, mNow);
            effects.push_back(pause(true));
            effects.push_back(
                [presenter = host.presenter, state = mPlaying->state] { presenter->OnAdShown(state); });
        }
    }
    Run(effects);
}

void SimulatedNativeSide::CancelAd() {
    std::lock_guard lock(mMutex);
    // Just leaves a mark; the next Tick ends the ad, so hiding, answer and resume take the same
    // path as a natural end. With no ad playing nothing is marked, so a late click cannot cancel
    // the next ad.
    if (mPlaying) {
        mCancelRequested = true;
    }
}

void SimulatedNativeSide::SetPresenter(std::shared_ptr<SimulatedAdPresenter> presenter) {
    std::lock_guard lock(mMutex);
    // Null brings logging back, which keeps the pointer valid for callers that do not check it. A
    // new presenter is not told what is already on screen; it hears of the next change.
    mHost.presenter = presenter ? std::move(presenter) : std::make_shared<LoggingAdPresenter>();
}

void SimulatedNativeSide::DetachHost() {
    std::lock_guard lock(mMutex);
    // Drops the pause hook alone: ads are still timed and presented, but the application is no
    // longer paused or resumed.
    mHost.setApplicationPaused = nullptr;
}

std::optional<SimulatedAdState> SimulatedNativeSide::AdOnScreen() const {
    std::lock_guard lock(mMutex);
    // Gives nothing for an ad that is requested but not yet started, or one already in its
    // epilogue.
    return mPlaying ? std::optional<SimulatedAdState>(mPlaying->state) : std::nullopt;
}

bool SimulatedNativeSide::IsBannerVisible(SimulatedBanner banner) const {
    std::lock_guard lock(mMutex);
    return mBanners.contains(banner);
}

bool SimulatedNativeSide::IsPushOpen() const {
    std::lock_guard lock(mMutex);
    return mPushOpen;
}

// ---- Helpers --------------------------------------------------------------------------------------

bool SimulatedNativeSide::AdBusy() const {
    // Covers an ad from request to epilogue, so a second request cannot overwrite one in progress.
    // It does not lock; the handlers that reach it run with mMutex held.
    return mRequested || mPlaying || mEpilogue;
}

bool SimulatedNativeSide::VideoReady() const {
    return mInitialised && !AdBusy() && mNow >= mVideoReadyAt;
}

bool SimulatedNativeSide::InterstitialReady(std::string_view placement) const {
    // These conditions are shared by all placements; the placement's own cooldown is looked up
    // after them.
    if (!mInitialised || AdBusy() || mNow < mInterstitialReadyAt ||
        mNow < mLastInterstitialEnd + mLastInterstitialCD) {
        return false;
    }
    const auto found = mPlacementCoolDowns.find(placement);
    // first is when the placement's last ad ended, second its cooldown in seconds. A placement
    // without an entry is not held back.
    return found == mPlacementCoolDowns.end() || mNow >= found->second.first + found->second.second;
}

void SimulatedNativeSide::Answer(std::string_view method, std::string payload) {
    // Posted at once instead of being queued, so the message is in the inbox before the effects of
    // the same call run.
    Inbox().Post(engine::NativeMessage{std::string(kBridge), std::string(method), std::move(payload)});
}

void SimulatedNativeSide::SetBanner(SimulatedBanner banner, bool visible, std::string position,
                                    Effects& effects) {
    if (visible) {
        // Showing a banner again replaces its position. The copy is made here because the effect
        // below moves the string away.
        mBanners[banner] = position;
    } else {
        mBanners.erase(banner);
    }
    effects.push_back([presenter = mHost.presenter, banner, visible, position = std::move(position)] {
        presenter->OnBannerChanged(banner, visible, position);
    });
}

void SimulatedNativeSide::OpenLink(const std::string& url, Effects& effects) {
    if (!mConfig.openLinks) {
        Debuger::Log("SIM: not opening ", engine::PrintableForLog(url), " (links are off: \"openLinks\" in ",
                     kSimulatedNativeSettingsFile, ")");
        return;
    }
    effects.push_back([opener = mHost.urlOpener, url] { opener->Open(url); });
}

// ---- The native methods ---------------------------------------------------------------------------

NativeResult<NativeValue> SimulatedNativeSide::InitGameSDK(std::span<const NativeArg>, Effects&) {
    // A repeated call gives the same answer but neither restarts the loading nor delivers the ad
    // settings again. Initialised at 5.0 with the default times, the interstitial is loaded at 6.0
    // and the video at 7.0.
    if (!mInitialised) {
        mInitialised = true;
        mVideoReadyAt = mNow + mConfig.videoLoadSeconds;
        mInterstitialReadyAt = mNow + mConfig.interstitialLoadSeconds;
        if (mConfig.adServerConfig) {
            Answer("GetAdServerConfig", *mConfig.adServerConfig);
        }
    }
    return NativeResult<NativeValue>::Success(mConfig.initResult);
}

NativeResult<NativeValue> SimulatedNativeSide::GetOSVersion(std::span<const NativeArg>, Effects&) {
    return NativeResult<NativeValue>::Success(mConfig.osVersion.empty() ? OperatingSystemDescription()
                                                                        : mConfig.osVersion);
}

NativeResult<NativeValue> SimulatedNativeSide::GetAppVersion(std::span<const NativeArg>, Effects&) {
    return NativeResult<NativeValue>::Success(mConfig.appVersion.empty() ? std::string(engine::kAppVersion)
                                                                         : mConfig.appVersion);
}

NativeResult<NativeValue> SimulatedNativeSide::Log(std::span<const NativeArg> args, Effects& effects) {
    // Files are written after the side's lock is released: the save thread's lines never hold up a frame.
    effects.push_back([this, line = Debuger::FormatTimePrefix(std::chrono::system_clock::now()) +
                                    engine::PrintableForLog(args[0].Text(), std::size_t{16} * 1024)] {
        // The line was built when the call came in, so its time prefix is that of the call, not of
        // the write.
        mDeviceLog.AppendLine(line);
    });
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::GetEnterType(std::span<const NativeArg>, Effects&) {
    return NativeResult<NativeValue>::Success(std::int32_t{mConfig.enterType});
}

NativeResult<NativeValue> SimulatedNativeSide::OpenPush(std::span<const NativeArg>, Effects&) {
    mPushOpen = true;
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::ClosePush(std::span<const NativeArg>, Effects&) {
    mPushOpen = false;
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::GetPushState(std::span<const NativeArg>, Effects&) {
    return NativeResult<NativeValue>::Success(mPushOpen);
}

NativeResult<NativeValue> SimulatedNativeSide::SendAndroidEMail(std::span<const NativeArg> args,
                                                                Effects& effects) {
    Debuger::Log("SIM: e-mail to ", engine::PrintableForLog(args[0].Text()), ": ",
                 engine::PrintableForLog(args[1].Text()));
    OpenLink(MailtoUrl(args[0].Text(), args[1].Text(), args[2].Text()), effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::TurnToRate(std::span<const NativeArg>, Effects& effects) {
    Debuger::Log("SIM: rating page ", mConfig.ratingUrl);
    OpenLink(mConfig.ratingUrl, effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::IsBannerSuc(std::span<const NativeArg>, Effects&) {
    // Banners have no loading time and ignore AdBusy, so after init the setting alone decides.
    return NativeResult<NativeValue>::Success(mInitialised && mConfig.bannerAvailable);
}

NativeResult<NativeValue> SimulatedNativeSide::ShowBottomADBannar(std::span<const NativeArg> args,
                                                                  Effects& effects) {
    SetBanner(SimulatedBanner::Bottom, true, engine::PrintableForLog(args[0].Text(), 32), effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::HiddenBottomADBannar(std::span<const NativeArg>,
                                                                    Effects& effects) {
    SetBanner(SimulatedBanner::Bottom, false, {}, effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::ShowNativeADBannar(std::span<const NativeArg> args,
                                                                  Effects& effects) {
    SetBanner(SimulatedBanner::Native, true, engine::PrintableForLog(args[0].Text(), 32), effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::HiddenNativeADBannar(std::span<const NativeArg>,
                                                                    Effects& effects) {
    SetBanner(SimulatedBanner::Native, false, {}, effects);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::HiddenAllAds(std::span<const NativeArg>, Effects& effects) {
    for (const SimulatedBanner banner : {SimulatedBanner::Bottom, SimulatedBanner::Native}) {
        // Skips banners that are not shown, so the presenter gets no needless call. Despite the
        // method's name, a playing ad goes on.
        if (mBanners.contains(banner)) {
            SetBanner(banner, false, {}, effects);
        }
    }
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::IsInterstitialADSuc(std::span<const NativeArg> args,
                                                                   Effects&) {
    // ShowInterstitialAD makes the same test again. In NoPause mode this can still say true
    // although nothing will appear.
    return NativeResult<NativeValue>::Success(InterstitialReady(args[0].Text()));
}

NativeResult<NativeValue> SimulatedNativeSide::ShowInterstitialAD(std::span<const NativeArg> args, Effects&) {
    const std::string_view placement = args[0].Text();
    if (mConfig.interstitialMode == SimulatedInterstitialMode::NoPause || !InterstitialReady(placement)) {
        // Accepted and never shown: the game finds out because it is not paused.
        Debuger::Log("SIM: interstitial \"", engine::PrintableForLog(placement), "\" not shown");
        return Done();
    }
    Play play;
    play.state.kind = SimulatedAdKind::Interstitial;
    play.state.placement = std::string(placement);
    // Negative cooldowns count as 0, or they would end before the ad does. They are carried along
    // here and start when Tick ends the ad.
    play.cd = std::max(0, args[1].Int());
    play.timeCD = std::max(0, args[2].Int());
    mRequested = std::move(play);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::IsRewardVideoSuc(std::span<const NativeArg>, Effects&) {
    return NativeResult<NativeValue>::Success(VideoReady());
}

NativeResult<NativeValue> SimulatedNativeSide::ShowRewardVideo(std::span<const NativeArg> args, Effects&) {
    // Checked before readiness, so this mode refuses even before init or during another ad. The
    // failure is the call's own result, and no message follows.
    if (mConfig.videoOutcome == SimulatedVideoOutcome::Refuse) {
        Debuger::Log("SIM: the simulated network refused the video");
        return NativeResult<NativeValue>::Failure("simulated refusal: the network would not show the video");
    }
    // Here the call succeeds and the failure arrives as a message. The ad state is not touched, so
    // asking during an ad leaves that ad alone.
    if (!VideoReady()) {
        Answer("onVideoFailed", "no video loaded");
        return Done();
    }
    Play play;
    play.state.kind = SimulatedAdKind::RewardedVideo;
    play.state.placement = std::string(args[0].Text());
    mRequested = std::move(play);
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::SendFlurryEvent(std::span<const NativeArg> args,
                                                               Effects& effects) {
    nlohmann::ordered_json line;
    line["ts"] = UnixMillisNow();
    line["event"] = std::string(args[0].Text());
    // Text that does not parse gives a discarded value instead of an exception. So {"level":3} is
    // stored as an object, while level3 or [1] is kept as plain text.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(args[1].Text(), nullptr, false);
    if (params.is_object()) {
        line["params"] = std::move(params);
    } else {
        line["params"] = std::string(args[1].Text());
    }
    effects.push_back([this, text = Dump(line)] { mAnalytics.AppendLine(text); });
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::SendProperty(std::span<const NativeArg> args,
                                                            Effects& effects) {
    nlohmann::ordered_json line;
    line["ts"] = UnixMillisNow();
    line["property"] = std::string(args[0].Text());
    line["value"] = std::string(args[1].Text());
    line["type"] = args[2].Int();
    // The text is made now, from this call's arguments; just the append waits for the lock's
    // release.
    effects.push_back([this, text = Dump(line)] { mAnalytics.AppendLine(text); });
    return Done();
}

NativeResult<NativeValue> SimulatedNativeSide::AdLifeCycle(std::span<const NativeArg> args, Effects&) {
    // Logged and nothing more: the ad stages that Tick keeps do not depend on it.
    Debuger::Log("SIM: ad life cycle ", args[0].Int());
    return Done();
}
