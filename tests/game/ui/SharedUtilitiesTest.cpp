/*
 * Checks helpers that work on sprite frames and on whole node trees. The frame test compares the
 * frames found by name with the cache's own; the tree tests build a small nested tree, switch it
 * as a whole and look at single nodes, including some below a node that the switch itself does not
 * affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/base/Containers.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLayer.h"
#include "ui/SharedMethods.h"
#include "ui/WidgetTreeSwitches.h"

using namespace ui_test;

namespace {

class SharedUtilitiesTest : public UiTest {};

TEST_F(SharedUtilitiesTest, AnimationFramesAreNamedWithAtLeastTwoDigits) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("coin.plist");
    engine::String* prefix = engine::String::create("coin_map_idle_");
    // The counts cover an empty list and both sides of the padding: index 9 is looked up as "09",
    // index 10 as "10".
    for (int count : {0, 12, 71}) {
        engine::Array* frames = SharedMethods::getAnimationFrames(prefix, count);
        ASSERT_EQ(frames->count(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::string name = "coin_map_idle_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png";
            EXPECT_EQ(frames->objectAtIndex(i), cache->getSpriteFrameByName(name)) << name;
        }
    }
    // None of the three names exists, so the array comes back empty, with no null entries in it.
    EXPECT_EQ(SharedMethods::getAnimationFrames(engine::String::create("no_such_"), 3)->count(), 0u)
        << "names missing from the cache are left out";
}

TEST_F(SharedUtilitiesTest, SwallowSwitchReachesEveryLayoutLayerOfTheTree) {
    // node > layout layer without listener > widget > layout layer
    engine::Node* top = engine::Node::create();
    engine::ui::LayoutLayer* silent = engine::ui::LayoutLayer::create();
    // Without touch the layer has no listener to switch. The walk must still go on below it, or
    // inner would be missed.
    silent->setTouchEnabled(false);
    engine::ui::Layout* cell = engine::ui::Layout::create();
    engine::ui::LayoutLayer* inner = engine::ui::LayoutLayer::create();
    top->addChild(silent);
    silent->addChild(cell);
    cell->addChild(inner);
    engine::ui::LayoutLayer* sibling = engine::ui::LayoutLayer::create();
    top->addChild(sibling);

    // A null node has to be accepted and do nothing.
    utils::SetListenerSwallow(nullptr, false);
    utils::SetListenerSwallow(top, false);
    EXPECT_FALSE(inner->getTouchListener()->isSwallowTouches());
    EXPECT_FALSE(sibling->getTouchListener()->isSwallowTouches());
    EXPECT_EQ(silent->getTouchListener(), nullptr);
    utils::SetListenerSwallow(top, true);
    EXPECT_TRUE(inner->getTouchListener()->isSwallowTouches());
}

// One button sits directly under the root and one inside a group, so the switch must go deeper
// than the first level. The check box next to the nested button must keep its touches.
TEST_F(SharedUtilitiesTest, EnableAllWidgetsSwitchesTheButtonsOfTheTree) {
    engine::ui::Layout* root = engine::ui::Layout::create();
    engine::ui::Button* button = engine::ui::Button::create();
    engine::ui::Layout* group = engine::ui::Layout::create();
    engine::ui::Button* nested = engine::ui::Button::create();
    engine::ui::CheckBox* box = engine::ui::CheckBox::create();
    root->addChild(button);
    root->addChild(group);
    group->addChild(nested);
    group->addChild(box);

    utils::EnableAllWidgets(root, false);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(nested->isTouchEnabled());
    EXPECT_TRUE(box->isTouchEnabled()) << "only buttons";
    utils::EnableAllWidgets(root, true);
    EXPECT_TRUE(nested->isTouchEnabled());
}

}  // namespace
