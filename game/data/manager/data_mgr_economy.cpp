// The economy of the data manager: payouts per explosion and per hand-launched hit, combos, firework
// levels and unlocks, role levels, the rating trigger and the record accessors.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "game/data/big_value.h"
#include "game/data/game_ex.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/data_response.h"
#include "game/flow/game_clock.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_mgr_relays.h"
#include "game/flow/game_response.h"
#include "game/sdk/sdk_event_mgr.h"

namespace {

// Turns explosions and purchases into changes of one player record, mArchive, and announces the
// results through DataResponse. SubscribeEconomy and Start attach the handlers. Payouts then meet
// in AddAllGold, while purchases read their price from mTables and set the reduced balance
// themselves. The handlers that pay or sell return at once unless EconomyReady() holds, and the
// plain getters answer a default when there is no record. The combo count lives in this object and
// is ended by a miss or by a timer routine that a hit restarts.
constexpr float kGoodFraction = 0.35f;
// Both fractions serve twice: as upper bounds of the hit bands in GetHitType and as the share paid
// in GetHitFactor. Changing one moves the band and its payout together.
constexpr float kGreatFraction = 0.7f;

// The level's place within its block of 20 levels, as a purchase reports it.
float PurchaseRatio(int lv) {
    // Level 10 gives 10/19, about 0.53, level 19 gives 1 and level 20 starts again at 0. Level 1
    // is set apart because the formula would give it 1/19 instead of an empty bar.
    return lv == 1 ? 0.0f : static_cast<float>(lv % 20) / 19.0f;
}

// An empty text means the table has no such level; callers pass the result through IsMoneyText
// before they calculate with it.
std::string CostOf(const FireworksInfo& info, int lv) {
    const FireWorksProperty* level = info.GetFireWorksProperty(lv);
    return level != nullptr ? level->Cost() : std::string();
}

// a + b for two digit texts already checked; "a" unchanged (logged) should the sum fail.
std::string Sum(const std::string& a, const std::string& b) {
    try {
        return BigValue(a) + BigValue(b);
    } catch (const std::exception& error) {
        Debuger::LogError("sum error: ", error.what());
        return a;
    }
}

// Runs the sender only when the event manager exists, so the lambdas at the call sites can use the
// reference without a check of their own.
template <class Send>
void SendEvent(Send send) {
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        send(*events);
    }
}

}  // namespace

// The handlers capture this, so the entries in mSubscriptions must not outlive the object.
void DataMgr::SubscribeEconomy() {
    mSubscriptions.push_back(GameMgrRelays::onGameMgrLvUp.Subscribe([this] { OnClickRoleLvUp(); }));
    mSubscriptions.push_back(GameMgrRelays::onGuideComplete.Subscribe(
        [this](const CommendOperationArgs& args) { OnGuideComplete(args); }));
    mSubscriptions.push_back(GameMgrRelays::onPlayerFireworksBoom.Subscribe(
        [this](const FireworkParticleRealExplodeArgs& args) { OnPlayerFireworksBoom(args); }));
    mSubscriptions.push_back(DataResponse::onInitSDKComplete.Subscribe([this] { OnSDKInit(); }));
}

// Call this once per object: it adds its handlers without looking for earlier ones.
void DataMgr::Start() {
    mSubscriptions.push_back(GameResponse::UI::onLevelUpClick.Subscribe(this, &DataMgr::OnClickUp));
    mSubscriptions.push_back(GameResponse::UI::onFireworkUnlockClick.Subscribe(this, &DataMgr::OnUnLock));
    mSubscriptions.push_back(
        GameResponse::UI::onOfflineEarningsCollect.Subscribe(this, &DataMgr::OnOfflineEarningsCollect));
    mSubscriptions.push_back(GameResponse::Firework::onFireworkExplode.Subscribe(this, &DataMgr::OnBoom));
}

// ---- Payouts ----

