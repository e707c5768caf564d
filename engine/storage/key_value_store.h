#pragma once
// A persistent key-value store (the game's settings and the plain copy of its save) on SQLite.
//
//   auto store = engine::KeyValueStore::OpenInDataFolder();
//   store->SetInt("setting_sound", 0);
//   store->GetInt("game_setting_bgm", 1);   // 1 when the key was never stored
//   store->Save();                          // flush to disk now
//
// Each key holds either an integer or a text. Every change is committed at once (it survives a
// crash of the program); Save() and closing also flush it to disk, so it survives a power loss.
// Opening never fails: a damaged database file is renamed aside (".corrupt-<time>") and a fresh
// one created, and when no file can be used at all the store lives in memory only. Each of these
// is logged. All methods are thread-safe.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // The store's file name inside the data folder.
    static constexpr std::string_view kFileName = "prefs.db";

    // Opens the store kept in `file`, creating it (and its folder) when missing.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // Opens the store in the data folder (data_folder.h).
    static std::unique_ptr<KeyValueStore> OpenInDataFolder();

    // Flushes and closes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The stored integer, or `fallback` when the key is missing or holds a text.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    void SetInt(std::string_view key, std::int64_t value);
    // The stored text, or `fallback` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Flushes every change to disk. Returns false (logged) when that fails.
    bool Save();

    // False when the store could not use a file and keeps its values in memory only.
    bool IsPersistent() const { return mPersistent; }

private:
    KeyValueStore() = default;
    enum class OpenOutcome { Ok, Damaged, Failed };
    OpenOutcome TryOpen(const std::string& path);
    void Close();
    bool Run(sqlite3_stmt* statement, std::string_view what) const;

    mutable std::mutex mMutex;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mGet = nullptr;
    sqlite3_stmt* mSet = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    bool mPersistent = false;
    std::string mLastError;  // why the last TryOpen failed
};

}  // namespace engine
