// Letters: collecting one (reward, marks, the next wave), the draw when the sky is clear, and the
// items of the mail collection.

#include <exception>
#include <string>

#include "framework/log/debuger.h"
#include "game/data/game_ex.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/manager/game_mgr.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/sdk_event_mgr.h"

namespace {

CollectEarningsType CollectTypeOf(LetterType type) {
    switch (type) {
        case LetterType::PostCard:
            return CollectEarningsType::PostCard;
        case LetterType::PollLetter:
            return CollectEarningsType::PollLetter;
        // Every remaining type, SpecialLetter included, is reported as an ordinary letter.
        default:
            return CollectEarningsType::Letter;
    }
}

// earnings x factor, or "0" when it cannot be computed (a "-1" from a failed multiply is never paid).
std::string Reward(const std::string& earnings, float factor) {
    // The text is checked before a BigValue is built from it. Both a rejected text and a
    // multiplication without a result end as "0", so the caller can carry on with its remaining
    // steps.
    if (!ArchiveJson::IsMoneyText(earnings)) {
        Debuger::LogError("letter without a payable amount: '", earnings, "'");
        return "0";
    }
    return GameEx::TryBigValueMultiplyDecimal(BigValue(earnings), factor).value_or("0");
}

}  // namespace

void GameMgr::OnMailCollect(engine::Object* sender, const LetterCollectArgs* args) {
    (void)sender;
    DataMgr* data = DataMgr::Instance();
    if (data == nullptr) {
        return;
    }
    // Missing arguments are treated as a default letter instead of ending the call, so the next
    // wave is still raised. The object is a named local because d may refer to it until the end of
    // the method.
    const LetterAwardStruct empty;
    const LetterAwardStruct& d = args != nullptr ? args->srcData : empty;
    const bool video = args != nullptr && args->isVideoCollect;
    // Whatever fails while paying, the next wave is drawn below: it is the only way play goes on.
    try {
        // The combo multiple falls back to 1 while the tables are not loaded, leaving the letter's
        // earnings unscaled.
        const float ft = data->GetTables() != nullptr
                             ? data->GetTables()->GetGlobalInfo().GetComboMultiple(d.Combo)
                             : 1.0f;
        std::string reward;
        // A special letter takes only the combo multiple, even when collected by video. The
        // firework and the letter mark are stored before the event, so its listeners find them
        // already added.
        if (d.AwardLetter == LetterType::SpecialLetter) {
            reward = Reward(d.LetterEarnings, ft);
            if (!d.FireworkName.empty()) {
                data->AddNewFirework(d.FireworkName);
            }
            if (d.Content != nullptr) {
                data->AddLetter(d.Content->Id);
            }
            DataResponse::onGetNewFirework.Raise(GetNewFireworkMsg{d.FireworkName});
        } else {
            if (video) {
                // The combo and video multiples are combined into one factor: a combo multiple of
                // 1.5 with an AdAwardMul of 3 pays 4.5 times the earnings.
                reward = Reward(d.LetterEarnings, ft * static_cast<float>(d.AdAwardMul));
                data->SetVideoCount(data->VideoCount() + 1);
            } else {
                reward = Reward(d.LetterEarnings, ft);
            }
            if (d.AwardLetter == LetterType::PostCard && d.Content != nullptr) {
                data->AddPostCard(d.Content->Id);
            }
        }
        // The gold is added before the collect message goes out; if adding it throws, that message
        // is not sent.
        data->AddAllGold(reward);
        if (DataResponse::onClickCollect.HasSubscribers()) {
            DataResponse::onClickCollect.Raise(CollectEarningsMsg{reward, CollectTypeOf(d.AwardLetter)});
        }
    } catch (const std::exception& error) {
        // What was done before the exception stays done, for example a firework already added.
        // Control then continues with the wave below.
        Debuger::LogError("letter collect error: ", error.what());
    }
    if (DataResponse::onTriggerCloudShow.HasSubscribers()) {
        // The ad state for the new wave is the letter's video multiple after a video collect.
        // Otherwise it is 1 when an interstitial can be shown and 0 when not.
        const int adState = video ? d.AdAwardMul
                            : AdManager::CanShowInterstitialAD(AppConst::AdInterstitialPollLetterKey) ? 1
                                                                                                      : 0;
        // A letter whose type is zero gets a PollLetter wave, the same type StartGameStart uses
        // for the first wave of a run.
        const LetterType type =
            d.AwardLetter == static_cast<LetterType>(0) ? LetterType::PollLetter : d.AwardLetter;
        DataResponse::onTriggerCloudShow.Raise(CloudMsg{data->GetClouds(type, adState)});
    }
}

void GameMgr::OnCloudOver(engine::Object* sender, const AllCloudFinishDestroyedArgs* args) {
    (void)sender;
    (void)args;
    DataMgr* data = DataMgr::Instance();
    if (data == nullptr) {
        return;
    }
    // In this state the cleared sky is only noted in IsCloudsOver. The cloudOver hook calls this
    // method again for the postponed draw, which goes through only once the state has changed.
    if (GameCurState() == GameState::OffReturn) {
        data->IsCloudsOver = true;
        return;
    }
    // GetLetter is called only when something listens, so no letter is drawn without a receiver.
    if (DataResponse::onLotteryLetter.HasSubscribers()) {
        DataResponse::onLotteryLetter.Raise(LetterMsg{data->GetLetter()});
    }
}

void GameMgr::OnMailCollectItemOpen(engine::Object* sender, const MailCollectionItemOpenArgs* args) {
    (void)sender;
    if (args == nullptr) {
        return;
    }
    // The collection counts from 0 and the item ids from 1, so index 0 looks up item 1.
    const int id = args->index + 1;
    const bool postcard = args->type == ItemType::Postcard;
    const bool owned = postcard ? args->postcardData.IsOwner : args->mailData.IsOwner;
    SDKParams params;
    // Opening an item is reported before the early returns below, whether or not the player owns
    // it; ownership only selects the key.
    params.Add(owned ? SDKSelc::clec_read : SDKSelc::celc_check, id);
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        events->SendSelc(params);
    }
    // Hints are only for items the player does not own yet.
    if (owned || !DataResponse::onFaoritesShow.HasSubscribers()) {
        return;
    }
    DataMgr* data = DataMgr::Instance();
    if (data == nullptr || data->GetTables() == nullptr) {
        return;
    }
    // An item number the tables do not describe gets no hint (the lookups log it).
    std::string hint = postcard ? data->GetPostCardsIf(id) : data->GetLetterIf(id);
    if (hint.empty()) {
        Debuger::LogWarning("no hint for ", postcard ? "postcard " : "letter ", id);
        return;
    }
    DataResponse::onFaoritesShow.Raise(FaoritesMsg{std::move(hint)});
}
