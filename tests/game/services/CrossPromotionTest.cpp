/*
 * Checks how the promotion service turns platform answers into ad and update records, and how it
 * reports ads back. A test registers an answer on the bridge, calls the singleton, then compares
 * the record with the expected fields and the arguments kept in calls_. Registration has to come
 * before the call, because a missing method makes a query return false and a report do nothing.
 * The last test follows the reference count of a picture through copy, move and the end of a
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/ImageFixtures.h"
#include "engine/base/Ref.h"
#include "engine/images/Sprite.h"
#include "engine/images/TextureCache.h"
#include "services/CrossPromotion.h"

using engine::BridgeValue;
using namespace services_test;

namespace {

class CrossPromotionTest : public ServicesTest {
protected:
    static CrossPromotion* promo() { return CrossPromotion::getInstance(); }
    // an ad record whose fields show whether a call touched it
    static SPromotionalAd presetAd() {
        SPromotionalAd ad;
        ad.promoName = "old";
        ad.unit = "old-unit";
        ad.link = "old-link";
        ad.setAdImage(engine::Sprite::create());
        return ad;
    }
};

TEST_F(CrossPromotionTest, GameResumedBuildsThePictureFromTheAdBytes) {
    SPromotionalAd ad = presetAd();
    // With no method registered even the old picture survives. The table below differs: there the
    // method answers, and an answer without a usable picture leaves adImage null.
    EXPECT_FALSE(promo()->gameResumed(true, ad)) << "method missing";
    EXPECT_EQ(ad.promoName, "old");
    EXPECT_NE(ad.adImage, nullptr);

    struct Case {
        const char* name;
        BridgeValue answer;
        bool expected;
    };
    const Case cases[] = {
        {"null", BridgeValue::null(), false},
        {"no picture bytes", adObject(""), false},
        {"bytes that are no image", adObject("not an image"), false},
        {"picture", adObject(fixtures::pngBytes(40, 30)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the handler of the previous case, so each case is served by its own answer
        // alone.
        engine::PlatformBridge::getInstance()->unregisterAll();
        record(platform_methods::kCrossPromotionGameResumed, c.answer);
        SPromotionalAd result = presetAd();
        EXPECT_EQ(promo()->gameResumed(true, result), c.expected);
        EXPECT_EQ(result.adImage != nullptr, c.expected);
        // Fatal, because the next line indexes into the first call and must not run on an empty
        // list.
        ASSERT_EQ(calls_["gameResumed"].size(), 1u);
        EXPECT_TRUE(calls_["gameResumed"][0][0].asBool());
        // Without this the calls would add up and the check for exactly one call would fail from
        // the second case on.
        calls_.clear();
        if (c.expected) {
            EXPECT_EQ(result.promoName, "Promo");
            EXPECT_EQ(result.link, "https://example.invalid/app");
            // gameResumed is given no unit name, yet the record ends up with "paused"; adForUnit
            // stores the unit it was asked for.
            EXPECT_EQ(result.unit, "paused");
            EXPECT_EQ(result.adImage->getContentSize().width, 40);
            EXPECT_EQ(result.adImage->getContentSize().height, 30);
            EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("promo_ad.png"), nullptr);
        }
    }
}

TEST_F(CrossPromotionTest, AdForUnitFillsTheRecordOnlyForAnAdWithAPicture) {
    SPromotionalAd ad = presetAd();
    EXPECT_FALSE(promo()->hasAdForUnit("starter"));
    EXPECT_FALSE(promo()->adForUnit("starter", true, ad));
    EXPECT_EQ(ad.promoName, "old");

    record(platform_methods::kCrossPromotionHasAdForUnit, BridgeValue::boolean(true));
    EXPECT_TRUE(promo()->hasAdForUnit("starter"));
    EXPECT_EQ(calls_["hasAdForUnit"][0][0].asString(), "starter");

    record(platform_methods::kCrossPromotionAdForUnit, adObject(""));
    // An answer without picture bytes counts as no ad, and the name in the record stays as it was.
    EXPECT_FALSE(promo()->adForUnit("starter", true, ad));
    EXPECT_EQ(ad.promoName, "old");

    // The two pictures differ in size, 8 and 2 pixels wide, so the width check at the end proves
    // that the button did not get the ad picture.
    record(platform_methods::kCrossPromotionAdForUnit,
           adObject(fixtures::pngBytes(8, 8), "promo_ad.png", fixtures::pngBytes(2, 2)));
    EXPECT_TRUE(promo()->adForUnit("starter", false, ad));
    // An earlier adForUnit call in this test passed true, so the arguments have to be read from
    // the latest call.
    const auto& args = calls_["adForUnit"].back();
    EXPECT_EQ(args[0].asString(), "starter");
    EXPECT_FALSE(args[1].asBool(true));
    EXPECT_EQ(ad.promoName, "Promo");
    EXPECT_EQ(ad.unit, "starter");
    EXPECT_EQ(ad.link, "https://example.invalid/app");
    ASSERT_NE(ad.adImage, nullptr);
    ASSERT_NE(ad.buttonImage, nullptr);
    EXPECT_EQ(ad.buttonImage->getContentSize().width, 2);
}

TEST_F(CrossPromotionTest, VersionUpdateDataIsFilledOnlyWhenOffered) {
    // force starts as true and the offer below says false, so both an untouched and a filled
    // record can be recognised.
    SVersionUpdateData data{"keep", "keep-link", true};
    EXPECT_FALSE(promo()->getVersionUpdateData(data));
    answer(platform_methods::kCrossPromotionGetVersionUpdateData, BridgeValue::null());
    EXPECT_FALSE(promo()->getVersionUpdateData(data));
    EXPECT_EQ(data.description, "keep");
    EXPECT_TRUE(data.force);

    answer(platform_methods::kCrossPromotionGetVersionUpdateData,
           BridgeValue::object({{"description", BridgeValue::string("New levels")},
                                {"link", BridgeValue::string("market://details")},
                                {"force", BridgeValue::boolean(false)}}));
    EXPECT_TRUE(promo()->getVersionUpdateData(data));
    EXPECT_EQ(data.description, "New levels");
    EXPECT_EQ(data.link, "market://details");
    EXPECT_FALSE(data.force);
}

TEST_F(CrossPromotionTest, ShownDismissedAndOpenedAdsAreReportedWithTheirNames) {
    SPromotionalAd ad;
    ad.promoName = "Promo";
    ad.unit = "paused";
    ad.link = "https://example.invalid/app";
    promo()->adShown(ad);  // methods missing: nothing happens
    record(platform_methods::kCrossPromotionAdShown);
    record(platform_methods::kCrossPromotionAdDismissed);
    record(platform_methods::kCrossPromotionOpenLink);
    promo()->adShown(ad);
    promo()->adDissmissed(ad);
    promo()->openLink(ad);
    // Turning the arguments into a list of strings lets one comparison check their number, order
    // and text together.
    auto texts = [](const std::vector<BridgeValue>& args) {
        std::vector<std::string> out;
        for (const BridgeValue& arg : args) out.push_back(arg.asString());
        return out;
    };
    EXPECT_EQ(texts(calls_["adShown"].at(0)), (std::vector<std::string>{"Promo", "paused"}));
    // The key has to match the spelling under which the platform method is registered; under
    // another one the lookup would find no calls.
    EXPECT_EQ(texts(calls_["adDissmissed"].at(0)), (std::vector<std::string>{"Promo", "paused"}));
    EXPECT_EQ(texts(calls_["openLink"].at(0)),
              (std::vector<std::string>{"Promo", "paused", "https://example.invalid/app"}));
}

TEST_F(CrossPromotionTest, AKeptAdHoldsItsPicturesPastTheFrame) {
    record(platform_methods::kCrossPromotionGameResumed, adObject(fixtures::pngBytes(4, 4)));
    // Declared outside the inner block so that it outlives both other records that hold the
    // picture.
    SPromotionalAd kept;
    {
        SPromotionalAd ad;
        ASSERT_TRUE(promo()->gameResumed(false, ad));
        kept = ad;
        // The copy above shares the sprite and leaves the source intact, while the move empties
        // the source and hands its reference on.
        SPromotionalAd moved(std::move(ad));
        EXPECT_EQ(ad.adImage, nullptr);
        EXPECT_EQ(moved.adImage, kept.adImage);
    }
    // Stands in for the end of a frame, when the pool gives up its reference to newly created
    // objects.
    engine::AutoreleasePool::instance().drain();
    ASSERT_NE(kept.adImage, nullptr);
    // ad gave its reference away in the move, moved released it at the closing brace and the pool
    // has been drained, so the one that remains belongs to kept.
    EXPECT_EQ(kept.adImage->getReferenceCount(), 1u);
    EXPECT_EQ(kept.adImage->getContentSize().width, 4);
}

}  // namespace
