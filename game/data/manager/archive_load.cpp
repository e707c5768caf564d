// Creating a new player's record and reading, upgrading and repairing a returning player's.

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <string>

#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_log.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/game_flags.h"
#include "game/data/table_text.h"
#include "game/flow/app_const.h"

namespace {

// n must lie in 0 to 63, because a wider shift is undefined. The unsigned cast makes the shift
// fill with zeros, so bit 63, which makes the set negative, reads like any other bit.
bool HasBit(std::int64_t set, int n) {
    return ((static_cast<std::uint64_t>(set) >> n) & 1u) != 0;
}

// Sets bit n and leaves the others alone; set 2 with n = 2 gives 6. The one is 64 bits wide so
// that n above 31 still lands in the set.
std::int64_t WithBit(std::int64_t set, int n) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(set) | (std::uint64_t{1} << n));
}

// The highest item number a set can mark in a list of `count` entries.
int ItemLimit(std::size_t count) {
    // The minimum is taken before narrowing to int, so a huge count cannot overflow. The cap keeps
    // callers' bit numbers within the 64-bit sets.
    return static_cast<int>(std::min<std::size_t>(count, Archive::kMaxItemNumber));
}

// The first three "."-separated pieces of a version as numbers (missing pieces 0), or nothing when a
// piece is not a number.
std::optional<std::array<long long, 3>> VersionPieces(std::string_view version) {
    // Zeros stand in for missing pieces, so "1.4" compares equal to "1.4.0". A fourth piece is
    // never looked at.
    std::array<long long, 3> pieces{0, 0, 0};
    const std::vector<std::string_view> parts = TableText::Split(version, '.');
    for (std::size_t i = 0; i < pieces.size() && i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const auto result = std::from_chars(part.data(), part.data() + part.size(), pieces[i]);
        // from_chars accepts a leading minus and stops quietly at the first non-digit, so both are
        // rejected here: "5b" would otherwise pass as 5. The empty test comes before part[0] is
        // read.
        if (part.empty() || part[0] == '-' || result.ec != std::errc() ||
            result.ptr != part.data() + part.size()) {
            return std::nullopt;
        }
    }
    return pieces;
}

// Four fifths of a count, rounded down: 7 gives 5.6 and so 5. A negative count is taken as 0.
int FourFifths(int count) {
    // Formed in single precision, as the upgrade always was.
    return static_cast<int>(static_cast<float>(std::max(count, 0)) * 0.8f);
}

}  // namespace

// True when oldV is older than newV, which is how CopyLoaded decides on upgrades. An empty oldV
// counts as older than everything. Equal versions, a newer oldV, and any version that is not
// numeric answer false, so no upgrade runs for them.
bool Archive::CheckVersion(std::string_view oldV, std::string_view newV) {
    if (oldV.empty()) {
        return true;
    }
    // Alpha records are never upgraded, whatever number they carry.
    if (oldV.find("alpha") != std::string_view::npos) {
        return false;
    }
    const auto oldPieces = VersionPieces(oldV);
    const auto newPieces = VersionPieces(newV);
    if (!oldPieces || !newPieces) {
        Debuger::LogWarning("version is not a number: ", oldPieces ? newV : oldV);
        return false;
    }
    // The first piece that differs decides, compared as a number: 1.4.0 is older than 1.10.0
    // because 4 < 10, where a text comparison would say the opposite.
    for (std::size_t i = 0; i < oldPieces->size(); ++i) {
        if ((*oldPieces)[i] != (*newPieces)[i]) {
            return (*oldPieces)[i] < (*newPieces)[i];
        }
    }
    return false;
}

void Archive::PatchForOldVersion(ArchiveRecord& archive, PatchVersion patchVersion,
                                 const ConfigTables& tables) {
    switch (patchVersion) {
        case PatchVersion::V1d0d0:
            PatchForV1d0d0(archive, tables);
            break;
        // Needs no change to the record.
        case PatchVersion::v1d1d0:
            break;
        case PatchVersion::v1d4d0:
            PatchForV1d4d0(archive);
            break;
        case PatchVersion::v1d5d0:
            PatchForV1d5d0(archive, tables);
            break;
    }
}

