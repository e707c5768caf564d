/*
 * Keeps integers and texts in one SQLite table, reached through four statements that are prepared
 * at open and reused by the operations. Open tries the file, moves a damaged one aside and tries
 * again, and falls back to an in-memory database if there is still no usable file. The statements'
 * bindings and cursors are shared state, so each operation holds the mutex from binding to reset.
 * When no database opens at all, the statement pointers stay null, and that is what the operations
 * test before they answer a default or do nothing.
 */
#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite stores an integer or a text just as it was
// bound. GetInt and GetString depend on this when they check the column type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// The first failure of an opening attempt. Once code is no longer SQLITE_OK, TryOpen skips its
// remaining steps.
struct Attempt {
    int code = SQLITE_OK;
    std::string message;
};

// Errors of the surroundings (permissions, a full disk, a lock held elsewhere) say nothing about the
// file's content; everything else on a fixed schema means the file is not a store we can use.
bool MeansDamaged(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_AUTH:
            return false;
        default:
            return true;
    }
}

std::string TimeSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the damaged file and its journal files aside so that a fresh store does not pick up a
// stale write-ahead log. Returns the new name of the main file, or an empty path on failure.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeSuffix();
    std::string aside = base;
    std::error_code error;
    // A second damaged file within the same second would get the same name, so the suffixes "-1"
    // to "-99" are tried in turn.
    for (int n = 1; std::filesystem::exists(aside, error) && n < 100; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        LogLine(LogSeverity::Error, "STORAGE: cannot set aside " + file.string() + ": " + error.message());
        return {};
    }
    // SQLite finds these files by the database's name plus the suffix, so they take the new stem
    // and still belong to the renamed file. A failure here does not change the result, because the
    // main file has already moved.
    for (const char* journal : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + journal;
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, aside + journal, error);
        }
    }
    return aside;
}

}  // namespace

