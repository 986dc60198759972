/*
 * Exchanges JSON with the game server and the customer-service server, and asks the platform half
 * for the connection and login state. buUpdateServerData() needs an access token; a valid answer
 * may set the wallet, then the user and token are stored and the callback runs. csGetTickets()
 * sends the kept customer id, and the answer brings either an id to keep or tickets for the
 * handler, whose served ids are posted back. UserDefault carries the last user and the customer id
 * from one request to the next.
 */
#include "services/BubblesClient.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "app/Wallet.h"
#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/storage/UserDefault.h"
#include "services/RequestWrapper.h"
#include "services/TokenVault.h"
#include "services/platform/PlatformMethods.h"

namespace {

const char* const kTag = "BubblesClient";
const char* const kUpdateCoinsKey = "updateCoins";
const char* const kLastUserKey = "last_logged_user";
const char* const kCustomerIdKey = "customer_id";

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The owner frees the whole tree on every early return; items added to the tree belong to it and
// need no owner of their own.
JsonPtr makeJson(cJSON* json) { return JsonPtr(json, &cJSON_Delete); }

// a server answer holds exactly one JSON object and nothing after it
const cJSON* parseObject(engine::JsonDocument& document, const std::string& text, const char* operation) {
    // The object returned points into the document, so the caller must keep the document alive
    // while reading it.
    std::string error;
    if (!document.parse(text, &error)) {
        ENGINE_LOGW(kTag, "%s: the answer is not one JSON document (%s)", operation, error.c_str());
        return nullptr;
    }
    if (!cJSON_IsObject(document.root())) {
        ENGINE_LOGW(kTag, "%s: the answer is not a JSON object", operation);
        return nullptr;
    }
    return document.root();
}

// compact JSON text; empty when it cannot be printed
std::string print(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    if (text == nullptr) return std::string();
    // Copied before the release, since the printed buffer is cJSON's own allocation and has to go
    // back through cJSON_free().
    std::string result(text);
    cJSON_free(text);
    return result;
}

using platform_methods::call;

// Null for an absent member; the cJSON_Is... tests take null as a mismatch, so the readers below
// need no check of their own.
const cJSON* member(const cJSON* object, const char* name) { return cJSON_GetObjectItemCaseSensitive(object, name); }

// Like the two readers below, leaves out untouched when it returns false.
bool readString(const cJSON* object, const char* name, std::string& out) {
    const cJSON* item = member(object, name);
    if (!cJSON_IsString(item) || item->valuestring == nullptr) return false;
    out = item->valuestring;
    return true;
}

bool readInt(const cJSON* object, const char* name, int& out) {
    const cJSON* item = member(object, name);
    if (!cJSON_IsNumber(item)) return false;
    const double value = item->valuedouble;
    // The double is checked because cJSON clamps its integer copy to the int range. So 12.0 is
    // accepted, while 2.5 and 3000000000 are refused instead of being altered, and the cast below
    // stays in range.
    if (!std::isfinite(value) || value != std::trunc(value) || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool readBool(const cJSON* object, const char* name, bool& out) {
    const cJSON* item = member(object, name);
    if (!cJSON_IsBool(item)) return false;
    out = cJSON_IsTrue(item) != 0;
    return true;
}

// the answer to "updateUser"; false unless every member is there with its type
bool parseUpdateAnswer(const std::string& body, buUpdateData& data) {
    engine::JsonDocument document;
    const cJSON* json = parseObject(document, body, "updateUser");
    if (json == nullptr) return false;
    // Filled apart from the caller's record, so an answer that fails halfway leaves data as it
    // was.
    buUpdateData parsed;
    if (!readString(json, "fbid", parsed.fbid) || parsed.fbid.empty() || !readInt(json, "coins", parsed.coins) ||
        !readBool(json, "is_new", parsed.is_new) || !readBool(json, "legal", parsed.legal)) {
        return false;
    }
    data = std::move(parsed);
    return true;
}

// An empty result means failure, as a printed object has at least its braces. r and cDiff travel
// as JSON strings, the level records as numbers: a cDiff of -20 is sent as "-20" in quotes.
std::string updateUserBody(const std::string& token, const std::vector<buSLevelData>& levels, int r, int cDiff) {
    JsonPtr body = makeJson(cJSON_CreateObject());
    if (!body) return std::string();
    cJSON_AddStringToObject(body.get(), "token", token.c_str());
    cJSON* scores = cJSON_AddArrayToObject(body.get(), "scores");
    if (scores == nullptr) return std::string();
    for (const buSLevelData& level : levels) {
        cJSON* score = cJSON_CreateObject();
        if (score == nullptr) return std::string();
        // Attached before it is filled, so the body already owns it whatever happens next.
        cJSON_AddItemToArray(scores, score);
        cJSON_AddNumberToObject(score, "c", level.score);
        cJSON_AddNumberToObject(score, "t", level.stars);
        cJSON_AddNumberToObject(score, "l", level.level);
    }
    cJSON_AddStringToObject(body.get(), "r", std::to_string(r).c_str());
    cJSON_AddStringToObject(body.get(), "c_diff", std::to_string(cDiff).c_str());
    return print(body.get());
}

void postServed(const std::vector<std::string>& ids) {
    JsonPtr body = makeJson(cJSON_CreateObject());
    if (!body) return;
    cJSON* list = cJSON_AddArrayToObject(body.get(), "tickets");
    if (list == nullptr) return;
    for (const std::string& id : ids) cJSON_AddItemToArray(list, cJSON_CreateString(id.c_str()));
    const std::string text = print(body.get());
    if (text.empty()) return;
    // The report is sent once and its outcome is ignored; the empty callback only completes the
    // call.
    RequestWrapper::PostSupportServer("served", text, [](bool, const std::string&) {});
}

void handleTickets(const std::string& body, const BubblesClient::TicketHandler& handler) {
    engine::JsonDocument document;
    const cJSON* json = parseObject(document, body, "tickets");
    if (json == nullptr) return;
    std::string customerId;
    // A string "id" decides the kind of answer: tickets in the same answer are then not read, and
    // an empty id leaves the stored one alone.
    if (readString(json, "id", customerId)) {
        if (customerId.empty()) return;
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setStringForKey(kCustomerIdKey, customerId);
        store->flush();
        return;
    }
    const cJSON* tickets = member(json, "tickets");
    if (!cJSON_IsArray(tickets)) {
        ENGINE_LOGW(kTag, "tickets: the answer holds neither an id nor tickets");
        return;
    }
    // the tickets are taken out before any handler runs
    std::vector<csTicket> list;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, tickets) {
        csTicket ticket;
        // A ticket lacking any of its three strings is skipped without spoiling the rest; the
        // record is new on each pass, so nothing carries over from a skipped one.
        if (!cJSON_IsObject(element) || !readString(element, "_id", ticket.id) ||
            !readString(element, "key", ticket.key) || !readString(element, "value", ticket.value)) {
            continue;
        }
        list.push_back(std::move(ticket));
    }
    std::vector<std::string> served;
    for (const csTicket& ticket : list) {
        // Only tickets the handler accepts are reported. With tickets 1, 2 and 3 and a refusal of
        // 2, the ids of 1 and 3 are posted; without a handler none are.
        if (handler && handler(ticket)) served.push_back(ticket.id);
    }
    if (!served.empty()) postServed(served);
}

}  // namespace

BubblesClient* BubblesClient::getInstance() {
    // Never deleted, which is what lets the answer callback in buUpdateServerData() hold a plain
    // pointer to this object across frames.
    static BubblesClient* instance = new BubblesClient();
    return instance;
}

bool BubblesClient::buHasInternetConnection() {
    auto answer = call(platform_methods::kHasInternetConnection);
    // No answer from the platform half counts as offline.
    return answer ? answer->asBool(false) : false;
}

void BubblesClient::rateUsClicked() { call(platform_methods::kRateUs); }

void BubblesClient::fbIsLoggedIn(const LoginStatusCallback& callback) {
    // Offline is settled here, without asking the platform half for the login state.
    if (!buHasInternetConnection()) {
        if (callback) callback(fbELoginStatus::NotLoggedIn);
        return;
    }
    auto answer = call(platform_methods::kFacebookIsLoggedIn);
    if (!answer) return;
    if (callback) callback(answer->asBool(false) ? fbELoginStatus::LoggedIn : fbELoginStatus::NotLoggedIn);
}

std::string BubblesClient::getAccessToken() {
    auto answer = call(platform_methods::kFacebookGetAccessToken);
    if (answer) {
        std::string token = answer->asString();
        // An empty platform token is treated like a missing answer, and the kept one is used in
        // its place.
        if (!token.empty()) return token;
    }
    return TokenVault::Load();
}

void BubblesClient::storeAccessToken(const std::string& token) {
    // A failure is only logged, so the caller goes on as usual and cannot tell.
    if (!TokenVault::Store(token)) ENGINE_LOGW(kTag, "the access token could not be kept");
}

void BubblesClient::buUpdateServerData(const std::vector<buSLevelData>& levels, const int& r, const int& cDiff,
                                       const UpdateCallback& callback, bool updateCoins) {
    const std::string token = getAccessToken();
    if (token.empty()) {
        if (callback) callback(buUpdateData(), fbEErrorCode::Failed);
        return;
    }
    const std::string body = updateUserBody(token, levels, r, cDiff);
    if (body.empty()) {
        ENGINE_LOGE(kTag, "updateUser: the body could not be built");
        if (callback) callback(buUpdateData(), fbEErrorCode::Failed);
        return;
    }
    // Written only after the token and body checks, so a call that fails early leaves the stored
    // flag unchanged.
    engine::UserDefault::getInstance()->setBoolForKey(kUpdateCoinsKey, updateCoins);
    // the answer applies this request's own coin flag: a later request may
    // have stored another one meanwhile
    RequestWrapper::PostGameServer(
        "updateUser", body, [this, token, callback, updateCoins](bool ok, const std::string& answer) {
            buUpdateData data;
            if (!ok || !parseUpdateAnswer(answer, data)) {
                // Only a delivered but unusable answer is logged here; both cases reach the
                // callback as Failed with an empty record.
                if (ok) ENGINE_LOGW(kTag, "updateUser: the answer is not valid");
                if (callback) callback(buUpdateData(), fbEErrorCode::Failed);
                return;
            }
            engine::UserDefault* store = engine::UserDefault::getInstance();
            // The server's coins replace the local ones only for a known user who was also the
            // last one here. If "A" is stored and the answer is for "B" with 500 coins, the wallet
            // keeps its count; the next such answer for "B" sets it. The comparison must precede
            // the store below, which would make it true every time.
            if (updateCoins && !data.is_new && store->getStringForKey(kLastUserKey) == data.fbid) {
                Wallet::getInstance()->SetCoinsCount(data.coins);
            }
            store->setStringForKey(kLastUserKey, data.fbid);
            storeAccessToken(token);
            // One flush covers both the user and the token, as storeAccessToken() does not flush.
            store->flush();
            // Runs last, so the callback finds the wallet and the stored user already updated.
            if (callback) callback(data, fbEErrorCode::Success);
        });
}

void BubblesClient::csGetTickets(const TicketHandler& handler) {
    JsonPtr body = makeJson(cJSON_CreateObject());
    if (!body) return;
    // The id handleTickets() kept from an earlier answer, so the server can match the request to
    // the same customer.
    const std::string customerId = engine::UserDefault::getInstance()->getStringForKey(kCustomerIdKey);
    cJSON_AddStringToObject(body.get(), "id", customerId.c_str());
    const std::string text = print(body.get());
    if (text.empty()) return;
    RequestWrapper::PostSupportServer("tickets", text, [handler](bool ok, const std::string& answer) {
        // A failed request ends here without a word to the handler.
        if (ok) handleTickets(answer, handler);
    });
}
