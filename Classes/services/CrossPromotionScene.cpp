/*
 * Builds a full-screen ad layer, pushes it in a scene of its own and takes it down once. Open
 * creates the layer and initWithAd lays it out in dependent steps: the picture's shown size fixes
 * the close button's size and place, and those two fix the room left for the title. Both buttons
 * and the back key end in dismiss, which reports the ad, pops the scene and, for the picture,
 * opens the link last. The layer keeps its own copy of the ad for that moment.
 */
#include "services/CrossPromotionScene.h"

#include <algorithm>

#include "app/state/SharedConstants.h"
#include "app/state/SharedFiles.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"

namespace {

constexpr const char* kMoreGamesTitle = "More Games";
constexpr float kTitleFontShare = 0.08f;  // of the visible width
// The title is centred in the band, so at least a tenth of the band stays free above it and below
// it.
constexpr float kTitleBandShare = 0.8f;   // of the band above the picture
constexpr const char* kCloseImage = "cross_maingame_x_qxv.png";

// the sprite itself when it is free, else a new one of its texture
engine::Sprite* freeSprite(engine::Sprite* sprite) {
    // A node can have only one parent, so a sprite already attached elsewhere cannot be added
    // again. The substitute starts from the texture alone, without the original's scale or
    // position. Null passes through, so callers test the result where a picture is optional.
    if (sprite == nullptr || sprite->getParent() == nullptr) return sprite;
    return engine::Sprite::createWithTexture(sprite->getTexture());
}

// Scale that makes size fill room: room 900 and size 600 give 1.5. An empty size gives 1 instead
// of a division by zero.
float ratio(float room, float size) { return size > 0 ? room / size : 1.0f; }

}  // namespace

void CrossPromotionScene::Open(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton,
                               SPromotionalAd ad, const std::string& text, const engine::Color3B& colour) {
    // initWithAd uses the picture without a null check, so an ad without one has to stop here.
    if (ad.adImage == nullptr) {
        ENGINE_LOGE("CrossPromotion", "no picture for the promotion %s", ad.promoName.c_str());
        return;
    }
    auto* layer = new (std::nothrow) CrossPromotionScene();
    if (layer == nullptr) return;
    // Null when initWithAd fails, so a partly built layer is not pushed.
    layer = engine::autoreleasedOrNull(layer, layer->initWithAd(mode, background, closeButton, ad, text, colour));
    if (layer == nullptr) return;
    engine::Scene* scene = engine::Scene::create();
    scene->setName(kSceneName);
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(engine::TransitionSlideInR::create(kSlideInSeconds, scene));
    // Reached only after the early returns above, so an ad whose screen could not be built is not
    // reported as shown.
    CrossPromotion::getInstance()->adShown(ad);
    ENGINE_LOGI("event", "promotion shown: %s (%s)", ad.promoName.c_str(), ad.unit.c_str());
}

void CrossPromotionScene::OpenPaused(const SPromotionalAd& ad) {
    // Either sprite may be null: initWithAd then leaves out the background or the close button,
    // and the back key still dismisses the screen.
    Open(ECPSceneMode::Pause, engine::Sprite::create(puzzle::SharedFiles::getInstance()->GetMainBackgroundImage()),
         engine::Sprite::create(kCloseImage), ad, puzzle::SharedFiles::getInstance()->GetComboFont(),
         puzzle::SharedConstants::getInstance()->GetScoreColor());
}

