/*
 * Changes the player's progress during play: money, experience, fireworks, and the postcards and
 * letters found. Setters check their input, store it in the record, then announce it through
 * DataResponse. Owned and new items are held twice, as bits in the record's 64-bit sets and as
 * marks in the game text's lists, so the methods that add or clean them touch both sides. Adding
 * an item saves at once and money saves by count, while the other changes wait for a later save.
 */
#include "game/data/manager/archive.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "game/data/big_value.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_log.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/data_response.h"

namespace {

// Item n is bit n, so a set of 6 holds items 1 and 2. The range is tested first because a shift by
// 64 or more is undefined.
bool HasBit(std::int64_t set, int n) {
    return n >= 1 && n <= Archive::kMaxItemNumber && ((static_cast<std::uint64_t>(set) >> n) & 1u) != 0;
}

// Callers check `n` with IsItemNumber first. The shift is unsigned so that item 63, the sign bit,
// can be set; the stored number then turns negative. Adding item 2 to a set of 2 gives 6.
std::int64_t WithBit(std::int64_t set, int n) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(set) | (std::uint64_t{1} << n));
}

// Whether `n` names an item of a list of `count` entries that a 64-bit set can mark.
bool IsItemNumber(int n, std::size_t count) {
    return n >= 1 && n <= Archive::kMaxItemNumber && static_cast<std::size_t>(n) <= count;
}

// The whole text must be a number: trailing characters give 0, as does a value outside the range
// of double. "1.5" is held at 1.
float ReadRatio(const std::string& quotient) {
    double value = 0;
    const auto result = std::from_chars(quotient.data(), quotient.data() + quotient.size(), value);
    if (result.ec != std::errc() || result.ptr != quotient.data() + quotient.size()) {
        return 0;
    }
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

}  // namespace

void Archive::SetFireAllGold(std::string value) {
    if (!ArchiveJson::IsMoneyText(value)) {
        ArchiveLog::Error("refused money value: ", value);
        return;
    }
    // Stored before the event, so a listener that reads FireAllGold sees the new amount.
    AllGold = std::move(value);
    if (DataResponse::onAllValueChange.HasSubscribers()) {
        DataResponse::onAllValueChange.Raise(All{AllGold});
    }
    ++mSaveCount;
    const bool due =
        GameFlags::IsNewer() ? mSaveCount > kNewPlayerSaveAfter : mSaveCount >= kReturningPlayerSaveEvery;
    if (due) {
        // Cleared before saving, so a money change made during Save starts the next count.
        mSaveCount = 0;
        mOwner.Save();
    }
}

void Archive::SetFirePlayerExp(std::string value) {
    if (!ArchiveJson::IsMoneyText(value)) {
        ArchiveLog::Error("refused experience value: ", value);
        return;
    }
    const std::string& need = mOwner.Tables().GetLvUpExp(PlayerLv);
    // With a need of "100", a value of "130" is stored as "100" and the surplus is lost; the level
    // itself rises in DoLvUp. A need that is no money text is not compared, and the experience
    // then has no cap.
    const bool reached = ArchiveJson::IsMoneyText(need) && BigValue::IsBiggerAndEqual(value, need);
    PlayerExp = reached ? need : std::move(value);
    if (DataResponse::onExpChange.HasSubscribers()) {
        DataResponse::onExpChange.Raise(ExpChangeMsg{PlayerExp, GetLvRate()});
    }
}

float Archive::GetLvRate() const {
    const std::string& need = mOwner.Tables().GetLvUpExp(PlayerLv);
    // A level without a readable need (the top row, or a level the table lacks) has nothing left to
    // earn; the bar shows full instead of dividing by nothing.
    if (!ArchiveJson::IsMoneyText(need)) {
        return 1;
    }
    try {
        const BigValue needValue(need);
        // Tested before the division below, which a need of zero would break.
        if (needValue.Text() == "0") {
            return 1;  // nothing left to earn at this level
        }
        if (!ArchiveJson::IsMoneyText(PlayerExp)) {
            return 0;
        }
        return ReadRatio(BigValue(PlayerExp) / needValue);
    } catch (const std::exception& error) {
        Debuger::LogError("experience ratio error: ", error.what());
        return 0;
    }
}

// The pointer leads into the Fireworks vector, so adding an entry can leave it dangling; don't
// keep it across AddFireworks.
FireworkMsg* Archive::GetFireworks(std::string_view name) {
    const auto found = std::find_if(Fireworks.begin(), Fireworks.end(),
                                    [&](const FireworkMsg& msg) { return msg.FireworkName == name; });
    return found == Fireworks.end() ? nullptr : &*found;
}

void Archive::SetFireworks(std::string_view name, const FireworkMsg& msg) {
    if (FireworkMsg* entry = GetFireworks(name)) {
        *entry = msg;
    }
}

std::vector<std::string> Archive::GetAllOwnerFireworks() const {
    std::vector<std::string> names;
    names.reserve(Fireworks.size());
    for (const FireworkMsg& msg : Fireworks) {
        names.push_back(msg.FireworkName);
    }
    return names;
}

bool Archive::IsExistFirework(std::string_view name) const {
    return std::any_of(Fireworks.begin(), Fireworks.end(),
                       [&](const FireworkMsg& msg) { return msg.FireworkName == name; });
}

