#include "services/BubblesClient.h"

BubblesClient* BubblesClient::getInstance() {
    static BubblesClient* instance = new BubblesClient();
    return instance;
}

bool BubblesClient::buHasInternetConnection() { return false; }

void BubblesClient::rateUsClicked() {}

void BubblesClient::fbIsLoggedIn(const LoginStatusCallback&) {}

void BubblesClient::buUpdateServerData(const std::vector<buSLevelData>&, const int&, const int&,
                                       const UpdateCallback& callback, bool) {
    if (callback) callback(buUpdateData(), fbEErrorCode::Failed);
}

void BubblesClient::csGetTickets(const TicketHandler&) {}

std::string BubblesClient::getAccessToken() { return std::string(); }

void BubblesClient::storeAccessToken(const std::string&) {}
