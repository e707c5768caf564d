#pragma once
// DataMgr: the data manager. Owns the configuration tables and the save record, loads both at
// start-up and hands them to the game; the economy (earning, levels, offline time) works on them.
//
//   DataMgr* data = DataMgr::Instance();
//   data->InitGameData();          // the game manager's start step: new or returning player, tables
//   ... frames run: six tables parse on six threads; the sixth token read builds the record ...
//   data->Save();                  // key-value copy now, the scrambled file on the save thread
//
// Files: data_mgr.cpp (lifecycle, hooks), data_mgr_tables.cpp (loading and lookups),
// data_mgr_archive.cpp (save, load, ReadyGame), data_mgr_economy.cpp (payouts, purchases, levels),
// data_mgr_offline.cpp (background, return, offline earnings, native side), data_mgr_draws.cpp (the
// letter and cloud draws).
//
// Contracts:
// - A PersistentSingleton: one per run. Main thread only, except where a method says otherwise.
// - InitGameData runs once; later calls return at once. It decides whether the player is new (no save
//   file and no key-value copy: an empty file is then created), then starts one asynchronous read per
//   table ("Config/economic" ... "Config/global", in GameDataType order). Each read, once its bytes are
//   in, parses on a thread of its own; a table that is read completely puts one token into the
//   completion queue, which every thread accesses under one lock.
// - The per-frame step takes at most one token per frame. In the frame that takes the sixth it builds
//   the record (Archive::InitArchive for a new player, otherwise Archive::ReadArchive of the save
//   file) and ReadyGame runs. A table that cannot be read (logged) leaves the game not ready.
// - The lookups may be read only once the game data is ready (IsGameDataReady); they never change.
// - Destroying the data manager waits for the parse threads and writes the newest save still queued
//   before the save thread ends, so no requested save is lost.
// - The economy acts only once the game data is ready: events that arrive earlier change nothing.
//   Payouts never take money or experience below zero: an amount that is not a non-negative digit
//   text pays nothing (logged).
// - Delays (the combo break, the offline wait, the banner) run on scaled game time: a paused game
//   (time scale 0) freezes them. Wall-clock times come from GameClock.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/storage/system_language.h"
#include "framework/log/debuger.h"
#include "framework/singleton/persistent_singleton.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/archive_owner.h"
#include "game/data/manager/archive_save_thread.h"
#include "game/data/manager/data_mgr_hooks.h"
#include "game/data/manager/table_loader.h"
#include "game/flow/data_response_msgs.h"
#include "game/flow/game_response_args.h"

class DataMgr final : public PersistentSingleton<DataMgr>, public ArchiveOwner {
public:
    // The save file inside the data folder: "lund/pomt.txt".
    static constexpr std::string_view kArchiveFileName = "pomt.txt";
    static std::string ArchivePath();

    static DataMgrHooks& Hooks();

    ~DataMgr() override;

    // ---- Loading (data_mgr_tables.cpp) ----

    // Where the tables come from; the assets folder unless set before InitGameData.
    void SetTableLoader(std::shared_ptr<TableLoader> loader);
    // The game's text follows `deviceLanguage` (Chinese or English).
    void InitGameData(SystemLanguage deviceLanguage = engine::GetSystemLanguage());
    // Tables not yet counted by the per-frame step (6 after InitGameData, 0 when all are in).
    int ReadQueueMax() const { return mReadQueueMax; }
    // Lockstep loading, for headless runs and tests: the per-frame step waits (at most
    // kLockstepWaitSeconds) for a table that is being parsed instead of going on without it, so the
    // frame in which the game becomes ready depends only on the frames, not on the machine's speed.
    // Pair it with a LockstepTableLoader. Set before InitGameData.
    void SetLockstepLoading(bool lockstep) { mLockstep = lockstep; }
    static constexpr int kLockstepWaitSeconds = 30;
    // The record has been built and handed to the game.
    bool IsGameDataReady() const { return mGameDataReady; }

    // The tables (null before InitGameData). Read them only once the game data is ready.
    ConfigTables* GetTables() { return mTables.get(); }
    const FireworksInfo* GetFireworksByName(std::string_view name) const;
    const std::vector<FireworksInfo>& GetFireworks() const;
    const FireworksInfo* GetFireworksByIndex(int idx) const;
    bool IsFireMax(std::string_view name, int lv) const;
    std::vector<std::string> GetDefaultFireworks() const;
    const std::string& GetLvUpExp(int lv) const;
    int GetUnLockLv(std::string_view name) const;
    int GetFindFireworksLv(std::string_view name) const;
    const GlobalInfo& GetGlobalInfo() const;