void DataMgr::AddAllGold(const std::string& gold) {
    // With the economy not ready the payout is dropped, not kept for later.
    if (!EconomyReady()) {
        return;
    }
    // A failed multiply answers "-1": paying it would take money and experience below what they were.
    if (!ArchiveJson::IsMoneyText(gold)) {
        Debuger::LogError("refused payout: ", gold);
        return;
    }
    Archive& archive = *mArchive;
    const BigValue gain(gold);
    // One gain raises three values: the money to spend, the experience and AllPersistenceGold. A
    // purchase lowers AllGold alone, so AllPersistenceGold keeps the running total of what was
    // paid out here.
    archive.SetFireAllGold(BigValue(archive.AllGold) + gain);
    archive.SetFirePlayerExp(BigValue(archive.PlayerExp) + gain);
    archive.AllPersistenceGold = Sum(archive.AllPersistenceGold, gold);
}

void DataMgr::OnBoom(engine::Object* sender, const FireworkExplodeArgs* args) {
    (void)sender;
    // Hand-launched shots are left to OnPlayerFireworksBoom, which tests the same flag the other
    // way round. Without this check such a shot could be paid by both handlers.
    if (args == nullptr || args->explodeInfo.isPlayerShoot || !EconomyReady()) {
        return;
    }
    const std::string gain = mArchive->CountEarnings(args->nameID);
    AddAllGold(gain);
    // A separate total for automatic explosions; mPlayerGetGold is its counterpart for
    // hand-launched ones.
    mFireworksGetGold = Sum(mFireworksGetGold, gain);
    if (DataResponse::onBoomGain.HasSubscribers()) {
        DataResponse::onBoomGain.Raise(FireworksBoomMsg{args->nameID, gain, args->worldPos});
    }
}

FireworksHitType DataMgr::GetHitType(float ft) {
    // Written as a negated comparison so that NaN, which fails every comparison, lands in MISS
    // together with zero and negative values.
    if (!(ft > 0.0f)) {
        return FireworksHitType::MISS;
    }
    if (ft <= kGoodFraction) {
        return FireworksHitType::GOOD;
    }
    return ft <= kGreatFraction ? FireworksHitType::GREAT : FireworksHitType::PERFECT;
}

// Pays by band, not by the exact fraction: a hit of 0.5 is GREAT and earns 0.7 of the base, and
// anything above 0.7 earns the full base.
float DataMgr::GetHitFactor(float ft) {
    switch (GetHitType(ft)) {
        case FireworksHitType::MISS:
            return 0.0f;
        case FireworksHitType::GOOD:
            return kGoodFraction;
        case FireworksHitType::GREAT:
            return kGreatFraction;
        default:
            return 1.0f;
    }
}

void DataMgr::OnPlayerFireworksBoom(const FireworkParticleRealExplodeArgs& args) {
    if (!args.explodeInfo.isPlayerShoot || !EconomyReady()) {
        return;
    }
    // A fraction that is not a number counts as a miss rather than as a full hit.
    const float h = std::isfinite(args.hitPercent) ? args.hitPercent : 0.0f;
    if (h != 0.0f) {
        // The old timer must stop before the new one starts, or it would run out in the middle of
        // the prolonged combo and reset it. Each hit thus gives the player the full CombTimeMax
        // again.
        mComboBreak.Stop();
        mComboBreak = engine::StartRoutine(*this, ComboBreakAfter(CombTimeMax),
                                           engine::RoutineOptions().KeepWhileInactive());
        // The base is the earnings at index 0 of the record, whichever firework was launched. With
        // a base of 1000 and a hit of 0.5 the player gets 700.
        const std::string base = mArchive->CountEarningsByIndex(0);
        std::string gain = "0";
        if (ArchiveJson::IsMoneyText(base)) {
            // If the multiplication gives no value, the hit pays "0" but still counts towards the
            // combo.
            gain = GameEx::TryBigValueMultiplyDecimal(BigValue(base), GetHitFactor(h)).value_or("0");
        }
        AddAllGold(gain);
        mPlayerGetGold = Sum(mPlayerGetGold, gain);
        if (DataResponse::onBoomGain.HasSubscribers()) {
            const std::string name =
                mArchive->Fireworks.empty() ? std::string() : mArchive->Fireworks.front().FireworkName;
            DataResponse::onBoomGain.Raise(FireworksBoomMsg{name, gain, args.position});
        }
        ++mPlayerComboTimes;
        // The best run is kept when the current one is reset, so it has to be updated on every
        // hit.
        mPlayerComboMax = std::max(mPlayerComboMax, mPlayerComboTimes);
    } else {
        // A miss ends the combo at once. The timer is stopped too, so onComboBreak does not follow
        // later; listeners learn of the end from the count of 0 in the ComboMsg below.
        mPlayerComboTimes = 0;
        mComboBreak.Stop();
    }
    // Counted whether or not a screen shows the combo: the shot analytics read the counts.
    const FireworksHitType type = GetHitType(h);
    // The enum value is the index, so mCount needs a slot for each FireworksHitType, MISS
    // included.
    ++mCount[static_cast<std::size_t>(type)];
    if (DataResponse::onCombo.HasSubscribers()) {
        DataResponse::onCombo.Raise(ComboMsg{mPlayerComboTimes, type, args.position});
    }
}