bool CrossPromotionScene::initWithAd(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton,
                                     const SPromotionalAd& ad, const std::string& text, const engine::Color3B& colour) {
    if (!Layer::init()) return false;
    ad_ = ad;
    mode_ = mode;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The visible area need not start at (0, 0), so each position below is offset by this origin.
    const engine::Vec2 origin = director->getVisibleOrigin();

    background_ = freeSprite(background);
    if (background_ != nullptr) {
        const engine::Size size = background_->getContentSize();
        // With the anchor at the lower-left corner, placing the sprite at the origin and scaling
        // it covers exactly the visible area.
        background_->setAnchorPoint({0, 0});
        background_->setPosition(origin);
        // The two axes scale separately, so a background of another shape is distorted rather than
        // cropped.
        background_->setScale(ratio(visible.width, size.width), ratio(visible.height, size.height));
        addChild(background_, 0);
    }

    engine::Sprite* picture = freeSprite(ad.adImage);
    const engine::Size pictureSize = picture->getContentSize();
    // The smaller ratio keeps the picture's proportions and fits both limits. With 1000 x 2000
    // visible and a 600 x 1000 picture, the ratios are 900 / 600 = 1.5 and 1300 / 1000 = 1.3, so
    // it is shown at 1.3 as 780 x 1300.
    const float pictureScale = std::min(ratio(kAdWidthShare * visible.width, pictureSize.width),
                                        ratio(kAdHeightShare * visible.height, pictureSize.height));
    adButton_ = engine::MenuItemSprite::create(picture, nullptr, [this](engine::Ref* sender) { AdClicked(sender); });
    if (adButton_ == nullptr) return false;
    adButton_->setName("promo_ad");
    adButton_->setScale(pictureScale);
    // Other modes sit lower to make room for the title. In the example above the centre drops from
    // 1000 to 900, which leaves 450 above the picture instead of 350.
    const float centreY = mode == ECPSceneMode::Pause ? 0.5f : 0.45f;
    const engine::Vec2 pictureCentre(origin.x + visible.width / 2, origin.y + centreY * visible.height);
    adButton_->setPosition(pictureCentre);
    const float shownWidth = pictureSize.width * pictureScale;
    const float shownHeight = pictureSize.height * pictureScale;
    const engine::Vec2 corner(pictureCentre.x + shownWidth / 2, pictureCentre.y + shownHeight / 2);

    engine::Menu* menu = engine::Menu::create(adButton_);
    // With the menu at zero, the item positions are in the layer's own coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 1);

    // Stays 0 without a close button, so the title band then starts at the picture's top edge.
    float closeHeight = 0;
    if (engine::Sprite* close = freeSprite(closeButton)) {
        closeButton_ =
            engine::MenuItemSprite::create(close, nullptr, [this](engine::Ref* sender) { CloseClicked(sender); });
        if (closeButton_ == nullptr) return false;
        closeButton_->setName("promo_close");
        // Measured against the picture as shown, not its texture: a 780 wide picture gets a button
        // 117 wide.
        const float closeScale = ratio(kCloseWidthShare * shownWidth, close->getContentSize().width);
        closeButton_->setScale(closeScale);
        closeButton_->setPosition(corner);
        closeHeight = close->getContentSize().height * closeScale;
        menu->addChild(closeButton_, 1);
    }

    // The button is centred on the corner, so half of it rises above the picture and the title
    // must start higher by that half.
    if (mode != ECPSceneMode::Pause) addTitle(text, colour, corner.y + closeHeight / 2);
    setKeypadEnabled(true);
    return true;
}

// Fits the title between bandBottom and the top of the visible area. When the image or font cannot
// be loaded, title_ stays null and the screen opens without a title.
void CrossPromotionScene::addTitle(const std::string& text, const engine::Color3B& colour, float bandBottom) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float bandTop = origin.y + visible.height;
    // Zero when the button reaches the top edge; the title's scale then becomes zero too.
    const float band = std::max(0.0f, bandTop - bandBottom);
    if (mode_ == ECPSceneMode::TitleImage) {
        title_ = engine::Sprite::create(text);
        if (title_ == nullptr) {
            ENGINE_LOGW("CrossPromotion", "title image not found: %s", text.c_str());
            return;
        }
    } else {
        engine::Label* label = engine::Label::createWithTTF(kMoreGamesTitle, text, kTitleFontShare * visible.width);
        if (label == nullptr) return;
        label->setAlignment(engine::TextHAlignment::CENTER);
        title_ = label;
    }
    const engine::Size size = title_->getContentSize();
    // The 1.0 keeps a small title from being enlarged. A 1200 x 400 title with 900 of width and
    // 320 of height allowed gets min(1, 0.75, 0.8) = 0.75.
    title_->setScale(
        std::min({1.0f, ratio(kAdWidthShare * visible.width, size.width), ratio(kTitleBandShare * band, size.height)}));
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setPosition(origin.x + visible.width / 2, (bandBottom + bandTop) / 2);
    title_->setColor(colour);
    addChild(title_, 1);
}

void CrossPromotionScene::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::Back) dismiss(false);
}

void CrossPromotionScene::CloseClicked(engine::Ref*) { dismiss(false); }

void CrossPromotionScene::AdClicked(engine::Ref*) { dismiss(true); }

void CrossPromotionScene::dismiss(bool openLink) {
    // A second tap or a back key during the transition would otherwise report the ad twice and pop
    // the scene underneath as well.
    if (dismissed_) return;
    dismissed_ = true;
    CrossPromotion* promotion = CrossPromotion::getInstance();
    promotion->adDissmissed(ad_);
    engine::Director::getInstance()->popScene();
    if (openLink) promotion->openLink(ad_);
    ENGINE_LOGI("event", "promotion dismissed: %s%s", ad_.promoName.c_str(), openLink ? ", link opened" : "");
}