// Rebuilds levels from the length of the list alone and ignores the saved ones. With five entries,
// 1 to 3 get their table maximum, 4 gets level 10 and 5 gets level 1; a single entry gets level 1.
// Numbers are rewritten from 1 and money restarts at zero.
void Archive::PatchForV1d0d0(ArchiveRecord& archive, const ConfigTables& tables) {
    const int count = static_cast<int>(archive.Fireworks.size());
    for (int i = 1; i <= count; ++i) {
        FireworkMsg& entry = archive.Fireworks[static_cast<std::size_t>(i - 1)];
        if (i == count) {
            entry.FireworkLv = 1;
        } else if (i == count - 1) {
            // May exceed this firework's own maximum; RepairLoaded clamps it later. In the branch
            // below, an entry without a table row keeps its saved level.
            entry.FireworkLv = 10;
        } else if (const FireworksInfo* info = tables.GetFireworksByIndex(i - 1)) {
            entry.FireworkLv = info->GetFireMaxLv();
        }
        entry.FireNumber = i;
    }
    archive.AllGold = "0";
}

// Puts an unlocked level 1 entry numbered 0 in front, moving the others one place back, so entry
// number 1 goes from index 0 to index 1. It must run only once per record, since a second run
// would insert another; the version test in CopyLoaded sees to that.
void Archive::PatchForV1d4d0(ArchiveRecord& archive) {
    FireworkMsg hand;
    hand.FireNumber = 0;
    hand.FireworkLv = 1;
    hand.IsUnLock = true;
    archive.Fireworks.insert(archive.Fireworks.begin(), hand);
}

// Grants letters and postcards to match progress already made. Letters follow the fireworks held
// beyond the starting set, postcards the unlocked ones. With 15 entries and 5 starting ones, four
// fifths of 10 gives letters 1 to 8, if the text table has that many. Bits are only added, so
// items already owned stay.
void Archive::PatchForV1d5d0(ArchiveRecord& archive, const ConfigTables& tables) {
    const int count = static_cast<int>(archive.Fireworks.size());
    const int unlocked = static_cast<int>(std::count_if(archive.Fireworks.begin(), archive.Fireworks.end(),
                                                        [](const FireworkMsg& msg) { return msg.IsUnLock; }));
    const int starting = static_cast<int>(tables.GetDefaultFireworks().size());
    const int letters =
        std::min(FourFifths(count - starting), ItemLimit(tables.Text().GetAllLetter().size()));
    for (int n = 1; n <= letters; ++n) {
        // Marked in both sets, so the granted letter is owned and also shows as not yet seen.
        archive.PlayerLetters = WithBit(archive.PlayerLetters, n);
        archive.PlayerLettersNew = WithBit(archive.PlayerLettersNew, n);
    }
    const int postCards =
        std::min(FourFifths(unlocked), ItemLimit(tables.Text().GetAllPostCardsContent().size()));
    for (int n = 1; n <= postCards; ++n) {
        archive.PlayerPostCards = WithBit(archive.PlayerPostCards, n);
        archive.PlayerPostCardsNew = WithBit(archive.PlayerPostCardsNew, n);
    }
}