    // The text of `key` in the game's language as a T (the route of every label text). Nothing when
    // the key has no text (logged by the game text) or T cannot hold a text (logs "no key named: ").
    template <class T>
    std::optional<T> GetGameTextInfo(std::string_view key) const;
    // The postcard and letter lists of the game text, with their owned and new marks.
    std::vector<PostCardStruct>& GetLocalPostCards() { return mTables->Text().GetAllPostCardsContent(); }
    std::vector<LetterStruct>& GetLocalLetters() { return mTables->Text().GetAllLetter(); }
    // Hints for a postcard / letter not yet owned.
    std::string GetPostCardsIf(int id) const;
    std::string GetLetterIf(int id) const;

    // ---- The save record (data_mgr_archive.cpp) ----

    // The live record (null before InitGameData).
    Archive* GetArchive() { return mArchive.get(); }
    // Writes the record when it can be saved: the JSON text goes to the key-value copy ("djicq", flushed
    // at once) and is queued for the save file. A failure logs the error "Can't Save: " with the record.
    void Save() override;
    // Queues `bytes` (the plain record text) for the file at `path` (relative to the data folder); the
    // save thread starts on first use.
    void SaveGame(std::string_view path, std::vector<std::uint8_t> bytes);
    // The file's bytes unscrambled (a leading UTF-8 byte-order mark dropped first), or nothing when it
    // is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> ReadFileFree(std::string_view path) const;
    // Scrambles (or unscrambles) `bytes` in place and returns them. `force` is not used.
    static std::vector<std::uint8_t>& Nuke(std::vector<std::uint8_t>& bytes, bool force = false);
    // Hands the prepared record to the game: raises DataResponse::onInitGameDataSuc with the
    // GameStartMsg (when anything listens; the game is then entered), starts the banner calls and sets
    // push notifications. The hooks (DataMgrHooks) do the steps of the parts above the data side.
    void ReadyGame() override;
    // Saved records waiting for the save thread.
    std::size_t PendingFileWrites() const;

    // Push notifications wanted; setting a new value switches the native side's push first.
    bool PushValue() const { return mArchive != nullptr && mArchive->PushMsg; }
    void SetPushValue(bool value);

    // ---- Economy (data_mgr_economy.cpp) ----

    // Seconds after the last hand-launched hit at which the combo breaks.
    static constexpr int CombTimeMax = 5;
    // Seconds of earnings a role level-up pays.
    static constexpr int kLvUpRewardSeconds = 45;
    // From this many watched videos on, each video asks for a rating until the prompt is answered.
    static constexpr int kRatingVideoCount = 3;

    // Adds `gold` to money (announced, counted for saving), experience (capped at the level's need,
    // announced) and lifetime money. `gold` must be a non-negative digit text; anything else pays
    // nothing and logs the error "refused payout: <gold>".
    void AddAllGold(const std::string& gold);
    // GameResponse::Firework::onFireworkExplode: pays an automatic firework's explosion.
    void OnBoom(engine::Object* sender, const FireworkExplodeArgs* args);
    // GameMgr.onPlayerFireworksBoom: pays a hand-launched blast by its hit fraction and counts the combo.
    void OnPlayerFireworksBoom(const FireworkParticleRealExplodeArgs& args);
    // CombTimeMax seconds of game time after the last hit: the streak ends.
    void ComboBreakCallBack();
    // GameResponse::UI::onLevelUpClick: buys the next level of a firework at the table's cost.
    void OnClickUp(engine::Object* sender, const LevelUpClickArgs* args);
    // GameResponse::UI::onFireworkUnlockClick: unlocks a locked firework of the record.
    void OnUnLock(engine::Object* sender, const FireworkUnlockClickArgs* args);
    // GameMgr.onGameMgrLvUp: raises the role level and pays kLvUpRewardSeconds of earnings.
    void OnClickRoleLvUp();
    // Archive::DoLvUp: the new level, or -1.
    int DoLvUp();
    // Adds `exp` to the experience (capped, announced).
    void AddLvExp(const std::string& exp);
    // GameMgr.onGuideComplete: the rating prompt was answered.
    void OnGuideComplete(const CommendOperationArgs& args);

