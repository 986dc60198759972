/*
 * Turns the platform half's promotion answers into ad records and reports back what was shown,
 * dismissed or opened. gameResumed() and adForUnit() fill a record with texts and with sprites
 * made from the answer's image bytes. The record holds a counted reference to each sprite, which
 * its copies, moves and destructor keep in balance. The name and unit stored in it are what the
 * later reports send, so a record must keep both until then.
 */
#include "services/CrossPromotion.h"

#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/images/Sprite.h"
#include "engine/images/TextureCache.h"
#include "services/platform/PlatformMethods.h"

namespace {

using engine::BridgeValue;

using platform_methods::call;

// a sprite of the image bytes in field bytesField, cached under the text of
// field keyField; null when there are no bytes or they are not an image
engine::Sprite* pictureOf(const BridgeValue& ad, const char* bytesField, const char* keyField) {
    const std::string bytes = ad.field(bytesField).asString();
    if (bytes.empty()) return nullptr;
    std::string key = ad.field(keyField).asString();
    // Without a key text, one is built from the field and the promotion's name: field "ad" of
    // promotion "x" gives "cross_promotion/ad/x". The field part keeps an ad's picture and its
    // button's from sharing a key.
    if (key.empty()) key = std::string("cross_promotion/") + keyField + "/" + ad.field("promoName").asString();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImageFromBytes(bytes, key);
    return texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
}

// The argument order shared by the shown and dismissed reports.
std::vector<BridgeValue> nameAndUnit(const SPromotionalAd& ad) {
    return {BridgeValue::string(ad.promoName), BridgeValue::string(ad.unit)};
}

}  // namespace

SPromotionalAd::SPromotionalAd(const SPromotionalAd& other)
    : promoName(other.promoName), unit(other.unit), link(other.link) {
    // The setters retain, so both records hold their own reference to the same sprite and can be
    // destroyed in either order.
    setAdImage(other.adImage);
    setButtonImage(other.buttonImage);
}

SPromotionalAd::SPromotionalAd(SPromotionalAd&& other) noexcept
    : promoName(std::move(other.promoName)),
      unit(std::move(other.unit)),
      link(std::move(other.link)),
      adImage(other.adImage),
      buttonImage(other.buttonImage) {
    // The references were taken over without a retain; left in place, the source's destructor
    // would release them a second time.
    other.adImage = nullptr;
    other.buttonImage = nullptr;
}

SPromotionalAd& SPromotionalAd::operator=(const SPromotionalAd& other) {
    if (this == &other) return *this;
    promoName = other.promoName;
    unit = other.unit;
    link = other.link;
    setAdImage(other.adImage);
    setButtonImage(other.buttonImage);
    return *this;
}

SPromotionalAd& SPromotionalAd::operator=(SPromotionalAd&& other) noexcept {
    // Without this test a self-move would release the very pictures it is meant to keep.
    if (this == &other) return *this;
    promoName = std::move(other.promoName);
    unit = std::move(other.unit);
    link = std::move(other.link);
    // The old pictures are let go before their pointers are overwritten; the new ones bring their
    // reference with them, so no retain follows.
    engine::safeRelease(adImage);
    engine::safeRelease(buttonImage);
    adImage = other.adImage;
    buttonImage = other.buttonImage;
    other.adImage = nullptr;
    other.buttonImage = nullptr;
    return *this;
}

SPromotionalAd::~SPromotionalAd() {
    engine::safeRelease(adImage);
    engine::safeRelease(buttonImage);
}

void SPromotionalAd::setAdImage(engine::Sprite* sprite) { engine::assignRetained(adImage, sprite); }

void SPromotionalAd::setButtonImage(engine::Sprite* sprite) { engine::assignRetained(buttonImage, sprite); }

CrossPromotion* CrossPromotion::getInstance() {
    static CrossPromotion* instance = new CrossPromotion();
    return instance;
}

bool CrossPromotion::gameResumed(bool flag, SPromotionalAd& ad) {
    auto answer = call(platform_methods::kCrossPromotionGameResumed, {BridgeValue::boolean(flag)});
    // No answer leaves the record untouched, whereas an answer that is not an object clears its ad
    // picture.
    if (!answer) return false;
    if (answer->kind() != BridgeValue::Kind::Object) {
        ad.setAdImage(nullptr);
        return false;
    }
    ad.promoName = answer->field("promoName").asString();
    ad.link = answer->field("link").asString();
    ad.setAdImage(pictureOf(*answer, "ad_image_arr", "ad"));
    // The unit is fixed here and not read from the answer, so later reports name this one.
    ad.unit = kPausedUnit;
    // The name, link and unit are filled even when this is false; only the picture decides whether
    // there is an ad to show.
    return ad.adImage != nullptr;
}

bool CrossPromotion::hasAdForUnit(const std::string& unit) {
    auto answer = call(platform_methods::kCrossPromotionHasAdForUnit, {BridgeValue::string(unit)});
    return answer ? answer->asBool(false) : false;
}

bool CrossPromotion::adForUnit(const std::string& unit, bool flag, SPromotionalAd& ad) {
    auto answer =
        call(platform_methods::kCrossPromotionAdForUnit, {BridgeValue::string(unit), BridgeValue::boolean(flag)});
    if (!answer || answer->kind() != BridgeValue::Kind::Object) return false;
    // an ad without a picture cannot be shown
    engine::Sprite* picture = pictureOf(*answer, "ad_image_arr", "ad");
    // Tested before the first write, so the caller's record is unchanged whenever this method
    // returns false.
    if (picture == nullptr) return false;
    ad.promoName = answer->field("promoName").asString();
    ad.unit = unit;
    ad.link = answer->field("link").asString();
    ad.setAdImage(picture);
    // The button's picture is optional: null drops one left from an earlier ad, and the call still
    // succeeds.
    ad.setButtonImage(pictureOf(*answer, "button_image_arr", "button"));
    return true;
}

bool CrossPromotion::getVersionUpdateData(SVersionUpdateData& data) {
    auto answer = call(platform_methods::kCrossPromotionGetVersionUpdateData);
    // The record is written only from an object answer, so on false it keeps its earlier values.
    if (!answer || answer->kind() != BridgeValue::Kind::Object) return false;
    data.description = answer->field("description").asString();
    data.link = answer->field("link").asString();
    data.force = answer->field("force").asBool(false);
    return true;
}

void CrossPromotion::adShown(const SPromotionalAd& ad) {
    call(platform_methods::kCrossPromotionAdShown, nameAndUnit(ad));
}

void CrossPromotion::adDissmissed(const SPromotionalAd& ad) {
    call(platform_methods::kCrossPromotionAdDismissed, nameAndUnit(ad));
}

void CrossPromotion::openLink(const SPromotionalAd& ad) {
    // The link goes along with the name and unit, unlike in the other two reports.
    call(platform_methods::kCrossPromotionOpenLink,
         {BridgeValue::string(ad.promoName), BridgeValue::string(ad.unit), BridgeValue::string(ad.link)});
}
