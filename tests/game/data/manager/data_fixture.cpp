/*
 * Builds the surroundings the data tests run in: a temporary data folder with its own settings
 * store, fixed configuration tables, a loader that serves them from memory, and an owner that
 * counts saves. FixtureTables is the single source: ParsedFixtureTables parses it directly, and
 * FixtureResources keys it by resource path for the loader. Expected values in the tests are
 * worked out from these rows, so a changed row means changed expectations. TempDataFolder swaps
 * process-wide settings and puts the old store back, so two of them must not overlap except
 * strictly nested.
 */
#include "tests/game/data/manager/data_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/storage/data_folder.h"
#include "framework/settings/settings_store.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/data_mgr.h"

namespace data_test {

TempDataFolder::TempDataFolder() {
    // mkdtemp writes the final name over the six X's, so it needs a writable buffer and not a
    // temporary or constant string.
    std::string pattern = (std::filesystem::temp_directory_path() / "fw-data-XXXXXX").string();
    mPath = ::mkdtemp(pattern.data());
    // Must come before the store is opened, so that the store lands in the new folder.
    engine::SetDataFolder(mPath);
    mPrevious = SettingsStore::Replace(engine::KeyValueStore::OpenInDataFolder());
}

TempDataFolder::~TempDataFolder() {
    // The temporary store comes back from Replace and is destroyed in this statement, so it is
    // closed before its folder is removed.
    SettingsStore::Replace(std::move(mPrevious));
    engine::SetDataFolder({});
    std::error_code ignored;
    // The error_code form does not throw for file errors, which matters in a destructor; a failed
    // removal just leaves the folder behind.
    std::filesystem::remove_all(mPath, ignored);
}

std::filesystem::path TempDataFolder::ArchiveFile() const {
    return mPath / DataMgr::ArchivePath();
}

void TempDataFolder::WriteArchiveFile(std::string_view bytes) const {
    // An ofstream does not create missing folders, so the parent has to exist first.
    std::filesystem::create_directories(ArchiveFile().parent_path());
    std::ofstream file(ArchiveFile(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps two cases apart: nothing when the file cannot be opened, and an empty text when it exists
// without content. The new-player tests depend on that difference.
std::optional<std::string> TempDataFolder::ReadArchiveFile() const {
    std::ifstream file(ArchiveFile(), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // With an empty file this sets the fail bit on `bytes`, but str() still gives an empty text.
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void TempDataFolder::ReopenStore() {
    // Closes the old store first. With the second line alone, the new store would be opened while
    // the old one still held the same folder.
    SettingsStore::Replace(nullptr);
    SettingsStore::Replace(engine::KeyValueStore::OpenInDataFolder());
}

const std::map<std::string, std::string>& FixtureTables() {
    // Built on the first call and kept, so the returned reference stays valid. In "economic" the
    // lv 0 row holds each firework's step rather than a level, with plain numbers where later rows
    // use text. Rb and Rc end at level 3 simply because rows 4 and 5 leave out their keys.
    static const std::map<std::string, std::string> tables = {
        {"economic", R"({"economic":[
{"lv":0,"Hand_rev":2,"Hand_cost":0,"Ra_rev":3,"Ra_cost":0,"Rb_rev":4,"Rb_cost":0,"Rc_rev":5,"Rc_cost":0},
{"lv":1,"Hand_rev":"1","Hand_cost":"0","Ra_rev":"2","Ra_cost":"50","Rb_rev":"5","Rb_cost":"500","Rc_rev":"9","Rc_cost":"5000"},
{"lv":2,"Hand_rev":"2","Hand_cost":"20","Ra_rev":"4","Ra_cost":"100","Rb_rev":"10","Rb_cost":"1000","Rc_rev":"18","Rc_cost":"10000"},
{"lv":3,"Hand_rev":"3","Hand_cost":"40","Ra_rev":"8","Ra_cost":"200","Rb_rev":"20","Rb_cost":"2000","Rc_rev":"36","Rc_cost":"20000"},
{"lv":4,"Hand_rev":"4","Hand_cost":"80","Ra_rev":"16","Ra_cost":"400"},
{"lv":5,"Hand_rev":"5","Hand_cost":"160","Ra_rev":"32","Ra_cost":"800"}
]})"},
        {"fireworkEffect", R"({"fireworkEffect":[
{"e_level":1,"Hand_a@maxPart":10,"Ra_a@blastAtt":"1.5|3","Rb_a@count":4,"Rc_a@count":5},
{"e_level":2,"Hand_a@maxPart":12,"Ra_a@blastAtt":"1.6|3","Rb_a@count":5,"Rc_a@count":6},
{"e_level":3,"Hand_a@maxPart":14,"Ra_a@blastAtt":"1.7|3","Rb_a@count":6,"Rc_a@count":7},
{"e_level":4,"Hand_a@maxPart":16,"Ra_a@blastAtt":"1.8|3"},
{"e_level":5,"Hand_a@maxPart":18,"Ra_a@blastAtt":"1.9|3"}
]})"},
        {"t_language", R"({"t_language":[
{"key":"title","Chinese":"烟花","English":"Fireworks"},
{"key":"letter_1_title","Chinese":"第一封信","English":"First letter"},
{"key":"letter_1_body","Chinese":"你好","English":"Hello"},
{"key":"letter_1_end","Chinese":"朋友","English":"A friend"},
{"key":"letter_2_title","Chinese":"第二封信","English":"Second letter"},
{"key":"letter_2_body","Chinese":"晚上好","English":"Good evening"},
{"key":"letter_2_end","Chinese":"邻居","English":"A neighbour"},
{"key":"letter_3_title","Chinese":"第三封信","English":"Third letter"},
{"key":"letter_3_body","Chinese":"再见","English":"Goodbye"},
{"key":"letter_3_end","Chinese":"旅人","English":"A traveller"},
{"key":"card_1","Chinese":"卡一","English":"Card one"},
{"key":"card_2","Chinese":"卡二","English":"Card two"},
{"key":"card_3","Chinese":"卡三","English":"Card three"},
{"key":"card_4","Chinese":"卡四","English":"Card four"},
{"key":"May receive after unlocking the 4th fireworks","Chinese":"解锁第{0}个烟花后","English":"After the {0} firework"},
{"key":"Will receive when find x firework","Chinese":"找到第{0}个烟花时","English":"With the {0} firework"}
]})"},
        {"role_levels", R"({"role_levels":[
{"r_levels":1,"unlock":"Hand|Ra","exp":"100","discover":"","c_num":"1|2","c_range":"1|2","c_scale":"1","c_thickness":"1"},
{"r_levels":2,"unlock":"Rb","exp":"200","discover":"Rb|40","c_num":"1|2","c_range":"1|2","c_scale":"1","c_thickness":"1"},
{"r_levels":3,"unlock":"Rc","exp":"300","discover":"Rc|30","c_num":"2|3","c_range":"1|2","c_scale":"1","c_thickness":"1"},
{"r_levels":4,"unlock":"","exp":"0","discover":"","c_num":"2|3","c_range":"1|2","c_scale":"1","c_thickness":"1"}
]})"},
        {"letter_control", R"({"letter_control":[
{"rc_type":1,"random_rate":70,"multiple":30},
{"rc_type":2,"random_rate":30,"multiple":60},
{"rc_type":3,"random_rate":100,"multiple":2}
]})"},
        {"global", R"({"global":[
{"global_key":"comboRate","global_value":"1.1"},
{"global_key":"findFirework_rwd","global_value":"100"},
{"global_key":"cardUnlock","global_value":"1|1|2|3"},
{"global_key":"cardRes","global_value":"5|6|7|8"},
{"global_key":"shootScore","global_value":"0.35|0.7|1"},
{"global_key":"offlineLimit","global_value":"21600"}
]})"},
    };
    return tables;
}

