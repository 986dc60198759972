#pragma once

class Wallet;

// Told about every change of the coin balance, on the game thread. The wallet
// does not own its listeners.
class ICoinsCountChanged {
public:
    virtual void OnCoinsCountChanged(Wallet* wallet, int const& count) = 0;
    virtual ~ICoinsCountChanged() = default;
};
