#pragma once
// Test support for the data manager: a temporary data folder with its own key-value store, six small
// configuration tables, a table loader serving them from memory, and a stand-in owner for a record.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/table_loader.h"

namespace data_test {

// Points the data folder and the settings store at a fresh temporary folder for the object's lifetime.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // The save file's absolute path.
    std::filesystem::path ArchiveFile() const;
    // Replaces the save file's content (creating the folder).
    void WriteArchiveFile(std::string_view bytes) const;
    std::optional<std::string> ReadArchiveFile() const;
    // Closes and reopens the key-value store, as a new run of the game would.
    void ReopenStore();

private:
    std::filesystem::path mPath;
    std::unique_ptr<engine::KeyValueStore> mPrevious;
};

// The six small tables. Fireworks (economic order): Hand (5 levels, FireStep 2), Ra (5 levels, 3),
// Rb (3 levels, 4), Rc (3 levels, 5). Role levels 1-4: level 1 starts Hand and Ra, level 2 unlocks
// and discovers Rb, level 3 Rc; needs "100", "200", "300", "0". Three story letters, four postcards
// (cardUnlock 1|1|2|3, cardRes 5|6|7|8).
const std::map<std::string, std::string>& FixtureTables();

// The fixture tables parsed in the given language (English by default).
std::unique_ptr<ConfigTables> ParsedFixtureTables(SystemLanguage language = SystemLanguage::English);

// Serves tables from memory by path ("Config/economic"); a request is done at once. A path it does not
// hold finishes with nothing.
class MemoryTableLoader final : public TableLoader {
public:
    explicit MemoryTableLoader(std::map<std::string, std::string> tables);
    std::unique_ptr<TableRequest> LoadAsync(std::string_view path) override;
    std::vector<std::string> requested;

private:
    std::map<std::string, std::string> mTables;
};

// FixtureTables keyed by resource path, with any entries of `replace` put over them (an empty text
// removes the table).
std::map<std::string, std::string> FixtureResources(const std::map<std::string, std::string>& replace = {});

// A record's owner for tests: the fixture tables, counted saves (with the record's text at each save
// that could save) and hand-overs, a chosen app version and key-value copy.
class FakeOwner final : public ArchiveOwner {
public:
    FakeOwner();
    ConfigTables& Tables() override { return *tables; }
    void Save() override;
    void ReadyGame() override { ++readies; }
    std::string GetAppVersion() override { return appVersion; }
    std::string ReadArchiveCopy() override { return copy; }

    std::unique_ptr<ConfigTables> tables;
    Archive archive{*this};
    int saves = 0;
    std::vector<std::string> savedTexts;
    int readies = 0;
    std::string appVersion = "1.6.0";
    std::string copy;
};

// The bytes of a text, and of a text scrambled as the save file holds it.
std::vector<std::uint8_t> Bytes(std::string_view text);
std::vector<std::uint8_t> Scrambled(std::string_view text);

}  // namespace data_test