// Stopping the routine during the wait keeps the callback from running; that is how a new hit or a
// miss cancels the pending break.
engine::Routine DataMgr::ComboBreakAfter(double seconds) {
    co_await engine::WaitForSeconds{seconds};
    ComboBreakCallBack();
}

// Reached when CombTimeMax passes without another hit. mPlayerComboMax stays as it is.
void DataMgr::ComboBreakCallBack() {
    mPlayerComboTimes = 0;
    DataResponse::onComboBreak.Raise();
}

// ---- Purchases ----

void DataMgr::OnClickUp(engine::Object* sender, const LevelUpClickArgs* args) {
    (void)sender;
    if (args == nullptr || !EconomyReady()) {
        return;
    }
    Archive& archive = *mArchive;
    FireworkMsg* entry = archive.GetFireworks(args->nameID);
    const FireworksInfo* info = mTables->GetFireworksByName(args->nameID);
    // A firework at its top level is turned away here without any answer, whereas a price that
    // cannot be paid is still answered below with IsSuc unset.
    if (entry == nullptr || info == nullptr || info->IsMax(entry->FireworkLv)) {
        return;
    }
    const int lv = entry->FireworkLv;
    // A level's price is stored in its own row, so going from level 4 to 5 costs what row 5 says.
    const std::string cost = CostOf(*info, lv + 1);
    InformFire inform;
    inform.FireName = args->nameID;
    std::string newMoney;
    if (ArchiveJson::IsMoneyText(cost) && BigValue::IsBiggerAndEqual(archive.AllGold, cost)) {
        const int n = lv + 1;
        // The new balance is worked out before the entry changes: should the subtraction throw,
        // the level has not been raised for free.
        newMoney = BigValue(archive.AllGold) - BigValue(cost);
        entry->FireworkLv = n;
        const FireWorksProperty* level = info->GetFireWorksProperty(n);
        const std::string earnings = Archive::EarningsPerExplosion(*info, n);
        // The earnings are kept in two places, the earning map and the entry, and both must be
        // renewed with the level.
        archive.SetEarningMap(args->nameID, earnings);
        entry->FireEarnings = earnings;
        // This field receives the price of the level just bought, while FireLvUpCost below
        // receives the price of the next one.
        entry->FireUnLockCost = level != nullptr ? level->Cost() : std::string();
        entry->IsMax = info->IsMax(n);
        // At the top level there is no next price: both stay empty rather than showing the one paid.
        entry->FireLvUpCost = info->IsMax(n) ? std::string() : CostOf(*info, n + 1);

        inform.IsSuc = true;
        inform.FireList =
            mTables->Effects().GetLvFireEffect(n, args->nameID).value_or(std::vector<FireworkEffectDetail>{});
        inform.Lv = n;
        inform.Earnings = earnings;
        // Revenue comes from the level's table row, unlike Earnings, which EarningsPerExplosion
        // works out; "0" stands in when the row is absent.
        inform.EarningsSingle = level != nullptr ? level->Revenue() : "0";
        inform.Cost = entry->FireLvUpCost;
        inform.IsMax = entry->IsMax;
        inform.ratio = PurchaseRatio(n);

        SDKParams params;
        params.Add(SDKLevelUpType::fld, args->nameID)
            .Add(SDKLevelUpType::level, n)
            .Add(SDKLevelUpType::on_time, FireOnLineAllTime())
            .Add(SDKLevelUpType::off_time, archive.OffLineAllTime);
        SendEvent([&](SDKEventMgr& events) { events.SendLevelUp(params); });
    }
    // The answer goes out for a refused purchase as well, so the screen can react to it.
    if (DataResponse::onLvUpComplete.HasSubscribers()) {
        DataResponse::onLvUpComplete.Raise(inform);
    }
    if (inform.IsSuc) {
        // The money is taken after the answer, so a handler of onLvUpComplete still reads the old
        // balance. It must not change AllGold itself, because newMoney was computed earlier and
        // would overwrite that change.
        archive.SetFireAllGold(std::move(newMoney));
    }
}

