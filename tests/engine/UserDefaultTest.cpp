/*
 * Checks the key-value store by writing values, flushing them and reading them back through a
 * fresh instance, while SQLite and plain file I/O inspect, lock or damage the same file from
 * outside. The store is a single instance bound to a path, so tests usually reach it through two
 * fixture helpers that set the path and then fetch the instance. Changes sit in memory until a
 * flush, so a test flushes before it looks at the file. It often destroys the instance too,
 * because an open store can keep others off the file. Logged error lines collect in one list,
 * which tests clear before the step they want to judge.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/storage/UserDefault.h"
#include "support/EngineTest.h"
#include "support/ErrorLog.h"
#include "support/ForkedChild.h"

namespace {

using engine::UserDefault;
namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces the whole file. The stream closes on return, so the bytes are there for whoever opens
// the path next.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Keys as stored in the file, read with SQLite directly.
std::set<std::string> keysInFile(const std::string& path) {
    // A failed open or prepare leaves this set empty, so a comparison with expected keys fails in
    // the calling test.
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The length comes from SQLite, not from a terminating nul, so a key such as
                // "nul\0inside" comes back with all 10 bytes. Asking for the text first makes the
                // byte count refer to that UTF-8 text.
                keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            }
        }
        // When the prepare failed, stmt is still null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
    }
    // SQLite normally hands out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return keys;
}

class UserDefaultTest : public testing_support::EngineTest {
protected:
    std::string storeFile() { return tempDir() + "/store.sqlite"; }
    // another program's connection in the middle of a read of the store's file
    sqlite3* readerHoldingTheFile() {
        // BEGIN alone takes no lock. The SELECT takes the shared lock, and the open transaction
        // keeps it after the statement ends. The table must already exist, so callers flush a
        // store first, and they must later send ROLLBACK and close the handle.
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM kv", nullptr, nullptr, nullptr), SQLITE_OK);
        return other;
    }
    UserDefault* open(const std::string& path) {
        // The path has to be set before the instance is fetched, since fetching is what opens the
        // store there.
        UserDefault::setStorePath(path);
        return UserDefault::getInstance();
    }
    // Sets the same path again to get an instance that knows just what the file holds. The tests
    // rely on unflushed changes being gone afterwards.
    UserDefault* reopen() { return open(UserDefault::getStorePath()); }

    // errors_ refers to the list inside this object, so clearing errors_ clears the log itself.
    testing_support::ErrorLog errorLog_;
    std::vector<std::string>& errors_ = errorLog_.lines;  // the error lines logged
};

TEST_F(UserDefaultTest, FlushedValuesSurviveAReopen) {
    UserDefault* store = open(storeFile());
    ASSERT_FALSE(store->isInMemory());
    // The explicit length keeps the bytes after the embedded nul; 0xff and 0xfe are not valid
    // UTF-8, so the value must be stored as raw bytes.
    const std::string binary("a\0b\xff\xfe", 5);
    store->setBoolForKey("bool", true);
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating it would not be an int expression.
    store->setIntegerForKey("int", -2147483647 - 1);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("double", 1.0 / 3.0);
    store->setStringForKey("string", "héllo wörld");
    store->setStringForKey("binary", binary);
    store->setStringForKey("empty", "");
    // The second write must replace the type along with the value: later the key reads as text,
    // and as an int it gives the default -1.
    store->setIntegerForKey("retyped", 5);
    store->setStringForKey("retyped", "now text");
    store->setIntegerForKey("deleted", 9);
    // Flushing before the delete puts "deleted" in the file, so the second flush has to remove a
    // stored row and not merely forget a pending write.
    EXPECT_TRUE(store->flush());
    store->deleteValueForKey("deleted");
    for (int i = 0; i < 2000; ++i) store->setIntegerForKey("level_" + std::to_string(i), i * 7);
    EXPECT_TRUE(store->flush());

    store = reopen();
    EXPECT_TRUE(store->getBoolForKey("bool", false));
    EXPECT_EQ(store->getIntegerForKey("int", 0), -2147483647 - 1);
    // Exact equality is intended here and for the double: storing must not round, not even for
    // 0.1f or 1.0 / 3.0.
    EXPECT_EQ(store->getFloatForKey("float", 0.0f), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("double", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("string", ""), "héllo wörld");
    EXPECT_EQ(store->getStringForKey("binary", ""), binary);
    EXPECT_TRUE(store->hasKey("empty"));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    EXPECT_EQ(store->getStringForKey("retyped", ""), "now text");
    EXPECT_EQ(store->getIntegerForKey("retyped", -1), -1);
    EXPECT_FALSE(store->hasKey("deleted"));
    EXPECT_EQ(store->getIntegerForKey("deleted", 3), 3);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(store->getIntegerForKey("level_" + std::to_string(i), -1), i * 7);
    EXPECT_TRUE(errors_.empty());
}

// Writes wait in memory until flush(); closing the store without a flush
// drops them, and reads see them before that.
TEST_F(UserDefaultTest, UnflushedWritesAreSeenButLostOnReopen) {
    UserDefault* store = open(storeFile());
    store->setIntegerForKey("kept", 1);
    store->setStringForKey("removed", "x");
    ASSERT_TRUE(store->flush());

    // An overwrite, a new key and a delete, one of each kind of pending change. After the reopen
    // they must fall back to 1, absent and "x".
    store->setIntegerForKey("kept", 2);
    store->setIntegerForKey("new", 3);
    store->deleteValueForKey("removed");
    EXPECT_EQ(store->getIntegerForKey("kept"), 2);
    EXPECT_EQ(store->getIntegerForKey("new"), 3);
    EXPECT_FALSE(store->hasKey("removed"));

    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("kept"), 1);
    EXPECT_FALSE(store->hasKey("new"));
    EXPECT_EQ(store->getStringForKey("removed"), "x");
}

// Another program (a backup tool) reads the file as the store opens; the
// store holds the file from its first write on. A reader that stays past the
// store's wait makes the flush fail: the changes stay pending and the next
// flush writes them once the reader is gone.
TEST_F(UserDefaultTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    UserDefault* store = open(storeFile());
    store->setIntegerForKey("a", 1);
    store->setIntegerForKey("c", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(store->getPendingKeys().empty());
    // The store gives up the file here; otherwise the outside reader could not start its read.
    UserDefault::destroyInstance();

    sqlite3* other = readerHoldingTheFile();
    store = reopen();
    // Opening needs no more than a read, which the other reader's shared lock allows. The conflict
    // comes with the flush, which has to write.
    ASSERT_FALSE(store->isInMemory());
    store->setIntegerForKey("a", 2);
    store->setStringForKey("b", "x");
    store->deleteValueForKey("c");
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(errors_.empty());
    EXPECT_EQ(store->getIntegerForKey("a"), 2);
    // A deleted key counts as pending too, so "c" is listed beside the changed "a" and the new
    // "b".
    EXPECT_EQ(store->getPendingKeys(), (std::vector<std::string>{"a", "b", "c"}));
    // Ending the transaction releases the shared lock, which clears the way for the next flush.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->getPendingKeys().empty());
    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("a"), 2);
    EXPECT_EQ(store->getStringForKey("b"), "x");
    EXPECT_FALSE(store->hasKey("c"));
}

// A reader that finishes well within the store's wait: the flush waits for
// it and lands.
TEST_F(UserDefaultTest, AFlushWaitsForAShortReader) {
    UserDefault* store = open(storeFile());
    store->setIntegerForKey("coins", 40);
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();

    sqlite3* other = readerHoldingTheFile();
    store = reopen();
    ASSERT_FALSE(store->isInMemory());
    store->setIntegerForKey("coins", 50);
    // The thread lets go of the lock about 100 ms later, while the main thread should be waiting
    // inside flush().
    std::thread reader([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    // The flush must start before the join; after it the lock would be gone and there would be
    // nothing to wait for.
    const bool flushed = store->flush();
    // The thread still uses the connection until it is joined, so closing comes after.
    reader.join();
    sqlite3_close(other);
    EXPECT_TRUE(flushed);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(store->getPendingKeys().empty());
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 50);
}

TEST_F(UserDefaultTest, ReadingAnotherTypeGivesTheDefault) {
    UserDefault* store = open(storeFile());
    // The stored values would convert easily into one another (true, 1, 1.0, "1"), so a silent
    // conversion would show up as something other than the defaults below.
    store->setBoolForKey("b", true);
    store->setIntegerForKey("i", 1);
    store->setFloatForKey("f", 1.0f);
    store->setDoubleForKey("d", 1.0);
    store->setStringForKey("s", "1");
    ASSERT_TRUE(store->flush());

    for (int pass = 0; pass < 2; ++pass) {  // from the cache, then from the file
        SCOPED_TRACE(pass);
        // Each key list leaves out the key whose type matches the getter. The defaults differ from
        // the stored values: -7, for example, can never come from a converted 1.
        for (const char* key : {"i", "f", "d", "s"}) EXPECT_FALSE(store->getBoolForKey(key, false)) << key;
        for (const char* key : {"b", "f", "d", "s"}) EXPECT_EQ(store->getIntegerForKey(key, -7), -7) << key;
        for (const char* key : {"b", "i", "d", "s"}) EXPECT_EQ(store->getFloatForKey(key, -7.0f), -7.0f) << key;
        for (const char* key : {"b", "i", "f", "s"}) EXPECT_EQ(store->getDoubleForKey(key, -7.0), -7.0) << key;
        for (const char* key : {"b", "i", "f", "d"}) EXPECT_EQ(store->getStringForKey(key, "dflt"), "dflt") << key;
        EXPECT_EQ(store->getIntegerForKey("absent", 42), 42);
        store = reopen();
    }
}

// Another program may store an int that an int cannot hold.
TEST_F(UserDefaultTest, AnIntBeyondTheIntRangeReadsClampedAndLogged) {
    // 2147483648 is one past the largest int and must clamp to 2147483647. The last case is the
    // smallest int itself, which fits, so it must read back unchanged and without a warning.
    const struct {
        long long stored;
        int read;
    } cases[] = {
        {1LL << 40, 2147483647},
        {-(1LL << 40), -2147483647 - 1},
        {2147483648LL, 2147483647},
        {-2147483647 - 1, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        UserDefault* store = open(storeFile());
        // Writes a regular int row first, so the SQL below changes the value alone and leaves the
        // stored type as it is. It also resets the row left by the previous case.
        store->setIntegerForKey("coins", 1);
        ASSERT_TRUE(store->flush());
        UserDefault::destroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE kv SET value = " + std::to_string(c.stored) + " WHERE key = 'coins'";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        std::vector<std::string> warnings;
        // The sink is in place during the reopen alone, so the warning must come while the store
        // loads, not when the value is read. It refers to a local list and must be taken out
        // before that list goes out of scope.
        engine::setLogSink([&warnings](engine::LogLevel level, const std::string&, const std::string& line) {
            if (level == engine::LogLevel::Warn) warnings.push_back(line);
        });
        store = reopen();
        engine::setLogSink({});
        EXPECT_EQ(store->getIntegerForKey("coins", 7), c.read);
        // The int is widened to long long for this comparison, so it is true exactly when the
        // value had to change.
        const bool clamped = c.read != c.stored;
        ASSERT_EQ(warnings.size(), clamped ? 1u : 0u);
        if (clamped) {
            // The line must give the key and the value as stored: 'coins' (1099511627776) for the
            // first case.
            EXPECT_NE(warnings[0].find("'coins' (" + std::to_string(c.stored) + ")"), std::string::npos) << warnings[0];
        }
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, EveryValueAsTextWithUnflushedWritesAndWithoutDeletedKeys) {
    UserDefault* store = open(storeFile());
    store->setBoolForKey("b", false);
    store->setIntegerForKey("i", -12);
    store->setFloatForKey("f", 0.1f);
    store->setDoubleForKey("d", 2.5);
    store->setStringForKey("s", "level_4_3_2100/");
    store->setStringForKey("gone", "x");
    ASSERT_TRUE(store->flush());
    // After this the first values come from the file while the next two changes are still in
    // memory, so the result has to merge both.
    store = reopen();
    store->setIntegerForKey("unflushed", 7);
    store->deleteValueForKey("gone");
    // The float must print as 0.1, not with the extra digits it would show when widened to a
    // double.
    const std::map<std::string, std::string> expected{
        {"b", "false"}, {"d", "2.5"}, {"f", "0.1"}, {"i", "-12"}, {"s", "level_4_3_2100/"}, {"unflushed", "7"}};
    EXPECT_EQ(store->getAllAsText(), expected);
}

TEST_F(UserDefaultTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
    // Covers quotes, statement ends, parameter markers, format specifiers, an empty key, a nul and
    // line breaks. A key pasted into SQL or cut at a nul would break the comparison with the file.
    const std::vector<std::string> keys = {
        "it's",           "\"quoted\"", "'); DROP TABLE kv; --",        "a' OR '1'='1",     "%s%n%d",
        "?1 :name @x $y", "",           std::string("nul\0inside", 10), "line\nbreak\ttab",
    };
    UserDefault* store = open(storeFile());
    // The index at the end makes the values differ, so a value stored under the wrong key is
    // noticed.
    for (size_t i = 0; i < keys.size(); ++i) store->setStringForKey(keys[i], keys[i] + "#" + std::to_string(i));
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();  // the store holds its file while open

    EXPECT_EQ(keysInFile(storeFile()), std::set<std::string>(keys.begin(), keys.end()));
    store = reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getStringForKey(keys[i]), keys[i] + "#" + std::to_string(i)) << i;
    }
}

// A child process writes and flushes, then dies without closing the store.
TEST_F(UserDefaultTest, FlushedWritesSurviveAProcessThatDies) {
    const std::string path = storeFile();
    UserDefault::destroyInstance();  // no open connection across fork

    enum class Death { Exit, Killed };
    for (Death death : {Death::Exit, Death::Killed}) {
        SCOPED_TRACE(death == Death::Exit ? "_exit" : "SIGKILL");
        const std::string suffix = death == Death::Exit ? "exit" : "kill";
        // Carries one byte from the child that gets killed, so the parent does not kill it before
        // its flush has returned.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            UserDefault* store = open(path);
            store->setStringForKey("flushed_" + suffix, "yes");
            store->setIntegerForKey("counter", death == Death::Exit ? 1 : 2);
            const bool flushed = store->flush();
            // Written after the flush, so it exists in the child's memory alone and must be
            // missing later.
            store->setStringForKey("unflushed_" + suffix, "lost");
            // _exit skips static destructors and atexit handlers, so nothing closes the store on
            // the way out. The exit code carries the flush result.
            if (death == Death::Exit) ::_exit(flushed ? 0 : 1);
            const char byte = flushed ? 'y' : 'n';
            (void)!::write(ready[1], &byte, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        if (death == Death::Killed) {
            char byte = 0;
            // The parent has already closed its own write end, so if the child dies early the read
            // returns 0 and the test fails instead of hanging.
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            EXPECT_EQ(byte, 'y');
            ::kill(child, SIGKILL);
        }
        ::close(ready[0]);
        int status = 0;
        // Waiting first makes sure the child is gone, and its locks with it, before the parent
        // opens the same file.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (death == Death::Exit) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }

        UserDefault* store = open(path);
        EXPECT_EQ(store->getStringForKey("flushed_" + suffix), "yes");
        // The second round finds 1 from the first round and must overwrite it with 2.
        EXPECT_EQ(store->getIntegerForKey("counter"), death == Death::Exit ? 1 : 2);
        EXPECT_FALSE(store->hasKey("unflushed_" + suffix));
        // Closes the connection again before the next round forks.
        UserDefault::destroyInstance();
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UserDefaultTest, ABadStoreFileIsMovedAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const std::string& path) {
             std::string garbage;
             for (int i = 0; i < 300; ++i) garbage += "this is not a database ";
             writeFile(path, garbage);
         }},
        {"another program's database",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // A valid SQLite file without the kv table: it opens cleanly, so the store has to
             // notice that the contents are not its own.
             sqlite3_exec(db, "CREATE TABLE settings(name TEXT, value TEXT); INSERT INTO settings VALUES('a','b')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged pages",
         [this](const std::string& path) {
             // Filled through the store itself, so the damage hits real kv pages. 300 values of
             // 100 bytes take well over the three pages needed.
             UserDefault* store = open(path);
             for (int i = 0; i < 300; ++i) store->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
             store->flush();
             UserDefault::destroyInstance();
             std::string bytes = readFile(path);
             // A failed assertion here leaves the lambda, not the test around it.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // With 4096-byte pages this overwrites the second and third. The first page, with the
             // file header and the schema, stays whole, so the damage is not visible from the
             // header.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             writeFile(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the list names the file (0.sqlite, 1.sqlite, 2.sqlite), so the cases
        // cannot disturb one another.
        const std::string path = tempDir() + "/" + std::to_string(&c - cases.data()) + ".sqlite";
        c.make(path);
        const std::string bad = readFile(path);
        errors_.clear();

        UserDefault* store = open(path);
        EXPECT_FALSE(errors_.empty());
        EXPECT_FALSE(store->isInMemory());
        // The damaged store did contain key1; its absence shows that the new store starts empty
        // instead of keeping part of the old data.
        EXPECT_FALSE(store->hasKey("key1"));
        // The bad file must survive byte for byte under the new name, so its data is still there
        // to recover.
        EXPECT_EQ(readFile(path + ".corrupt-1700000000"), bad);

        store->setIntegerForKey("fresh", 1);
        ASSERT_TRUE(store->flush());
        errors_.clear();
        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("fresh"), 1);
        EXPECT_TRUE(errors_.empty());
    }
}

// Damage SQLite's own check misses: a file cut short by one byte reads its last
// page's missing bytes as zeros. A 0-byte file is a new store, but not silently.
TEST_F(UserDefaultTest, ACutShortOrEmptyFileIsNeverTakenSilently) {
    const std::string path = storeFile();
    UserDefault* store = open(path);
    store->setIntegerForKey("counter", 41);  // the first cell sits at the end of its page
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();
    std::string bytes = readFile(path);
    // 41 takes a single byte, the last of its record and so of the page. Losing it would turn the
    // value into 0 without breaking the structure, so the file's size is what gives the cut away.
    bytes.pop_back();
    writeFile(path, bytes);
    errors_.clear();

    store = open(path);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_[0].find("not a whole number of"), std::string::npos) << errors_[0];
    EXPECT_FALSE(store->hasKey("counter"));  // never a wrong 0
    EXPECT_FALSE(store->isInMemory());
    EXPECT_EQ(readFile(path + ".corrupt-1700000000"), bytes);
    UserDefault::destroyInstance();

    const std::string empty = tempDir() + "/empty.sqlite";
    writeFile(empty, "");
    errors_.clear();
    store = open(empty);
    // Exactly one line: an empty file is reported once and then used as a new store.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("an empty file; starting a new store"), std::string::npos) << errors_[0];
    EXPECT_FALSE(store->isInMemory());
    store->setIntegerForKey("fresh", 1);
    ASSERT_TRUE(store->flush());
    errors_.clear();
    EXPECT_EQ(reopen()->getIntegerForKey("fresh"), 1);
    EXPECT_TRUE(errors_.empty());
}

// Every flush is in the database file itself: losing or damaging a side file
// (the journal, a write-ahead log) loses nothing that was flushed. An older
// store's write-ahead log is taken into the file.
TEST_F(UserDefaultTest, FlushedValuesAreInTheDatabaseFileAlone) {
    const std::string path = storeFile();
    UserDefault* store = open(path);
    // Flushing inside the loop makes 50 separate commits, and the copy below must contain them
    // all.
    for (int i = 0; i < 50; ++i) {
        store->setIntegerForKey("level_" + std::to_string(i), i);
        ASSERT_TRUE(store->flush());
    }
    // the main file copied while the store is open, as a crash would leave it
    const std::string alone = tempDir() + "/alone.sqlite";
    // Just the main file is copied, so a commit still held in a side file would be missing from
    // the 50 keys.
    writeFile(alone, readFile(path));
    EXPECT_EQ(keysInFile(alone).size(), 50u);
    UserDefault::destroyInstance();

    for (const char* side : {"-journal", "-wal"}) {
        std::string garbage;
        for (int i = 0; i < 200; ++i) garbage += "damaged side file ";
        // The store is closed at this point, so these files are what the next open finds beside
        // the database, and it must ignore them.
        writeFile(path + side, garbage);
    }
    errors_.clear();
    store = open(path);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(store->getIntegerForKey("level_" + std::to_string(i), -1), i);
    EXPECT_TRUE(errors_.empty());
    UserDefault::destroyInstance();

    // a store written in write-ahead-log mode, its last commit still in the log
    const std::string older = tempDir() + "/older.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(older.c_str(), &db), SQLITE_OK);
    // Turning automatic checkpoints off keeps the inserted row in the log instead of letting it
    // move into the main file.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                           "PRAGMA user_version=1; INSERT INTO kv VALUES('in_log', 2, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while db is still open, because closing the last connection would move the log into
    // the file and delete it.
    const std::string copy = tempDir() + "/older-copy.sqlite";
    writeFile(copy, readFile(older));
    writeFile(copy + "-wal", readFile(older + "-wal"));
    sqlite3_close(db);
    EXPECT_EQ(open(copy)->getIntegerForKey("in_log"), 5);
    UserDefault::destroyInstance();
    // With the log gone, the key can come from the main file alone, which proves that opening the
    // store moved it there.
    fs::remove(copy + "-wal");
    EXPECT_EQ(keysInFile(copy), std::set<std::string>{"in_log"});
}

// One writer per store: a second process on the same file gets a clear error
// and an in-memory store, and the first one's read-modify-write updates are
// all kept.
TEST_F(UserDefaultTest, ASecondProcessOnTheSameFileWritesNothing) {
    const std::string path = storeFile();
    UserDefault::destroyInstance();  // no open connection across fork
    // Set by the first lambda and used by the second, both in the child; the parent works with its
    // own instance.
    UserDefault* first = nullptr;
    testing_support::ForkedChild child(
        [&] {
            first = open(path);
            first->setIntegerForKey("counter", 0);
            return first->flush() && !first->isInMemory();
        },
        [&] {
            bool ok = true;
            for (int i = 0; i < 200; ++i) {
                first->setIntegerForKey("counter", first->getIntegerForKey("counter") + 1);
                // flush() stands on the left so that it still runs after an earlier failure; the
                // other order would skip it.
                ok = first->flush() && ok;
            }
            return ok;
        });
    // From here on the child's store holds the file, so the parent's open is sure to meet it.
    ASSERT_TRUE(child.firstDone());

    UserDefault* second = open(path);
    EXPECT_TRUE(second->isHeldByAnotherProcess());
    EXPECT_TRUE(second->isInMemory());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_[0].find("in use by another process"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(path), std::string::npos) << errors_[0];
    EXPECT_FALSE(second->hasKey("counter"));
    for (int i = 0; i < 200; ++i) {
        // Adds 1000 where the child adds 1, so a single write reaching the file would push the
        // final count away from 200.
        second->setIntegerForKey("counter", second->getIntegerForKey("counter") + 1000);
        EXPECT_TRUE(second->flush());
    }
    // The child has to finish before the file is opened again, or the parent would still find it
    // held.
    EXPECT_TRUE(child.finish());

    UserDefault::destroyInstance();
    errors_.clear();
    UserDefault* store = open(path);
    EXPECT_FALSE(store->isHeldByAnotherProcess());
    EXPECT_EQ(store->getIntegerForKey("counter"), 200);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UserDefaultTest, APathThatCannotBeOpenedGivesAnInMemoryStore) {
    const std::string folder = tempDir() + "/a-folder";
    fs::create_directories(folder + "/inside");
    const std::string underFile = tempDir() + "/plain-file";
    writeFile(underFile, "x");

    // The first path is itself a directory, and the second has a plain file where its parent
    // directory should be, so neither can become a database.
    for (const std::string& path : {folder, underFile + "/store.sqlite"}) {
        SCOPED_TRACE(path);
        errors_.clear();
        UserDefault* store = open(path);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_FALSE(errors_.empty());
        store->setIntegerForKey("k", 4);
        // With no file behind it, a flush still reports success, so callers need no special case
        // for an in-memory store.
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->getIntegerForKey("k"), 4);
    }
    // Unlike a damaged store file, whatever blocks the path must be left as it was, neither moved
    // aside nor replaced.
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));
    EXPECT_EQ(readFile(underFile), "x");
}

TEST_F(UserDefaultTest, StoreLocationFollowsTheSettingThenTheEnvironmentThenXdg) {
    const std::string xdg = tempDir() + "/xdg";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("BUBBLE_STORE_PATH");
    UserDefault::setStorePath("");
    EXPECT_EQ(UserDefault::getStorePath(), xdg + "/bubble-core/store.sqlite");

    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("x", true);
    ASSERT_TRUE(store->flush());
    // The test never creates the xdg directory, so the store has to create the missing parents
    // itself.
    EXPECT_TRUE(fs::is_regular_file(xdg + "/bubble-core/store.sqlite"));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored in favour of HOME. The path is worked out anew on each
    // call, so the change shows even though an instance is already open.
    EXPECT_EQ(UserDefault::getStorePath(), "/home/someone/.local/share/bubble-core/store.sqlite");
    ::setenv("BUBBLE_STORE_PATH", (tempDir() + "/env.sqlite").c_str(), 1);
    // The store's own variable wins over HOME and XDG_DATA_HOME, which are both still set.
    EXPECT_EQ(UserDefault::getStorePath(), tempDir() + "/env.sqlite");
    UserDefault::setStorePath(":memory:");
    // The environment variable is still set here, so this shows that the explicit setting outranks
    // it.
    EXPECT_EQ(UserDefault::getStorePath(), ":memory:");
    EXPECT_TRUE(UserDefault::getInstance()->isInMemory());
    ::unsetenv("BUBBLE_STORE_PATH");
}

}  // namespace
