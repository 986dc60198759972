/*
 * Builds widget trees from JSON through LayoutReader and drives the resulting widgets with
 * simulated touches and text edits. The fixture writes images and a font below a temporary
 * directory, registers a sprite frame and looks widgets up by name; the loading tests then compare
 * sizes, flags and order with what the JSON asked for, and count log lines to prove that bad input
 * is reported. The touch tests bypass the event dispatcher: Finger calls a widget's listener
 * callbacks directly, and a sequence has to start with down(), which makes the Touch that the
 * later calls use. Log sinks capture local counters by reference, so they are taken off again
 * before the test that set them returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageFixtures.h"
#include "engine/base/Log.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/labels/BMFont.h"
#include "engine/ui/UI.h"
#include "support/EngineTest.h"
#include "support/ErrorLog.h"

namespace ui = engine::ui;
using engine::Size;
using engine::Vec2;
using TouchType = ui::Widget::TouchEventType;

namespace {

const char* kFont =
    "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "char id=48 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=12 page=0\n"
    "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=12 page=0\n";

// Image and font paths are relative to the folder of the layout file, which is why writeResources
// puts them below ui, next to popup.json. hero_frame is no path but a name in the sprite frame
// cache, and img/missing.png is an image that writeResources does not create. Changing a number
// here means changing the matching check in BuildsTheTreeAndFindsWidgetsByName.
const char* kLayout = R"({
  "type": "Layout", "name": "root", "size": [720, 1280], "backgroundColor": [0, 0, 0],
  "backgroundOpacity": 170, "touchable": true,
  "children": [
    { "type": "Button", "name": "play_btn", "tag": 7, "position": [360, 640], "image": "img/btn.png",
      "pressedImage": "img/btn_down.png", "text": "Play", "fontSize": 30, "size": [1, 1] },
    { "type": "ImageView", "name": "logo", "image": "img/missing.png", "visible": false, "zOrder": -1 },
    { "type": "ImageView", "name": "hero", "image": "hero_frame", "resourceType": "frame" },
    { "type": "Layout", "name": "panel", "size": [300, 200], "position": [10, 20], "scale": 2,
      "children": [
        { "type": "Text", "name": "title", "text": "Hello", "fontSize": 20, "align": "center" },
        { "type": "Text", "name": "box_text", "text": "Hello", "fontSize": 20, "ignoreSize": false,
          "size": [150, 40] },
        { "type": "TextBMFont", "name": "score", "font": "digits.fnt", "text": "1010" },
        { "type": "CheckBox", "name": "sound_cb", "image": "img/box.png", "crossImage": "img/tick.png",
          "selected": true, "enabled": false },
        { "type": "LoadingBar", "name": "bar", "image": "img/bar.png", "percent": 40, "direction": "right" },
        { "type": "TextField", "name": "name_tf", "placeholder": "Name", "maxLength": 5, "text": "abcdefgh" }
      ] }
  ]
})";

class LayoutReaderTest : public testing_support::EngineTest {
protected:
    // The font cache is reached through a static call and so is not tied to one fixture. Purging
    // it here keeps a font loaded from this test's directory from turning up in the next test.
    void TearDown() override {
        engine::BMFont::purgeCache();
        EngineTest::TearDown();
    }
    // Has to run before the layout is loaded, since the reader opens these files while it builds
    // the widgets. The sizes differ between widgets, so a size check also shows which image was
    // used. The page image digits.png that the font names is not written, and the loading test
    // still expects no warnings except those about missing.png.
    void writeResources() {
        fixtures::writeFile(tempDir() + "/ui/img/btn.png", fixtures::pngBytes(100, 40));
        fixtures::writeFile(tempDir() + "/ui/img/btn_down.png", fixtures::pngBytes(100, 40));
        fixtures::writeFile(tempDir() + "/ui/img/box.png", fixtures::pngBytes(30, 32));
        fixtures::writeFile(tempDir() + "/ui/img/tick.png", fixtures::pngBytes(20, 20));
        fixtures::writeFile(tempDir() + "/ui/img/bar.png", fixtures::pngBytes(200, 10));
        fixtures::writeFile(tempDir() + "/ui/digits.fnt", kFont);
        fixtures::writeFile(tempDir() + "/hero.png", fixtures::pngBytes(64, 48));
        // The picture lies outside ui, so the layout can reach it through the registered frame
        // name but not through a path relative to itself.
        engine::SpriteFrameCache::getInstance()->addSpriteFrameFromImage(tempDir() + "/hero.png", "hero_frame");
    }
    // Gives null both when no widget has the name and when the widget found is of another type, so
    // one null check covers the two.
    template <class T>
    T* find(ui::Widget* root, const std::string& name) {
        return dynamic_cast<T*>(ui::Helper::seekWidgetByName(root, name));
    }
};

// Loads the big layout once and checks it widget by widget, from the root down to the children of
// the nested panel. The pointer checks are ASSERTs because the lines after them dereference the
// result.
TEST_F(LayoutReaderTest, BuildsTheTreeAndFindsWidgetsByName) {
    writeResources();
    const std::string file = fixtures::writeFile(tempDir() + "/ui/popup.json", kLayout);
    int aboutLogo = 0;
    int others = 0;
    // Lines below Warn are dropped. Each remaining line raises exactly one of the two counters,
    // depending on whether it mentions missing.png, so an unexpected warning cannot hide behind
    // the expected one.
    engine::setLogSink([&](engine::LogLevel level, const std::string&, const std::string& line) {
        if (level < engine::LogLevel::Warn) return;
        ++(line.find("missing.png") != std::string::npos ? aboutLogo : others);
    });
    ui::Widget* root = ui::LayoutReader::widgetFromFile(file);
    // Taken off before the first ASSERT, because a failing ASSERT leaves the function at once and
    // the sink would then refer to counters that are gone.
    engine::setLogSink({});
    // The image that cannot be found is reported, yet it does not make the whole load fail.
    ASSERT_NE(root, nullptr);
    EXPECT_GE(aboutLogo, 1);  // the missing logo image
    EXPECT_EQ(others, 0);

    auto* layout = dynamic_cast<ui::Layout*>(root);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layout->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 170);
    EXPECT_TRUE(root->isTouchEnabled());
    // The search includes the widget it starts from, not just its descendants, and a name that
    // does not occur gives null.
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(ui::Helper::seekWidgetByName(root, "nothing"), nullptr);

    auto* button = find<ui::Button>(root, "play_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), root);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));  // the image's, not the size given
    EXPECT_EQ(button->getPosition(), Vec2(360, 640));
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(ui::Helper::seekWidgetByTag(root, 7), button);
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getTitleFontSize(), 30);
    EXPECT_TRUE(button->isTouchEnabled());

    auto* logo = find<ui::ImageView>(root, "logo");
    ASSERT_NE(logo, nullptr);
    // Without its image the view stays in the tree with an empty size, and its other properties,
    // such as visible, are still applied.
    EXPECT_EQ(logo->getContentSize(), Size(0, 0));
    EXPECT_FALSE(logo->isVisible());
    // logo is second in the JSON, after play_btn, but its zOrder of -1 moves it to the front of
    // the child list. No frame has run by now, so the order is already right when the reader
    // returns.
    EXPECT_EQ(root->getChildren().front(), logo);  // zOrder -1
    EXPECT_FALSE(logo->isTouchEnabled());
    EXPECT_EQ(find<ui::ImageView>(root, "hero")->getContentSize(), Size(64, 48));

    auto* panel = find<ui::Layout>(root, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScale(), 2.0f);
    auto* title = find<ui::Text>(root, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), panel);
    // "Hello" has 5 characters, each 0.6 of the font size 20 wide, which gives 60. The panel's
    // scale of 2 does not show here, as a content size is in the widget's own units.
    EXPECT_FLOAT_EQ(title->getContentSize().width, 5 * 20 * 0.6f);
    EXPECT_EQ(title->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // With ignoreSize false the given size holds. The same text in title, which leaves that key
    // out, is measured instead.
    EXPECT_EQ(find<ui::Text>(root, "box_text")->getContentSize(), Size(150, 40));

    auto* score = find<ui::TextBMFont>(root, "score");
    ASSERT_NE(score, nullptr);
    // Four glyphs with an advance of 12 make 48, and the height is the font's lineHeight.
    EXPECT_EQ(score->getContentSize(), Size(48, 30));
    // A new string is measured at once, without a frame in between: one glyph leaves a width of
    // 12.
    score->setString("1");
    EXPECT_EQ(score->getContentSize(), Size(12, 30));

    auto* box = find<ui::CheckBox>(root, "sound_cb");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->getContentSize(), Size(30, 32));

    auto* bar = find<ui::LoadingBar>(root, "bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.0f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(200, 10));
    // Percentages are clamped to 0..100 rather than refused, so 130 becomes 100 and -5 becomes 0.
    bar->setPercent(130);
    EXPECT_EQ(bar->getPercent(), 100.0f);
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0.0f);

    auto* field = find<ui::TextField>(root, "name_tf");
    ASSERT_NE(field, nullptr);
    // The JSON text has eight characters and maxLength is 5, so the last three are cut off while
    // loading.
    EXPECT_EQ(field->getString(), "abcde");
    EXPECT_EQ(field->getPlaceHolder(), "Name");
    EXPECT_EQ(field->getMaxLength(), 5);
}

// A fault anywhere in the document, however deep, has to fail the whole load: the result is null
// and not a partial tree, and at least one error is logged.
TEST_F(LayoutReaderTest, MalformedOrMissingLayoutGivesNull) {
    // The first member is a label for the failure message, the second the content of the file. The
    // content is a std::string because one case holds a NUL byte, where a plain C string would
    // end. Several cases start with a complete, valid object and fail just because of what follows
    // it, so the reader must look past the first closing brace.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{ \"type\": \"Layout\", "},
        {"array root", "[ { \"type\": \"Layout\" } ]"},
        {"no type", "{ \"name\": \"root\" }"},
        {"unknown type", "{ \"type\": \"Slider\" }"},
        {"bad size", "{ \"type\": \"Layout\", \"size\": [1] }"},
        {"negative size", "{ \"type\": \"Layout\", \"size\": [-1, 4] }"},
        {"string as bool", "{ \"type\": \"Layout\", \"visible\": \"yes\" }"},
        {"bad colour", "{ \"type\": \"Layout\", \"color\": [0, 0, 300] }"},
        {"children not array", "{ \"type\": \"Layout\", \"children\": {} }"},
        {"bad child", "{ \"type\": \"Layout\", \"children\": [ { \"type\": \"Layout\" }, 3 ] }"},
        {"bad grandchild",
         "{ \"type\": \"Layout\", \"children\": [ { \"type\": \"Layout\", \"children\": [ {} ] } ] }"},
        {"bad align", "{ \"type\": \"Text\", \"align\": \"middle\" }"},
        {"trailing bytes", "{ \"type\": \"Layout\" }}}garbage"},
        {"a second document", "{ \"type\": \"Layout\" } { \"type\": \"Layout\" }"},
        {"a NUL between tokens", std::string("{ \"type\":") + '\0' + " \"Layout\" }"},
        {"truncated", "{ \"type\": \"Layout\", \"children\": [ { \"type\": \"Text\" }"},
    };
    int errors = 0;
    engine::setLogSink([&](engine::LogLevel level, const std::string&, const std::string&) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = tempDir() + "/bad" + std::to_string(i) + ".json";
        fixtures::writeFile(path, cases[i].second);
        // The counter runs on through all cases, so each one is compared with its own starting
        // value. Otherwise an early error would satisfy the later checks.
        const int before = errors;
        EXPECT_EQ(ui::LayoutReader::widgetFromFile(path), nullptr) << cases[i].first;
        EXPECT_GT(errors, before) << cases[i].first;
    }
    const int before = errors;
    EXPECT_EQ(ui::LayoutReader::widgetFromFile(tempDir() + "/none.json"), nullptr);
    EXPECT_GT(errors, before);
    engine::setLogSink({});
    runFrames(1);  // the half-built trees go with the pool
    // An unknown key is no error, unlike an unknown type or a wrong value: the widget is still
    // built. This also shows that loading works again after all those failures.
    EXPECT_NE(ui::LayoutReader::widgetFromJsonString("{ \"type\": \"Widget\", \"extra\": 1 }"), nullptr);
}

// Numbers that a widget cannot take are errors that name the file and the
// line, never a conversion out of range.
TEST_F(LayoutReaderTest, NumbersOutOfRangeAreErrorsWithTheirLine) {
    // Pairs a JSON member with a part of the message it must cause. 1e300 and -3.5e38 lie beyond
    // the float range of about 3.4e38, and 3e9 is above the largest 32-bit int, 2147483647. 256 is
    // one past the opacity limit, while 1e999 does not even fit a double and so gets a message
    // without the key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"scale\": 1e300", "\"scale\" is out of range"},
        {"\"position\": [0, -3.5e38]", "\"position\"[1] is out of range"},
        {"\"tag\": 3e9", "\"tag\" must be an integer"},
        {"\"zOrder\": 1e300", "\"zOrder\" must be an integer"},
        {"\"opacity\": 256", "\"opacity\" must be 0 to 255"},
        {"\"rotation\": 1e999", "a number out of range"},
    };
    // Collects the error lines for as long as it lives; errors is just a shorter name for its
    // list.
    testing_support::ErrorLog log;
    std::vector<std::string>& errors = log.lines;
    for (const auto& c : cases) {
        const std::string path = tempDir() + "/range.json";
        fixtures::writeFile(path,
                            "{ \"type\": \"Layout\", \"name\": \"root\",\n  \"children\": [\n"
                            "    { \"type\": \"Widget\", \"name\": \"w\",\n      " +
                                c.first + " }\n  ] }\n");
        errors.clear();
        EXPECT_EQ(ui::LayoutReader::widgetFromFile(path), nullptr) << c.first;
        // One bad number must give exactly one error. This is an ASSERT because errors[0] is read
        // next.
        ASSERT_EQ(errors.size(), 1u) << c.first;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("line 4"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.second), std::string::npos) << errors[0];
    }
}

// A touch of one finger driven through a widget's own listener.
class Finger {
public:
    // Keeps a plain pointer without owning the listener, so the widget has to keep its listener
    // for as long as the Finger is used.
    explicit Finger(engine::EventListenerTouchOneByOne* listener) : listener_(listener) {}
    // Makes a new Touch and returns whether the listener claimed it. Nothing here remembers the
    // answer: a caller that gets false should not go on to move or up, as a dispatcher would not
    // deliver them either.
    bool down(float x, float y) {
        touch_ = engine::Touch::create(1, {x, y});
        return listener_->onTouchBegan(touch_, &event_);
    }
    // The position is changed before the callback runs, because the listener reads it from the
    // Touch. up() works the same way.
    void move(float x, float y) {
        touch_->moveTo({x, y});
        listener_->onTouchMoved(touch_, &event_);
    }
    void up(float x, float y) {
        touch_->moveTo({x, y});
        listener_->onTouchEnded(touch_, &event_);
    }
    // Reports the cancel at the last position, since a cancelled touch brings no new one.
    void cancel() { listener_->onTouchCancelled(touch_, &event_); }

private:
    engine::EventListenerTouchOneByOne* listener_;
    // Null until down() has run; move(), up() and cancel() rely on it being set.
    engine::Touch* touch_ = nullptr;
    engine::Event event_{engine::Event::Type::Touch};
};

// Runs a table of touch sequences through one button, then checks the highlight, the states in
// which touches are refused, and what becomes of the listener when touch is switched off.
TEST_F(LayoutReaderTest, ButtonTouchSequences) {
    fixtures::writeFile(tempDir() + "/btn.png", fixtures::pngBytes(100, 40));
    // inside a parent moved by (50, 0) and scaled 2: the button covers x 250..450, y 560..640 on screen
    ui::Layout* parent = ui::Layout::create();
    parent->setPosition(50, 0);
    parent->setScale(2);
    ui::Button* button = ui::Button::create(tempDir() + "/btn.png");
    ASSERT_NE(button, nullptr);
    // The centre lands at x = 50 + 2 * 150 = 350 and y = 2 * 300 = 600. The 100x40 image doubled
    // reaches 100 to each side and 40 up and down, which gives the range above.
    button->setPosition(150, 300);
    parent->addChild(button);

    // A button has a registered, swallowing listener right after creation, with no call to
    // setTouchEnabled.
    engine::EventListenerTouchOneByOne* listener = button->getTouchListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(listener->getSceneGraphNode(), button);
    EXPECT_TRUE(listener->isSwallowTouches());

    std::vector<TouchType> events;
    button->addTouchEventListener([&](engine::Ref* sender, TouchType type) {
        EXPECT_EQ(sender, button);
        events.push_back(type);
    });
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    // For a cancel the coordinates are ignored.
    struct Step {
        char op;  // d(own), m(ove), u(p), c(ancel)
        float x, y;
    };
    // claimed is the result expected from the down step, and events is the full list of touch
    // events the button should report, in order.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool claimed;
        std::vector<TouchType> events;
    };
    // With the button at x 250..450 and y 560..640, a move to 500 is outside and (440, 630) is
    // back inside. A down at 240 or at y 650 just misses. Moves are reported as MOVED on either
    // side of the edge; where the finger is lifted decides between ENDED and CANCELED. The two
    // unclaimed cases stop after the down.
    const std::vector<Case> cases = {
        {"tap inside",
         {{'d', 300, 600}, {'m', 310, 605}, {'u', 310, 605}},
         true,
         {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}},
        {"moved out, ended outside",
         {{'d', 300, 600}, {'m', 500, 600}, {'u', 500, 600}},
         true,
         {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}},
        {"out and back in",
         {{'d', 300, 600}, {'m', 500, 600}, {'m', 440, 630}, {'u', 440, 630}},
         true,
         {TouchType::BEGAN, TouchType::MOVED, TouchType::MOVED, TouchType::ENDED}},
        {"cancelled", {{'d', 300, 600}, {'c', 0, 0}}, true, {TouchType::BEGAN, TouchType::CANCELED}},
        {"outside the scaled rect", {{'d', 240, 600}}, false, {}},
        {"above it", {{'d', 300, 650}}, false, {}},
    };
    int expectedClicks = 0;
    for (const Case& c : cases) {
        events.clear();
        Finger finger(listener);
        bool claimed = false;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case 'd':
                    claimed = finger.down(step.x, step.y);
                    // The highlight has to follow the claim at once, before any further step.
                    EXPECT_EQ(button->isHighlighted(), claimed) << c.what;
                    break;
                case 'm': finger.move(step.x, step.y); break;
                case 'u': finger.up(step.x, step.y); break;
                default: finger.cancel();
            }
        }
        EXPECT_EQ(claimed, c.claimed) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_FALSE(button->isHighlighted()) << c.what;
        // A click belongs to a sequence that ends in ENDED and to no other. In this table that is
        // two: the plain tap, and the one that leaves and comes back.
        if (!c.events.empty() && c.events.back() == TouchType::ENDED) ++expectedClicks;
    }
    EXPECT_EQ(clicks, expectedClicks);

    // highlighted only while the touch is inside
    Finger finger(listener);
    ASSERT_TRUE(finger.down(300, 600));
    EXPECT_EQ(button->getDisplayState(), ui::Button::State::PRESSED);
    // x 600 is past the right edge at 450, so the highlight goes although the touch is still
    // running. The up that follows closes the sequence before the next part begins.
    finger.move(600, 600);
    EXPECT_FALSE(button->isHighlighted());
    finger.up(600, 600);

    // neither disabled nor hidden buttons take touches
    events.clear();
    button->setEnabled(false);
    EXPECT_EQ(button->getDisplayState(), ui::Button::State::DISABLED);
    EXPECT_FALSE(Finger(listener).down(300, 600));
    button->setEnabled(true);
    // The button's own visible flag stays set; the hidden parent alone is enough to make it refuse
    // the touch.
    parent->setVisible(false);
    EXPECT_FALSE(Finger(listener).down(300, 600));
    EXPECT_TRUE(events.empty());
    parent->setVisible(true);

    // switching touch off drops the listener
    button->setTouchEnabled(false);
    EXPECT_EQ(button->getTouchListener(), nullptr);
    EXPECT_FALSE(listener->isRegistered());
}

// Derives from Ref because it is passed as the target of a member function handler, the second way
// to register a touch callback besides a lambda.
struct Handler : engine::Ref {
    std::vector<TouchType> seen;
    void onTouch(engine::Ref*, TouchType type) { seen.push_back(type); }
};

// Three touches on one box: a tap that selects it, a press released outside that changes nothing,
// and a tap that clears it again.
TEST_F(LayoutReaderTest, CheckBoxTogglesOnlyOnEndInsideAndMemberHandlersWork) {
    fixtures::writeFile(tempDir() + "/box.png", fixtures::pngBytes(40, 40));
    ui::CheckBox* box = ui::CheckBox::create(tempDir() + "/box.png", "");
    ASSERT_NE(box, nullptr);
    box->setPosition(100, 100);  // covers 80..120
    std::vector<ui::CheckBox::EventType> changes;
    box->addEventListener([&](engine::Ref*, ui::CheckBox::EventType type) { changes.push_back(type); });
    Handler handler;
    box->addTouchEventListener(&handler, &Handler::onTouch);

    Finger tap(box->getTouchListener());
    ASSERT_TRUE(tap.down(100, 100));
    tap.up(101, 101);
    EXPECT_TRUE(box->isSelected());
    // Lifted at (300, 300), well outside the box, so the selection made by the first tap has to
    // stay.
    Finger away(box->getTouchListener());
    ASSERT_TRUE(away.down(100, 100));
    away.up(300, 300);
    EXPECT_TRUE(box->isSelected());
    Finger again(box->getTouchListener());
    ASSERT_TRUE(again.down(90, 90));
    again.up(90, 90);
    EXPECT_FALSE(box->isSelected());

    // Two changes for three touches: the one released outside reports no change of state.
    EXPECT_EQ(changes, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                             ui::CheckBox::EventType::UNSELECTED}));
    // The touch handler, in contrast, hears of all three touches, and the middle one ends in
    // CANCELED. Both kinds of listener work side by side on one box.
    EXPECT_EQ(handler.seen, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED, TouchType::BEGAN,
                                                    TouchType::CANCELED, TouchType::BEGAN, TouchType::ENDED}));
}

// Length, deletion, width and masking all have to count characters and not UTF-8 bytes. The
// accented letter used here takes two bytes, so a byte count would give other results.
TEST_F(LayoutReaderTest, TextFieldRespectsMaxLengthInCharacters) {
    ui::TextField* field = ui::TextField::create("Your name", "Arial", 10);
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->getContentSize().width, 9 * 10 * 0.6f);  // the placeholder's
    std::vector<ui::TextField::EventType> events;
    field->addEventListener([&](engine::Ref*, ui::TextField::EventType type) { events.push_back(type); });
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    // The text is six bytes long. The three characters that fit take five of them; a limit in
    // bytes would have cut in the middle of the second accented letter.
    field->insertText("\xC3\xA9t\xC3\xA9s");  // "étés": four characters, three fit
    EXPECT_EQ(field->getString(), "\xC3\xA9t\xC3\xA9");
    field->insertText("x");  // full: nothing changes
    // Removes the last character with both its bytes, leaving two characters in three bytes.
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "\xC3\xA9t");
    // The field now measures its text and no longer the placeholder: 2 * 10 * 0.6 = 12.
    EXPECT_FLOAT_EQ(field->getContentSize().width, 2 * 10 * 0.6f);
    // Three calls but two events, because the insertion into the full field is silent.
    EXPECT_EQ(events, (std::vector<ui::TextField::EventType>{ui::TextField::EventType::INSERT_TEXT,
                                                             ui::TextField::EventType::DELETE_BACKWARD}));
    field->setPasswordEnabled(true);
    // One star for each of the two characters, although the text has three bytes.
    EXPECT_EQ(field->getDisplayedText(), "**");
}

// The layer has one listener for the whole tree and claims a touch when an enabled, touchable
// widget lies under it. Other touches are left for whatever is behind the layer.
TEST_F(LayoutReaderTest, LayoutLayerClaimsTouchesOnItsTouchableWidgets) {
    ui::LayoutLayer* layer = ui::LayoutLayer::create();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTouchListener(), nullptr);
    EXPECT_TRUE(layer->getTouchListener()->isSwallowTouches());

    // hit is the one widget marked touchable. A touch at deco's position also falls within the
    // 200x100 root, so it would be claimed if plain widgets or the root counted.
    ui::Widget* root = ui::LayoutReader::widgetFromJsonString(R"({
      "type": "Layout", "name": "cell", "size": [200, 100], "children": [
        { "type": "Widget", "name": "hit", "size": [50, 50], "position": [25, 25], "touchable": true },
        { "type": "Widget", "name": "deco", "size": [50, 50], "position": [150, 50] } ] })");
    ASSERT_NE(root, nullptr);
    layer->addWidget(root);
    EXPECT_EQ(layer->getRootWidget(), root);
    EXPECT_NE(layer->getWidgetByName("hit"), nullptr);

    Finger onWidget(layer->getTouchListener());
    EXPECT_TRUE(onWidget.down(30, 30));
    Finger onDecoration(layer->getTouchListener());
    EXPECT_FALSE(onDecoration.down(150, 50));
    // The same point that was claimed before is now refused, so the layer looks at the current
    // state on every touch and keeps no list from addWidget.
    layer->getWidgetByName("hit")->setEnabled(false);
    Finger onDisabled(layer->getTouchListener());
    EXPECT_FALSE(onDisabled.down(30, 30));

    // Changes the listener that already exists, so it takes effect without adding the layer again.
    layer->setSwallowsTouches(false);
    EXPECT_FALSE(layer->getTouchListener()->isSwallowTouches());
}

}  // namespace
