#pragma once

class Boost;

// Told about every change of a boost's owned count.
class ICountChanged {
public:
    virtual void OnCountChanged(Boost* boost, int count) = 0;
    virtual ~ICountChanged() = default;
};