    // Rewarded videos watched to the end in this run. Setting kRatingVideoCount or more asks for a
    // rating (onTriggerCommend) while the prompt has not been answered.
    int VideoCount() const { return mVideoCount; }
    void SetVideoCount(int count);

    // Hit fraction -> hit type: MISS up to 0, GOOD up to 0.35, GREAT up to 0.7, else PERFECT.
    static FireworksHitType GetHitType(float ft);
    // The factor a hit of fraction `ft` pays: 0, 0.35, 0.7 or 1 by the same thresholds.
    static float GetHitFactor(float ft);
    // Earnings per second of the unlocked fireworks.
    std::string GetCurFireworksEarnings() const;
    int GetUnLockFireworks() const;
    // Seconds counted as online play: the saved sum plus the time since the count last moved (while
    // the app was in the foreground). Reading changes nothing.
    std::int64_t FireOnLineAllTime() const;
    static std::int64_t CountTimeStep(std::int64_t before, std::int64_t now);

    // Record accessors ("0", 1, false or empty before the record exists).
    std::string GetAllGold() const;
    void SetAllGold(std::string gold);
    int GetRoleLv() const;
    bool IsPlayerLvMax() const;
    bool RateState() const;
    void SetRateState(bool rated);
    // Seconds away since the last pause (Archive::CountLeavelTime); -1 before the record exists.
    std::int64_t GetLeaveTime() const;
    bool IsExistFirework(std::string_view name) const;
    std::vector<std::string> GetAllOwnerFireworks() const;
    // Adds a found firework at level 1, locked, and saves.
    void AddNewFirework(std::string_view name);
    void AddPostCard(int n);
    void AddLetter(int n);

    // The combo state, for the screens and tests.
    int PlayerComboTimes() const { return mPlayerComboTimes; }
    int PlayerComboMax() const { return mPlayerComboMax; }
    // Hand-launched results since the last letter draw, by FireworksHitType MISS .. PERFECT.
    const std::array<int, 4>& HitCounts() const { return mCount; }
    // Money earned by hand-launched and by automatic fireworks since the last cloud wave.
    const std::string& PlayerGetGold() const { return mPlayerGetGold; }
    const std::string& FireworksGetGold() const { return mFireworksGetGold; }

#ifndef NDEBUG
    // Developer cheat: adds six hours of earnings. Only in builds with assertions; release builds have
    // no such operation.
    void AddMoney();
#endif

    // ---- Background, return and the native side (data_mgr_offline.cpp) ----

    // Seconds of earnings paid at most for one absence, and the shortest absence that opens the
    // offline reward window (shorter ones are paid silently).
    static constexpr int kOfflineWindowSeconds = 300;
    // An absence of at least this long raises the video offer (2 to 5) on a plain collection.
    static constexpr int kOfflineOfferStepSeconds = 3600;
    static constexpr int kOfflineMaxOffer = 5;
    // The offline check waits at most this many checks, one second of game time apart, for a video.
    static constexpr int kOfflineVideoChecks = 10;

    // The offline check: at once when a rewarded video can be shown, otherwise once per second of game
    // time until one can, at most kOfflineVideoChecks times. Only one check is ever pending: a new one
    // replaces it, and going to the background settles it at once (OffReturnReal) before the new leave
    // time is taken. Nothing before the game is entered.
    void OffReturn();
    // Computes the time away and its earnings, consumes the leave time, and pays silently (under
    // kOfflineWindowSeconds) or announces onOffLineEarnings (the game state becomes OffReturn). An
    // announced reward not yet collected is paid plainly before a new one replaces it.
    void OffReturnReal();
    bool IsOffReturnPending() const {
        return mOffReturnCheck.IsRunning();
    }
    // GameResponse::UI::onOfflineEarningsCollect: pays the offline reward.
    void OnOfflineEarningsCollect(engine::Object* sender, const OfflineEarningCollectArgs* args);
    // Seconds away found by the last offline check.
    int CurOffTime() const {
        return mOffLineTime;
    }
    // The offline reward announced and not yet collected ("" when none).
    const std::string& UnpaidOfflineEarnings() const {
        return mUnpaidOffline;
    }
    // The app went to the background (true) or returned. Repeated reports change nothing.
    void GameStateChange(bool pause);
    // The sky was cleared while the offline reward window was open: the letter draw is due.
    bool IsCloudsOver = false;

