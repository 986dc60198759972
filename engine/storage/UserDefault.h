#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The key-value store for settings and progress: typed values under text keys,
// kept across restarts. Reads give the default when a key is absent (or holds
// another type); writes are buffered until flush(), which makes them durable.
//
// The store is an SQLite file. Its path is, in order of precedence: the path
// given to setStorePath(), the environment variable BUBBLE_STORE_PATH, then
// $XDG_DATA_HOME/bubble-core/store.sqlite (else
// $HOME/.local/share/bubble-core/store.sqlite). ":memory:" keeps the store in
// memory only. The whole table is cached at open, so reads never touch the
// file; flush() writes the buffered changes in one transaction, straight into
// the database file (a rollback journal). When another program holds the file
// (a backup tool reading it), a flush waits for it up to half a second, then
// fails.
// Closing or reopening the store drops unflushed writes (there is no implicit
// flush).
//
// One process at a time: the store holds an exclusive lock on
// "<path>.lock" while it is open. A store that another process holds is kept
// in memory for this run (isHeldByAnotherProcess(), logged as an error).
// A file that is not a database, is damaged (it fails SQLite's check, or its
// size is not a whole number of pages) or has another schema is moved aside
// to "<path>.corrupt-<unix seconds>" and replaced by an empty store; a 0-byte
// file is logged and becomes a new store; a path that cannot be opened at all
// gives an in-memory store. All of these are logged as errors. An int stored
// beyond the int range reads as the nearest int, logged as a warning.
class UserDefault {
public:
    static UserDefault* getInstance();
    // closes the store (unflushed writes are dropped); the next
    // getInstance() opens it again
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // every key with its value as text (bools "true"/"false", numbers in
    // decimal, strings as they are), unflushed writes included
    std::map<std::string, std::string> getAllAsText();
    void deleteValueForKey(const std::string& key);
    // writes the buffered changes; false when they could not be written (they
    // stay buffered and the next flush tries again)
    bool flush();
    // the keys whose changes are buffered and not yet written, in key order
    // (those a failed flush kept); an in-memory store has none after a flush
    std::vector<std::string> getPendingKeys();

    // Where the store lives: a file path, or ":memory:" for a store that is
    // never written to disk; an empty path goes back to BUBBLE_STORE_PATH or
    // the default location. Reopens the store; unflushed writes of the old
    // store are dropped.
    static void setStorePath(const std::string& path);
    // the path the store uses (after the precedence above)
    static std::string getStorePath();
    // the default location, ignoring setStorePath() and BUBBLE_STORE_PATH;
    // empty when neither XDG_DATA_HOME nor a home folder is known
    static std::string defaultStorePath();

    // true when the store is not backed by a file (":memory:" or the fallback
    // after a path that could not be opened or is held by another process)
    bool isInMemory() const;
    // true when another process holds the store's file: this store then lives
    // in memory for the run and writes nothing to the file
    bool isHeldByAnotherProcess() const;

    ~UserDefault();

private:
    UserDefault();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
