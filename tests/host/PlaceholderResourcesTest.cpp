#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
        const std::string command = "python3 " BUBBLE_SOURCE_DIR "/tools/resources/make_placeholders.py " + tempDir();
        ASSERT_EQ(std::system(command.c_str()), 0);
        engine::FileUtils::getInstance()->addSearchPath(tempDir());
    }
};

TEST_F(PlaceholderResourcesTest, ImagesFontAtlasesAndLayoutsLoad) {
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getContentSize().width, 600);
    EXPECT_NE(engine::Sprite::create("bg.jpg"), nullptr);

    EXPECT_NE(engine::Label::createWithBMFont("title_font-export.fnt", "Loading...", engine::TextHAlignment::CENTER),
              nullptr);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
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
        ASSERT_NE(root, nullptr) << layout.file;
        for (const char* name : layout.widgets) {
            EXPECT_NE(engine::ui::Helper::seekWidgetByName(root, name), nullptr) << layout.file << " " << name;
        }
    }
}

}  // namespace