// Either leaves the connection and all four statements ready, or closes everything, keeps the
// reason in mLastError and classifies the failure. The handles must be null on entry, as they are
// in a new store and after Close; otherwise they would be overwritten and leak.
KeyValueStore::OpenOutcome KeyValueStore::TryOpen(const std::string& path) {
    Attempt attempt;
    // Records only the first failure. The message is copied at once because later calls on the
    // connection replace it, and sqlite3_errstr serves the case where SQLite could not even
    // allocate a handle.
    auto check = [&](int code) {
        if (attempt.code == SQLITE_OK && code != SQLITE_OK) {
            attempt.code = code;
            attempt.message = mDb != nullptr ? sqlite3_errmsg(mDb) : sqlite3_errstr(code);
        }
        return attempt.code == SQLITE_OK;
    };

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (check(sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr))) {
        sqlite3_extended_result_codes(mDb, 1);
        // A lock held by another connection is waited for up to 2000 ms before a statement fails
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(mDb, 2000);
    }
    // Setting the journal mode is the first statement that reads the file, so a file that is not a
    // database fails here.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
        if (attempt.code == SQLITE_OK) {
            check(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr));
        }
    }
    // A valid header can still hide damaged pages; the store is small, so a quick check is cheap.
    if (attempt.code == SQLITE_OK) {
        sqlite3_stmt* quickCheck = nullptr;
        if (check(sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &quickCheck, nullptr))) {
            const int step = sqlite3_step(quickCheck);
            const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(quickCheck, 0));
            // An intact database yields a single row "ok"; otherwise the rows describe problems,
            // and the first one is enough to decide.
            if (step != SQLITE_ROW || result == nullptr || std::string_view(result) != "ok") {
                // A row with any other text becomes SQLITE_CORRUPT and so counts as damage. A
                // failed step keeps its own code, so SQLITE_BUSY, for example, does not get the
                // file set aside.
                attempt.code = step == SQLITE_ROW ? SQLITE_CORRUPT : step;
                attempt.message = result != nullptr ? result : sqlite3_errmsg(mDb);
            }
        }
        // The result text belongs to this statement and was copied into the message above.
        // Finalizing also has to come before Close, since sqlite3_close refuses a connection with
        // live statements; a null statement is ignored.
        sqlite3_finalize(quickCheck);
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&mGet, "SELECT value FROM prefs WHERE key = ?1"},
        {&mSet,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&mDelete, "DELETE FROM prefs WHERE key = ?1"},
        {&mDeleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        if (attempt.code == SQLITE_OK) {
            check(sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr));
        }
    }
    if (attempt.code == SQLITE_OK) {
        return OpenOutcome::Ok;
    }
    mLastError = attempt.message;
    Close();
    return MeansDamaged(attempt.code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

// Only a Damaged outcome leads to a second try on the file. A Failed one, such as a missing
// permission, leaves the file in place and goes straight to the in-memory store, as does a damaged
// file that cannot be renamed.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    OpenOutcome outcome = store->TryOpen(file.string());
    if (outcome == OpenOutcome::Damaged) {
        const std::string reason = store->mLastError;
        const std::filesystem::path aside = SetAside(file);
        if (!aside.empty()) {
            LogLine(LogSeverity::Error, "STORAGE: key-value store " + file.string() + " is damaged (" +
                                            reason + "); set it aside as " + aside.filename().string() +
                                            " and started a new one");
            outcome = store->TryOpen(file.string());
        }
    }
    // Set before the in-memory attempt, so that a working in-memory store still reports itself as
    // not persistent and Save skips the checkpoint.
    store->mPersistent = outcome == OpenOutcome::Ok;
    if (!store->mPersistent) {
        LogLine(LogSeverity::Error, "STORAGE: cannot open key-value store " + file.string() + " (" +
                                        store->mLastError + "); settings are kept in memory only");
        if (store->TryOpen(":memory:") != OpenOutcome::Ok) {
            // Only an out-of-memory condition gets here; every operation then answers its default.
            LogLine(LogSeverity::Error, "STORAGE: cannot create an in-memory store either");
        }
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInDataFolder() {
    EnsureDataFolder();
    return Open(DataFolder() / kFileName);
}

KeyValueStore::~KeyValueStore() {
    // Save locks the mutex itself, and std::mutex is not recursive, so the lock below may only be
    // taken afterwards.
    Save();
    std::lock_guard lock(mMutex);
    Close();
}

// Statements go first because sqlite3_close fails while any are left. Null handles are accepted,
// so this also cleans up a half-finished TryOpen. It takes no lock: the destructor holds the
// mutex, and during Open no other thread has the store yet.
void KeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&mGet, &mSet, &mDelete, &mDeleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // Closing the last connection checkpoints the write-ahead log into the database file.
    sqlite3_close(mDb);
    mDb = nullptr;
}

// Steps a bound statement to its end and makes it ready for reuse; the caller must hold mMutex.
// The error text can be read after the reset because sqlite3_reset reports the failed step's error
// again.
bool KeyValueStore::Run(sqlite3_stmt* statement, std::string_view what) const {
    int code = sqlite3_step(statement);
    while (code == SQLITE_ROW) {
        code = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        LogLine(LogSeverity::Error,
                "STORAGE: " + std::string(what) + " failed: " + std::string(sqlite3_errmsg(mDb)));
        return false;
    }
    return true;
}

namespace {

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed along, so the key needs no terminator, and SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
    std::lock_guard lock(mMutex);
    if (mGet == nullptr) {
        return fallback;
    }
    BindKey(mGet, key);
    std::int64_t value = fallback;
    // Without the type check SQLite would convert: a stored text "12" would read as 12 instead of
    // giving the fallback.
    if (sqlite3_step(mGet) == SQLITE_ROW && sqlite3_column_type(mGet, 0) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(mGet, 0);
    }
    // Leaving the statement unreset would keep its read transaction open and hold back later
    // checkpoints.
    sqlite3_reset(mGet);
    sqlite3_clear_bindings(mGet);
    return value;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mMutex);
    std::string value(fallback);
    if (mGet == nullptr) {
        return value;
    }
    BindKey(mGet, key);
    if (sqlite3_step(mGet) == SQLITE_ROW && sqlite3_column_type(mGet, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mGet, 0));
        // The byte count keeps texts with embedded zero characters whole. The copy must happen
        // before the reset, which invalidates the pointer.
        value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(mGet, 0)));
    }
    sqlite3_reset(mGet);
    sqlite3_clear_bindings(mGet);
    return value;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mMutex);
    if (mGet == nullptr) {
        return false;
    }
    BindKey(mGet, key);
    const bool found = sqlite3_step(mGet) == SQLITE_ROW;
    sqlite3_reset(mGet);
    sqlite3_clear_bindings(mGet);
    return found;
}

// The upsert replaces the value together with its type, so a key that held a text holds an integer
// afterwards.
void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    std::lock_guard lock(mMutex);
    if (mSet == nullptr) {
        return;
    }
    BindKey(mSet, key);
    sqlite3_bind_int64(mSet, 2, value);
    Run(mSet, "storing an integer");
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mMutex);
    if (mSet == nullptr) {
        return;
    }
    BindKey(mSet, key);
    sqlite3_bind_text64(mSet, 2, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    Run(mSet, "storing a text");
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mMutex);
    if (mDelete == nullptr) {
        return;
    }
    BindKey(mDelete, key);
    // Deleting a key that does not exist matches no row and still counts as success.
    Run(mDelete, "deleting a key");
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mMutex);
    if (mDeleteAll != nullptr) {
        Run(mDeleteAll, "deleting every key");
    }
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mMutex);
    // With nothing on disk to flush, an in-memory or unopened store reports success.
    if (mDb == nullptr || !mPersistent) {
        return true;
    }
    // With synchronous=NORMAL a commit reaches the operating system at once but the disk only at a
    // checkpoint, which first syncs the write-ahead log and then the database file.
    const int code = sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        LogLine(LogSeverity::Error,
                "STORAGE: flushing the key-value store failed: " + std::string(sqlite3_errmsg(mDb)));
        return false;
    }
    return true;
}

}  // namespace engine
