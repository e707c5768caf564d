// Loading the six configuration tables and the lookups over them.

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/routine/routine_scheduler.h"
#include "engine/storage/data_files.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"

namespace {

// The empty save file that marks a started game. It holds nothing worth a flush to disk, so it is
// created without one (start-up runs on the main thread).
void CreateEmptyFile(const std::string& path) {
    const std::optional<std::filesystem::path> file = engine::ResolveDataPath(path);
    if (!file) {
        return;
    }
    // Append mode creates a missing file but leaves the content of an existing one alone.
    std::ofstream created(*file, std::ios::binary | std::ios::app);
    if (!created) {
        Debuger::LogError("cannot create the save file ", file->string());
    }
}

}  // namespace

// Call this before InitGameData, which falls back to the asset folder loader when none is set.
void DataMgr::SetTableLoader(std::shared_ptr<TableLoader> loader) {
    mLoader = std::move(loader);
}

void DataMgr::InitGameData(SystemLanguage deviceLanguage) {
    // A second call would replace tables that parse threads may still be filling.
    if (mLoadStarted) {
        return;
    }
    mLoadStarted = true;

    // The tables must exist before any routine starts, because the parse threads write into them.
    mTables = std::make_unique<ConfigTables>(deviceLanguage);
    mArchive = std::make_unique<Archive>(*this);
    engine::CreateDataFolder(AppConst::DataFolderName);
    const std::string path = ArchivePath();
    // A player counts as returning if either the save file or a non-empty copy is found, so losing
    // the main file does not turn them into a new one.
    if (engine::DataFileExists(path) || !ReadArchiveCopy().empty()) {
        GameFlags::SetNewer(false);
    } else {
        // From the next start on this file makes the player a returning one, even if nothing has
        // been saved by then.
        CreateEmptyFile(path);
        GameFlags::SetNewer(true);
    }

    if (mLoader == nullptr) {
        mLoader = std::make_shared<AssetFolderTableLoader>();
    }
    // Counts the tables still awaited. Update lowers it by one per token and builds the archive
    // when it reaches 0.
    mReadQueueMax = kGameDataTypeCount;
    for (GameDataType type : kAllGameDataTypes) {
        engine::StartRoutine(*this, ReadFile("Config/" + std::string(GameDataTypeName(type))),
                             engine::RoutineOptions().KeepWhileInactive());
    }
    mInitFlag = true;
}

// The path is taken by value because the routine goes on after the caller's temporary string is
// gone.
engine::Routine DataMgr::ReadFile(std::string str) {
    std::unique_ptr<TableRequest> request = mLoader->LoadAsync(str);
    // A resource load finishes a frame later at the earliest; the request is polled once per frame.
    do {
        co_await engine::NextFrame{};
    } while (!request->IsDone());
    std::optional<std::string> bytes = request->TakeBytes();
    if (!bytes) {
        // No parse starts and no token is posted for this table, so mReadQueueMax stays above 0
        // and the archive is not built.
        Debuger::LogError("load table error: ", str);
        co_return;
    }
    const std::size_t slash = str.find('/');
    // Cuts off the folder: "Config/X" becomes "X", the form in which ParseData looks up the type.
    DataDefine define{std::move(*bytes), slash == std::string::npos ? str : str.substr(slash + 1)};
    std::lock_guard<std::mutex> lock(mReadLock);
    // Counted before the thread starts, so the two counters cannot be equal while this parse is
    // still running.
    ++mParsesStarted;
    mParseThreads.emplace_back([this, define = std::move(define)] {
        ParseData(define);
        {
            // The counter is changed under the lock that Update waits with; otherwise a change
            // between its test and its sleep could go unnoticed.
            std::lock_guard<std::mutex> ended(mReadLock);
            ++mParsesEnded;
        }
        mParseEnded.notify_all();
    });
}

