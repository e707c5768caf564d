// Saving and loading the record, and handing it to the game.

#include <exception>
#include <utility>

#include "engine/routine/routine_scheduler.h"
#include "engine/storage/data_files.h"
#include "framework/settings/settings_store.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"

namespace {

// The first banner call comes 2 seconds after the loop starts and one follows every 150 seconds:
// at 2, 152, 302 and so on.
constexpr double kFirstBannerDelay = 2.0;  // seconds of game time
constexpr double kBannerInterval = 150.0;

// The level's place within its block of 20 levels, as the item row's bar shows it.
float LevelRatio(int lv) {
    // Levels 20 and 21 both give 0, since the remainders 0 and 1 count as an empty bar; level 11
    // gives 11/19, about 0.58, and level 19 or 39 gives a full 1.
    const int inBlock = lv % 20;
    return inBlock == 0 || inBlock == 1 ? 0.0f : static_cast<float>(inBlock) / 19.0f;
}

}  // namespace

// The file write is only queued here, while the key-value copy is flushed before the method
// returns, so the copy can be newer than the file until the save thread catches up.
void DataMgr::Save() {
    if (mArchive == nullptr || !mArchive->CanSave()) {
        return;
    }
    std::string json;
    try {
        json = ArchiveJson::Write(*mArchive);
        if (json.empty()) {
            return;
        }
        SaveGame(ArchivePath(), std::vector<std::uint8_t>(json.begin(), json.end()));
        engine::KeyValueStore& store = SettingsStore::Get();
        store.SetString(AppConst::ArchiveKey, json);
        if (!store.Save()) {
            Debuger::LogError("Can't Save: ", json);
        }
    } catch (const std::exception& error) {
        Debuger::LogError("Can't Save: ", json, " (", error.what(), ")");
    }
}

void DataMgr::SaveGame(std::string_view path, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    // The path is bound when the thread is created; later calls only push bytes, and their path is
    // not looked at.
    if (mSaveThread == nullptr) {
        mSaveThread = std::make_unique<ArchiveSaveThread>(
            [file = std::string(path)](std::span<const std::uint8_t> scrambled) {
                return engine::WriteFileAtomic(file, scrambled);
            });
    }
    mSaveThread->Push(std::move(bytes));
}

std::size_t DataMgr::PendingFileWrites() const {
    return mSaveThread != nullptr ? mSaveThread->Pending() : 0;
}

std::optional<std::vector<std::uint8_t>> DataMgr::ReadFileFree(std::string_view path) const {
    std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    // A text reader drops a byte-order mark; a plain copy saved by an editor may carry one.
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) {
        bytes->erase(bytes->begin(), bytes->begin() + 3);
    }
    // The mark was looked for in the raw bytes, so it must be gone before they are unscrambled in
    // place; otherwise it would end up as three stray bytes ahead of the record text.
    Nuke(*bytes);
    return bytes;
}

std::vector<std::uint8_t>& DataMgr::Nuke(std::vector<std::uint8_t>& bytes, bool force) {
    (void)force;
    ScrambleBytes(bytes);
    return bytes;
}

void DataMgr::BuildArchive() {
    if (GameFlags::IsNewer()) {
        mArchive->InitArchive();
    } else {
        mArchive->ReadArchive(ReadFileFree(ArchivePath()));
    }
}

