/*
 * Loads the ready-made placeholder resources through the engine's own loaders and checks that
 * nothing the game asks for by name is absent. The fixture puts their folder on the search path,
 * so the tests use bare file names as the game would. The first test covers one resource of each
 * sort and some layouts; the second goes through tables of layouts with the widget types they
 * need. A new widget or layout needs only a new row in a table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/labels/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UI.h"
#include "support/EngineTest.h"

namespace {

// The placeholder set that the host runs with loads through the platform layer.
class PlaceholderResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // All names below are resolved through this path, so it must be added before the first
        // load.
        engine::FileUtils::getInstance()->addSearchPath(BUBBLE_PLACEHOLDER_DIR);
    }
};

TEST_F(PlaceholderResourcesTest, ImagesFontAtlasesAndLayoutsLoad) {
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    ASSERT_NE(logo, nullptr);
    // The width shows that the picture was really read, not just that a sprite was made.
    EXPECT_FLOAT_EQ(logo->getContentSize().width, 600);
    EXPECT_NE(engine::Sprite::create("bg.jpg"), nullptr);

    EXPECT_NE(engine::Label::createWithBMFont("title_font-export.fnt", "Loading...", engine::TextHAlignment::CENTER),
              nullptr);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The frames are looked up by name in the shared cache, so the sheet that holds them has to be
    // added first.
    frames->addSpriteFramesWithFile("coin.plist");
    EXPECT_NE(frames->getSpriteFrameByName("coin_map_idle_00.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("coin_map_idle_70.png"), nullptr);

    const struct {
        const char* file;
        std::vector<const char*> widgets;
    } layouts[] = {
        {"exit_game.json", {"x_btn", "stay_btn", "exit_btn", "rateus_btn", "rateus_txt", "moregames_btn"}},
        {"restore_purchases.json", {"x_btn", "succeeded_txt", "failed_txt"}},
        {"update_version.json", {"x_btn", "skip_btn", "update_btn"}},
        {"error_popup.json", {"x_btn", "ok_btn", "error_title", "error_info"}},
    };
    for (const auto& layout : layouts) {
        engine::ui::Widget* root = engine::ui::LayoutReader::widgetFromFile(layout.file);
        // A layout that does not load ends the test, because there is no root to search. A missing
        // widget below only records a failure, so the other names are still checked.
        ASSERT_NE(root, nullptr) << layout.file;
        for (const char* name : layout.widgets) {
            EXPECT_NE(engine::ui::Helper::seekWidgetByName(root, name), nullptr) << layout.file << " " << name;
        }
    }
}

// Every layout, widget and image that the popups, the shops and the promotion
// screen ask for, with the widget types they use.
TEST_F(PlaceholderResourcesTest, PopupLayoutsHaveTheirWidgets) {
    // How strictly a widget is checked: Any needs just the name, Box must be a check box and Label
    // must be a text.
    enum Kind { Any, Box, Label };
    struct Widget {
        const char* name;
        Kind kind;
    };
    // The list overlaps with the test above in error_popup.json, but here its title and info must
    // also be text widgets.
    const struct {
        const char* file;
        std::vector<Widget> widgets;
    } layouts[] = {
        {"settings_popup.json",
         {{"x_btn", Any},
          {"sound_btn", Box},
          {"music_btn", Box},
          {"facebook_st_btn", Any},
          {"switch_3", Box},
          {"restore_btn", Any},
          {"reset_btn", Any}}},
        {"reset_confirm.json", {{"x_btn", Any}, {"yes_btn", Any}, {"no_btn", Any}}},
        {"coins_popup.json",
         {{"x_btn", Any},
          {"coins_amount_1", Label},
          {"coins_amount_2", Label},
          {"coins_amount_3", Label},
          {"coins_amount_4", Label},
          {"coins_amount_5", Label},
          {"coins_amount_6", Label}}},
        {"purchase_boost.json",
         {{"x_btn", Any}, {"boost_title", Label}, {"price_txt", Label}, {"coins_txt", Label}, {"purchase_btn", Any}}},
        {"error_popup.json", {{"x_btn", Any}, {"ok_btn", Any}, {"error_title", Label}, {"error_info", Label}}},
    };
    for (const auto& layout : layouts) {
        engine::ui::Widget* root = engine::ui::LayoutReader::widgetFromFile(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        for (const Widget& widget : layout.widgets) {
            engine::ui::Widget* found = engine::ui::Helper::seekWidgetByName(root, widget.name);
            // Stops at a missing widget, so that the type checks below speak only of widgets that
            // exist.
            ASSERT_NE(found, nullptr) << layout.file << " " << widget.name;
            if (widget.kind == Box) {
                // The search returns the general widget type. The cast gives null when the widget
                // has the right name but another type, and that is the failure wanted here.
                EXPECT_NE(dynamic_cast<engine::ui::CheckBox*>(found), nullptr) << widget.name;
            }
            if (widget.kind == Label) {
                EXPECT_NE(dynamic_cast<engine::ui::Text*>(found), nullptr) << widget.name;
            }
        }
    }
    // These pictures are loaded directly as sprites, apart from any layout. A failure names the
    // file and the loop goes on to the next.
    for (const char* image : {"promo_ad.png", "bg.jpg", "cross_maingame_x_qxv.png", "pc_banner_trynewgame.png",
                              "coin_pack.png", "popup_bg.png", "close_btn.png"}) {
        EXPECT_NE(engine::Sprite::create(image), nullptr) << image;
    }
}

}  // namespace