// Fills the live record with a new player's values, then saves it and hands it to the game.
// Callers must not call ReadyGame again afterwards.
void Archive::InitArchive() {
    SetFireAllGold("10");
    AllPersistenceGold = "10";
    PlayerLv = 1;
    SetFirePlayerExp("0");
    OnLineAllTime = 0;
    OffLineAllTime = 0;
    LeaveTime = 0;
    OffLineEarningsTimesReal = 2;
    MailEarningsTimesReal = 0;
    MailTriggerStepReal = 90;
    PlayerPostCards = PlayerLetters = PlayerPostCardsNew = PlayerLettersNew = 0;
    PushMsg = true;
    GameVersionCode = mOwner.GetAppVersion();
    AppConst::GameVerison = GameVersionCode;
    IsRate = false;
    PlayerLvIsMax = false;

    Fireworks.clear();
    const ConfigTables& tables = mOwner.Tables();
    int position = 0;
    for (const std::string& name : tables.GetDefaultFireworks()) {
        // Advances before the lookup, so a name missing from the table still uses up its number:
        // if the first of two names is unknown, the second gets FireNumber 2.
        ++position;
        const FireworksInfo* info = tables.GetFireworksByName(name);
        if (info == nullptr) {
            ArchiveLog::Error("no fire named: ", name);
            continue;
        }
        const FireWorksProperty* first = info->GetFireWorksProperty(1);
        FireworkMsg msg;
        msg.FireNumber = position;
        msg.FireworkName = info->FireName;
        msg.FireworkLv = 1;
        msg.IsUnLock = false;
        msg.IsMax = false;
        msg.IsGet = true;
        msg.FireLvUpCost = msg.FireUnLockCost = first != nullptr ? first->Cost() : "";
        msg.FireTimeStep = info->FireStep();
        msg.UnLockLv = 1;
        msg.FindLv = 1;
        msg.FireEarnings = EarningsPerExplosion(*info, 1);
        SetEarningMap(info->FireName, msg.FireEarnings);
        Fireworks.push_back(std::move(msg));
    }

    // Comes after the firework list is filled, so that the saved record is complete.
    mOwner.Save();
    mOwner.ReadyGame();
    GameFlags::SetNewer(true);
}

void Archive::ResetDestroyed() {
    ArchiveLog::Error("Local data is destroyed, Reset game data.");
    InitArchive();
}

// Tries the sources in turn: the bytes as plain text, the same bytes unscrambled, then the
// key-value copy. The first readable one is upgraded and copied into the live record; when none is
// readable, the player starts over.
void Archive::ReadArchive(std::optional<std::vector<std::uint8_t>> bytes) {
    const auto parse = [](std::string_view text) {
        std::string reason;
        std::optional<ArchiveRecord> record = ArchiveJson::Read(text, &reason);
        if (!record) {
            Debuger::Log("save text not readable: ", reason);
        }
        return record;
    };
    const auto fromCopy = [&]() -> std::optional<ArchiveRecord> {
        const std::string copy = mOwner.ReadArchiveCopy();
        std::optional<ArchiveRecord> record = parse(copy);
        if (record) {
            ArchiveLog::Error("local data read from the key-value copy: ", copy);
        }
        return record;
    };

    std::optional<ArchiveRecord> loaded;
    if (bytes && !bytes->empty()) {
        std::vector<std::uint8_t>& data = *bytes;
        // Plain text goes first because scrambled text cannot pass as JSON: the opening brace 0x7B
        // becomes 0x21, an exclamation mark.
        loaded = parse({reinterpret_cast<const char*>(data.data()), data.size()});
        if (!loaded) {
            ArchiveLog::Log("set ^");
            // Changes the buffer in place, so the views must be formed anew from it. Applying it a
            // second time would bring back the scrambled bytes.
            ScrambleBytes(data);
            loaded = parse({reinterpret_cast<const char*>(data.data()), data.size()});
        }
        if (!loaded) {
            loaded = fromCopy();
        }
    } else {
        ArchiveLog::Error("local data length = 0");
        // With neither file nor copy there is nothing to recover. InitArchive already calls
        // ReadyGame, hence the return before the call at the end.
        if (mOwner.ReadArchiveCopy().empty()) {
            InitArchive();
            ArchiveLog::Error("Local data is destroyed, Reset game data.");
            return;
        }
        loaded = fromCopy();
    }
    if (!loaded) {
        ResetDestroyed();
        return;
    }
    // CopyLoaded changes the loaded record as it goes, so the text logged on an exception shows
    // any upgrades and repairs made up to then. ReadyGame still runs after a failure.
    try {
        CopyLoaded(*loaded);
    } catch (const std::exception& error) {
        ArchiveLog::Error("parse local data error: ", ArchiveJson::Write(*loaded), " (", error.what(), ")");
    }
    mOwner.ReadyGame();
}