std::unique_ptr<ConfigTables> ParsedFixtureTables(SystemLanguage language) {
    auto tables = std::make_unique<ConfigTables>(language);
    for (GameDataType type : kAllGameDataTypes) {
        // at() throws if a table type has no fixture text, so a new type fails here at once.
        tables->Parse(type, FixtureTables().at(std::string(GameDataTypeName(type))));
    }
    return tables;
}

namespace {

// Finished from the start, so a test needs no file reads and no waiting for the request itself.
class MemoryRequest final : public TableRequest {
public:
    explicit MemoryRequest(std::optional<std::string> bytes) : mBytes(std::move(bytes)) {}
    bool IsDone() const override { return true; }
    // Moves the text out, so it can be taken just once per request.
    std::optional<std::string> TakeBytes() override { return std::move(mBytes); }

private:
    std::optional<std::string> mBytes;
};

}  // namespace

MemoryTableLoader::MemoryTableLoader(std::map<std::string, std::string> tables)
    : mTables(std::move(tables)) {}

std::unique_ptr<TableRequest> MemoryTableLoader::LoadAsync(std::string_view path) {
    // Noted before the lookup, so paths without a table are recorded as well, in the order of the
    // requests.
    requested.emplace_back(path);
    const auto found = mTables.find(std::string(path));
    return std::make_unique<MemoryRequest>(
        found == mTables.end() ? std::nullopt : std::optional<std::string>(found->second));
}

std::map<std::string, std::string> FixtureResources(const std::map<std::string, std::string>& replace) {
    std::map<std::string, std::string> resources;
    for (const auto& [name, text] : FixtureTables()) {
        resources["Config/" + name] = text;
    }
    for (const auto& [name, text] : replace) {
        // An empty text stands for a missing resource, so this function cannot serve a table that
        // exists but is empty.
        if (text.empty()) {
            resources.erase("Config/" + name);
        } else {
            resources["Config/" + name] = text;
        }
    }
    return resources;
}

// `tables` is declared before `archive`, so the tables are already parsed when the archive is
// built with a reference to this owner.
FakeOwner::FakeOwner() : tables(ParsedFixtureTables()) {}

void FakeOwner::Save() {
    // Counted before the check, so `saves` can be larger than the number of saved texts, for
    // example when the record is not ready to be written.
    ++saves;
    if (archive.CanSave()) {
        savedTexts.push_back(ArchiveJson::Write(archive));
    }
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Scrambled(std::string_view text) {
    std::vector<std::uint8_t> bytes = Bytes(text);
    // Works in place on the copy. The tests undo it by calling the same function again.
    ScrambleBytes(bytes);
    return bytes;
}

}  // namespace data_test
