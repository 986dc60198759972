#pragma once

#include <map>
#include <string>

namespace engine {

// Values the platform supplies at start-up (the desktop host fills them from
// its options and the environment), such as the servers' base addresses.
class PlatformSettings {
public:
    static PlatformSettings* getInstance();

    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    // the value, or fallback when it is not set
    std::string get(const std::string& name, const std::string& fallback = std::string()) const;
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    void clear() { values_.clear(); }

private:
    PlatformSettings() = default;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