void DataMgr::OnUnLock(engine::Object* sender, const FireworkUnlockClickArgs* args) {
    (void)sender;
    if (args == nullptr || !EconomyReady()) {
        return;
    }
    Archive& archive = *mArchive;
    FireworkMsg* entry = archive.GetFireworks(args->nameID);
    const FireworksInfo* info = mTables->GetFireworksByName(args->nameID);
    // Only a locked firework of the record can be bought: a second unlock would pay again and reset
    // its earnings to level 1.
    if (entry == nullptr || info == nullptr || entry->IsUnLock) {
        Debuger::LogWarning("nothing to unlock named: ", args->nameID);
        return;
    }
    // Unlocking costs the price in the row of level 1; later levels are paid for in OnClickUp.
    const std::string cost = CostOf(*info, 1);
    UnLockMsg msg;
    msg.FireName = args->nameID;
    std::string newMoney;
    // Two conditions must hold: the role level the table asks for this firework, and enough money
    // for the price.
    if (archive.PlayerLv >= mTables->Exp().GetUnLockPlayerLv(args->nameID) &&
        ArchiveJson::IsMoneyText(cost) && BigValue::IsBiggerAndEqual(archive.AllGold, cost)) {
        newMoney = BigValue(archive.AllGold) - BigValue(cost);
        // The entry pointer is used again after this call, so UnlockFirework must leave the
        // record's elements where they are.
        archive.UnlockFirework(args->nameID);
        const std::string earnings = Archive::EarningsPerExplosion(*info, entry->FireworkLv);
        archive.SetEarningMap(args->nameID, earnings);
        entry->FireEarnings = earnings;
        msg.IsSuc = true;
        msg.FireList = mTables->Effects()
                           .GetLvFireEffect(entry->FireworkLv, args->nameID)
                           .value_or(std::vector<FireworkEffectDetail>{});
        msg.Cost = CostOf(*info, entry->FireworkLv + 1);
        // A new entry carries its unlock price as the next one; from now on the next level's is due.
        entry->FireLvUpCost = msg.Cost;
        // The rating prompt needs at least four entries in the record and a player who has not
        // rated. The 3 tells OnGuideComplete that an unlock caused the prompt; SetVideoCount uses
        // 1.
        if (!archive.IsRate && archive.Fireworks.size() > 3) {
            mTriggerGuideType = 3;
            DataResponse::onTriggerCommend.Raise(TriggerCommendMsg{});
        }
    }
    DataResponse::onLockComplete.Raise(msg);
    if (!msg.IsSuc) {
        return;
    }
    // As in OnClickUp, the price is taken after the answer, so handlers of onLockComplete see the
    // balance before the purchase.
    archive.SetFireAllGold(std::move(newMoney));
    // The flag is set on the first successful unlock that finds three or more entries, so the
    // speed-up announcement and its event are not repeated while it stays set.
    if (!GameFlags::IsLockAD() && archive.Fireworks.size() >= 3) {
        GameFlags::SetLockAD(true);
        DataResponse::onUnLockSpeed.Raise(nullptr);
        SDKParams params;
        // This on_time covers the stretch since the game was entered, not the total from
        // FireOnLineAllTime that the level events report.
        params.Add(SDKAdBoostType::activity, std::string("1"))
            .Add(SDKAdBoostType::on_time,
                 CountTimeStep(GameFlowState::EnterGameTime(), GameClock::NowTicks()));
        SendEvent([&](SDKEventMgr& events) { events.SendAdBoost(params); });
    }
}