// The order matters: upgrade, repair, copy, then fill in derived values. Each upgrade step expects
// the shape left by the one before, and the Init methods expect levels that fit the tables.
void Archive::CopyLoaded(ArchiveRecord& loaded) {
    ArchiveLog::Log("Init Local Data....");
    const std::string oldV = loaded.GameVersionCode;
    const std::string appVersion = mOwner.GetAppVersion();
    AppConst::GameVerison = appVersion;
    GameVersionCode = appVersion;

    if (CheckVersion(oldV, appVersion)) {
        ArchiveLog::Log("start check version");
        mOwner.Save();  // the live record is still empty, so this writes nothing
        const ConfigTables& tables = mOwner.Tables();
        if (oldV.empty()) {
            ArchiveLog::Log("reset old player data to v1.1.x");
            PatchForOldVersion(loaded, PatchVersion::V1d0d0, tables);
        }
        // Tested against the saved version, not the app's. An empty one passes here and below, so
        // a first-release record takes all three steps; "1.4.2" takes only the last. The 1.5 step
        // therefore counts the entry that the 1.4 step has just inserted.
        if (CheckVersion(oldV, "1.4.0")) {
            ArchiveLog::Log("reset old player data to v1.4.x");
            PatchForOldVersion(loaded, PatchVersion::v1d4d0, tables);
        }
        if (CheckVersion(oldV, "1.5.0")) {
            ArchiveLog::Log("reset old player data to v1.5.x");
            PatchForOldVersion(loaded, PatchVersion::v1d5d0, tables);
        }
    }
    // Must come after the upgrades, which can set levels the tables do not allow, and before the
    // live record takes the values.
    RepairLoaded(loaded);

    Fireworks = loaded.Fireworks;
    PlayerPostCards = loaded.PlayerPostCards;
    PlayerLetters = loaded.PlayerLetters;
    PlayerLettersNew = loaded.PlayerLettersNew;
    PlayerPostCardsNew = loaded.PlayerPostCardsNew;
    // The three Init methods read the live members, so the list and the bit sets have to be
    // assigned first.
    InitFireworks();
    InitPostCards();
    InitLetters();
    LeaveTime = loaded.LeaveTime;
    SetFireAllGold(loaded.AllGold);
    // The fallback reads the live AllGold, so the money is set first.
    AllPersistenceGold = !loaded.AllPersistenceGold.empty() ? loaded.AllPersistenceGold : AllGold;
    PlayerExp = !loaded.PlayerExp.empty() ? loaded.PlayerExp : "0";
    OnLineAllTime = loaded.OnLineAllTime;
    OffLineAllTime = loaded.OffLineAllTime;
    // RepairLoaded lets 0 through, as it means the member was missing; it becomes level 1 here.
    PlayerLv = loaded.PlayerLv != 0 ? loaded.PlayerLv : 1;
    // Brings the multiple into 2 to 5: 7 becomes 5, a missing one (0) becomes 2, and 3 stays.
    // Negative values and 1 were already replaced in RepairLoaded.
    OffLineEarningsTimesReal = loaded.OffLineEarningsTimesReal > 4    ? 5
                               : loaded.OffLineEarningsTimesReal == 0 ? 2
                                                                      : loaded.OffLineEarningsTimesReal;
    MailEarningsTimesReal = std::min(loaded.MailEarningsTimesReal, 5);
    // A missing member reads as 0 and so ends up at 30.
    MailTriggerStepReal = loaded.MailTriggerStepReal > 30 ? loaded.MailTriggerStepReal : 30;
    PushMsg = loaded.PushMsg;
    IsRate = loaded.IsRate;
    PlayerLvIsMax = PlayerLv >= mOwner.Tables().Exp().GetPlayerLvMax();
}

