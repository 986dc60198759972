/*
 * Keeps typed settings in an in-process cache backed by an SQLite file. Opening takes a lock file
 * first, then opens and checks the database and loads every readable row into the cache; a damaged
 * file is renamed away and the open tried once more, and any other failure ends in a memory-only
 * store. Getters read the cache alone, while setters and deletes change it and record the same
 * change in a pending map. A flush replays that map in one transaction and empties it only on
 * success. One mutex guards the cache and the pending map, and the single instance is made on
 * first use, so a new path takes effect when the old instance is gone.
 */
#include "engine/storage/UserDefault.h"

#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
// Compared with the path asked for and also passed to SQLite, which takes this exact name as a
// private database in memory.
constexpr const char* kMemoryPath = ":memory:";
constexpr int kSchemaVersion = 1;
// How long a statement waits for another program's lock on the file (a
// backup or sync tool reading it) before it fails: long enough for such a
// reader to finish, short enough never to stall the game thread for long.
constexpr int kLockWaitMs = 500;

// Type tags stored next to each value.
enum class ValueType : int { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5 };

using Value = std::variant<bool, int, float, double, std::string>;

// The cases follow the order of the alternatives in Value: index 1 is int, so it gives Integer,
// stored as 2. Reordering the variant means changing this switch too. The tags themselves are
// written to the file, so renumbering them would make existing rows load as another type or be
// skipped.
ValueType typeOf(const Value& value) {
    switch (value.index()) {
        case 0: return ValueType::Bool;
        case 1: return ValueType::Integer;
        case 2: return ValueType::Float;
        case 3: return ValueType::Double;
        default: return ValueType::String;
    }
}

// the shortest decimal text that reads back as the same value
template <class Real>
std::string formatReal(Real value) {
    char text[32];
    // Tries 1 to 17 significant digits and stops at the first text that reads back equal in Real's
    // own precision: 0.1f stops at "0.1", although its value as a double is 0.10000000149.
    // Seventeen digits are enough for any finite double. A NaN equals nothing, so it runs through
    // all the rounds and keeps the last text.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}

// Owns a prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // When preparing failed stmt_ is null, and finalizing null does nothing.
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The pointer is tested as well because SQLite reports success with a null statement for SQL
    // that holds no command.
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form just
    // produced. Building the string from that count keeps embedded zero bytes; a NULL or empty
    // column gives an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

// An int beyond the int range (written by another program) reads as the
// nearest int, logged.
int clampedInt(const std::string& key, sqlite3_int64 stored) {
    // The comparison is done in 64 bits, before narrowing: 3000000000 becomes 2147483647 and is
    // logged, while -5 passes unchanged.
    const sqlite3_int64 clamped =
        std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (clamped != stored) {
        ENGINE_LOGW(kTag, "the int value of '%s' (%lld) is beyond the int range; reading it as %lld", key.c_str(),
                    static_cast<long long>(stored), static_cast<long long>(clamped));
    }
    return static_cast<int>(clamped);
}

bool isCorruption(int code) {
    // Extended result codes carry the primary code in their low byte. SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Corrupt lets open() move the file aside and start a new one; Unavailable leaves the file where
// it is and falls back to memory. A passing trouble such as a busy file must therefore be
// Unavailable, or a good store would be replaced.
enum class OpenResult { Ok, Corrupt, Unavailable };

std::string overridePath;  // set by setStorePath(); empty = none
UserDefault* instance = nullptr;

bool pathExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing and moveAside()
    // picks another name instead of renaming over it.
    return ::lstat(path.c_str(), &info) == 0;
}

// the size of a file; -1 when there is none
long long fileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// HeldElsewhere is kept apart from Failed because only the first sets the flag behind
// isHeldByAnotherProcess().
enum class LockResult { Held, HeldElsewhere, Failed };

// Takes the store's one-writer lock: an exclusive flock on "<path>.lock",
// held until fd is closed (the kernel drops it when the process dies).
LockResult lockStore(const std::string& path, int& fd) {
    // The lock sits on a file of its own, so it stays in force when moveAside() renames the
    // database.
    const std::string lockPath = path + ".lock";
    // O_CLOEXEC keeps a program started by this process from inheriting the descriptor, which
    // would hold the lock on after the store is closed.
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        ENGINE_LOGE(kTag, "cannot open the lock %s: %s", lockPath.c_str(), std::strerror(errno));
        return LockResult::Failed;
    }
    // LOCK_NB makes a taken lock fail at once instead of blocking. The lock belongs to this open
    // descriptor, so even a second open in the same process would be refused until the first is
    // closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Held;
    // Saved first because close() may change errno.
    const int error = errno;
    ::close(fd);
    // Leaves the caller's descriptor at -1, which unlock() takes as nothing to close.
    fd = -1;
    if (error == EWOULDBLOCK) return LockResult::HeldElsewhere;
    ENGINE_LOGE(kTag, "cannot lock %s: %s", lockPath.c_str(), std::strerror(error));
    return LockResult::Failed;
}

}  // namespace