// ---- Role level ----

int DataMgr::DoLvUp() {
    // A positive answer is the new role level; zero or less means that no level was gained.
    return EconomyReady() ? mArchive->DoLvUp() : -1;
}

void DataMgr::OnClickRoleLvUp() {
    if (!EconomyReady()) {
        return;
    }
    const int answer = DoLvUp();
    if (DataResponse::onClickLvUp.HasSubscribers()) {
        // Sent for a refusal too, with every answer of zero or less turned into -1. The maximum is
        // asked after DoLvUp, so it already reflects the new level.
        DataResponse::onClickLvUp.Raise(LvUpMsg{answer > 0, IsPlayerLvMax(), answer > 0 ? answer : -1});
    }
    if (answer <= 0) {
        return;
    }
    std::string reward = "0";
    try {
        // The reward is the current earnings taken kLvUpRewardSeconds times. If the calculation
        // throws, it stays "0" and the level-up is still announced and reported.
        reward = BigValue(GetCurFireworksEarnings()) * BigValue(std::to_string(kLvUpRewardSeconds));
    } catch (const std::exception& error) {
        Debuger::LogError("level reward error: ", error.what());
    }
    // AddAllGold credits the reward as experience too, so it already counts towards the following
    // level. The gold reported below includes it as well, which is why the payout comes first.
    AddAllGold(reward);
    if (DataResponse::onClickCollect.HasSubscribers()) {
        DataResponse::onClickCollect.Raise(CollectEarningsMsg{reward, CollectEarningsType::LvUp});
    }
    SDKParams params;
    params.Add(SDKRoleLvUp::role_level, answer)
        .Add(SDKRoleLvUp::gold, mArchive->AllPersistenceGold)
        .Add(SDKRoleLvUp::on_time, FireOnLineAllTime())
        .Add(SDKRoleLvUp::off_time, std::to_string(mArchive->OffLineAllTime));
    SendEvent([&](SDKEventMgr& events) { events.SendRoleLvUp(std::move(params)); });
}

void DataMgr::AddLvExp(const std::string& exp) {
    // Adds experience alone, leaving money and AllPersistenceGold untouched. Text that is not an
    // amount is ignored without a log entry.
    if (!EconomyReady() || !ArchiveJson::IsMoneyText(exp)) {
        return;
    }
    mArchive->SetFirePlayerExp(BigValue(mArchive->PlayerExp) + BigValue(exp));
}

// ---- Rating ----

void DataMgr::SetVideoCount(int count) {
    mVideoCount = count;
    // Every call with a count at or above the limit prompts again until IsRate is set.
    if (count >= kRatingVideoCount && mArchive != nullptr && !mArchive->IsRate) {
        mTriggerGuideType = 1;
        DataResponse::onTriggerCommend.Raise(TriggerCommendMsg{});
    }
}

void DataMgr::OnGuideComplete(const CommendOperationArgs& args) {
    if (mArchive != nullptr) {
        // Set whatever the player chose in the prompt, which ends the triggers in SetVideoCount
        // and OnUnLock.
        mArchive->IsRate = true;
    }
    SDKParams params;
    params.Add(SDKGuide::tr_type, std::to_string(mTriggerGuideType))
        .Add(SDKGuide::ac_type, EnumNumberText(args.opType));
    SendEvent([&](SDKEventMgr& events) { events.SendGuide(params); });
}

// ---- Time ----

std::int64_t DataMgr::CountTimeStep(std::int64_t before, std::int64_t now) {
    return Archive::CountTimeStep(before, now);
}

