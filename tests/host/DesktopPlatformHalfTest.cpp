/*
 * Tests how the desktop platform half turns a map of named text answers into what the game sees
 * through CrossPromotion and InAppPurchases. Each test registers a map and then asks those
 * singletons, so the values pass through the platform bridge and not by a direct call. The bridge
 * keeps its registrations between calls, which is why tests that try several maps clear it before
 * each one. The last test checks the validation of answers by itself, without registering
 * anything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ImageFixtures.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/FreshStateTest.h"
#include "host/DesktopPlatformHalf.h"
#include "services/CrossPromotion.h"
#include "services/InAppPurchases.h"

namespace {

// Packs each report into one number, product * 100 + status, so a whole sequence of reports
// compares as a plain list. Product 24 with status 3 is recorded as 2403.
class StatusRecorder : public ITransactionObserver {
public:
    void TransactionStatusChanged(const int& product, const ETransactionStatus& status) override {
        answers.push_back(product * 100 + static_cast<int>(status));
    }
    std::vector<int> answers;
};

// The desktop platform half answers the promotion, update and restore
// questions from the host's --platform answers, and stays silent without them.
class DesktopPlatformHalfTest : public FreshStateTest {
protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        picture_ = tempDir() + "/promo.png";
        // The file must be a real picture of 300 x 200, because the promotion test compares the
        // size of the loaded ad image with these numbers.
        std::ofstream(picture_, std::ios::binary) << fixtures::pngBytes(300, 200);
    }
    std::string picture_;
};

TEST_F(DesktopPlatformHalfTest, PromotionAnswersGiveAnAdForTheListedUnits) {
    // Two units are listed and "starter" is left out, which gives the tests below both a unit with
    // an ad and one without.
    host::registerDesktopPlatformHalf(
        {{"promo_image", picture_}, {"promo_link", "https://example.invalid"}, {"promo_units", "paused,moregames"}});
    CrossPromotion* promotion = CrossPromotion::getInstance();
    EXPECT_TRUE(promotion->hasAdForUnit("moregames"));
    EXPECT_FALSE(promotion->hasAdForUnit("starter"));
    SPromotionalAd ad;
    // With the flag false the ad is only looked at, so the same unit must still have it
    // afterwards.
    ASSERT_TRUE(promotion->adForUnit("moregames", false, ad));
    EXPECT_EQ(ad.link, "https://example.invalid");
    ASSERT_NE(ad.adImage, nullptr);
    EXPECT_EQ(ad.adImage->getContentSize(), engine::Size(300, 200));
    // taken with the flag true, the unit's ad is gone for the run
    EXPECT_TRUE(promotion->hasAdForUnit("moregames"));
    ASSERT_TRUE(promotion->adForUnit("moregames", true, ad));
    EXPECT_FALSE(promotion->hasAdForUnit("moregames"));
    EXPECT_FALSE(promotion->adForUnit("moregames", true, ad));
    SPromotionalAd resumed;
    // Taking the ad of "moregames" must not use up the one for "paused": each listed unit is spent
    // separately.
    EXPECT_TRUE(promotion->gameResumed(false, resumed));
    EXPECT_EQ(resumed.unit, "paused");
}

TEST_F(DesktopPlatformHalfTest, WithoutUsableAnswersTheGameGetsTheNeutralOnes) {
    // Two cases must act alike: no answers at all, and a picture path that leads to no file.
    for (const std::map<std::string, std::string>& answers :
         {std::map<std::string, std::string>{}, {{"promo_image", tempDir() + "/missing.png"}}}) {
        // Drops what the previous pass registered, so that each pass sees its own answers alone.
        engine::PlatformBridge::getInstance()->unregisterAll();
        host::registerDesktopPlatformHalf(answers);
        SPromotionalAd ad;
        EXPECT_FALSE(CrossPromotion::getInstance()->hasAdForUnit("moregames"));
        EXPECT_FALSE(CrossPromotion::getInstance()->gameResumed(false, ad));
        SVersionUpdateData update;
        EXPECT_FALSE(CrossPromotion::getInstance()->getVersionUpdateData(update));
    }
}

TEST_F(DesktopPlatformHalfTest, UpdateOfferAnswer) {
    host::registerDesktopPlatformHalf({{"update_link", "https://example.invalid/update"},
                                       {"update_description", "New levels"},
                                       {"update_force", "true"}});
    SVersionUpdateData update;
    ASSERT_TRUE(CrossPromotion::getInstance()->getVersionUpdateData(update));
    EXPECT_EQ(update.link, "https://example.invalid/update");
    EXPECT_EQ(update.description, "New levels");
    EXPECT_TRUE(update.force);
}

TEST_F(DesktopPlatformHalfTest, RestoreAnswerArrivesThroughThePurchaseHandOff) {
    // The words and the plain number all end as a status of product 24: "complete" is 3, "failed"
    // is 1 and "4" passes through as 4. An unknown word must produce no report, hence the empty
    // list.
    const struct {
        const char* value;
        std::vector<int> answers;
    } cases[] = {{"complete", {2403}}, {"failed", {2401}}, {"4", {2404}}, {"bogus", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::PlatformBridge::getInstance()->unregisterAll();
        host::registerDesktopPlatformHalf({{"online", "true"}, {"restore", c.value}});
        StatusRecorder recorder;
        // The recorder lives for one pass of the loop and is registered by address, so it has to
        // be removed again before the pass ends.
        InAppPurchases::getInstance()->AddObserver(&recorder);
        InAppPurchases::getInstance()->RestorePurchases();
        // The answer is not expected at once. The frames give it time to arrive, and for "bogus"
        // they give a wrong report time to show up.
        runFrames(70);
        InAppPurchases::getInstance()->RemoveObserver(&recorder);
        EXPECT_EQ(recorder.answers, c.answers);
    }
}

}  // namespace

namespace {

TEST_F(DesktopPlatformHalfTest, AnswersMustHaveAKnownNameAndTheirMethodsType) {
    // These are the less obvious values that must pass: a negative whole number, "no" and "1" as
    // truth values, an empty device id and a restore status of -1.
    const std::map<std::string, std::string> good{
        {"price_factor", "1.5"}, {"version_code", "-3"},    {"online", "no"},  {"social_logged_in", "1"},
        {"device_id", ""},       {"promo_image", picture_}, {"restore", "-1"}, {"update_force", "false"},
    };
    EXPECT_EQ(host::checkPlatformAnswers(good), "");

    // Each complaint is searched for as a part of the message, so the message may say more. The
    // rows include text after a number (12x), a number too large for a 32-bit int, and a misspelt
    // name with a good value.
    const struct {
        const char* name;
        std::string value;
        const char* complaint;
    } bad[] = {
        {"price_factor", "abc", "is not a number"},
        {"price_factor", "inf", "is not a number"},
        {"version_code", "12x", "is not a whole number"},
        {"version_code", "99999999999", "is not a whole number"},
        {"online", "maybe", "is not true or false"},
        {"promo_image", "/no/such/picture.png", "is not a readable file"},
        {"restore", "7", "is not a restore status"},
        {"onlin", "true", "unknown platform answer 'onlin'"},
    };
    for (const auto& answer : bad) {
        // One answer is checked at a time, so a complaint can only come from that row.
        const std::string problem = host::checkPlatformAnswers({{answer.name, answer.value}});
        EXPECT_NE(problem.find(answer.complaint), std::string::npos) << answer.name << " -> " << problem;
    }
}

}  // namespace
