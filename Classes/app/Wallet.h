#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/state/ICoinsCountChanged.h"

// A product number: what can be bought with coins or for money.
using EPurchaseProduct = int;

// The result handed to a purchase callback. NoConnection is never produced by
// the wallet; receivers treat it as a missing connection.
enum class ECoinsPurchaseStatus : int {
    Bought = 0,
    NoConnection = 1,
    NotEnoughCoins = 2,
};

// The owner of the coin balance. The balance is never held in memory: it is
// the stored int "coins" (30 when missing). Every change is stored, flushed
// and told to the listeners in registration order.
class Wallet {
public:
    using PurchaseCallback = std::function<void(ECoinsPurchaseStatus)>;

    static Wallet* getInstance();

    int GetCoinsCount() const;
    // stores, flushes and tells the listeners when n differs from the balance
    void SetCoinsCount(int const& n);

    // base price of the product times the platform's price factor, truncated
    int GetProductPrice(int const& product) const;
    // empty for products without a name and for unknown numbers
    std::string GetProductName(int const& product) const;
    // the coin-pack sizes sold for money, smallest first
    const std::vector<int>& GetPacksQuantity() const { return packs_; }

    // Buys one product with coins: NotEnoughCoins when the balance is below
    // the price (nothing else happens), else grants it, takes the price and
    // answers Bought. source is not used.
    void BuyProduct(int const& product, PurchaseCallback callback, char const* source);
    // Credits coins from a named source (the amount may be 0 or negative).
    void FoundCoins(int const& amount, char const* source);

    void AddDelegate(ICoinsCountChanged* listener);
    // false when the listener was not registered
    bool RemoveDelegate(ICoinsCountChanged* listener);

    static constexpr int kDefaultCoins = 30;
    static constexpr int kProductCount = 22;

    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

private:
    Wallet();
    ~Wallet() = default;

    void notifyListeners(int count);
    // tells the game server about a purchase when online and signed in
    void reportPurchase(int product, int price);

    std::vector<ICoinsCountChanged*> listeners_;
    std::vector<int> packs_;
};
