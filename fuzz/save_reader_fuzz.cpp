// Fuzz target for the save reader: any bytes, read as the save file and as its key-value copy, must be
// read or refused without a crash, and whatever the fall-backs, upgrades and repairs make of them must
// be a complete record within its ranges that writes and reads back unchanged.
//
//     cmake --preset fuzz && cmake --build --preset fuzz -j6
//     build/fuzz/fuzz/save_reader_fuzz -max_total_time=60 [corpus directory]
//
// Input: the first byte's lowest bit set means "no save file"; the rest is the file's text (already
// unscrambled), then a zero byte, then the key-value copy.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/game_flags.h"
#include "game/data/manager/table_loader.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::unique_ptr<ConfigTables> CommittedTables() {
    auto tables = std::make_unique<ConfigTables>(SystemLanguage::English);
    const AssetFolderTableLoader loader;
    for (GameDataType type : kAllGameDataTypes) {
        std::ifstream file(*loader.Resolve("Config/" + std::string(GameDataTypeName(type))),
                           std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        Check(tables->Parse(type, bytes.str()));
    }
    return tables;
}

class FuzzOwner final : public ArchiveOwner {
public:
    ConfigTables& Tables() override { return *tables; }
    void Save() override {}
    void ReadyGame() override { ++readies; }
    std::string GetAppVersion() override { return "1.6.0"; }
    std::string ReadArchiveCopy() override { return copy; }

    std::unique_ptr<ConfigTables> tables = CommittedTables();
    std::string copy;
    int readies = 0;
};

void CheckRecord(const Archive& archive, const ConfigTables& tables) {
    Check(archive.CanSave());
    Check(ArchiveJson::IsMoneyText(archive.AllGold));
    Check(ArchiveJson::IsMoneyText(archive.AllPersistenceGold));
    Check(ArchiveJson::IsMoneyText(archive.PlayerExp));
    Check(archive.Fireworks.size() <= tables.GetFireworks().size());
    for (std::size_t i = 0; i < archive.Fireworks.size(); ++i) {
        const FireworkMsg& entry = archive.Fireworks[i];
        Check(entry.FireworkLv >= 1 &&
              entry.FireworkLv <= std::max(tables.GetFireworks()[i].GetFireMaxLv(), 1));
        Check(entry.FireworkName == tables.GetFireworks()[i].FireName);
    }
    Check(archive.PlayerLv >= 1 && archive.PlayerLv <= std::max(tables.Exp().GetPlayerLvMax(), 1));
    Check(archive.OffLineEarningsTimesReal >= 2 && archive.OffLineEarningsTimesReal <= 5);
    Check(archive.MailEarningsTimesReal >= 0 && archive.MailEarningsTimesReal <= 5);
    Check(archive.MailTriggerStepReal >= 30);
    Check(archive.LeaveTime >= 0 && archive.OnLineAllTime >= 0 && archive.OffLineAllTime >= 0);
    for (std::int64_t set : {archive.PlayerPostCards, archive.PlayerLetters, archive.PlayerPostCardsNew,
                             archive.PlayerLettersNew}) {
        Check((set & 1) == 0);
    }
    const float ratio = archive.GetLvRate();
    Check(ratio >= 0.0f && ratio <= 1.0f);

    const std::string text = ArchiveJson::Write(archive);
    const auto again = ArchiveJson::Read(text);
    Check(again.has_value());
    Check(ArchiveJson::Write(*again) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::LogSink previous = engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
    static FuzzOwner owner;
    (void)previous;
    if (size == 0) {
        return 0;
    }
    const bool missingFile = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t zero = input.find('\0');
    const std::string_view fileText = input.substr(0, zero);
    owner.copy = zero == std::string_view::npos ? std::string() : std::string(input.substr(zero + 1));

    // The reader alone: what it accepts writes back to a text that reads the same.
    if (const auto record = ArchiveJson::Read(fileText)) {
        const std::string text = ArchiveJson::Write(*record);
        const auto again = ArchiveJson::Read(text);
        Check(again.has_value());
        Check(ArchiveJson::Write(*again) == text);
    }

    // The whole load.
    GameFlags::SetNewer(false);
    Archive archive(owner);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!missingFile) {
        bytes.emplace(fileText.begin(), fileText.end());
    }
    const int readies = owner.readies;
    archive.ReadArchive(std::move(bytes));
    Check(owner.readies == readies + 1);
    CheckRecord(archive, *owner.tables);
    return 0;
}