struct UserDefault::Impl {
    // Guards values, pending and the use of db once the store is open. open() runs inside the
    // constructor, before another caller can have the instance, and does not take it.
    std::mutex mutex;
    // Null when not even a database in memory could be opened; writePending() then has nothing to
    // write to and reports success.
    sqlite3* db = nullptr;
    std::string path;  // the path asked for
    bool inMemory = true;
    bool heldElsewhere = false;  // another process holds the store's lock
    int lockFd = -1;
    std::unordered_map<std::string, Value> values;        // everything, unflushed writes included
    std::map<std::string, std::optional<Value>> pending;  // changes since the last flush; empty = delete

    ~Impl() {
        // The database is closed before the lock is released, so another process cannot take the
        // store while this one still has the file open. Pending changes are dropped here, not
        // written.
        close();
        unlock();
    }

    void close() {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }
    void unlock() {
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
    }

    void open(const std::string& storePath);
    OpenResult tryOpen(const std::string& file);
    OpenResult checkSchema();
    OpenResult checkSize(const std::string& file);
    OpenResult load();
    bool moveAside(const std::string& file);
    void openMemory();

    void put(const std::string& key, Value value) {
        std::lock_guard<std::mutex> lock(mutex);
        // The copy into pending comes first because the next line moves from value. Repeated
        // writes to one key overwrite the same entry, so a flush writes that key once; a write
        // after a delete replaces the delete.
        pending[key] = value;
        values[key] = std::move(value);
    }

    template <class T>
    T get(const std::string& key, T fallback) {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = values.find(key);
        if (found == values.end()) return fallback;
        // The stored type has to match T exactly, with no conversion between numbers: after
        // storing the int 3, asking for a float gives the fallback, not 3.0.
        if (const T* v = std::get_if<T>(&found->second)) return *v;
        return fallback;
    }

    bool exec(const char* sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            // SQLite may fail without setting a message; the text for the result code stands in
            // then.
            ENGINE_LOGE(kTag, "'%s' failed: %s", sql, message != nullptr ? message : sqlite3_errstr(rc));
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    bool writePending();
};

// Ends in one of two states: the file store open with its lock held, or openMemory() with no lock
// held. inMemory turns false only at the very end, after the whole check and load have succeeded.
void UserDefault::Impl::open(const std::string& storePath) {
    path = storePath;
    if (storePath.empty()) {
        ENGINE_LOGE(kTag, "no location for the store (neither XDG_DATA_HOME nor HOME); keeping it in memory");
        openMemory();
        return;
    }
    if (storePath == kMemoryPath) {
        openMemory();
        return;
    }

    const std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
    // A bare file name has no parent and needs no folder. A failure here is only logged, since
    // opening the lock file in a missing folder then fails and leads to the in-memory store.
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) ENGINE_LOGE(kTag, "cannot create the folder %s: %s", parent.c_str(), error.message().c_str());
    }

    // The lock comes before the database is touched, because what follows may rename the file, and
    // another process could be using it.
    switch (lockStore(storePath, lockFd)) {
        case LockResult::Held: break;
        case LockResult::HeldElsewhere:
            heldElsewhere = true;
            ENGINE_LOGE(kTag, "the store %s is in use by another process; keeping the settings in memory for this run",
                        storePath.c_str());
            openMemory();
            return;
        case LockResult::Failed:
            ENGINE_LOGE(kTag, "cannot use the store %s; keeping the settings in memory for this run",
                        storePath.c_str());
            openMemory();
            return;
    }

    // Has to be measured before tryOpen(), which turns an empty file into a database. A missing
    // file gives -1 and is not logged.
    if (fileSize(storePath) == 0) {
        ENGINE_LOGE(kTag, "the store %s is an empty file; starting a new store", storePath.c_str());
    }
    OpenResult result = tryOpen(storePath);
    if (result == OpenResult::Corrupt) {
        // The handle is closed before the rename; otherwise it would go on referring to the
        // renamed file, and the next tryOpen() would overwrite db without closing it.
        close();
        if (moveAside(storePath)) {
            // Only one more try: if the fresh file fails as well, whatever the reason, the store
            // goes to memory.
            result = tryOpen(storePath);
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        close();
        // The file is not used in this run, so its lock is given back for other processes.
        unlock();
        ENGINE_LOGE(kTag, "cannot use the store %s; keeping the settings in memory for this run", storePath.c_str());
        openMemory();
        return;
    }
    inMemory = false;
    ENGINE_LOGD(kTag, "opened %s with %zu keys", storePath.c_str(), values.size());
}

