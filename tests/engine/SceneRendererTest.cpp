/*
 * Renders small node trees into an image in memory and checks single pixels of it. A typical test
 * writes PNG files into the temporary folder, builds nodes under a plain root, calls draw() and
 * probes the result with worldPixel. One world unit is one pixel, so the expected positions can be
 * worked out from node positions, anchors and sizes. Where nothing is drawn the image is opaque
 * black, which is why black stands for "not covered" in these checks. The transition test differs:
 * it renders the director's running scene instead of a root of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "RenderFixtures.h"
#include "engine/base/Log.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/labels/BMFont.h"
#include "engine/labels/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transitions.h"
#include "engine/scene/View.h"
#include "engine/ui/UI.h"
#include "support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::RgbaImage;
using engine::Sprite;
using engine::Vec2;
using fixtures::colorNear;
using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::worldPixel;

// Width and height of the square canvas. Probes have to stay within 0 to 100 on both axes,
// including those placed just outside a shape.
constexpr int kCanvas = 100;

class SceneRendererTest : public testing_support::EngineTest {
protected:
    // Bitmap fonts are cached beyond a single test, so they are dropped here, before the base
    // class does its own cleanup.
    void TearDown() override {
        engine::BMFont::purgeCache();
        EngineTest::TearDown();
    }

    std::string flatImage(const std::string& name, int width, int height, Color4B color) {
        return fixtures::writeFlatPng(tempDir() + "/" + name, width, height, color);
    }
    // left half one colour, right half the other
    std::string splitImage(const std::string& name, int width, int height, Color4B left, Color4B right) {
        // Integer division sets the border: a width of 40 gives columns 0 to 19 the left colour
        // and 20 to 39 the right one.
        return fixtures::writePng(tempDir() + "/" + name, width, height,
                                  [=](int x, int) { return x < width / 2 ? left : right; });
    }
    // Uses EXPECT because gtest's ASSERT macros can only stand in functions that return void. A
    // file that gives no sprite is reported by name and comes back as null.
    Sprite* sprite(const std::string& file, const Vec2& position) {
        Sprite* made = Sprite::create(file);
        EXPECT_NE(made, nullptr) << file;
        if (made != nullptr) made->setPosition(position);
        return made;
    }
    RgbaImage draw(const Node& root) { return renderer_.render(root, kCanvas, kCanvas); }

    // gtest builds a new fixture for each test, so no renderer is shared between tests, but all
    // draws within one test go through the same one.
    engine::SceneRenderer renderer_;
};

TEST_F(SceneRendererTest, SpriteCoversItsAnchorAdjustedBoxThroughItsParents) {
    struct Case {
        const char* what;
        Vec2 anchor;
        Vec2 position;
        float scale;
        Vec2 parentPosition;
        float parentScale;
        engine::Rect box;  // world coordinates
    };
    // The box is worked out from anchor, scale and parent. With anchor (1, 1) at (90, 90), a 20 x
    // 10 sprite starts at 90 - 20 = 70 and 90 - 10 = 80. In the half-size parent at (30, 30), the
    // position 20 becomes 30 + 20 * 0.5 = 40 and the size shrinks to 10 x 5.
    const std::vector<Case> cases = {
        {"centre anchor", {0.5f, 0.5f}, {50, 50}, 1, {0, 0}, 1, {40, 45, 20, 10}},
        {"corner anchor", {0, 0}, {10, 20}, 1, {0, 0}, 1, {10, 20, 20, 10}},
        {"far anchor", {1, 1}, {90, 90}, 1, {0, 0}, 1, {70, 80, 20, 10}},
        {"scaled", {0.5f, 0.5f}, {50, 50}, 2, {0, 0}, 1, {30, 40, 40, 20}},
        {"in a scaled parent", {0, 0}, {20, 20}, 1, {30, 30}, 0.5f, {40, 40, 10, 5}},
    };
    const std::string file = flatImage("red.png", 20, 10, kRed);
    for (const Case& c : cases) {
        Node* root = Node::create();
        Node* parent = Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScale(c.parentScale);
        root->addChild(parent);
        Sprite* s = sprite(file, c.position);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scale);
        parent->addChild(s);
        const RgbaImage image = draw(*root);
        const engine::Rect& b = c.box;
        // The probes sit half a pixel on either side of the edges, so a shift of one pixel fails.
        // For the first case x = 40.5 reads column 40 and must be red, while x = 39.5 reads column
        // 39 and must be black. Left, bottom and right edges are tested from outside.
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMidX(), b.getMidY()), kRed)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMinX() + 0.5f, b.getMinY() + 0.5f), kRed)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMaxX() - 0.5f, b.getMaxY() - 0.5f), kRed)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMinX() - 0.5f, b.getMinY() + 0.5f), kBlack)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMinX() + 0.5f, b.getMinY() - 0.5f), kBlack)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, b.getMaxX() + 0.5f, b.getMaxY() - 0.5f), kBlack)) << c.what;
    }
}

TEST_F(SceneRendererTest, RotationTurnsClockwise) {
    // 40 x 10, red on the left, blue on the right; a quarter turn clockwise
    // stands it up with its left end at the top
    Node* root = Node::create();
    Sprite* s = sprite(splitImage("split.png", 40, 10, kRed, kBlue), {50, 50});
    s->setRotation(90);
    root->addChild(s);
    const RgbaImage image = draw(*root);
    // After the turn the sprite covers x 45 to 55 and y 30 to 70. A turn the other way would swap
    // red and blue. The point (65, 50) lies in the box the sprite had before turning, and (50, 71)
    // is just past its new upper end.
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 65), kRed));
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 35), kBlue));
    EXPECT_TRUE(colorNear(worldPixel(image, 65, 50), kBlack));
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 71), kBlack));
}

TEST_F(SceneRendererTest, SpritesShowTheirTextureRegionFlippedAsAsked) {
    const std::string split = splitImage("split.png", 20, 10, kRed, kBlue);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(split);
    ASSERT_NE(texture, nullptr);
    // 10 x 20 texels, red above blue: a 20 x 10 frame stored turned a quarter clockwise
    engine::Texture2D* turned = engine::TextureCache::getInstance()->addImage(
        fixtures::writePng(tempDir() + "/turned.png", 10, 20, [](int, int row) { return row < 10 ? kRed : kBlue; }));
    ASSERT_NE(turned, nullptr);

    struct Case {
        const char* what;
        Sprite* sprite;
        Color4B left;
        Color4B right;
    };
    Sprite* flipped = Sprite::createWithTexture(texture);
    flipped->setFlippedX(true);
    // The right half frame starts at texel 10, where blue begins, so both of its sides are blue.
    // The rotated frame gives its rect in upright size, 20 x 10, although it takes up 10 x 20
    // texels in the texture. Drawing has to turn it back anticlockwise, which brings the red top
    // to the left.
    const std::vector<Case> cases = {
        {"whole texture", Sprite::createWithTexture(texture), kRed, kBlue},
        {"right half frame",
         Sprite::createWithSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(10, 0, 10, 10))), kBlue,
         kBlue},
        {"flipped", flipped, kBlue, kRed},
        {"rotated frame",
         Sprite::createWithSpriteFrame(
             engine::SpriteFrame::create(turned, engine::Rect(0, 0, 20, 10), true, Vec2(), engine::Size(20, 10))),
         kRed, kBlue},
    };
    for (const Case& c : cases) {
        // Each sprite gets a root of its own, since they are all placed at the same point and
        // would cover one another.
        Node* root = Node::create();
        c.sprite->setPosition(50, 50);
        root->addChild(c.sprite);
        const RgbaImage image = draw(*root);
        // A quarter of the content width puts the probes in the middle of each half: 45 and 55 for
        // a sprite 20 wide, 47.5 and 52.5 for the frame 10 wide.
        const float width = c.sprite->getContentSize().width;
        EXPECT_TRUE(colorNear(worldPixel(image, 50 - width / 4, 50), c.left)) << c.what;
        EXPECT_TRUE(colorNear(worldPixel(image, 50 + width / 4, 50), c.right)) << c.what;
    }

    Node* root = Node::create();
    Sprite* upsideDown = sprite(
        fixtures::writePng(tempDir() + "/rows.png", 10, 10, [](int, int row) { return row < 5 ? kGreen : kRed; }),
        {50, 50});
    // The file has green in its upper five rows. Flipped, the sprite covers y 45 to 55 with red on
    // top, so 53 reads red and 47 green.
    upsideDown->setFlippedY(true);
    root->addChild(upsideDown);
    const RgbaImage image = draw(*root);
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 53), kRed));
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 47), kGreen));
}

TEST_F(SceneRendererTest, TranslucentNodesBlendOverWhatIsBehind) {
    Node* root = Node::create();
    // The opaque white layer goes in first because the nodes after it blend with what is already
    // drawn.
    root->addChild(engine::LayerColor::create(kWhite, kCanvas, kCanvas));
    root->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 128), 50, kCanvas));
    Sprite* tinted = sprite(flatImage("white.png", 20, 20, kWhite), {75, 50});
    // The tint multiplies the white texels to pure red, and the opacity then acts as alpha. The
    // sprite covers x 65 to 85, clear of the blue strip that ends at 50.
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(64);
    root->addChild(tinted);
    Sprite* hidden = sprite(flatImage("green.png", 20, 20, kGreen), {75, 80});
    hidden->setVisible(false);
    root->addChild(hidden);

    const RgbaImage image = draw(*root);
    // Over white, the channels that the source lacks keep 255 * (1 - alpha / 255): 127 under the
    // blue at alpha 128, and 191 under the red at alpha 64. The tolerance of 1 leaves room for
    // rounding.
    EXPECT_TRUE(colorNear(worldPixel(image, 25, 50), Color4B(127, 127, 255, 255), 1));
    EXPECT_TRUE(colorNear(worldPixel(image, 75, 50), Color4B(255, 191, 191, 255), 1));
    EXPECT_TRUE(colorNear(worldPixel(image, 75, 80), kWhite));
}

TEST_F(SceneRendererTest, ChildrenAreDrawnInZOrderAroundTheirParent) {
    Node* root = Node::create();
    Sprite* parent = sprite(flatImage("red.png", 40, 40, kRed), {50, 50});
    root->addChild(parent);
    // centred on the parent's lower left and upper right corners
    Sprite* behind = sprite(flatImage("green.png", 20, 20, kGreen), {0, 0});
    Sprite* front = sprite(flatImage("blue.png", 20, 20, kBlue), {40, 40});
    // The child in front is added first, so only the z values can give the expected order. Child
    // positions count from the parent's lower left corner at world (30, 30): the one behind covers
    // 20 to 40 and the one in front 60 to 80 on both axes. Each overlaps the parent in a 10 x 10
    // corner.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    const RgbaImage image = draw(*root);
    EXPECT_TRUE(colorNear(worldPixel(image, 35, 35), kRed));    // the parent covers the one behind
    EXPECT_TRUE(colorNear(worldPixel(image, 25, 25), kGreen));  // where the parent is not
    EXPECT_TRUE(colorNear(worldPixel(image, 65, 65), kBlue));   // the one in front covers the parent
}

TEST_F(SceneRendererTest, BitmapLabelDrawsItsGlyphsFromThePageImage) {
    // glyph A: the upper half of its cell is ink; B: all ink; 1 texel apart
    fixtures::writePng(tempDir() + "/tiny.png", 8, 8,
                       [](int x, int row) { return x >= 4 || row < 4 ? kWhite : fixtures::kClear; });
    // The page line names the image without a folder, so the font file is written next to it.
    const std::string font =
        fixtures::writeFile(tempDir() + "/tiny.fnt",
                            "common lineHeight=8 base=6\n"
                            "page id=0 file=\"tiny.png\"\n"
                            "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                            "char id=66 x=4 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\n");
    engine::Label* label = engine::Label::createWithBMFont(font, "AB");
    ASSERT_NE(label, nullptr);
    // With the lower left corner at (10, 10), the line of height 8 covers y 10 to 18. A takes x 10
    // to 14, and the advance of 5 puts B at 15 to 19, which leaves the column at 14 empty. The ink
    // of A fills only y 14 to 18.
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    // The ink in the page image is white, so the tint alone decides its colour.
    label->setColor({0, 255, 0});
    Node* root = Node::create();
    root->addChild(label);

    const RgbaImage image = draw(*root);
    EXPECT_TRUE(colorNear(worldPixel(image, 12, 16), kGreen));     // A's ink, near the top
    EXPECT_TRUE(colorNear(worldPixel(image, 12, 12), kBlack));     // A's empty lower half
    EXPECT_TRUE(colorNear(worldPixel(image, 14.5f, 16), kBlack));  // between the glyphs
    EXPECT_TRUE(colorNear(worldPixel(image, 17, 12), kGreen));     // B
    EXPECT_TRUE(colorNear(worldPixel(image, 17, 18.5f), kBlack));  // above the line
}

TEST_F(SceneRendererTest, ClippingLayoutCutsItsChildren) {
    // The run without clipping proves that the sprite does reach the outer probes; without it,
    // black there could also mean that the sprite was misplaced.
    for (bool clipping : {true, false}) {
        Node* root = Node::create();
        engine::ui::Layout* layout = engine::ui::Layout::create();
        layout->setContentSize({20, 20});
        layout->setPosition(10, 10);
        layout->setClippingEnabled(clipping);
        root->addChild(layout);
        layout->addChild(sprite(flatImage("red.png", 40, 40, kRed), {10, 10}));  // world 0..40
        const RgbaImage image = draw(*root);
        EXPECT_TRUE(colorNear(worldPixel(image, 15, 15), kRed)) << clipping;
        // The layout covers 10 to 30 on both axes, so 35 and 5 lie inside the sprite but beyond
        // the layout's upper and lower corners.
        EXPECT_TRUE(colorNear(worldPixel(image, 35, 35), clipping ? kBlack : kRed)) << clipping;
        EXPECT_TRUE(colorNear(worldPixel(image, 5, 5), clipping ? kBlack : kRed)) << clipping;
    }
}

// A radial timer starts at the top and goes clockwise: 25 percent fills the upper right quarter,
// and reversed it fills the upper left one. At 75 percent the upper left quarter is the one still
// missing. The listed points lie in the middle of the quarters, away from the edges of the sweep.
TEST_F(SceneRendererTest, ProgressTimersShowTheirShare) {
    struct Case {
        const char* what;
        engine::ProgressTimer::Type type;
        float percentage;
        bool reverse;
        std::vector<Vec2> shown;
        std::vector<Vec2> hidden;
    };
    // the sprite covers 30..70 on both axes
    const std::vector<Case> cases = {
        {"bar from the left", engine::ProgressTimer::Type::Bar, 50, false, {{35, 50}, {35, 65}}, {{65, 50}}},
        {"radial quarter", engine::ProgressTimer::Type::Radial, 25, false, {{60, 60}}, {{40, 60}, {60, 40}}},
        {"reversed radial quarter", engine::ProgressTimer::Type::Radial, 25, true, {{40, 60}}, {{60, 60}}},
        {"radial three quarters", engine::ProgressTimer::Type::Radial, 75, false, {{60, 40}, {40, 40}}, {{40, 60}}},
    };
    const std::string file = flatImage("red.png", 40, 40, kRed);
    for (const Case& c : cases) {
        engine::ProgressTimer* timer = engine::ProgressTimer::create(Sprite::create(file));
        ASSERT_NE(timer, nullptr);
        timer->setType(c.type);
        // Only the bar needs these: it grows from the left edge and keeps its full height, so the
        // point (35, 65) near the top is covered too. The radial cases keep the midpoint the timer
        // was created with.
        if (c.type == engine::ProgressTimer::Type::Bar) {
            timer->setMidpoint({0, 0.5f});
            timer->setBarChangeRate({1, 0});
        }
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        timer->setPosition(50, 50);
        Node* root = Node::create();
        root->addChild(timer);
        const RgbaImage image = draw(*root);
        for (const Vec2& p : c.shown) EXPECT_TRUE(colorNear(worldPixel(image, p.x, p.y), kRed)) << c.what;
        for (const Vec2& p : c.hidden) EXPECT_TRUE(colorNear(worldPixel(image, p.x, p.y), kBlack)) << c.what;
    }
}

TEST_F(SceneRendererTest, WidgetsShowTheImageOfTheirState) {
    const std::string red = flatImage("red.png", 20, 20, kRed);
    const std::string blue = flatImage("blue.png", 20, 20, kBlue);
    Node* root = Node::create();
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize({kCanvas, 30});
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({0, 255, 0});
    root->addChild(panel);
    engine::ui::Button* normal = engine::ui::Button::create(red, blue);
    normal->setPosition({20, 60});
    engine::ui::Button* pressed = engine::ui::Button::create(red, blue);
    pressed->setPosition({50, 60});
    // Highlighting is set directly, so the pressed image can be tested without sending a touch.
    pressed->setHighlighted(true);
    engine::ui::Button* disabled = engine::ui::Button::create(red, blue);
    disabled->setPosition({80, 60});
    disabled->setEnabled(false);  // no disabled image: the normal one
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create(blue, engine::ui::TextureResType::LOCAL, 50);
    bar->setPosition({50, 15});
    // The panel is already a child of the root, so the loading bar is drawn over it. The bar
    // covers x 40 to 60 and is filled up to 50; its empty half must paint nothing for the green to
    // show at 57.
    for (Node* widget : std::vector<Node*>{normal, pressed, disabled, bar}) root->addChild(widget);

    const RgbaImage image = draw(*root);
    EXPECT_TRUE(colorNear(worldPixel(image, 20, 60), kRed));
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 60), kBlue));
    EXPECT_TRUE(colorNear(worldPixel(image, 80, 60), kRed));
    EXPECT_TRUE(colorNear(worldPixel(image, 43, 15), kBlue));   // the filled left half of the bar
    EXPECT_TRUE(colorNear(worldPixel(image, 57, 15), kGreen));  // the panel behind its empty half
    // Between the panel, which ends at y = 30, and the buttons, which begin at 50.
    EXPECT_TRUE(colorNear(worldPixel(image, 50, 45), kBlack));
}

// Here the PNG is never written to disk: the texture cache decodes it straight from memory, and
// the result has to draw like a texture loaded from a file.
TEST_F(SceneRendererTest, TextureMadeFromBytesIsDrawn) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImageFromBytes(
        fixtures::pngOf(10, 10, [](int, int) { return kBlue; }), "downloaded picture");
    ASSERT_NE(texture, nullptr);
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(50, 50);
    root->addChild(s);
    EXPECT_TRUE(colorNear(worldPixel(draw(*root), 50, 50), kBlue));
}

TEST_F(SceneRendererTest, TrueTypeTextIsDrawnAndAMissingFontOnlyLogsOnce) {
    // The font is taken from the renderer's default options. Where the machine does not have it,
    // the test is skipped, since the cases that expect text could not pass.
    const std::string system = engine::SceneRenderer::Options().systemFontFile;
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "no system font at " << system;
    std::filesystem::create_directories(tempDir() + "/fonts");
    std::filesystem::copy_file(system, tempDir() + "/fonts/Sans.ttf");
    // The search path lets the relative name fonts/Sans.ttf lead to the copy.
    engine::FileUtils::getInstance()->addSearchPath(tempDir());

    int warnings = 0;
    // Counts only warnings tagged "render", so messages from other parts of the engine cannot
    // change the result.
    engine::setLogSink([&](engine::LogLevel level, const std::string& tag, const std::string&) {
        if (level == engine::LogLevel::Warn && tag == "render") ++warnings;
    });
    struct Case {
        const char* font;
        bool drawn;
    };
    // An empty name and a name that is no font file must still give text, while a missing font
    // file gives none. That missing file is listed twice so that the second draw shows whether the
    // warning is repeated.
    for (const Case& c : {Case{"fonts/Sans.ttf", true}, Case{"", true}, Case{"Helvetica", true},
                          Case{"fonts/Missing.ttf", false}, Case{"fonts/Missing.ttf", false}}) {
        engine::Label* label = engine::Label::createWithTTF("H", c.font, 60);
        label->setPosition(50, 50);
        label->setTextColor(Color4B(255, 255, 0, 255));
        Node* root = Node::create();
        root->addChild(label);
        const RgbaImage image = draw(*root);
        // the H's ink, in the label's yellow
        int lit = 0;
        int yellow = 0;
        // Steps through the image four bytes at a time, one RGBA pixel per step. Pixels with red
        // below 128 are skipped, which leaves out the black background and the faint edges of the
        // letter.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            if (image.pixels[i] < 128) continue;
            ++lit;
            if (image.pixels[i + 1] > 128 && image.pixels[i + 2] == 0) ++yellow;
        }
        // An H of size 60 lights far more than 100 pixels. For the missing font both counts are
        // expected to be 0, so the colour check below holds as well.
        EXPECT_EQ(lit > 100, c.drawn) << c.font << ": " << lit;
        EXPECT_EQ(yellow, lit) << c.font;
    }
    // The sink refers to the local counter, so it must be replaced before the test returns.
    engine::setLogSink({});
    EXPECT_EQ(warnings, 1);
}

TEST_F(SceneRendererTest, RunningTransitionShowsBothScenes) {
    engine::Director* director = engine::Director::getInstance();
    // This gives the director a 100 x 100 window. Unlike draw(), renderRunningScene is passed no
    // size, and the width check below relies on this view.
    director->setView(engine::View::create({kCanvas, kCanvas}));
    engine::Scene* out = engine::Scene::create();
    out->addChild(engine::LayerColor::create(kRed));
    director->runWithScene(out);
    // The first scene gets a frame of its own before it is replaced, so there is a scene for the
    // transition to move over.
    runFrames(1);
    engine::Scene* in = engine::Scene::create();
    in->addChild(engine::LayerColor::create(kBlue));
    director->replaceScene(engine::TransitionMoveInR::create(1.0f, in));
    runFrames(31);  // half way

    const RgbaImage image = renderer_.renderRunningScene();
    ASSERT_EQ(image.width, kCanvas);
    // The incoming scene enters from the right. Probes close to both sides keep the check
    // independent of exactly where its edge stands at this moment.
    EXPECT_TRUE(colorNear(worldPixel(image, 10, 50), kRed));
    EXPECT_TRUE(colorNear(worldPixel(image, 90, 50), kBlue));
}

}  // namespace