void DataMgr::ReadyGame() {
    // Set before the hooks and the announcement, so that economy calls made from them already pass
    // the EconomyReady check.
    mGameDataReady = true;
    // The native side reported readiness before a returning player's record was read; its daily
    // activity is decided now, against the leave time of the loaded record.
    if (mActiveDayPending) {
        CheckActiveDay();
    }
    const DataMgrHooks& hooks = Hooks();
    if (hooks.initGameLogic) {
        hooks.initGameLogic();
    }

    const Archive& archive = *mArchive;
    GameStartMsg msg;
    msg.AllValue = archive.AllGold;
    msg.PlayerLv = archive.PlayerLv;
    msg.ExpRate = archive.GetLvRate();
    msg.IsPlayerMax = archive.PlayerLvIsMax;
    const std::vector<FireworksInfo>& fireworks = mTables->GetFireworks();
    msg.AllFireworks.reserve(fireworks.size());
    msg.FireList.reserve(fireworks.size());
    // Table and record are matched by position: row i of the table takes entry i of the record, so
    // the record's order must follow the table's. With 10 rows and 3 recorded fireworks, the last
    // 7 are filled from the table as locked level 1 entries.
    for (std::size_t i = 0; i < fireworks.size(); ++i) {
        const FireworksInfo& info = fireworks[i];
        FireworkMsg entry;
        if (i < archive.Fireworks.size()) {
            entry = archive.Fireworks[i];
        } else {
            // Shown in the item row, not added to the record.
            const FireWorksProperty* first = info.GetFireWorksProperty(1);
            entry.FireNumber = static_cast<int>(i) + 1;
            entry.FireworkLv = 1;
            entry.IsUnLock = false;
            entry.FireworkName = info.FireName;
            entry.IsMax = false;
            entry.FireEarnings = Archive::EarningsPerExplosion(info, 1);
            entry.FireTimeStep = info.FireStep();
            entry.FireLvUpCost = entry.FireUnLockCost = first != nullptr ? first->Cost() : "";
            entry.IsGet = false;
            entry.UnLockLv = mTables->Exp().GetUnLockLv(info.FireName);
            entry.FindLv = mTables->Exp().GetFindFireworksLv(info.FireName);
        }
        InformFire inform;
        inform.FireName = info.FireName;
        inform.Cost = "0";
        inform.IsSuc = true;
        inform.Lv = entry.FireworkLv != 0 ? entry.FireworkLv : 1;
        const FireWorksProperty* level = info.GetFireWorksProperty(inform.Lv);
        inform.EarningsSingle = level != nullptr ? level->Revenue() : "0";
        inform.ratio = LevelRatio(inform.Lv);
        inform.FireList = mTables->Effects()
                              .GetLvFireEffect(inform.Lv, info.FireName)
                              .value_or(std::vector<FireworkEffectDetail>{});
        msg.AllFireworks.push_back(std::move(entry));
        msg.FireList.push_back(std::move(inform));
    }
    // The speed-up opens once the second firework is unlocked, and the size test also asks for a
    // third entry in the record.
    if (archive.Fireworks.size() > 2 && archive.Fireworks[1].IsUnLock) {
        msg.IsOpenSpeedUp = true;
        GameFlags::SetLockAD(true);
    }

    // Without a listener the game does not count as entered. With one, the flag is set before the
    // raise, so that handlers already see it on.
    if (DataResponse::onInitGameDataSuc.HasSubscribers()) {
        if (hooks.startAnimator) {
            hooks.startAnimator();
        }
        EnterGameFlag::Set(true);
        DataResponse::onInitGameDataSuc.Raise(msg);
    }
    // Guards against a second endless loop should ReadyGame run again.
    if (!mBannerStarted) {
        mBannerStarted = true;
        engine::StartRoutine(*this, PlayBannerLoop(), engine::RoutineOptions().KeepWhileInactive());
    }
    if (hooks.setPush) {
        hooks.setPush(archive.PushMsg);
    }
}

engine::Routine DataMgr::PlayBannerLoop() {
    co_await engine::WaitForSeconds{kFirstBannerDelay};
    for (;;) {
        // The hook is looked up afresh each round, so one installed or removed while the loop runs
        // takes effect at the next call.
        if (const auto& playBanner = Hooks().playBanner) {
            playBanner();
        }
        co_await engine::WaitForSeconds{kBannerInterval};
    }
}

void DataMgr::SetPushValue(bool value) {
    if (mArchive == nullptr) {
        return;
    }
    // The native side is told only of a real change, and before the field is updated, so PushValue
    // still gives the old value inside the hook. The new value is not saved here.
    if (value != mArchive->PushMsg) {
        if (const auto& setPush = Hooks().setPush) {
            setPush(value);
        }
    }
    mArchive->PushMsg = value;
}