// Empties both maps, so rows cached by a failed attempt on a file do not show up in the fallback
// store.
void UserDefault::Impl::openMemory() {
    close();
    values.clear();
    pending.clear();
    inMemory = true;
    // An in-memory database keeps flush() on the same code path; without it the
    // cache alone is the store.
    if (sqlite3_open_v2(kMemoryPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        checkSchema() != OpenResult::Ok) {
        ENGINE_LOGE(kTag, "cannot open an in-memory database; the store lives in the cache only");
        close();
    }
}

// Opens, checks and loads one file. On failure db may still be open, and the caller has to close
// it. The order matters: the exclusive locking mode is set before the first read, and the size is
// checked after the journal switch, when an older log has been merged into the file.
OpenResult UserDefault::Impl::tryOpen(const std::string& file) {
    values.clear();
    pending.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the detailed message
        // comes from it; without one only the result code can be described.
        ENGINE_LOGE(kTag, "cannot open %s: %s", file.c_str(), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    // The lock file keeps other processes of this game out. SQLite's own
    // locks are kept from the first read on (and the first write), which
    // spares a lock round per flush. Another program that holds the file is
    // waited for up to kLockWaitMs; past that a flush fails and keeps its
    // changes for the next one.
    sqlite3_busy_timeout(db, kLockWaitMs);
    if (!exec("PRAGMA locking_mode=EXCLUSIVE")) return OpenResult::Unavailable;

    OpenResult result = checkSchema();
    if (result != OpenResult::Ok) {
        if (result == OpenResult::Corrupt) ENGINE_LOGE(kTag, "the store %s is damaged or not a store", file.c_str());
        return result;
    }
    // A rollback journal: a commit is in the database file itself when it
    // returns, so a lost or damaged journal loses nothing that was flushed
    // (an older store's write-ahead log is checkpointed into the file here).
    // The journal file is kept between commits, its header cleared (faster
    // than deleting it). FULL also syncs every commit to the disk so that a
    // flush survives a power cut.
    {
        Statement mode(db, "PRAGMA journal_mode=PERSIST");
        const int step = mode.ok() ? sqlite3_step(mode.get()) : mode.prepareCode();
        if (step != SQLITE_ROW || columnText(mode.get(), 0) != "persist") {
            ENGINE_LOGE(kTag, "cannot use a rollback journal for %s: %s", file.c_str(), sqlite3_errmsg(db));
            return isCorruption(step) ? OpenResult::Corrupt : OpenResult::Unavailable;
        }
    }
    if (!exec("PRAGMA synchronous=FULL")) return OpenResult::Unavailable;
    result = checkSize(file);
    if (result != OpenResult::Ok) return result;
    return load();
}

// A file cut short keeps a whole number of pages no more; SQLite would read
// the missing bytes as zeros and its check does not look at them.
OpenResult UserDefault::Impl::checkSize(const std::string& file) {
    int pageSize = 0;
    {
        Statement stmt(db, "PRAGMA page_size");
        if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) return OpenResult::Unavailable;
        pageSize = sqlite3_column_int(stmt.get(), 0);
    }
    const long long size = fileSize(file);
    if (pageSize <= 0 || size < 0) return OpenResult::Unavailable;
    // With 4096-byte pages, 12288 bytes are 3 pages and pass; 10000 bytes leave a remainder of
    // 1808 and count as damage.
    if (size % pageSize != 0) {
        ENGINE_LOGE(kTag, "the store %s is %lld bytes, not a whole number of %d-byte pages: it was cut short",
                    file.c_str(), size, pageSize);
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// Creates the table in an empty database; checks an existing one.
OpenResult UserDefault::Impl::checkSchema() {
    // Logs SQLite's latest message and sorts the code into damage or unavailability. It has to run
    // before another call on db replaces that message.
    auto fail = [this](const char* what, int code) {
        ENGINE_LOGE(kTag, "%s: %s", what, sqlite3_errmsg(db));
        return isCorruption(code) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    int version = 0;
    {
        // SQLite opens files lazily, so this first read is where a file that is not a database
        // shows itself.
        Statement stmt(db, "PRAGMA user_version");
        if (!stmt.ok()) return fail("reading the schema version", stmt.prepareCode());
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) return fail("reading the schema version", rc);
        version = sqlite3_column_int(stmt.get(), 0);
    }
    {
        Statement stmt(db, "PRAGMA quick_check");
        if (!stmt.ok()) return fail("checking the database", stmt.prepareCode());
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) return fail("checking the database", rc);
        const std::string verdict = columnText(stmt.get(), 0);
        // A sound database gives the single row "ok"; otherwise each row describes a problem, and
        // the first one is logged.
        if (verdict != "ok") {
            ENGINE_LOGE(kTag, "integrity check: %s", verdict.c_str());
            return OpenResult::Corrupt;
        }
    }
    int objects = 0;
    {
        Statement stmt(db, "SELECT count(*) FROM sqlite_master");
        if (!stmt.ok()) return fail("reading the schema", stmt.prepareCode());
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) return fail("reading the schema", rc);
        objects = sqlite3_column_int(stmt.get(), 0);
    }

    // Both must be zero for the database to count as new. Tables with version 0 belong to
    // something else and fail the version check below, so nothing is created among them.
    if (objects == 0 && version == 0) {
        // One transaction makes the table and the version appear together: a table left with
        // version 0 would count as damaged at the next open. The value column has no declared
        // type, so SQLite keeps each value in the form it was bound; a numeric type would turn the
        // double 1.0 into an integer, which load() would then skip. When a step fails, the later
        // ones are not run.
        const bool created = exec("BEGIN IMMEDIATE") &&
                             exec(
                                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                                 " WITHOUT ROWID") &&
                             exec("PRAGMA user_version=1") && exec("COMMIT");
        if (!created) {
            exec("ROLLBACK");
            return OpenResult::Unavailable;
        }
        return OpenResult::Ok;
    }

    if (version != kSchemaVersion) {
        ENGINE_LOGE(kTag, "schema version %d, expected %d", version, kSchemaVersion);
        return OpenResult::Corrupt;
    }
    // Joins the column names in table order, each followed by a comma. A missing kv table gives no
    // rows and an empty text, which fails the comparison as well.
    std::string columns;
    {
        Statement stmt(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid");
        if (!stmt.ok()) return fail("reading the table", stmt.prepareCode());
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) columns += columnText(stmt.get(), 0) + ",";
        if (rc != SQLITE_DONE) return fail("reading the table", rc);
    }
    if (columns != "key,type,value,") {
        ENGINE_LOGE(kTag, "unexpected table layout '%s'", columns.c_str());
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// Fills the cache from the table. A single bad row is skipped so that the other settings survive,
// while an error from SQLite fails the whole load.
OpenResult UserDefault::Impl::load() {
    Statement stmt(db, "SELECT key, type, value FROM kv");
    if (!stmt.ok()) {
        ENGINE_LOGE(kTag, "reading the store: %s", sqlite3_errmsg(db));
        return isCorruption(stmt.prepareCode()) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::string key = columnText(stmt.get(), 0);
        const int type = sqlite3_column_int(stmt.get(), 1);
        // Read before the value is fetched, since a converting fetch would leave the reported type
        // undefined. It is checked against the tag below, so a row tagged Bool that holds text is
        // not taken as false.
        const int storage = sqlite3_column_type(stmt.get(), 2);
        std::optional<Value> value;
        // A tag outside 1 to 5 matches no case and leaves value empty, just as a mismatched
        // storage class does.
        switch (static_cast<ValueType>(type)) {
            case ValueType::Bool:
                if (storage == SQLITE_INTEGER) value = sqlite3_column_int64(stmt.get(), 2) != 0;
                break;
            case ValueType::Integer:
                if (storage == SQLITE_INTEGER) value = clampedInt(key, sqlite3_column_int64(stmt.get(), 2));
                break;
            // SQLite keeps a NaN as NULL
            case ValueType::Float:
                if (storage == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(stmt.get(), 2));
                if (storage == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
                break;
            case ValueType::Double:
                if (storage == SQLITE_FLOAT) value = sqlite3_column_double(stmt.get(), 2);
                if (storage == SQLITE_NULL) value = std::numeric_limits<double>::quiet_NaN();
                break;
            case ValueType::String:
                if (storage == SQLITE_TEXT) value = columnText(stmt.get(), 2);
                break;
        }
        if (!value) {
            // The key then reads as absent, but its row stays in the table; a later write to the
            // key replaces it.
            ENGINE_LOGW(kTag, "skipping the unreadable value of '%s' (type %d)", key.c_str(), type);
            continue;
        }
        values.emplace(std::move(key), std::move(*value));
    }
    // The loop also ends on an error. The rows read so far are dropped, so a partial cache does
    // not pass for the whole store.
    if (rc != SQLITE_DONE) {
        ENGINE_LOGE(kTag, "reading the store: %s", sqlite3_errmsg(db));
        values.clear();
        return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

// Renames a bad store (and its log) out of the way; false when it stays.
bool UserDefault::Impl::moveAside(const std::string& file) {
    std::string aside = file + ".corrupt-" + std::to_string(static_cast<long long>(Clock::now()));
    // rename() replaces an existing target silently, so a free name is looked for first: with
    // "x.corrupt-1700000000" taken, the next try in the same second is "x.corrupt-1700000000-1",
    // then "-2".
    for (int n = 1; pathExists(aside); ++n) {
        aside = file + ".corrupt-" + std::to_string(static_cast<long long>(Clock::now())) + "-" + std::to_string(n);
    }
    // The database goes first: if it cannot be moved, its journal stays beside it and open() falls
    // back to memory with the files as they were.
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        ENGINE_LOGE(kTag, "cannot move %s aside: %s", file.c_str(), std::strerror(errno));
        return false;
    }
    // A log left next to a new database would be replayed into it.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string companion = file + suffix;
        // The companions take the new name too, so the set-aside database keeps its own log. One
        // that cannot be renamed is deleted instead.
        if (pathExists(companion) && ::rename(companion.c_str(), (aside + suffix).c_str()) != 0) {
            ENGINE_LOGE(kTag, "cannot move %s aside: %s", companion.c_str(), std::strerror(errno));
            ::unlink(companion.c_str());
        }
    }
    ::unlink((file + "-shm").c_str());
    ENGINE_LOGE(kTag, "moved the bad store to %s and started an empty one", aside.c_str());
    return true;
}

// Writes all the pending changes or none, and leaves the map itself to flush(). The caller holds
// the mutex, which keeps the map still while the statements point into it.
bool UserDefault::Impl::writePending() {
    if (db == nullptr) return true;
    // IMMEDIATE takes the write lock at the start, so a busy file fails here, before any row is
    // written and with no transaction to roll back.
    if (!exec("BEGIN IMMEDIATE")) return false;
    Statement upsert(db,
                     "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove(db, "DELETE FROM kv WHERE key = ?1");
    bool ok = upsert.ok() && remove.ok();
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional marks a delete, which uses only the first parameter. The two
        // statements are prepared once and reused for each key.
        sqlite3_stmt* stmt = it->second ? upsert.get() : remove.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so they must stay
        // in place until the step is done; the map entry outlives it.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const Value& value = *it->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(typeOf(value)));
            switch (typeOf(value)) {
                case ValueType::Bool: sqlite3_bind_int(stmt, 3, std::get<bool>(value) ? 1 : 0); break;
                case ValueType::Integer: sqlite3_bind_int(stmt, 3, std::get<int>(value)); break;
                case ValueType::Float: sqlite3_bind_double(stmt, 3, std::get<float>(value)); break;
                case ValueType::Double: sqlite3_bind_double(stmt, 3, std::get<double>(value)); break;
                case ValueType::String: {
                    const std::string& text = std::get<std::string>(value);
                    sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                    break;
                }
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok) ENGINE_LOGE(kTag, "writing '%s': %s", key.c_str(), sqlite3_errmsg(db));
        // Ends the statement's run, so that it is no longer active when the transaction is
        // committed.
        sqlite3_reset(stmt);
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        // If the second of three changes fails, the first is undone as well, and all three stay
        // pending for the next flush.
        exec("ROLLBACK");
        return false;
    }
    return true;
}

// The path is worked out once, here; an open store does not follow later changes of the
// environment variable.
UserDefault::UserDefault() : impl_(new Impl()) { impl_->open(getStorePath()); }
// Defined here because the unique_ptr needs the complete Impl to delete it.
UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    if (instance == nullptr) instance = new UserDefault();
    return instance;
}

// Deleting the instance releases the lock, which must happen before a new instance opens the same
// path. Pointers obtained earlier from getInstance() are invalid afterwards.
void UserDefault::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// The type of the default picks the type that get() looks for, so each getter finds only values
// written by its matching setter.
bool UserDefault::getBoolForKey(const std::string& key, bool d) { return impl_->get(key, d); }
int UserDefault::getIntegerForKey(const std::string& key, int d) { return impl_->get(key, d); }
float UserDefault::getFloatForKey(const std::string& key, float d) { return impl_->get(key, d); }
double UserDefault::getDoubleForKey(const std::string& key, double d) { return impl_->get(key, d); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& d) { return impl_->get(key, d); }

void UserDefault::setBoolForKey(const std::string& key, bool v) { impl_->put(key, v); }
void UserDefault::setIntegerForKey(const std::string& key, int v) { impl_->put(key, v); }
void UserDefault::setFloatForKey(const std::string& key, float v) { impl_->put(key, v); }
void UserDefault::setDoubleForKey(const std::string& key, double v) { impl_->put(key, v); }
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { impl_->put(key, v); }

bool UserDefault::hasKey(const std::string& key) {
    // Looks in the cache alone, so an unflushed write counts, an unflushed delete does not, and
    // the value's type does not matter.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->values.count(key) != 0;
}

std::map<std::string, std::string> UserDefault::getAllAsText() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::map<std::string, std::string> all;
    for (const auto& entry : impl_->values) {
        std::string text;
        switch (typeOf(entry.second)) {
            case ValueType::Bool: text = std::get<bool>(entry.second) ? "true" : "false"; break;
            case ValueType::Integer: text = std::to_string(std::get<int>(entry.second)); break;
            // Instantiated for float, so the digits stop at float precision; converting to double
            // first would give 0.1f as "0.10000000149011612".
            case ValueType::Float: text = formatReal(std::get<float>(entry.second)); break;
            case ValueType::Double: text = formatReal(std::get<double>(entry.second)); break;
            case ValueType::String: text = std::get<std::string>(entry.second); break;
        }
        all.emplace(entry.first, std::move(text));
    }
    return all;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // A key that was written but not yet flushed also gets a delete entry, since an older row may
    // be in the file; deleting an absent row does no harm. An unknown key adds nothing, so it
    // causes no write at the next flush.
    if (impl_->values.erase(key) != 0 || impl_->pending.count(key) != 0) impl_->pending[key] = std::nullopt;
}

bool UserDefault::flush() {
    // Held for the whole transaction, so getters and setters on other threads wait too, including
    // the time spent waiting for another program's lock.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->pending.empty()) return true;
    if (!impl_->writePending()) {
        ENGINE_LOGE(kTag, "flush failed; %zu changes stay buffered", impl_->pending.size());
        return false;
    }
    impl_->pending.clear();
    return true;
}

std::vector<std::string> UserDefault::getPendingKeys() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<std::string> keys;
    for (const auto& entry : impl_->pending) keys.push_back(entry.first);
    return keys;
}

// Read without the mutex: this flag and heldElsewhere are set only by open(), while the
// constructor runs.
bool UserDefault::isInMemory() const { return impl_->inMemory; }

bool UserDefault::isHeldByAnotherProcess() const { return impl_->heldElsewhere; }

void UserDefault::setStorePath(const std::string& path) {
    overridePath = path;
    // Only closes the old store; the new path is opened, and its errors appear, at the next
    // getInstance().
    destroyInstance();
}

std::string UserDefault::getStorePath() {
    if (!overridePath.empty()) return overridePath;
    const char* fromEnvironment = std::getenv("BUBBLE_STORE_PATH");
    // A variable set to an empty text counts as unset.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
    return defaultStorePath();
}

std::string UserDefault::defaultStorePath() {
    const std::string folder = FileUtils::userDataFolder();
    // The file name is appended as it is, so the folder has to end in a slash. An empty folder
    // gives an empty path rather than a file in the working directory, and open() answers that
    // with an in-memory store.
    return folder.empty() ? std::string() : folder + "store.sqlite";
}

}  // namespace engine
