#include "game/data/manager/data_mgr.h"

#include <string>

#include "engine/platform/platform_info.h"
#include "framework/settings/settings_store.h"
#include "game/flow/app_const.h"
#include "game/flow/game_helper.h"

std::string DataMgr::ArchivePath() {
    return std::string(AppConst::DataFolderName) + "/" + std::string(kArchiveFileName);
}

DataMgrHooks& DataMgr::Hooks() {
    static DataMgrHooks hooks;
    return hooks;
}

DataMgr::~DataMgr() {
    // A data manager that was never awoken gets no OnDestroy; its threads must still end first.
    JoinParseThreads();
}

void DataMgr::Awake() {
    // Before anything can raise them: the game manager's relays and the native side's readiness,
    // which comes during the game manager's start step.
    SubscribeEconomy();
    GameHelperHooks::Data& data = GameHelper::Hooks().data;
    data.isPushMsg = [this] { return PushValue(); };
    data.setPushValue = [this](bool value) { SetPushValue(value); };
    data.isAnyPostcardOwned = [this] {
        if (mTables == nullptr) {
            return false;
        }
        for (const PostCardStruct& card : mTables->Text().GetAllPostCardsContent()) {
            if (card.IsOwner) {
                return true;
            }
        }
        return false;
    };
}

void DataMgr::OnDestroy() {
    GameHelper::Hooks().data = {};
    mSubscriptions.clear();
    JoinParseThreads();
    if (mSaveThread != nullptr) {
        mSaveThread->Stop();  // writes the newest queued record before the thread ends
    }
    PersistentSingleton<DataMgr>::OnDestroy();
}

std::string DataMgr::GetAppVersion() {
    if (const auto& version = Hooks().getAppVersion) {
        return version();
    }
    return std::string(engine::kAppVersion);
}

std::string DataMgr::ReadArchiveCopy() {
    return SettingsStore::Get().GetString(AppConst::ArchiveKey);
}