// Forces values that parsed correctly but make no sense into range, logging each change with its
// old and new value. Zeros and empty texts that only mean a missing member are mostly left for
// CopyLoaded to default.
void Archive::RepairLoaded(ArchiveRecord& loaded) {
    const ConfigTables& tables = mOwner.Tables();
    const auto repaired = [](std::string_view field, const auto& from, const auto& to) {
        ArchiveLog::Error("repaired saved value ", field, ": ", from, " -> ", to);
    };

    // A record is what the player had; money that is missing here only follows an upgrade that reset
    // it, or a record that the reader would not have accepted.
    if (!ArchiveJson::IsMoneyText(loaded.AllGold)) {
        repaired("AllGold", loaded.AllGold, "0");
        loaded.AllGold = "0";
    }
    // Uses AllGold as the replacement, so AllGold has to be repaired first.
    if (!loaded.AllPersistenceGold.empty() && !ArchiveJson::IsMoneyText(loaded.AllPersistenceGold)) {
        repaired("AllPersistenceGold", loaded.AllPersistenceGold, loaded.AllGold);
        loaded.AllPersistenceGold = loaded.AllGold;
    }
    if (!loaded.PlayerExp.empty() && !ArchiveJson::IsMoneyText(loaded.PlayerExp)) {
        repaired("PlayerExp", loaded.PlayerExp, "0");
        loaded.PlayerExp = "0";
    }

    const std::size_t tableCount = tables.GetFireworks().size();
    // Entries pair with table rows by index. Dropping the surplus at the end keeps the row lookups
    // in the loop below within the table.
    if (loaded.Fireworks.size() > tableCount) {
        repaired("Fireworks", loaded.Fireworks.size(), tableCount);
        loaded.Fireworks.resize(tableCount);
    }
    for (std::size_t i = 0; i < loaded.Fireworks.size(); ++i) {
        FireworkMsg& entry = loaded.Fireworks[i];
        // At least 1, because std::clamp needs its upper bound not below the lower one. With a
        // maximum of 200, a saved 250 becomes 200 and 0 becomes 1.
        const int top = std::max(tables.GetFireworks()[i].GetFireMaxLv(), 1);
        const int level = std::clamp(entry.FireworkLv, 1, top);
        if (level != entry.FireworkLv) {
            repaired("FireworkLv of " + tables.GetFireworks()[i].FireName, entry.FireworkLv, level);
            entry.FireworkLv = level;
        }
    }

    const int lvMax = std::max(tables.Exp().GetPlayerLvMax(), 1);
    if (loaded.PlayerLv < 0 || loaded.PlayerLv > lvMax) {
        const int level = std::clamp(loaded.PlayerLv, 1, lvMax);
        repaired("PlayerLv", loaded.PlayerLv, level);
        loaded.PlayerLv = level;
    }
    if (loaded.OffLineEarningsTimesReal < 0 || loaded.OffLineEarningsTimesReal == 1) {
        repaired("OffLineEarningsTimesReal", loaded.OffLineEarningsTimesReal, 2);
        loaded.OffLineEarningsTimesReal = 2;
    }
    if (loaded.MailEarningsTimesReal < 0) {
        repaired("MailEarningsTimesReal", loaded.MailEarningsTimesReal, 0);
        loaded.MailEarningsTimesReal = 0;
    }
    if (loaded.LeaveTime < 0) {
        repaired("LeaveTime", loaded.LeaveTime, 0);
        loaded.LeaveTime = 0;
    }
    // The pairs hold pointers, so the loop corrects the record itself and not copies.
    for (auto [field, value] : {std::pair<const char*, int*>{"OnLineAllTime", &loaded.OnLineAllTime},
                                std::pair<const char*, int*>{"OffLineAllTime", &loaded.OffLineAllTime}}) {
        if (*value < 0) {
            repaired(field, *value, 0);
            *value = 0;
        }
    }
    // Bit 0 names no item.
    for (auto [field, value] :
         {std::pair<const char*, std::int64_t*>{"PlayerPostCards", &loaded.PlayerPostCards},
          std::pair<const char*, std::int64_t*>{"PlayerLetters", &loaded.PlayerLetters},
          std::pair<const char*, std::int64_t*>{"PlayerPostCardsNew", &loaded.PlayerPostCardsNew},
          std::pair<const char*, std::int64_t*>{"PlayerLettersNew", &loaded.PlayerLettersNew}}) {
        if (HasBit(*value, 0)) {
            // Clears only the lowest bit: 7 becomes 6. Bits beyond the current text table are
            // kept.
            const std::int64_t cleared = *value & ~std::int64_t{1};
            repaired(field, *value, cleared);
            *value = cleared;
        }
    }
}