// Doesn't save, and leaves the earnings map alone; CountEarnings fills that on the first request.
void Archive::AddFireworks(std::string_view name, int lv) {
    if (IsExistFirework(name)) {
        return;
    }
    const FireworksInfo* info = mOwner.Tables().GetFireworksByName(name);
    if (info == nullptr) {
        ArchiveLog::Error("no fire named: ", name);
        return;
    }
    FireworkMsg msg;
    msg.FireworkLv = lv;
    msg.FireworkName = std::string(name);
    msg.IsUnLock = false;
    msg.IsGet = true;
    // Positions count from 1: with three entries held, the new one gets 4.
    msg.FireNumber = static_cast<int>(Fireworks.size()) + 1;
    // Earnings come from the level 1 row and the upgrade cost from the level 2 row, whatever `lv`
    // is. A table without those rows gives "0" and an empty cost.
    const FireWorksProperty* first = info->GetFireWorksProperty(1);
    const FireWorksProperty* second = info->GetFireWorksProperty(2);
    msg.FireEarnings = first != nullptr ? first->Revenue() : "0";
    msg.FireLvUpCost = second != nullptr ? second->Cost() : "";
    msg.FireTimeStep = info->FireStep();
    Fireworks.push_back(std::move(msg));
}

void Archive::UnlockFirework(std::string_view name) {
    if (FireworkMsg* entry = GetFireworks(name)) {
        entry->IsUnLock = true;
    } else {
        ArchiveLog::Error("no firework to unlock named: ", name);
    }
}

// An empty answer means not yet computed, which differs from a stored "0".
std::optional<std::string> Archive::GetEarningMap(std::string_view name) const {
    const auto found = mFireworksEarningMap.find(name);
    if (found == mFireworksEarningMap.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Archive::SetEarningMap(std::string_view name, std::string value) {
    const auto found = mFireworksEarningMap.find(name);
    if (found != mFireworksEarningMap.end()) {
        found->second = std::move(value);
    } else {
        mFireworksEarningMap.emplace(std::string(name), std::move(value));
    }
}

// A revenue of "20" with a FireStep of 3 gives "60".
std::string Archive::EarningsPerExplosion(const FireworksInfo& info, int lv) {
    const FireWorksProperty* property = info.GetFireWorksProperty(lv);
    if (property == nullptr) {
        ArchiveLog::Error("no level ", lv, " of firework ", info.FireName);
        return "0";
    }
    try {
        return BigValue(property->Revenue()) * BigValue(std::to_string(info.FireStep()));
    } catch (const std::exception& error) {
        ArchiveLog::Error(error.what(), ", name: ", info.FireName);
        return "0";
    }
}

void Archive::AddPostCard(int n) {
    std::vector<PostCardStruct>& postCards = mOwner.Tables().Text().GetAllPostCardsContent();
    // Keeps both the bit shift and the index n - 1 below in range.
    if (!IsItemNumber(n, postCards.size())) {
        ArchiveLog::Error("no postcard numbered: ", n);
        return;
    }
    // Without this, getting the same card twice would mark it new and announce it again.
    if (HasBit(PlayerPostCards, n)) {
        return;
    }
    PlayerPostCards = WithBit(PlayerPostCards, n);
    PlayerPostCardsNew = WithBit(PlayerPostCardsNew, n);
    PostCardStruct& card = postCards[static_cast<std::size_t>(n - 1)];
    card.Id = n;
    // A card without a picture number in the table keeps the ResId it had.
    if (const auto resId = mOwner.Tables().GetGlobalInfo().GetPostCardResIdByOrder(n)) {
        card.ResId = *resId;
    }
    card.IsOwner = true;
    card.IsNew = true;
    // Raised once the record and the list agree, so listeners find the card owned. Saving comes
    // last, after anything they change.
    if (DataResponse::onGetPostCard.HasSubscribers()) {
        DataResponse::onGetPostCard.Raise(GetPostCardMsg{n, card.Content});
    }
    mOwner.Save();
}

void Archive::AddLetter(int n) {
    std::vector<LetterStruct>& letters = mOwner.Tables().Text().GetAllLetter();
    if (!IsItemNumber(n, letters.size())) {
        ArchiveLog::Error("no letter numbered: ", n);
        return;
    }
    if (HasBit(PlayerLetters, n)) {
        return;
    }
    PlayerLetters = WithBit(PlayerLetters, n);
    PlayerLettersNew = WithBit(PlayerLettersNew, n);
    // The list's IsNew stays as it is, although the record's new bit is set above.
    letters[static_cast<std::size_t>(n - 1)].IsOwner = true;
    mOwner.Save();
}

void Archive::CleanPostCardNew() {
    std::vector<PostCardStruct>& postCards = mOwner.Tables().Text().GetAllPostCardsContent();
    // Stops at the end of the list or after 63, whichever comes first. The loop reads the new
    // bits, so the set is cleared after it.
    for (int n = 1; IsItemNumber(n, postCards.size()); ++n) {
        if (HasBit(PlayerPostCardsNew, n)) {
            postCards[static_cast<std::size_t>(n - 1)].IsNew = false;
        }
    }
    PlayerPostCardsNew = 0;
}

void Archive::CleanLetterNew() {
    for (LetterStruct& letter : mOwner.Tables().Text().GetAllLetter()) {
        letter.IsNew = false;
    }
    PlayerLettersNew = 0;
}

// A value of 7 is stored as 5.
void Archive::SetOffLineEarningsTimes(int value) {
    OffLineEarningsTimesReal = std::min(value, 5);
}

void Archive::SetMailEarningsTimes(int value) {
    MailEarningsTimesReal = std::min(value, 5);
}

void Archive::SetMailTriggerStep(int value) {
    MailTriggerStepReal = std::max(value, 30);
}
