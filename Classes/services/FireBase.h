#pragma once

#include <string>

namespace engine {
class Dictionary;
}

// The bridge to the platform half's named events. Every event carries the
// played-time total ("total_time") and the greatest level + 1
// ("i_max_level"); nothing at all happens when the platform method is missing.
class FireBase {
public:
    static FireBase* getInstance();

    // sends name with the parameters (null: none) as JSON text; the
    // parameters gain the two common members
    void FirebaseEvent(const std::string& name, engine::Dictionary* parameters);
    void send_empty_event(const std::string& name);

    FireBase(const FireBase&) = delete;
    FireBase& operator=(const FireBase&) = delete;

private:
    FireBase() = default;
    ~FireBase() = default;
};
