// The letter drawn for a cleared sky and the next wave of clouds.
//
// The letter -> next wave loop must never stop: a letter of type 0 opens no reward window, so nothing
// would be collected and no wave drawn again. Every failure of the draw therefore ends in a poll
// letter with its normal payout.

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <vector>

#include "game/data/big_value.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/game_clock.h"
#include "game/flow/game_random.h"
#include "game/sdk/sdk_event_mgr.h"

namespace {

// Earnings x multiple; nothing when either is not a number.
std::optional<std::string> Times(const std::string& earnings, std::string_view multiple) {
    // Checked before any BigValue is built, so bad text ends in an empty result that the caller
    // must handle. "120" and "3" give "360".
    if (!ArchiveJson::IsMoneyText(earnings) || !ArchiveJson::IsMoneyText(multiple)) {
        return std::nullopt;
    }
    return BigValue(earnings) * BigValue(multiple);
}

}  // namespace

// Reports the shots, draws the letter, then adds the combo values. DrawLetter hands back a letter
// even when its draw fails, so fallback letters carry the combo too.
LetterAwardStruct DataMgr::GetLetter() {
    SDKParams params;
    params.Add(SDKShot::t_shot, mCount[0] + mCount[1] + mCount[2] + mCount[3])
        .Add(SDKShot::t_miss, mCount[static_cast<std::size_t>(FireworksHitType::MISS)])
        .Add(SDKShot::t_good, mCount[static_cast<std::size_t>(FireworksHitType::GOOD)])
        .Add(SDKShot::t_great, mCount[static_cast<std::size_t>(FireworksHitType::GREAT)])
        .Add(SDKShot::t_perfect, mCount[static_cast<std::size_t>(FireworksHitType::PERFECT)]);
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        events->SendShot(params);
    }
    // Cleared only after the counts went into the report, and also when there is no event manager
    // to take it.
    mCount = {};

    LetterAwardStruct letter = DrawLetter();
    // The longest streak counts, not the running one: a best of 12 followed by a break and 3 more
    // hits is looked up as 12.
    const int combo = mPlayerComboMax;
    letter.Combo = combo;
    letter.Times = mTables != nullptr ? mTables->GetGlobalInfo().GetComboMultiple(combo) : 1.0f;
    mPlayerComboTimes = 0;
    mPlayerComboMax = 0;
    return letter;
}

std::string DataMgr::DoDiscFirework() {
    if (!EconomyReady()) {
        return {};
    }
    const Archive& archive = *mArchive;
    // The predicate tells the draw which names the record already holds. The find is only named
    // here; nothing is added to the record.
    return mTables->Exp().GetLvUpDiscFirework(
        archive.PlayerLv, [&archive](std::string_view name) { return archive.IsExistFirework(name); },
        GameRandom::Shared());
}

