#pragma once

#include <vector>

#include "engine/bridge/MainThreadHandoff.h"

class ICountChanged;

enum class ETransactionStatus : int {
    NoConnection = -1,
    Purchasing = 0,
    Failed = 1,
    Cancelled = 2,
    Complete = 3,
    CompleteAlt = 4,
};

// Told about purchase and restore answers; product 24 stands for a restore.
class ITransactionObserver {
public:
    virtual void TransactionStatusChanged(const int& product, const ETransactionStatus& status) = 0;
    virtual ~ITransactionObserver() = default;
};

// The bridge to the platform half's store. Answers of the platform half
// arrive on its own thread through the exported native callbacks and reach
// the observers on the game thread.
class InAppPurchases {
public:
    static constexpr int kRestoreProduct = 24;
    // the boosts of the play screen's shops, bought with coins
    static constexpr int kFireBallProduct = 5;
    static constexpr int kBombProduct = 15;

    // the coin packs sold for money: packs 1 to 5 and the starter pack with pack 6
    static bool IsCoinPack(int product);

    static InAppPurchases* getInstance();

    // grants one unit of the product (boosts, a full life, coin packs,
    // starter packs, super aim and swap)
    void ProvideContent(const int& product, bool unused, ICountChanged* listener);

    void AddObserver(ITransactionObserver* observer);
    void RemoveObserver(ITransactionObserver* observer);

    // asks the platform half to restore the player's purchases; offline,
    // every observer is told NoConnection at once
    void RestorePurchases();

    // any thread: what the native callbacks record
    void QueueRestoreAnswer(int status);
    void QueuePurchaseAnswer(int product, int status);

    // observers of an answer, in registration order
    const std::vector<ITransactionObserver*>& GetObservers() const { return observers_; }

    InAppPurchases(const InAppPurchases&) = delete;
    InAppPurchases& operator=(const InAppPurchases&) = delete;

private:
    struct Answer {
        int product;
        int status;
    };

    InAppPurchases();
    ~InAppPurchases() = default;
    void notify(int product, ETransactionStatus status);
    void handleAnswer(const Answer& answer);

    std::vector<ITransactionObserver*> observers_;
    engine::AnswerQueue<Answer> answers_{"InAppPurchases.answers"};
};

extern "C" {
// Exported to the platform half, which calls them on its own thread;
// status is an ETransactionStatus value.
void InAppPurchases_nativeRestoreAnswer(int status);
void InAppPurchases_nativePurchaseAnswer(int product, int status);
}
