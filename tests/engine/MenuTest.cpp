/*
 * Sends touches through the director's event dispatcher to a menu of two items and compares the
 * log of hook and callback calls with the expected order. Items write to a log shared by the
 * fixture: selected and unselected come from overridden hooks, activate from the item's callback.
 * The fixture sets up a running scene first and adds the menu afterwards, and touches reach the
 * menu only while it is on the stage. Further tests check hit areas, the images shown for each
 * state, menus removed in the middle of a touch, and image items built from a small PNG that is
 * encoded here with zlib.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/input/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Needs no image file, as the texture is made from a size alone. Fractions are cut off by the
// conversion to int.
Sprite* box(float w, float h) { return Sprite::createWithTexture(Texture2D::create(int(w), int(h), "box")); }

// Writes what it is told, the way a game button that overrides the hooks does.
class RecordingItem : public MenuItemSprite {
public:
    // The activate entry is written by the callback and not by an override, so it proves that the
    // callback ran. The callback copies the name but keeps the plain log pointer, so the log has
    // to outlive the item.
    static RecordingItem* create(Log* log, const std::string& name, bool callBase = true) {
        auto* item = new (std::nothrow) RecordingItem();
        item->log_ = log;
        item->name_ = name;
        item->callBase_ = callBase;
        return autoreleasedOrNull(
            item, item->initWithNormalSprite(box(50, 50), box(50, 50), nullptr,
                                             [log, name](Ref*) { log->push_back(name + ":activate"); }));
    }
    void selected() override {
        log_->push_back(name_ + ":selected");
        // The base call is what switches the image. With callBase false the hook is still logged,
        // but the normal image stays up.
        if (callBase_) MenuItemSprite::selected();
    }
    void unselected() override {
        log_->push_back(name_ + ":unselected");
        if (callBase_) MenuItemSprite::unselected();
    }

private:
    RecordingItem() = default;
    Log* log_ = nullptr;
    std::string name_;
    bool callBase_ = true;
};

class MenuTest : public testing_support::EngineTest {
protected:
    // Also called by hand between cases to get a new scene, menu and items. It does not clear
    // log_, so callers do that themselves.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        runFrames(1);
        a_ = RecordingItem::create(&log_, "a");
        b_ = RecordingItem::create(&log_, "b");
        a_->setPosition(100, 100);  // covers 75..125
        // Between the two items lies a gap from x 125 to 175, so a touch at x 150 hits neither.
        b_->setPosition(200, 100);  // covers 175..225
        menu_ = Menu::create(a_, b_, nullptr);
        // A menu starts out centred on the window. At the origin, item positions are the same as
        // screen positions, which the touch coordinates below depend on.
        menu_->setPosition(0, 0);
        scene_->addChild(menu_);
    }

    EventDispatcher* input() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    RecordingItem* a_ = nullptr;
    RecordingItem* b_ = nullptr;
    Log log_;
};

enum Phase { Down, Move, Up, Cancel };
// y is left out because play() puts all touches at 100, the height of both items.
struct Step {
    Phase phase;
    float x;
};

const Vec2 kOnA{100, 100};
const Vec2 kOnB{200, 100};

// Goes through the dispatcher rather than calling the menu, so registration, visibility and the
// order of listeners are tested as well. All steps use touch id 0, which makes one list one
// finger.
void play(EventDispatcher* input, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        const Vec2 at(s.x, 100);
        switch (s.phase) {
            case Down: input->handleTouchBegan(0, at); break;
            case Move: input->handleTouchMoved(0, at); break;
            case Up: input->handleTouchEnded(0, at); break;
            case Cancel: input->handleTouchCancelled(0, at); break;
        }
    }
}

// In all cases the menu has to let go of the touch at the end, with no item left selected.
TEST_F(MenuTest, PressSlideAndReleaseSequences) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log expected;
    };
    // x 100 is on a, 150 in the gap and 200 on b. An item is selected once on entry, so moves
    // within it add nothing, and it is unselected before its callback runs. Sliding onto b
    // unselects a first, even when the move skips the gap. A touch that begins in the gap is not
    // claimed, so moving onto an item later has no effect.
    const std::vector<Case> cases = {
        {"press and release", {{Down, 100}, {Up, 101}}, {"a:selected", "a:unselected", "a:activate"}},
        {"moves within the item",
         {{Down, 100}, {Move, 110}, {Move, 120}, {Up, 120}},
         {"a:selected", "a:unselected", "a:activate"}},
        {"slide off and release outside", {{Down, 100}, {Move, 150}, {Up, 150}}, {"a:selected", "a:unselected"}},
        {"slide off and back on",
         {{Down, 100}, {Move, 150}, {Move, 100}, {Up, 100}},
         {"a:selected", "a:unselected", "a:selected", "a:unselected", "a:activate"}},
        {"slide onto another item",
         {{Down, 100}, {Move, 150}, {Move, 200}, {Up, 200}},
         {"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activate"}},
        {"slide straight onto another item",
         {{Down, 100}, {Move, 200}, {Up, 200}},
         {"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activate"}},
        {"released off the item without a move", {{Down, 100}, {Up, 150}}, {"a:selected", "a:unselected"}},
        {"cancelled", {{Down, 100}, {Cancel, 100}}, {"a:selected", "a:unselected"}},
        {"down outside every item", {{Down, 150}, {Move, 100}, {Up, 100}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        play(input(), c.steps);
        EXPECT_EQ(log_, c.expected);
        EXPECT_FALSE(menu_->isTrackingTouch());
        EXPECT_FALSE(a_->isSelected());
        EXPECT_FALSE(b_->isSelected());
    }
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusAreNeverSelected) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<Step> steps;
        Log expected;
    };
    // The lambdas capture this and read the members when they run, so they change the menu of the
    // current case and not the one that existed when the table was built.
    const std::vector<Case> cases = {
        {"disabled item", [this] { a_->setEnabled(false); }, {{Down, 100}, {Up, 100}}, {}},
        {"hidden item", [this] { a_->setVisible(false); }, {{Down, 100}, {Up, 100}}, {}},
        {"disabled menu", [this] { menu_->setEnabled(false); }, {{Down, 100}, {Up, 100}}, {}},
        {"hidden menu", [this] { menu_->setVisible(false); }, {{Down, 100}, {Up, 100}}, {}},
        {"menu off the stage",
         [this] {
             // removeFromParent drops the scene's reference. The extra retain paired with
             // autorelease keeps the menu alive until the pool is emptied, with no release needed
             // later.
             menu_->retain();
             menu_->autorelease();
             menu_->removeFromParent();
         },
         {{Down, 100}, {Up, 100}},
         {}},
        {"slide onto a disabled item",
         [this] { b_->setEnabled(false); },
         {{Down, 100}, {Move, 200}, {Up, 200}},
         {"a:selected", "a:unselected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        c.setUp();
        play(input(), c.steps);
        EXPECT_EQ(log_, c.expected);
        // Needed because the changes made by setUp are not undone: a disabled item would otherwise
        // carry over into the next case.
        SetUp();  // a fresh menu for the next case
    }
}

// A claimed touch is swallowed by the menu, while one in the gap passes on.
TEST_F(MenuTest, UnclaimedTouchesReachWhatIsBelowAndClaimedOnesDoNot) {
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed, so this listener counts downs and is sent
    // nothing else of the touch.
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return false;
    };
    // Its turn comes after the menu's, so it counts only what the menu lets through.
    input()->addEventListenerWithFixedPriority(listener, 1);
    play(input(), {{Down, 100}, {Up, 100}});
    EXPECT_EQ(below, 0);
    play(input(), {{Down, 150}, {Up, 150}});
    EXPECT_EQ(below, 1);
}

TEST_F(MenuTest, HitTestUsesTheItemBoxInMenuSpace) {
    // the menu centred on the window (its default) with a scaled item at its origin
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(360, 640));
    RecordingItem* item = RecordingItem::create(&log_, "c");
    // The 50x50 item doubled reaches 50 from the centre. The first touch, 45 away on both axes, is
    // inside, though it would miss the unscaled item, which reaches 25. The second, 55 to the
    // right, is outside and must log nothing.
    item->setScale(2.0f);  // 100x100 around the menu's origin
    menu->addChild(item);
    scene_->addChild(menu, 1);
    input()->handleTouchBegan(1, {360 + 45, 640 - 45});
    input()->handleTouchEnded(1, {360 + 45, 640 - 45});
    input()->handleTouchBegan(2, {360 + 55, 640});
    input()->handleTouchEnded(2, {360 + 55, 640});
    EXPECT_EQ(log_, (Log{"c:selected", "c:unselected", "c:activate"}));
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    Sprite* normal = box(40, 30);
    Sprite* selected = box(40, 30);
    Sprite* disabled = box(40, 30);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(40, 30));
    // Reads the three flags together, so a check also catches two images showing at once.
    auto shown = [&] { return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()}; };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // an override that does not call the base keeps the normal image up
    RecordingItem* custom = RecordingItem::create(&log_, "custom", false);
    // selected() is called directly, without a touch, to look at the images in the middle of a
    // press.
    custom->selected();
    EXPECT_TRUE(custom->getNormalImage()->isVisible());
    EXPECT_FALSE(custom->getSelectedImage()->isVisible());
}

// A disabled item ignores even a direct call, so two calls to activate() give one callback, with
// the item itself as sender.
TEST_F(MenuTest, ActivateCallsBackOnlyWhenEnabled) {
    int calls = 0;
    Ref* sender = nullptr;
    MenuItem* item = MenuItem::create([&](Ref* s) {
        ++calls;
        sender = s;
    });
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, item);
}

TEST_F(MenuTest, CallbackMayTearDownTheMenu) {
    runFrames(1);  // only the scene holds the menu now
    // Replaces the recording callback, so it has to write the activate entry itself. It then
    // removes the menu while the menu is still handling the end of the touch, which must not make
    // use of anything already freed.
    a_->setCallback([this](Ref*) {
        log_.push_back("a:activate");
        scene_->removeAllChildren();
    });
    play(input(), {{Down, 100}, {Up, 100}});
    EXPECT_EQ(log_, (Log{"a:selected", "a:unselected", "a:activate"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    runFrames(1);
}

// Removal while an item is pressed has to unselect it and forget the touch. The up that follows
// reaches no item, so there is no activate entry.
TEST_F(MenuTest, MenuLeavingTheStageMidTouchLetsGoOfItsItem) {
    play(input(), {{Down, 100}});
    // Keeps the menu alive after its removal so that isTrackingTouch() can still be asked; the
    // release at the end balances it.
    menu_->retain();
    menu_->removeFromParent();
    play(input(), {{Up, 100}});
    EXPECT_EQ(log_, (Log{"a:selected", "a:unselected"}));
    EXPECT_FALSE(menu_->isTrackingTouch());
    menu_->release();
}

// A PNG chunk is the length, a four-letter type, the data and a checksum. The length counts the
// data alone, whereas the CRC covers type and data, so body is put together first. Numbers are
// written with the high byte first.
std::string chunk(const char* type, const std::string& data) {
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::string body = std::string(type, 4) + data;
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(uint32_t(data.size())) + body + be32(crc);
}

// a white RGBA image of the given size
std::string tinyPng(uint32_t w, uint32_t h) {
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // After width and height come bit depth 8 and colour type 6, which is RGBA, then zeros for the
    // standard compression and filter methods and no interlacing.
    std::string header = be32(w) + be32(h) + std::string{8, 6, 0, 0, 0};
    std::string raw;
    // Each row starts with a filter byte of 0, meaning unfiltered, followed by four bytes per
    // pixel. For 12x8 that is 8 * (1 + 48) = 392 bytes.
    for (uint32_t y = 0; y < h; ++y) raw += std::string(1, '\0') + std::string(w * 4, '\xff');
    // compressBound gives the largest size the result can have. compress() then writes the real
    // length back into size, and the resize cuts off the unused rest so that it does not end up in
    // the IDAT chunk.
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(size);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST_F(MenuTest, ImageItemsFromFilesAndFrames) {
    const std::string path = tempDir() + "/button.png";
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the item reads it.
    std::ofstream(path, std::ios::binary) << tinyPng(12, 8);

    MenuItemImage* fromFile = MenuItemImage::create(path, path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(12, 8));
    EXPECT_NE(fromFile->getSelectedImage(), nullptr);
    EXPECT_EQ(fromFile->getDisabledImage(), nullptr);

    const std::string missing = tempDir() + "/missing.png";
    // An image that is named but cannot be loaded fails the whole item, whichever of the three it
    // is. Leaving out the disabled image is fine, as fromFile shows.
    EXPECT_EQ(MenuItemImage::create(missing, path), nullptr);
    EXPECT_EQ(MenuItemImage::create(path, missing), nullptr);
    EXPECT_EQ(MenuItemImage::create(path, path, missing), nullptr);
    EXPECT_NE(MenuItemImage::create(path, ""), nullptr);

    Texture2D* atlas = Texture2D::create(64, 64, "atlas");
    // The item must take the 20x10 of the frame and not the 64x64 of the texture behind it.
    SpriteFrame* frame = SpriteFrame::create(atlas, Rect(0, 0, 20, 10));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "btn.png");
    MenuItemImage* fromFrames = MenuItemImage::createWithSpriteFrameNames("btn.png", "btn.png");
    ASSERT_NE(fromFrames, nullptr);
    EXPECT_EQ(fromFrames->getContentSize(), Size(20, 10));
    // An unknown frame name is treated like a missing file: no item is made, though the normal
    // frame exists.
    EXPECT_EQ(MenuItemImage::createWithSpriteFrameNames("btn.png", "nope.png"), nullptr);
}

}  // namespace