LetterAwardStruct DataMgr::DrawLetter() {
    if (!EconomyReady()) {
        return PollLetterFallback();
    }
    const TextInfo& text = mTables->Text();
    GameRandom& random = GameRandom::Shared();
    try {
        // Read once, so the special letter and the weighted one pay from the same figure. An
        // exception from here on ends in the handler's poll letter.
        const std::string earnings = GetCurFireworksEarnings();
        if (const std::string found = DoDiscFirework(); !found.empty()) {
            LetterAwardStruct letter;
            letter.AwardLetter = LetterType::SpecialLetter;
            letter.FireworkName = found;
            letter.Content = text.GetStoryLetterMail();
            const std::optional<std::string> reward =
                mTables->GetGlobalInfo().GetLetterFireworksRewardTimes();
            // The pay stays empty when the table has no reward multiple or when either factor is
            // not a number; both cases go to the fallback, as a missing story letter does.
            std::optional<std::string> pay = reward ? Times(earnings, *reward) : std::nullopt;
            // Without a story letter to go with it the find cannot be shown; the firework stays findable.
            if (letter.Content != nullptr && pay) {
                letter.LetterEarnings = std::move(*pay);
                return letter;
            }
            Debuger::LogError("Get Letter error: no story letter or reward for the found firework ", found);
            return PollLetterFallback();
        }

        const std::vector<LetterAwardStruct>& types = text.GetLetterAwardInfos();
        std::vector<int> weights;
        weights.reserve(types.size());
        // The weights keep the order of the types, so the drawn index picks the row directly.
        for (const LetterAwardStruct& type : types) {
            weights.push_back(type.RandomRate);
        }
        const std::optional<std::size_t> drawn = random.WeightedIndex(types.size(), weights);
        if (!drawn) {
            Debuger::LogError("Get Letter error: the letter weights do not cover the draw");
            return PollLetterFallback();
        }
        // A copy, because the content, earnings and ad multiple filled in below must not end up in
        // the table.
        LetterAwardStruct letter = types[*drawn];
        if (letter.AwardLetter == LetterType::PostCard) {
            const std::vector<int> choices =
                mTables->GetGlobalInfo().GetCardCountByFireworksCount(GetUnLockFireworks());
            letter.Content = text.GetPostCardMail(choices, random);
            if (letter.Content == nullptr) {
                Debuger::LogError("Get Letter error: no postcard available for ", GetUnLockFireworks(),
                                  " unlocked fireworks");
                return PollLetterFallback();
            }
            // A card id the table cannot place gets number 0, which does not count as a failure of
            // the draw.
            letter.LetterResNumber =
                mTables->GetGlobalInfo().GetPostCardResIdByOrder(letter.Content->Id).value_or(0);
        } else if (letter.AwardLetter != LetterType::PollLetter) {
            Debuger::LogError("Get Letter error: letter type ", static_cast<int>(letter.AwardLetter));
            return PollLetterFallback();
        }
        std::optional<std::string> pay = Times(earnings, std::to_string(letter.Multiple));
        if (!pay) {
            Debuger::LogError("Get Letter error: earnings ", earnings, " x ", letter.Multiple);
            return PollLetterFallback();
        }
        letter.LetterEarnings = std::move(*pay);

        const std::vector<LetterAdAwardStruct>& ads = text.GetLetterAdAwardInfos();
        std::vector<int> adWeights;
        adWeights.reserve(ads.size());
        for (const LetterAdAwardStruct& ad : ads) {
            adWeights.push_back(ad.RandomRate);
        }
        // The letter is already complete here, so a failed ad draw costs only the bonus: the
        // multiple becomes 1 and the letter is kept.
        const std::optional<std::size_t> ad = random.WeightedIndex(ads.size(), adWeights);
        // A multiple of 0 would make a video collection pay nothing; it pays at least the plain amount.
        letter.AdAwardMul = ad ? std::max(ads[*ad].Multiple, 1) : 1;
        if (!ad) {
            Debuger::LogError("letter ad multiple not drawn: the ad weights do not cover the draw");
        }
        return letter;
    } catch (const std::exception& error) {
        Debuger::LogError("Get Letter error: ", error.what());
        return PollLetterFallback();
    }
}

// The last resort of DrawLetter, usable before the tables exist. It takes weight and multiple from
// the first poll row, raising a multiple below 1 to 1; without such a row both multiples stay at
// 1.
LetterAwardStruct DataMgr::PollLetterFallback() {
    LetterAwardStruct letter;
    letter.AwardLetter = LetterType::PollLetter;
    letter.Multiple = 1;
    letter.AdAwardMul = 1;
    if (mTables != nullptr) {
        for (const LetterAwardStruct& type : mTables->Text().GetLetterAwardInfos()) {
            if (type.AwardLetter == LetterType::PollLetter) {
                letter.RandomRate = type.RandomRate;
                letter.Multiple = std::max(type.Multiple, 1);
                break;
            }
        }
    }
    // DrawLetter also calls this from its own handler, where a second exception from the earnings
    // would escape, so it is caught here and the letter pays "0".
    try {
        letter.LetterEarnings =
            Times(GetCurFireworksEarnings(), std::to_string(letter.Multiple)).value_or("0");
    } catch (const std::exception& error) {
        Debuger::LogError("Get Letter error: ", error.what());
        letter.LetterEarnings = "0";
    }
    return letter;
}

