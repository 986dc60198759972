#pragma once

#include <functional>
#include <string>
#include <vector>

// Result of every social-network and game-server call.
enum class fbEErrorCode : int {
    Failed = 0,
    LoginExpired = 1,
    AppNotAuthorized = 2,
    InvalidToken = 3,
    Success = 4,
};

// Social login state; NotLoggedIn also when offline.
enum class fbELoginStatus : int {
    LoggedIn = 0,
    NotLoggedIn = 1,
};

// The game server's answer to "updateUser".
struct buUpdateData {
    std::string fbid;
    int coins = 0;
    bool is_new = false;
    bool legal = false;
};

// One level record sent to the game server (level is the level index).
struct buSLevelData {
    int level = 0;
    int stars = 0;
    int score = 0;
};

// One support ticket of the customer-service server.
struct csTicket {
    std::string id;     // "_id"
    std::string key;    // "key"
    std::string value;  // "value"
};

// The network client: the game server, the customer-service server and the
// social login state kept by the platform half. Game thread only; every
// answer arrives on the game thread.
class BubblesClient {
public:
    using UpdateCallback = std::function<void(const buUpdateData& data, fbEErrorCode code)>;
    using LoginStatusCallback = std::function<void(fbELoginStatus status)>;
    // true when the ticket was served
    using TicketHandler = std::function<bool(const csTicket& ticket)>;

    static BubblesClient* getInstance();

    // the platform half reports a network connection; false when it cannot tell
    bool buHasInternetConnection();
    // opens the store's rating page through the platform half
    void rateUsClicked();
    // runs the callback before returning, except when the platform half
    // cannot report the login state (then it never runs)
    void fbIsLoggedIn(const LoginStatusCallback& callback);

    // Reports level results and a coin change ("updateUser"). Without an
    // access token the callback gets an empty record and Failed at once and
    // nothing is sent; otherwise it runs in a later frame.
    void buUpdateServerData(const std::vector<buSLevelData>& levels, const int& r, const int& cDiff,
                            const UpdateCallback& callback, bool updateCoins);

    // Fetches this installation's support tickets, hands each to the handler
    // and reports the served ones back.
    void csGetTickets(const TicketHandler& handler);

    // The access token: the platform half's, else the one kept (encrypted)
    // under "last_logged_token"; empty when there is none.
    std::string getAccessToken();
    // keeps the token encrypted under "last_logged_token" (no flush)
    void storeAccessToken(const std::string& token);

    BubblesClient(const BubblesClient&) = delete;
    BubblesClient& operator=(const BubblesClient&) = delete;

private:
    BubblesClient() = default;
    ~BubblesClient() = default;
};
