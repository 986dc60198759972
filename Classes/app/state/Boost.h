#pragma once

#include <string>

#include "app/state/BoostTypes.h"
#include "app/state/ICountChanged.h"

// A handle on the owned count of one boost kind. The count lives in the
// key-value store under the handle's key (by convention "<kind>_boost") as
// the JSON text {"count": n}; Load reads it, Save writes it back, SetCount
// changes it in memory and tells the listener.
class Boost {
public:
    Boost(const BoostTypes& type, ICountChanged* listener, const std::string& key);

    virtual const int& GetCount() const { return count_; }
    virtual void SetCount(const int& count);
    // SetCount(count + units), held at the ends of the int range
    void AddToCount(int units);
    virtual ~Boost() = default;

    void Save();
    // true when the key held a non-empty text (even one that could not be read)
    bool Load();

    BoostTypes GetType() const { return type_; }
    const std::string& GetKey() const { return key_; }

    // the store key of a kind: "%d_boost"
    static std::string KeyFor(BoostTypes type);

private:
    int count_ = 0;
    BoostTypes type_;
    std::string key_;
    ICountChanged* listener_;
};
