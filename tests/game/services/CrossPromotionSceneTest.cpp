/*
 * Opens the promotion screen on a live director and checks its layout, its reports to the platform
 * and its effect on the scene stack. The fixture notes the scene that runs before the test and
 * registers three bridge methods that write into one shared log. A test then opens the screen,
 * runs frames until the slide-in is over, and only after that looks at the screen, because until
 * then the running scene is the transition. Closing is checked by going back to the noted scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/images/Sprite.h"
#include "engine/images/Texture2D.h"
#include "engine/labels/Label.h"
#include "engine/menus/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Transitions.h"
#include "game/app/ShellTest.h"
#include "services/CrossPromotionScene.h"

using engine::BridgeValue;
using namespace services_test;

namespace {

engine::Sprite* box(int w, int h, const char* key) {
    return engine::Sprite::createWithTexture(engine::Texture2D::create(w, h, key));
}

class CrossPromotionSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        below_ = engine::Director::getInstance()->getRunningScene();
        // All three methods write to the same log, so a test can check the order of calls across
        // methods as well as their arguments.
        for (const auto* method :
             {&platform_methods::kCrossPromotionAdShown, &platform_methods::kCrossPromotionAdDismissed,
              &platform_methods::kCrossPromotionOpenLink}) {
            const std::string name = method->name;
            // The handler stays in the bridge after this loop pass ends, so it takes its own copy
            // of name. It also holds this, which ties it to the lifetime of the fixture.
            engine::PlatformBridge::getInstance()->registerMethod(method->classPath, method->name, method->signature,
                                                                  [this, name](const std::vector<BridgeValue>& args) {
                                                                      std::string line = name;
                                                                      // Arguments are joined with spaces, so adShown
                                                                      // called with Promo and moregames becomes the line
                                                                      // "adShown Promo moregames".
                                                                      for (const BridgeValue& arg : args)
                                                                          line += " " + arg.asString();
                                                                      log_.push_back(line);
                                                                      return BridgeValue::null();
                                                                  });
        }
    }

    // The default size of 400 x 600 is what the scale and position numbers in the layout test are
    // worked out from.
    static SPromotionalAd ad(int width = 400, int height = 600) {
        SPromotionalAd record;
        record.promoName = "Promo";
        record.unit = "moregames";
        record.link = "https://example.invalid/app";
        record.setAdImage(box(width, height, "promo_picture"));
        return record;
    }
    // opens the screen and lets its slide-in end
    CrossPromotionScene* opened(ECPSceneMode mode, const std::string& text = "pc_banner_trynewgame.png") {
        CrossPromotionScene::Open(mode, box(360, 640, "promo_bg"), box(64, 64, "promo_x"), ad(), text,
                                  engine::Color3B(240, 0, 0));
        return slidIn();
    }
    // the opened screen once its slide-in has ended
    CrossPromotionScene* slidIn() {
        // One frame is enough for the transition to become the running scene; the 17 that follow
        // carry it to its end.
        runFrames(1);
        // A fatal ASSERT cannot be used in a function that returns a value, so the checks here
        // only record a failure and go on.
        EXPECT_NE(dynamic_cast<engine::TransitionSlideInR*>(engine::Director::getInstance()->getRunningScene()),
                  nullptr);
        runFrames(17);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        EXPECT_EQ(scene->getName(), CrossPromotionScene::kSceneName);
        // The screen is the first child of the scene. The cast gives null for another type, which
        // is why callers check the result first.
        return dynamic_cast<CrossPromotionScene*>(scene->getChildren().at(0));
    }

    // Kept only to compare pointers after a close: the very same scene has to be running again.
    engine::Scene* below_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(CrossPromotionSceneTest, SlidesInOverTheRunningSceneAndReportsTheAdShown) {
    CrossPromotionScene* screen = opened(ECPSceneMode::Pause);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(log_, std::vector<std::string>{"adShown Promo moregames"});
    // The scene from SetUp stays on the stack under the screen, and the finished transition no
    // longer counts.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);

    engine::Sprite* background = screen->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), engine::Vec2(0, 0));
    // The visible area is 720 x 1280 and the image 360 x 640, so both axes come out at 2.
    EXPECT_FLOAT_EQ(background->getScaleX(), 2.0f) << "stretched over the visible area";
    EXPECT_FLOAT_EQ(background->getScaleY(), 2.0f);

    // 400 x 600 fits 0.9 x 720 wide and 0.65 x 1280 high at 1.386
    engine::MenuItemSprite* picture = screen->GetAdButton();
    // The width limit alone would allow 0.9 * 720 / 400 = 1.62, but the height limit gives about
    // 1.387, and the smaller one wins so that the picture fits both ways.
    const float scale = 0.65f * 1280 / 600;
    EXPECT_FLOAT_EQ(picture->getScaleX(), scale);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(360, 640));
    engine::MenuItemSprite* close = screen->GetCloseButton();
    ASSERT_NE(close, nullptr);
    // The close image is sized from the drawn picture, not from its own 64 pixels: 0.15 * 400 *
    // 1.387 is about 83.2.
    EXPECT_NEAR(close->getBoundingBox().size.width, 0.15f * 400 * scale, 1e-3);
    EXPECT_NEAR(close->getPositionX(), 360 + 200 * scale, 1e-3) << "centred on the picture's upper-right corner";
    EXPECT_NEAR(close->getPositionY(), 640 + 300 * scale, 1e-3);
    EXPECT_EQ(screen->GetTitle(), nullptr) << "no title when paused";
}

TEST_F(CrossPromotionSceneTest, PausedOpensOverTheMainBackgroundWithTheGamesCloseImage) {
    CrossPromotionScene::OpenPaused(ad());
    // OpenPaused takes nothing but the ad and picks mode, background and close image itself, so
    // the opened helper does not apply here.
    CrossPromotionScene* screen = slidIn();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMode(), ECPSceneMode::Pause);
    EXPECT_EQ(screen->GetTitle(), nullptr);
    EXPECT_EQ(screen->GetAd().promoName, "Promo");
    // Gives an empty string for a node that is no sprite or has no texture, so a wrong node fails
    // the comparison instead of crashing the test.
    auto textureOf = [](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getKey() : std::string();
    };
    EXPECT_EQ(textureOf(screen->GetBackground()), engine::FileUtils::getInstance()->fullPathForFilename("bg.jpg"));
    EXPECT_EQ(textureOf(screen->GetCloseButton()->getNormalImage()),
              engine::FileUtils::getInstance()->fullPathForFilename("cross_maingame_x_qxv.png"));
}

TEST_F(CrossPromotionSceneTest, TitleFollowsTheMode) {
    CrossPromotionScene* image = opened(ECPSceneMode::TitleImage);
    auto* banner = dynamic_cast<engine::Sprite*>(image->GetTitle());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getContentSize(), engine::Size(600, 150));
    EXPECT_EQ(banner->getColor(), engine::Color3B(240, 0, 0));
    // The picture is centred at 640 and is 832 high, so its top lies at 1056. That leaves 224
    // units below the upper edge for a banner 150 high.
    const float pictureTop = image->GetAdButton()->getBoundingBox().getMaxY();
    EXPECT_GT(banner->getBoundingBox().getMinY(), pictureTop) << "above the picture";
    EXPECT_LE(banner->getBoundingBox().getMaxY(), 1280);

    // The text argument changes its meaning with the mode: an image file for TitleImage, a font
    // file for MoreGames. This screen opens over the first one, which has not been closed.
    CrossPromotionScene* font = opened(ECPSceneMode::MoreGames, "fonts/Arial Rounded MT Bold.ttf");
    auto* label = dynamic_cast<engine::Label*>(font->GetTitle());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "More Games");
    EXPECT_EQ(label->getTTFFontFile(), "fonts/Arial Rounded MT Bold.ttf");
    EXPECT_EQ(label->getColor(), engine::Color3B(240, 0, 0));
}

TEST_F(CrossPromotionSceneTest, CloseBackKeyAndPictureDismissAndPopOnlyThePictureOpensTheLink) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the screen, which is
        // new for each case, is passed in.
        void (*act)(CrossPromotionScene*);
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"close button", [](CrossPromotionScene* s) { tap(s->GetCloseButton()); }, {"adDissmissed Promo moregames"}},
        {"back key",
         [](CrossPromotionScene*) {
             engine::Director::getInstance()->getEventDispatcher()->handleKeyReleased(engine::KeyCode::Back);
         },
         {"adDissmissed Promo moregames"}},
        {"picture",
         [](CrossPromotionScene* s) { tap(s->GetAdButton()); },
         {"adDissmissed Promo moregames", "openLink Promo moregames https://example.invalid/app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossPromotionScene* screen = opened(ECPSceneMode::Pause);
        // Drops the adShown line written while opening, leaving only what the action itself
        // reports.
        log_.clear();
        c.act(screen);
        c.act(screen);  // a second press while leaving counts once
        EXPECT_EQ(log_, c.calls);
        runFrames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), below_);
        // A second pop would have taken the scene from SetUp off the stack too, so a count of 1
        // also shows that the repeated press had no effect.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    }
}

TEST_F(CrossPromotionSceneTest, NothingWithoutAPicture) {
    SPromotionalAd empty;
    CrossPromotionScene::Open(ECPSceneMode::Pause, box(10, 10, "bg"), box(10, 10, "x"), empty, "", {});
    // Twenty frames are more than the 18 a slide-in needs here, so a screen that opened late would
    // still be noticed.
    runFrames(20);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), below_);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
