/*
 * Runs the generator script for the placeholder resources and checks that its fresh output has the
 * layouts, widgets and images that are asked for by name. Each test gets its own set in its
 * temporary folder, so the result depends on the script as it is now and not on files made
 * earlier. This needs python3 on the machine that runs the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/images/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UI.h"
#include "support/EngineTest.h"

namespace {

// The placeholder set holds every layout, widget and image that the popups,
// the shops and the promotion screen ask for, with the widget types they use.
class PopupPlaceholdersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string command = "python3 " BUBBLE_SOURCE_DIR "/tools/resources/make_placeholders.py " + tempDir();
        // A status other than 0 means that the command could not run or that the script failed. A
        // fatal failure in SetUp makes GoogleTest skip the test body, so no missing files are
        // reported on top.
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The folder joins the search path only once the script has filled it.
        engine::FileUtils::getInstance()->addSearchPath(tempDir());
    }
};

TEST_F(PopupPlaceholdersTest, PopupLayoutsHaveTheirWidgets) {
    // Any asks only for presence; Box and Label also fix the widget's class.
    enum Kind { Any, Box, Label };
    struct Widget {
        const char* name;
        Kind kind;
    };
    const struct {
        const char* file;
        std::vector<Widget> widgets;
    } layouts[] = {
        {"settings_popup.json",
         {{"x_btn", Any}, {"sound_btn", Box}, {"music_btn", Box}, {"facebook_st_btn", Any}, {"switch_3", Box},
          {"restore_btn", Any}, {"reset_btn", Any}}},
        {"reset_confirm.json", {{"x_btn", Any}, {"yes_btn", Any}, {"no_btn", Any}}},
        {"coins_popup.json",
         {{"x_btn", Any}, {"coins_amount_1", Label}, {"coins_amount_2", Label}, {"coins_amount_3", Label},
          {"coins_amount_4", Label}, {"coins_amount_5", Label}, {"coins_amount_6", Label}}},
        {"purchase_boost.json",
         {{"x_btn", Any}, {"boost_title", Label}, {"price_txt", Label}, {"coins_txt", Label}, {"purchase_btn", Any}}},
        {"error_popup.json", {{"x_btn", Any}, {"ok_btn", Any}, {"error_title", Label}, {"error_info", Label}}},
    };
    for (const auto& layout : layouts) {
        engine::ui::Widget* root = engine::ui::LayoutReader::widgetFromFile(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        for (const Widget& widget : layout.widgets) {
            engine::ui::Widget* found = engine::ui::Helper::seekWidgetByName(root, widget.name);
            // The message gives both layout and widget, since names such as x_btn occur in every
            // layout of the table.
            ASSERT_NE(found, nullptr) << layout.file << " " << widget.name;
            if (widget.kind == Box) {
                EXPECT_NE(dynamic_cast<engine::ui::CheckBox*>(found), nullptr) << widget.name;
            }
            // A widget of another class makes the cast null, so a text replaced by, say, a button
            // fails even with the right name.
            if (widget.kind == Label) {
                EXPECT_NE(dynamic_cast<engine::ui::Text*>(found), nullptr) << widget.name;
            }
        }
    }
    // Images are checked by making a sprite from each, which covers reading the file as well as
    // finding it.
    for (const char* image : {"promo_ad.png", "bg.jpg", "cross_maingame_x_qxv.png", "pc_banner_trynewgame.png",
                              "coin_pack.png", "popup_bg.png", "close_btn.png"}) {
        EXPECT_NE(engine::Sprite::create(image), nullptr) << image;
    }
}

}  // namespace