// Runs on a parse thread and hands its result to the main thread as a token in mReadQueue.
void DataMgr::ParseData(const DataDefine& define) {
    // Nothing may escape a thread: a table that fails here is logged and posts no token.
    try {
        const std::optional<GameDataType> type = GameDataTypeFromName(define.type);
        if (!type) {
            Debuger::LogError("no table named: ", define.type);
            return;
        }
        // Parsing happens outside the lock, so several tables can be parsed at once. The token is
        // pushed after success, and the lock around it makes the finished table visible to the
        // thread that pops it.
        if (mTables->Parse(*type, define.bytes)) {
            std::lock_guard<std::mutex> lock(mReadLock);
            mReadQueue.push(*type);
        }
    } catch (const std::exception& error) {
        Debuger::LogError("parse table error: ", define.type, ": ", error.what());
    } catch (...) {
        Debuger::LogError("parse table error: ", define.type);
    }
}

// Takes at most one token per call, so six tables need at least six calls. The token's type is not
// looked at; only the number matters.
void DataMgr::Update() {
    if (!mInitFlag || mReadQueueMax <= 0) {
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mReadLock);
        // In lockstep the frame waits for a parse instead of passing it by, which ties progress to
        // frames rather than to thread speed. The time limit keeps a stuck parse from blocking the
        // frame forever.
        if (mLockstep) {
            // Wait while a started parse may still post its token; a parse that fails posts none.
            mParseEnded.wait_for(lock, std::chrono::seconds(kLockstepWaitSeconds),
                                 [this] { return !mReadQueue.empty() || mParsesEnded == mParsesStarted; });
        }
        // Still empty after a timeout, or when every started parse has ended without a token.
        if (mReadQueue.empty()) {
            return;
        }
        mReadQueue.pop();
    }
    if (--mReadQueueMax == 0) {
        JoinParseThreads();  // all six have posted: their threads are ending
        // Runs on the thread that calls Update, once the last awaited table is in.
        BuildArchive();
    }
}

void DataMgr::JoinParseThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mReadLock);
        // The threads are moved out under the lock but joined without it: an ending thread needs
        // mReadLock to raise mParsesEnded, so joining while holding it would deadlock.
        threads.swap(mParseThreads);
    }
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

// This and the lookups below use mTables unchecked, so InitGameData must have run first. The
// answer is null for an unknown name, and a found entry belongs to the tables.
const FireworksInfo* DataMgr::GetFireworksByName(std::string_view name) const {
    return mTables->GetFireworksByName(name);
}

const std::vector<FireworksInfo>& DataMgr::GetFireworks() const {
    return mTables->GetFireworks();
}

const FireworksInfo* DataMgr::GetFireworksByIndex(int idx) const {
    return mTables->GetFireworksByIndex(idx);
}

bool DataMgr::IsFireMax(std::string_view name, int lv) const {
    return mTables->IsFireMax(name, lv);
}

std::vector<std::string> DataMgr::GetDefaultFireworks() const {
    return mTables->GetDefaultFireworks();
}

const std::string& DataMgr::GetLvUpExp(int lv) const {
    return mTables->GetLvUpExp(lv);
}

int DataMgr::GetUnLockLv(std::string_view name) const {
    return mTables->GetUnLockLv(name);
}

int DataMgr::GetFindFireworksLv(std::string_view name) const {
    return mTables->GetFindFireworksLv(name);
}

const GlobalInfo& DataMgr::GetGlobalInfo() const {
    return mTables->GetGlobalInfo();
}

std::string DataMgr::GetPostCardsIf(int id) const {
    // The text lookup also needs the global settings, which are passed along from the same tables.
    return mTables->Text().GetPostCardIf(id, mTables->GetGlobalInfo());
}

std::string DataMgr::GetLetterIf(int id) const {
    // The letter lookup is given the number of default fireworks instead: with three of them it
    // receives 3.
    return mTables->Text().GetLetterIf(id, static_cast<int>(mTables->GetDefaultFireworks().size()));
}
