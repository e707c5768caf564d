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
// data_mgr_archive.cpp (save, load, ReadyGame); the economy adds its own data_mgr_*.cpp.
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

#include "engine/routine/routine.h"
#include "engine/storage/system_language.h"
#include "framework/log/debuger.h"
#include "framework/singleton/persistent_singleton.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/archive_owner.h"
#include "game/data/manager/archive_save_thread.h"
#include "game/data/manager/data_mgr_hooks.h"
#include "game/data/manager/table_loader.h"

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

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct DataDefine {
        std::string bytes;
        std::string type;  // the table name
    };

    // ArchiveOwner.
    ConfigTables& Tables() override { return *mTables; }
    std::string GetAppVersion() override;
    std::string ReadArchiveCopy() override;

    engine::Routine ReadFile(std::string str);
    void ParseData(const DataDefine& define);
    void PostReadToken();
    void CountReadToken();
    void BuildArchive();
    engine::Routine PlayBannerLoop();
    void JoinParseThreads();

    std::shared_ptr<TableLoader> mLoader;
    std::unique_ptr<ConfigTables> mTables;
    std::unique_ptr<Archive> mArchive;
    std::unique_ptr<ArchiveSaveThread> mSaveThread;

    std::mutex mReadLock;                 // guards mReadQueue and mParseThreads
    std::queue<GameDataType> mReadQueue;  // one token per completely read table
    std::vector<std::thread> mParseThreads;
    int mReadQueueMax = 0;
    bool mLoadStarted = false;
    bool mInitFlag = false;
    bool mGameDataReady = false;
    bool mBannerStarted = false;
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