// Recomputes what the save text does not hold (names, costs, earnings, steps and required levels)
// from the tables and each entry's level. Changed tables therefore take effect on the next load.
void Archive::InitFireworks() {
    ArchiveLog::Log("Start init fireworks");
    const ConfigTables& tables = mOwner.Tables();
    const std::vector<FireworksInfo>& table = tables.GetFireworks();
    for (std::size_t i = 0; i < table.size() && i < Fireworks.size(); ++i) {
        FireworkMsg& entry = Fireworks[i];
        const FireworksInfo& info = table[i];
        const int lv = entry.FireworkLv;
        const FireWorksProperty* current = info.GetFireWorksProperty(lv);
        const FireWorksProperty* next = info.GetFireWorksProperty(lv + 1);
        entry.FireworkName = info.FireName;
        entry.IsMax = lv >= info.GetFireMaxLv();
        entry.FireEarnings = EarningsPerExplosion(info, lv);
        entry.FireTimeStep = info.FireStep();
        // The price of the next level: at level 5 it is the cost listed for level 6. At the
        // maximum, or without a next row, it is empty.
        entry.FireLvUpCost = entry.IsMax || next == nullptr ? "" : next->Cost();
        entry.IsGet = true;
        entry.FireUnLockCost = current != nullptr ? current->Cost() : "";
        entry.UnLockLv = tables.GetUnLockLv(info.FireName);
        entry.FindLv = tables.GetFindFireworksLv(info.FireName);
        SetEarningMap(info.FireName, entry.FireEarnings);
    }
}

// Carries the owned and new bits over to the cards in the shared game text. Marks are only
// switched on, never off, so a card without its bit keeps whatever mark it had.
void Archive::InitPostCards() {
    ArchiveLog::Log("Start init postcards");
    if (PlayerPostCards == 0) {
        return;
    }
    ConfigTables& tables = mOwner.Tables();
    std::vector<PostCardStruct>& postCards = tables.Text().GetAllPostCardsContent();
    const int limit = ItemLimit(postCards.size());
    for (int n = 1; n <= limit; ++n) {
        // Skipping here also means that a "new" bit has no effect on a card that is not owned.
        if (!HasBit(PlayerPostCards, n)) {
            continue;
        }
        // Item numbers start at 1 and the list at 0, so card 3 sits at index 2.
        PostCardStruct& card = postCards[static_cast<std::size_t>(n - 1)];
        card.Id = n;
        if (const auto resId = tables.GetGlobalInfo().GetPostCardResIdByOrder(n)) {
            card.ResId = *resId;
        }
        card.IsOwner = true;
        if (HasBit(PlayerPostCardsNew, n)) {
            card.IsNew = true;
        }
    }
}

// Works like InitPostCards, but letters need only their two marks, with no id or resource to fill
// in.
void Archive::InitLetters() {
    ArchiveLog::Log("Start init letters");
    if (PlayerLetters == 0) {
        return;
    }
    std::vector<LetterStruct>& letters = mOwner.Tables().Text().GetAllLetter();
    const int limit = ItemLimit(letters.size());
    for (int n = 1; n <= limit; ++n) {
        if (!HasBit(PlayerLetters, n)) {
            continue;
        }
        LetterStruct& letter = letters[static_cast<std::size_t>(n - 1)];
        letter.IsOwner = true;
        if (HasBit(PlayerLettersNew, n)) {
            letter.IsNew = true;
        }
    }
}