std::vector<Cloud> DataMgr::GetClouds(LetterType letterType, int adState) {
    const std::int64_t now = GameClock::NowTicks();
    // A time of 0 marks the first wave of the run. Nothing is reported then and the two gold sums
    // are kept, so gold earned before it counts towards the next report.
    if (mTriggerCloudTime != 0) {
        const std::int64_t gap = CountTimeStep(mTriggerCloudTime, now);
        mTriggerCloudTime = now;
        float ratio = 0.0f;
        // If either sum is "0" the ratio stays 0, which also keeps a zero divisor out of the
        // division. The test compares text, so the sums must be reset to exactly "0".
        if (mPlayerGetGold != "0" && mFireworksGetGold != "0") {
            try {
                const std::string quotient = BigValue(mPlayerGetGold) / BigValue(mFireworksGetGold);
                // On text it cannot parse, from_chars leaves the ratio untouched at 0.
                std::from_chars(quotient.data(), quotient.data() + quotient.size(), ratio);
            } catch (const std::exception& error) {
                Debuger::LogError("shot percent error: ", error.what());
            }
        }
        SDKParams params;
        params.Add(SDKMail::role_level, GetRoleLv())
            .Add(SDKMail::m_gap, gap)
            .Add(SDKMail::shot_percent, ratio)
            .Add(SDKMail::m_type, std::to_string(static_cast<int>(letterType)))
            .Add(SDKMail::cotype, std::to_string(adState));
        if (SDKEventMgr* events = SDKEventMgr::Instance()) {
            events->SendMail(params);
        }
        mPlayerGetGold = "0";
        mFireworksGetGold = "0";
    } else {
        mTriggerCloudTime = now;
    }
    // The letter type and the ad state only feed the report above and have no part in the draw.
    return DrawWave(GetRoleLv());
}

std::vector<Cloud> DataMgr::DrawWave(int lv) {
    if (mTables == nullptr) {
        return {};
    }
    const auto& levels = mTables->Exp().ExpInfos();
    // The role level's row, or the nearest lower level the table has (else its lowest), so a gap in
    // the table never stops the waves.
    const std::pair<int, ExpStruct>* lower = nullptr;
    const std::pair<int, ExpStruct>* lowest = nullptr;
    // One pass over all rows, in whatever order they come. With rows 1, 5 and 10, level 7 takes
    // row 5, while level 0, below them all, takes row 1.
    for (const auto& level : levels) {
        if (level.first <= lv && (lower == nullptr || level.first > lower->first)) {
            lower = &level;
        }
        if (lowest == nullptr || level.first < lowest->first) {
            lowest = &level;
        }
    }
    const std::pair<int, ExpStruct>* row = lower != nullptr ? lower : lowest;
    if (row == nullptr) {
        Debuger::LogError("no role level to draw clouds from");
        return {};
    }
    if (row->first != lv) {
        Debuger::LogError("lv: ", lv, " not existed! clouds of level ", row->first, " instead");
    }
    // Asks for the chosen row's own level, not lv, which the table may lack.
    std::vector<Cloud> clouds = mTables->Exp().GetLvClouds(row->first, GameRandom::Shared());
    if (clouds.empty()) {
        // A wave without clouds could never be cleared, and the next letter never come.
        Debuger::LogError("lv: ", row->first, " draws no clouds; one cloud instead");
        Cloud cloud;
        const ExpStruct& settings = row->second;
        // Built from the first space and the smallest settings of the row, with defaults where
        // those would not do: space 0 for an empty range, scale 1 for a minimum not above 0, and a
        // thickness of at least 1.
        cloud.CloudSpaceNo = settings.CloudRange.empty() ? 0 : settings.CloudRange.front();
        cloud.CloudScale = settings.CloudScale.min > 0.0f ? settings.CloudScale.min : 1.0f;
        cloud.CloudThikness = std::max(settings.CloudThickness.min, 1);
        clouds.push_back(cloud);
    }
    return clouds;
}