    // The window manager's immediate shown / hidden notifications, by the window's class name.
    void OnWindowShow(std::string_view windowName);
    void OnWindowHide(std::string_view windowName);
    // DataResponse::onInitSDKComplete: the daily-activity property of the analytics side.
    void OnSDKInit();
    // Shows the bottom banner ad when the native side allows one.
    void PlayBanner();

    // ---- Letter and cloud draws (data_mgr_draws.cpp) ----

    // The letter for a cleared sky: sends the shot counts, draws (DrawLetter) and adds the longest
    // combo since the last letter with its multiple; the combo and the counts start again.
    LetterAwardStruct GetLetter();
    // The draw without combo values: a special letter when a firework is found, otherwise a weighted
    // poll letter or postcard with its ad multiple. Never a letter of type 0: any failure (no postcard
    // available, no story letter, a table short of weights) logs "Get Letter error" and gives a poll
    // letter with its normal payout.
    LetterAwardStruct DrawLetter();
    // The name of a firework found at the current role level, or "".
    std::string DoDiscFirework();
    // The next wave from the role level's cloud settings (the nearest lower level when the table lacks
    // the current one; at least one cloud); sends the analytics of the finished wave (not for the first
    // wave of the run).
    std::vector<Cloud> GetClouds(LetterType letterType, int adState);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct DataDefine {
        std::string bytes;
        std::string type;  // the table name
    };

    // ArchiveOwner.
    ConfigTables& Tables() override {
        return *mTables;
    }
    std::string GetAppVersion() override;
    std::string ReadArchiveCopy() override;

    engine::Routine ReadFile(std::string str);
    void ParseData(const DataDefine& define);
    void PostReadToken();
    void CountReadToken();
    void BuildArchive();
    engine::Routine PlayBannerLoop();
    void JoinParseThreads();

    // Economy helpers.
    bool EconomyReady() const {
        return mGameDataReady && mArchive != nullptr;
    }
    void SubscribeEconomy();
    engine::Routine ComboBreakAfter(double seconds);
    engine::Routine OffReturnWait();
    void CheckActiveDay();
    void MoveOnlineCount(std::int64_t now);
    LetterAwardStruct PollLetterFallback();
    std::vector<Cloud> DrawWave(int lv);

    std::shared_ptr<TableLoader> mLoader;
    std::unique_ptr<ConfigTables> mTables;
    std::unique_ptr<Archive> mArchive;
    std::unique_ptr<ArchiveSaveThread> mSaveThread;

    std::mutex mReadLock;                 // guards mReadQueue, mParseThreads and mParsesEnded
    std::queue<GameDataType> mReadQueue;  // one token per completely read table
    std::vector<std::thread> mParseThreads;
    std::condition_variable mParseEnded;  // a parse thread posted its token or gave up
    int mParsesStarted = 0;               // main thread
    int mParsesEnded = 0;
    bool mLockstep = false;
    int mReadQueueMax = 0;
    bool mLoadStarted = false;
    bool mInitFlag = false;
    bool mGameDataReady = false;
    bool mBannerStarted = false;

    // Economy state of this run (nothing of it is saved).
    int mOffLineTime = 0;
    int mVideoCount = 0;
    int mTriggerGuideType = 0;
    std::int64_t mTriggerCloudTime = 0;
    bool mEnterSDKFlag = true;
    bool mGameStateFlag = false;
    int mPlayerComboTimes = 0;
    int mPlayerComboMax = 0;
    std::array<int, 4> mCount{};
    std::string mPlayerGetGold = "0";
    std::string mFireworksGetGold = "0";
    // Online time is counted up to this moment (ticks); 0 until the game manager's start time is known.
    std::int64_t mOnlineCountedTo = 0;
    std::string mUnpaidOffline;
    bool mActiveDayPending = false;
    engine::RoutineHandle mComboBreak;
    engine::RoutineHandle mOffReturnCheck;
    std::vector<engine::Subscription> mSubscriptions;
};

template <class T>
std::optional<T> DataMgr::GetGameTextInfo(std::string_view key) const {
    if (mTables == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text = mTables->Text().GetContentByKey(key);
    if (!text) {
        return std::nullopt;
    }
    if constexpr (std::is_constructible_v<T, std::string&&>) {
        return T(std::move(*text));
    } else {
        Debuger::LogError("no key named: ", key);
        return std::nullopt;
    }
}
