/*
 * Only the highest collected level is stored, so after bag 15 is collected, bags 5 and 10 no
 * longer wait either.
 */
#include "map/CoinBags.h"

#include "app/Wallet.h"
#include "app/state/ProgressStore.h"

namespace puzzle {

bool CoinBags::IsWaiting(int number) { return HasBag(number) && number > ProgressStore::getInt(kFoundKey, 0); }

bool CoinBags::Collect(int number) {
    if (!IsWaiting(number)) return false;
    ProgressStore::setInt(kFoundKey, number);
    Wallet::getInstance()->FoundCoins(kCoins, kSource);
    return true;
}

}  // namespace puzzle