// Adds the running stretch to the saved total without storing it, so it can be called at any time.
// A saved total of 100 and a stretch of 30 answer 130.
std::int64_t DataMgr::FireOnLineAllTime() const {
    const std::int64_t saved = mArchive != nullptr ? mArchive->OnLineAllTime : 0;
    if (mGameStateFlag) {
        return saved;  // in the background: the pause has added everything up to it
    }
    // Zero means that no count has been moved yet, so the stretch starts at the entry into the
    // game. If that is zero too, there is nothing to add.
    const std::int64_t from = mOnlineCountedTo != 0 ? mOnlineCountedTo : GameFlowState::EnterGameTime();
    return from != 0 ? saved + CountTimeStep(from, GameClock::NowTicks()) : saved;
}

void DataMgr::MoveOnlineCount(std::int64_t now) {
    // The total must be stored before mOnlineCountedTo moves, or the stretch up to now would be
    // lost. For the same reason GameStateChange calls this before it sets mGameStateFlag, which
    // makes FireOnLineAllTime stop counting.
    if (mArchive != nullptr && !mGameStateFlag) {
        mArchive->OnLineAllTime = FireOnLineAllTime();
    }
    mOnlineCountedTo = now;
}

// ---- Accessors ----

std::string DataMgr::GetCurFireworksEarnings() const {
    // The "0" lets OnClickRoleLvUp and AddMoney multiply the answer even without a record.
    return mArchive != nullptr ? mArchive->GetAllEarnings() : "0";
}

int DataMgr::GetUnLockFireworks() const {
    if (mArchive == nullptr) {
        return 0;
    }
    // The record also holds locked fireworks, so its size would be too high a count.
    return static_cast<int>(std::count_if(mArchive->Fireworks.begin(), mArchive->Fireworks.end(),
                                          [](const FireworkMsg& msg) { return msg.IsUnLock; }));
}

std::string DataMgr::GetAllGold() const {
    return mArchive != nullptr ? mArchive->AllGold : "0";
}

void DataMgr::SetAllGold(std::string gold) {
    if (mArchive != nullptr) {
        // Replaces the balance alone; experience and AllPersistenceGold do not follow as they do
        // in AddAllGold.
        mArchive->SetFireAllGold(std::move(gold));
    }
}

int DataMgr::GetRoleLv() const {
    return mArchive != nullptr ? mArchive->PlayerLv : 1;
}

bool DataMgr::IsPlayerLvMax() const {
    return mArchive != nullptr && mArchive->PlayerLv >= mArchive->PlayerLvMax();
}

bool DataMgr::RateState() const {
    return mArchive != nullptr && mArchive->RateState();
}

void DataMgr::SetRateState(bool rated) {
    if (mArchive != nullptr) {
        mArchive->IsRate = rated;
    }
}

std::int64_t DataMgr::GetLeaveTime() const {
    if (mArchive == nullptr || !mArchive->CanSave()) {
        // -1 stands for an unknown absence: there is no record, or it may not be saved yet.
        return -1;
    }
    return mArchive->CountLeavelTime(GameClock::NowTicks());
}

bool DataMgr::IsExistFirework(std::string_view name) const {
    return mArchive != nullptr && mArchive->IsExistFirework(name);
}

std::vector<std::string> DataMgr::GetAllOwnerFireworks() const {
    return mArchive != nullptr ? mArchive->GetAllOwnerFireworks() : std::vector<std::string>{};
}

void DataMgr::AddNewFirework(std::string_view name) {
    if (mArchive == nullptr) {
        return;
    }
    // Adds the firework at level 1 and saves right away; the post card and letter adders below
    // leave saving to others.
    mArchive->AddFireworks(name, 1);
    Save();
}

void DataMgr::AddPostCard(int n) {
    if (mArchive != nullptr) {
        mArchive->AddPostCard(n);
    }
}

void DataMgr::AddLetter(int n) {
    if (mArchive != nullptr) {
        mArchive->AddLetter(n);
    }
}

#ifndef NDEBUG
// Debug builds only: pays as much as the longest offline absence that is still rewarded.
void DataMgr::AddMoney() {
    try {
        AddAllGold(BigValue(GetCurFireworksEarnings()) *
                   BigValue(std::to_string(Archive::kMaxOfflinePaidSeconds)));
    } catch (const std::exception& error) {
        Debuger::LogError("add money error: ", error.what());
    }
}
#endif
