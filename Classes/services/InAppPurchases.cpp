#include "services/InAppPurchases.h"

InAppPurchases* InAppPurchases::getInstance() {
    static InAppPurchases* instance = new InAppPurchases();
    return instance;
}

InAppPurchases::InAppPurchases() {}

void InAppPurchases::ProvideContent(const int&, bool, ICountChanged*) {}

void InAppPurchases::AddObserver(ITransactionObserver*) {}

void InAppPurchases::RemoveObserver(ITransactionObserver*) {}

void InAppPurchases::RestorePurchases() {}

void InAppPurchases::QueueRestoreAnswer(int) {}

void InAppPurchases::QueuePurchaseAnswer(int, int) {}

void InAppPurchases::notify(int, ETransactionStatus) {}

void InAppPurchases::handleAnswer(const Answer&) {}

extern "C" {
void InAppPurchases_nativeRestoreAnswer(int status) {
    InAppPurchases::getInstance()->QueueRestoreAnswer(status);
}
void InAppPurchases_nativePurchaseAnswer(int product, int status) {
    InAppPurchases::getInstance()->QueuePurchaseAnswer(product, status);
}
}
