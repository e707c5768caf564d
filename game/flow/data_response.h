#pragma once
// DataResponse: the static event hub for what the data side decides: data ready, money and
// experience changed, a level bought, a boost ticking, a letter drawn.
//
//   engine::Subscription s = DataResponse::onSpeed.Subscribe([](const SpeedMsg& msg) { ... });
//   DataResponse::onSpeed.Raise(SpeedMsg{id, 2, remain, false});
//
// Contracts (engine::Event):
// - Handlers receive one message record by reference, a bool, or nothing; onUnLockSpeed passes a
//   record pointer that is null (it is raised without a record). They run synchronously, in
//   subscription order.
// - A raise with no subscriber does nothing and allocates nothing (raisers that build costly records
//   check HasSubscribers() first). A handler added during a raise is not called by it; one removed
//   during a raise still is.
// - The hub holds nothing but its subscriber lists. Main thread only.

#include "engine/core/event.h"
#include "game/flow/data_response_msgs.h"

class DataResponse {
public:
    static inline engine::Event<> onInitSDKComplete;
    static inline engine::Event<const GameStartMsg&> onInitGameDataSuc;
    static inline engine::Event<> onStartGame;
    static inline engine::Event<const FireworksEarningMsg&> onFireworkEarning;
    static inline engine::Event<const OffLineEarningsMsg&> onOffLineEarnings;
    static inline engine::Event<const InformFire&> onLvUpComplete;
    static inline engine::Event<const UnLockMsg&> onLockComplete;
    static inline engine::Event<const All&> onAllValueChange;
    static inline engine::Event<const ExpChangeMsg&> onExpChange;
    static inline engine::Event<const MailMsg&> onMailTriger;
    static inline engine::Event<const UnLockSpeedMsg*> onUnLockSpeed;
    static inline engine::Event<const SpeedStateMsg&> onSpeedState;
    static inline engine::Event<const SpeedMsg&> onSpeed;
    static inline engine::Event<const FireworksBoomMsg&> onBoomGain;
    // true = going to the background. Before the record is saved or the offline check starts.
    static inline engine::Event<bool> onApplicationPauseBefore;
    static inline engine::Event<bool> onApplicationPauseAfter;
    static inline engine::Event<const CloudMsg&> onTriggerCloudShow;
    static inline engine::Event<const LetterMsg&> onLotteryLetter;
    static inline engine::Event<const LvUpMsg&> onClickLvUp;
    static inline engine::Event<const CollectEarningsMsg&> onClickCollect;
    static inline engine::Event<const GetNewFireworkMsg&> onGetNewFirework;
    static inline engine::Event<const TriggerCommendMsg&> onTriggerCommend;
    static inline engine::Event<const ComboMsg&> onCombo;
    static inline engine::Event<const GetPostCardMsg&> onGetPostCard;
    static inline engine::Event<const FaoritesMsg&> onFaoritesShow;
    static inline engine::Event<> onComboBreak;
};
