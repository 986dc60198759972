/*
 * Builds small scenes of sprites, menus and widgets and checks how a node is found by name and
 * tapped. One test taps through to a menu callback and a button listener in a running scene. The
 * other asks findTapTarget directly on a scene that is not run, because only the choice among
 * equal names matters there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/images/Sprite.h"
#include "engine/images/Texture2D.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"
#include "host/TapTarget.h"
#include "support/EngineTest.h"

namespace {

using engine::Node;
using engine::Sprite;

constexpr int kTouchId = 100;

Sprite* box(float width, float height) {
    return Sprite::createWithTexture(engine::Texture2D::create(int(width), int(height), "box"));
}

class TapTargetTest : public testing_support::EngineTest {
protected:
    // The base class resets the director first, so the new scene is made in fresh state.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
    }
    // Call it after the scene is filled: it starts the scene and runs one frame, so taps meet a
    // scene that has been through the main loop.
    void show() {
        engine::Director::getInstance()->runWithScene(scene_);
        runFrames(1);
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(TapTargetTest, TapReachesAMenuItemCallbackAndALayoutButtonListener) {
    int played = 0;
    engine::MenuItemSprite* play =
        engine::MenuItemSprite::create(box(120, 60), nullptr, [&](engine::Ref*) { ++played; });
    play->setName("play");
    play->setPosition(-100, 200);  // from the menu's centre
    scene_->addChild(engine::Menu::create(play));

    // Records the event types in order; one tap must give BEGAN and then ENDED, with nothing in
    // between or after.
    std::vector<engine::ui::Widget::TouchEventType> seen;
    engine::ui::LayoutLayer* layer = engine::ui::LayoutLayer::create();
    engine::ui::Layout* root = engine::ui::Layout::create();
    root->setContentSize({720, 1280});
    engine::ui::Button* ok = engine::ui::Button::create();
    ok->setScale9Enabled(true);
    ok->setContentSize({200, 80});
    ok->setName("ok_btn");
    ok->setPosition({500, 300});
    ok->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) { seen.push_back(type); });
    root->addChild(ok);
    layer->addWidget(root);
    scene_->addChild(layer);
    show();

    std::string error;
    EXPECT_TRUE(host::tapByName("play", kTouchId, error)) << error;
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(host::tapByName("ok_btn", kTouchId, error)) << error;
    EXPECT_EQ(seen, (std::vector<engine::ui::Widget::TouchEventType>{engine::ui::Widget::TouchEventType::BEGAN,
                                                                     engine::ui::Widget::TouchEventType::ENDED}));

    EXPECT_FALSE(host::tapByName("exit_btn", kTouchId, error));
    EXPECT_NE(error.find("no visible, enabled node"), std::string::npos) << error;
}

TEST_F(TapTargetTest, TheTopmostVisibleEnabledNodeOfTheNameIsChosen) {
    auto named = [this](Node* node, int z) {
        node->setName("target");
        scene_->addChild(node, z);
        return node;
    };
    Node* below = named(box(10, 10), 0);
    Node* expected = named(box(10, 10), 1);
    // From here on each decoy sits above the expected node at depth 1: one hidden at 2, one under
    // a hidden parent at 3, a disabled button at 4 and an item of a disabled menu at 5. A search
    // that missed one of these checks would return that decoy.
    named(box(10, 10), 2)->setVisible(false);
    Node* hiddenParent = Node::create();
    scene_->addChild(hiddenParent, 3);
    hiddenParent->setVisible(false);
    Node* inHidden = box(10, 10);
    inHidden->setName("target");
    hiddenParent->addChild(inHidden);
    engine::ui::Button* disabled = engine::ui::Button::create();
    disabled->setEnabled(false);
    named(disabled, 4);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(box(10, 10), nullptr);
    item->setName("target");
    engine::Menu* menu = engine::Menu::create(item);
    menu->setEnabled(false);
    scene_->addChild(menu, 5);

    EXPECT_EQ(host::findTapTarget(*scene_, "target"), expected);
    // With depth 1 hidden too, the search falls back to the node at depth 0.
    expected->setVisible(false);
    EXPECT_EQ(host::findTapTarget(*scene_, "target"), below);
    // behind its parent, a child with a negative z-order comes after the parent
    Node* parent = named(box(10, 10), 6);
    Node* behindParent = box(10, 10);
    behindParent->setName("target");
    parent->addChild(behindParent, -1);
    EXPECT_EQ(host::findTapTarget(*scene_, "target"), parent);
}

}  // namespace
