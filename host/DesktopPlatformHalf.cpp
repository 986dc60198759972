/*
 * Lets a desktop run answer the calls that the game makes to its platform, using name and value
 * pairs from the host's options. checkPlatformAnswers judges the pairs against one table of names
 * and types; registerDesktopPlatformHalf then turns them into handlers on the PlatformBridge. The
 * check has to come first, because registration converts numbers and switches without testing them
 * again. Handlers keep copies of what they need, so the map of answers may go away after
 * registration. Calls that only report something get a handler that logs them and returns null.
 */
#include "host/DesktopPlatformHalf.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/bridge/PlatformBridge.h"
#include "services/CrossPromotion.h"
#include "services/InAppPurchases.h"
#include "services/platform/PlatformMethods.h"

namespace host {
namespace {

using engine::BridgeValue;

// The value is captured by copy and the arguments are ignored, so each call of the method gets the
// same answer.
void answer(const platform_methods::Method& method, BridgeValue value) {
    engine::PlatformBridge::getInstance()->registerMethod(method.classPath, method.name, method.signature,
                                                          [value](const std::vector<BridgeValue>&) { return value; });
}

// Registers a handler that writes the call and its arguments to the debug log, as in
// "class.method(level, 3)", and gives null back.
void logCall(const platform_methods::Method& method) {
    const std::string label = std::string(method.classPath) + "." + method.name;
    engine::PlatformBridge::getInstance()->registerMethod(
        method.classPath, method.name, method.signature, [label](const std::vector<BridgeValue>& args) {
            std::string text;
            for (const BridgeValue& arg : args) {
                if (!text.empty()) text += ", ";
                // Integers are turned into digits here; an argument of another kind is shown as
                // whatever asString gives for it.
                text += arg.kind() == BridgeValue::Kind::Int ? std::to_string(arg.asInt()) : arg.asString();
            }
            ENGINE_LOGD("platform", "%s(%s)", label.c_str(), text.c_str());
            return BridgeValue::null();
        });
}

// The match is exact and case-sensitive, so "True" counts as false here. isSwitch is what tells a
// real "no" from a misspelt word, which is why the check uses it before isTrue is relied on.
bool isTrue(const std::string& text) { return text == "true" || text == "1" || text == "yes"; }
bool isSwitch(const std::string& text) { return isTrue(text) || text == "false" || text == "0" || text == "no"; }

// Accepts text that strtoll consumes to its end and that fits an int. "42" and "-1" pass; "42x"
// fails because the end pointer stops at the x, and "2147483648" fails because it is one above
// INT_MAX. Empty text needs its own test, since there the end pointer would also be at a
// terminating zero.
bool isWholeNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // a good number fail.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

// Fractions and exponents are allowed. strtod also reads "inf" and "nan", and turns "1e999" into
// infinity, so the isfinite test is needed besides the end pointer.
bool isFiniteNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// restore=complete|failed|cancelled|purchasing or a status number from -1 to 4
bool parseRestoreStatus(const std::string& text, int& status) {
    const std::map<std::string, ETransactionStatus> names{{"purchasing", ETransactionStatus::Purchasing},
                                                          {"failed", ETransactionStatus::Failed},
                                                          {"cancelled", ETransactionStatus::Cancelled},
                                                          {"complete", ETransactionStatus::Complete}};
    // Names are tried before numbers. On failure the status is left as the caller set it.
    if (names.count(text) != 0) {
        status = static_cast<int>(names.at(text));
        return true;
    }
    if (!isWholeNumber(text)) return false;
    // isWholeNumber has already shown that the text fits an int, so neither this conversion nor
    // the cast below can overflow.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number < -1 || number > 4) return false;
    status = static_cast<int>(number);
    return true;
}

// ---- cross-promotion, update offer and restore ----

std::string answerOr(const std::map<std::string, std::string>& answers, const char* name, const char* fallback) {
    // The fallback stands in only for a name that is absent; a name given with an empty value
    // yields the empty text. The fallback must not be null, as it is made into a string.
    auto found = answers.find(name);
    return found != answers.end() ? found->second : fallback;
}

// The ads: the picture file promo_image, the link promo_link, for the units
// listed in promo_units ("paused" is the resume promotion).
void answerPromotions(const std::map<std::string, std::string>& answers) {
    const std::string imageFile = answerOr(answers, "promo_image", "");
    // With no picture there is no ad to offer, so the three ad queries stay unregistered and the
    // other promo answers have no effect.
    if (imageFile.empty()) return;
    std::ifstream in(imageFile, std::ios::binary);
    if (!in) {
        ENGINE_LOGE("host", "platform answer promo_image: cannot read %s", imageFile.c_str());
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The check beforehand only opens the file, so one that opens but holds no bytes is caught
    // here.
    if (bytes.empty()) {
        ENGINE_LOGE("host", "platform answer promo_image: %s is empty", imageFile.c_str());
        return;
    }
    std::vector<std::string> units;
    std::stringstream list(answerOr(answers, "promo_units", "paused,moregames,starter"));
    // The names are not trimmed: "paused, starter" gives "paused" and " starter", and the second
    // would not match the unit "starter". An empty list gives no units, so each query is then
    // answered with null.
    for (std::string unit; std::getline(list, unit, ',');) units.push_back(unit);
    // Builds the ad for a unit, or null for one that is not listed. The units, the picture's bytes
    // and the link are held by copy because the handlers outlive this function.
    auto adFor = [units, bytes, link = answerOr(answers, "promo_link", "")](const std::string& unit) {
        if (std::find(units.begin(), units.end(), unit) == units.end()) return BridgeValue::null();
        return BridgeValue::object({{"promoName", BridgeValue::string("desktop_" + unit)},
                                    {"unit", BridgeValue::string(unit)},
                                    {"link", BridgeValue::string(link)},
                                    {"ad", BridgeValue::string("desktop_promotion.png")},
                                    {"ad_image_arr", BridgeValue::bytes(bytes)}});
    };
    // a unit whose ad was taken (adForUnit with the flag true) has none for
    // the rest of the run, as a platform hands each ad over once
    auto taken = std::make_shared<std::set<std::string>>();
    // The set is behind a shared pointer because this lambda is copied into two handlers. Both
    // must see the same set, or an ad taken through one would still be reported by the other.
    auto adLeftFor = [adFor, taken](const std::string& unit) {
        return taken->count(unit) != 0 ? BridgeValue::null() : adFor(unit);
    };
    engine::PlatformBridge* bridge = engine::PlatformBridge::getInstance();
    const auto& resumed = platform_methods::kCrossPromotionGameResumed;
    // Uses adFor and not adLeftFor, so the resume promotion is offered on each resume, even after
    // the paused unit's ad was taken through adForUnit.
    bridge->registerMethod(resumed.classPath, resumed.name, resumed.signature,
                           [adFor](const std::vector<BridgeValue>&) { return adFor(CrossPromotion::kPausedUnit); });
    const auto& has = platform_methods::kCrossPromotionHasAdForUnit;
    bridge->registerMethod(has.classPath, has.name, has.signature, [adLeftFor](const std::vector<BridgeValue>& args) {
        // Asking does not take the ad. A call without arguments is answered with false.
        return BridgeValue::boolean(!args.empty() && !adLeftFor(args[0].asString()).isNull());
    });
    const auto& forUnit = platform_methods::kCrossPromotionAdForUnit;
    bridge->registerMethod(forUnit.classPath, forUnit.name, forUnit.signature,
                           [adLeftFor, taken](const std::vector<BridgeValue>& args) {
                               if (args.empty()) return BridgeValue::null();
                               const std::string unit = args[0].asString();
                               BridgeValue ad = adLeftFor(unit);
                               // The ad is fetched before its unit is marked, so the call that
                               // takes it still receives it. For example, ("starter", true)
                               // returns the ad, and a later ("starter", true) returns null.
                               // Without a second argument, or with false, the ad stays available.
                               if (!ad.isNull() && args.size() > 1 && args[1].asBool(false)) taken->insert(unit);
                               return ad;
                           });
}

// The update offer: update_link, update_description, update_force.
void answerUpdateOffer(const std::map<std::string, std::string>& answers) {
    // The link decides whether there is an offer at all: a description or force flag without it
    // registers nothing. A missing force flag reads as false.
    if (answers.count("update_link") == 0) return;
    answer(platform_methods::kCrossPromotionGetVersionUpdateData,
           BridgeValue::object({{"link", BridgeValue::string(answers.at("update_link"))},
                                {"description", BridgeValue::string(answerOr(answers, "update_description", ""))},
                                {"force", BridgeValue::boolean(isTrue(answerOr(answers, "update_force", "")))}}));
}

// The restore's answer: restore=complete|failed|cancelled|purchasing or a number.
void answerRestore(const std::map<std::string, std::string>& answers) {
    if (answers.count("restore") == 0) return;
    const std::string& text = answers.at("restore");
    int status = 0;
    // An unknown status registers no handler, so the restore method remains unanswered.
    if (!parseRestoreStatus(text, status)) {
        ENGINE_LOGE("host", "platform answer restore: unknown status '%s'", text.c_str());
        return;
    }
    const auto& method = platform_methods::kRestorePurchases;
    engine::PlatformBridge::getInstance()->registerMethod(method.classPath, method.name, method.signature,
                                                          [status](const std::vector<BridgeValue>&) {
                                                              // The status is reported from inside the restore
                                                              // call, so the game receives it before that call has
                                                              // returned. The null below is only the call's own
                                                              // result.
                                                              InAppPurchases_nativeRestoreAnswer(status);
                                                              return BridgeValue::null();
                                                          });
}

// Selects the test that checkPlatformAnswers applies to a value. Text takes anything, the empty
// string included.
enum class AnswerType { Text, Whole, Number, Switch, File, Restore };

// The one list of accepted names. A new answer needs an entry here and, unless one of the three
// later functions reads it, a branch in registerDesktopPlatformHalf. The map is built on the first
// call and shared afterwards.
const std::map<std::string, AnswerType>& answerTypes() {
    static const std::map<std::string, AnswerType> types{
        {"access_token", AnswerType::Text},        {"device_id", AnswerType::Text},
        {"from_notification", AnswerType::Switch}, {"online", AnswerType::Switch},
        {"price_factor", AnswerType::Number},      {"promo_image", AnswerType::File},
        {"promo_link", AnswerType::Text},          {"promo_units", AnswerType::Text},
        {"restore", AnswerType::Restore},          {"social_logged_in", AnswerType::Switch},
        {"update_description", AnswerType::Text},  {"update_force", AnswerType::Switch},
        {"update_link", AnswerType::Text},         {"version_code", AnswerType::Whole},
    };
    return types;
}

}  // namespace

std::string checkPlatformAnswers(const std::map<std::string, std::string>& answers) {
    // Stops at the first wrong pair. The map is sorted, so that is the first by name and not by
    // the order in which the options were given.
    for (const auto& [name, value] : answers) {
        const auto type = answerTypes().find(name);
        if (type == answerTypes().end()) {
            std::string known;
            // Joins the names with commas, the separator being left out before the first one:
            // "access_token, device_id, from_notification" and so on.
            for (const auto& entry : answerTypes()) known += (known.empty() ? "" : ", ") + entry.first;
            return "unknown platform answer '" + name + "' (known: " + known + ")";
        }
        const std::string wrong = "platform answer " + name + "='" + value + "' is not ";
        // Only there to receive the parsed status; the check needs just the verdict, and
        // answerRestore parses the text again.
        int status = 0;
        switch (type->second) {
            case AnswerType::Text: break;
            case AnswerType::Whole:
                if (!isWholeNumber(value)) return wrong + "a whole number";
                break;
            case AnswerType::Number:
                if (!isFiniteNumber(value)) return wrong + "a number";
                break;
            case AnswerType::Switch:
                if (!isSwitch(value)) return wrong + "true or false";
                break;
            case AnswerType::File:
                // The temporary stream is closed again at once; answerPromotions opens the file
                // anew to read it.
                if (!std::ifstream(value, std::ios::binary)) return wrong + "a readable file";
                break;
            case AnswerType::Restore:
                if (!parseRestoreStatus(value, status)) {
                    return wrong + "a restore status (complete, failed, cancelled, purchasing or -1 to 4)";
                }
                break;
        }
    }
    return std::string();
}

// Simple answers are registered one by one in the loop. Those that combine several names, or need
// more than a fixed value, are left to the three functions after it, which look them up in the
// whole map.
void registerDesktopPlatformHalf(const std::map<std::string, std::string>& answers) {
    for (const auto& entry : answers) {
        const std::string& name = entry.first;
        const std::string& value = entry.second;
        if (name == "device_id") {
            answer(platform_methods::kGetDeviceId, BridgeValue::string(value));
        } else if (name == "price_factor") {
            // strtod would turn unreadable text into 0 without a word, so this relies on
            // checkPlatformAnswers having accepted the value.
            answer(platform_methods::kGetPriceMultiplier, BridgeValue::real(std::strtod(value.c_str(), nullptr)));
        } else if (name == "version_code") {
            answer(platform_methods::kGetCurrentAppVersionCode,
                   BridgeValue::integer(std::strtoll(value.c_str(), nullptr, 10)));
        } else if (name == "from_notification") {
            answer(platform_methods::kGetIfFromNotificationOnce, BridgeValue::boolean(isTrue(value)));
        } else if (name == "online") {
            answer(platform_methods::kHasInternetConnection, BridgeValue::boolean(isTrue(value)));
        } else if (name == "social_logged_in") {
            answer(platform_methods::kFacebookIsLoggedIn, BridgeValue::boolean(isTrue(value)));
        } else if (name == "access_token") {
            answer(platform_methods::kFacebookGetAccessToken, BridgeValue::string(value));
        } else if (answerTypes().count(name) == 0) {  // the others are answered below
            ENGINE_LOGD("host", "platform answer '%s' is not used by the desktop platform half", name.c_str());
        }
    }
    logCall(platform_methods::kAnalyticsSetUser);
    logCall(platform_methods::kAnalyticsTrackEvent);
    logCall(platform_methods::kFirebaseEvent);
    logCall(platform_methods::kRateUs);
    answerPromotions(answers);
    answerUpdateOffer(answers);
    answerRestore(answers);
    // These are registered even when no promotion was set up, so such calls show up in the log in
    // either case.
    logCall(platform_methods::kCrossPromotionAdShown);
    logCall(platform_methods::kCrossPromotionAdDismissed);
    logCall(platform_methods::kCrossPromotionOpenLink);
}

}  // namespace host
