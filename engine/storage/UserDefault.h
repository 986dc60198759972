#pragma once

#include <memory>
#include <string>

namespace engine {

// The key-value store for settings and progress: typed values under text keys,
// kept across restarts. Reads give the default when a key is absent (or holds
// another type); writes are buffered until flush(), which makes them durable.
class UserDefault {
public:
    static UserDefault* getInstance();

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
    void deleteValueForKey(const std::string& key);
    void flush();

    // Where the store lives: a file path, or ":memory:" for a store that is
    // never written to disk. Reopens the store; unflushed writes of the old
    // store are dropped.
    static void setStorePath(const std::string& path);
    static std::string getStorePath();

    ~UserDefault();

private:
    UserDefault();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
