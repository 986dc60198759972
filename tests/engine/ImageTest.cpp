/*
 * Checks the loading of textures, sprites and sprite frames from real files that the tests write
 * to a temporary folder. A test makes PNGs of known size, may describe them in an atlas built with
 * plistOf, loads them through the shared TextureCache or SpriteFrameCache, and compares the result
 * with the numbers it wrote. Bad input must give null or no frames, and for atlases a log line as
 * well, which the tests catch. Asynchronous loading and periodic release need frames to pass, so
 * their tests run frames by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "ImageFixtures.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"
#include "support/ErrorLog.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::TextureCache;
using engine::Vec2;

namespace {

std::string plistOf(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" +
           frames + "</dict>\n<key>metadata</key><dict>" + metadata + "</dict>\n</dict></plist>\n";
}

class ImageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Director::getInstance()->startAnimation();
    }

    // Returns the full path, which the tests also use as the texture's key in the cache.
    std::string png(const std::string& name, int w, int h) {
        return fixtures::writeFile(tempDir() + "/" + name, fixtures::pngBytes(w, h));
    }

    // runs frames (giving the worker time) until done() or the limit
    bool runUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so that a condition met by the very last frame still counts.
        return done();
    }
};

TEST_F(ImageTest, TextureSizeComesFromTheImageBytes) {
    // The sides differ and are not powers of two, so swapped axes or a size rounded up would show.
    Texture2D* texture = TextureCache::getInstance()->addImage(png("a.png", 17, 9));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 17);
    EXPECT_EQ(texture->getPixelsHigh(), 9);
    // A second load of the same path must give the same object, not a new texture.
    EXPECT_EQ(TextureCache::getInstance()->addImage(tempDir() + "/a.png"), texture);
}

TEST_F(ImageTest, MissingOrBrokenFilesGiveNull) {
    // This file exists but cannot be decoded, while none.png does not exist at all; both have to
    // end in null.
    fixtures::writeFile(tempDir() + "/broken.png", "not an image at all");
    EXPECT_EQ(TextureCache::getInstance()->addImage(tempDir() + "/none.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(tempDir() + "/broken.png"), nullptr);
    EXPECT_EQ(Sprite::create(tempDir() + "/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFrameFromImage(tempDir() + "/none.png", "none"), nullptr);
    // Failed loads must leave nothing in either cache, not even an empty entry.
    EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(TextureCache::getInstance()->count(), 0u);
}

TEST_F(ImageTest, AtlasFramesKeepRectRotationOffsetAndSourceSize) {
    // the texture lies next to the atlas, which is not on any search path
    png("sheets/atlas.png", 64, 32);
    // The first frame is rotated and trimmed. The second has a fractional position and no
    // sourceColorRect, so it also shows that this key may be left out.
    const std::string frames =
        "<key>a.png</key><dict>"
        "<key>frame</key><string>{{2,4},{10,20}}</string>"
        "<key>offset</key><string>{1,-2}</string>"
        "<key>rotated</key><true/>"
        "<key>sourceColorRect</key><string>{{3,0},{10,20}}</string>"
        "<key>sourceSize</key><string>{14,24}</string></dict>"
        "<key>b.png</key><dict>"
        "<key>frame</key><string>{{12.5,4},{8,6}}</string>"
        "<key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><false/>"
        "<key>sourceSize</key><string>{8,6}</string></dict>";
    // The texture is named without a folder, so it has to be looked for beside the atlas in
    // sheets.
    const std::string metadata =
        "<key>format</key><integer>2</integer>"
        "<key>size</key><string>{64,32}</string>"
        "<key>textureFileName</key><string>atlas.png</string>";
    const std::string plist = fixtures::writeFile(tempDir() + "/sheets/atlas.plist", plistOf(frames, metadata));

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    ASSERT_EQ(cache->count(), 2u);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(plist));

    SpriteFrame* a = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    // The rectangle stays as written, 10 by 20, although the frame is rotated; width and height
    // are not swapped.
    EXPECT_EQ(a->getRect(), Rect(2, 4, 10, 20));
    EXPECT_TRUE(a->isRotated());
    EXPECT_EQ(a->getOffset(), Vec2(1, -2));
    EXPECT_EQ(a->getOriginalSize(), Size(14, 24));
    ASSERT_NE(a->getTexture(), nullptr);
    // The key shows which file was really used: the one in the atlas's own folder.
    EXPECT_EQ(a->getTexture()->getKey(), tempDir() + "/sheets/atlas.png");

    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(12.5f, 4, 8, 6));
    EXPECT_FALSE(b->isRotated());
    // Both frames share one texture object.
    EXPECT_EQ(b->getTexture(), a->getTexture());

    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed source size of 14 by 24, not the 10 by 20 area that the frame
    // covers in the texture.
    EXPECT_EQ(sprite->getContentSize(), Size(14, 24));

    // loading again changes nothing; removing the atlas drops its frames
    cache->addSpriteFramesWithFile(plist);
    EXPECT_EQ(cache->count(), 2u);
    cache->removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(ImageTest, AtlasFormatThreeWithRealTextureNameAndAliases) {
    png("real.png", 32, 32);
    // Format 3 uses other key names for the same facts: spriteSourceSize becomes the original size
    // and textureRect the rectangle.
    const std::string frames =
        "<key>hero</key><dict>"
        "<key>aliases</key><array><string>hero_alias</string></array>"
        "<key>spriteOffset</key><string>{-1,3}</string>"
        "<key>spriteSize</key><string>{6,7}</string>"
        "<key>spriteSourceSize</key><string>{8,9}</string>"
        "<key>textureRect</key><string>{{1,2},{6,7}}</string>"
        "<key>textureRotated</key><true/></dict>";
    // The two texture names disagree on purpose. Only real.png exists, so the load works just when
    // realTextureFileName is preferred.
    const std::string metadata =
        "<key>format</key><integer>3</integer>"
        "<key>realTextureFileName</key><string>real.png</string>"
        "<key>textureFileName</key><string>missing.png</string>";
    const std::string plist = fixtures::writeFile(tempDir() + "/v3.plist", plistOf(frames, metadata));

    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    SpriteFrame* hero = SpriteFrameCache::getInstance()->getSpriteFrameByName("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(1, 2, 6, 7));
    EXPECT_TRUE(hero->isRotated());
    EXPECT_EQ(hero->getOffset(), Vec2(-1, 3));
    EXPECT_EQ(hero->getOriginalSize(), Size(8, 9));
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("hero_alias"), hero);
    EXPECT_EQ(hero->getTexture()->getPixelsWide(), 32);
}

TEST_F(ImageTest, BadAtlasesLoadNothingAndAreLogged) {
    png("tex.png", 4, 4);
    const std::string goodFrame =
        "<key>f</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{2,2}</string></dict>";
    const std::string goodMeta =
        "<key>format</key><integer>2</integer><key>textureFileName</key><string>tex.png</string>";
    struct Case {
        const char* what;
        std::string text;  // empty: no file
    };
    // The cases range from an absent file through broken text to a well-formed atlas with a wrong
    // texture or format. The last two use the good frame, so the metadata alone is to blame.
    const std::vector<Case> cases = {
        {"missing file", ""},
        {"not xml", "{ \"frames\": {} }"},
        {"broken xml", "<plist><dict><key>frames</key><dict>"},
        {"no frames", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>"},
        {"missing texture", plistOf(goodFrame,
                                    "<key>format</key><integer>2</integer>"
                                    "<key>textureFileName</key><string>nothere.png</string>")},
        {"unknown format", plistOf(goodFrame,
                                   "<key>format</key><integer>9</integer>"
                                   "<key>textureFileName</key><string>tex.png</string>")},
    };
    int logged = 0;
    // Messages below warning level are not counted, so an informational line cannot pass for a
    // report of the error.
    engine::setLogSink([&](engine::LogLevel level, const std::string&, const std::string&) {
        if (level >= engine::LogLevel::Warn) ++logged;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = tempDir() + "/bad" + std::to_string(i) + ".plist";
        if (!cases[i].text.empty()) fixtures::writeFile(path, cases[i].text);
        // The counter runs on over the cases, so it is compared with its value before the load;
        // this way a case cannot pass on the message of an earlier one.
        const int before = logged;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
        EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u) << cases[i].what;
        EXPECT_GT(logged, before) << cases[i].what;
    }
    // The sink refers to the local counter, so it is removed before the test ends.
    engine::setLogSink({});
    // the same frames with a good texture do load
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        fixtures::writeFile(tempDir() + "/good.plist", plistOf(goodFrame, goodMeta)));
    // This shows that the good frame really is good, and that the failures before it left nothing
    // that blocks a later load.
    EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 1u);
}

// A number out of range in any frame is an error that names the file and the
// line, and the atlas adds no frame at all.
TEST_F(ImageTest, AtlasNumbersOutOfRangeLoadNothingAndNameTheLine) {
    png("tex.png", 4, 4);
    const std::string goodFrame = "<key>a</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>\n";
    const std::string meta2 = "<key>format</key><integer>2</integer><key>textureFileName</key><string>tex.png</string>";
    auto frame = [](const std::string& key, const std::string& value) {
        return "<key>b</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>\n<key>" + key + "</key>" + value +
               "</dict>";
    };
    struct Case {
        std::string text;
        // Part of the expected error message; it also labels the case when a check fails.
        const char* what;
    };
    // A valid frame comes first in each case, so a count of zero shows that the whole atlas is
    // dropped and not just the bad frame. The numbers overflow at different points: 1e39 fits a
    // double but not a float, while 1e999 is too large even for a double.
    const std::vector<Case> cases = {
        {plistOf(goodFrame + "<key>b</key><dict><key>frame</key>\n<string>{{0,0},{1e39,2}}</string></dict>", meta2),
         "line 6: frame \"b\": \"frame\" holds a size out of range"},
        {plistOf(goodFrame + frame("offset", "<string>{-1e300,0}</string>"), meta2),
         "line 6: frame \"b\": \"offset\" holds a number out of range"},
        {plistOf(goodFrame + frame("sourceSize", "<string>{-2,2}</string>"), meta2), "\"sourceSize\" holds a size"},
        {plistOf(goodFrame, "<key>format</key>\n<integer>1e99</integer>"), "line 7: <integer> \"1e99\""},
        {plistOf(goodFrame, "<key>format</key>\n<real>2.5</real>"), "line 7: unsupported format \"2.5\""},
        {plistOf(goodFrame, "<key>format</key>\n<integer>99999999999999999999</integer>"), "line 7: <integer>"},
        {plistOf(goodFrame + "<key>b</key><dict>\n<key>x</key><real>1e999</real></dict>",
                 "<key>format</key>"
                 "<integer>0</integer>"),
         "line 6: <real> \"1e999\" is not a finite number"},
        {plistOf(goodFrame + "<key>b</key><dict>\n<key>width</key><string>-4</string></dict>",
                 "<key>format</key><integer>0</integer>"),
         "line 6: frame \"b\": \"width\" holds a size out of range"},
    };
    testing_support::ErrorLog log;
    std::vector<std::string>& errors = log.lines;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path =
            fixtures::writeFile(tempDir() + "/range" + std::to_string(i) + ".plist", cases[i].text);
        // The lines are collected across cases, so they are cleared to let the check for exactly
        // one error apply to this load alone.
        errors.clear();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
        EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u) << cases[i].what;
        // A rejected atlas must not be marked as loaded.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(path));
        ASSERT_EQ(errors.size(), 1u) << cases[i].what;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(cases[i].what), std::string::npos) << errors[0];
    }
}

TEST_F(ImageTest, SingleImageRegisteredAsFrame) {
    // The frame made from a plain image covers all of it, so the rectangle starts at 0,0 and both
    // sizes equal those of the file.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->addSpriteFrameFromImage(png("rope.png", 5, 40), "rope");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("rope"), frame);
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 5, 40));
    EXPECT_EQ(frame->getOriginalSize(), Size(5, 40));
}

// The requests are made inside a frame, because that is where a callback could wrongly arrive in
// the same frame. Each callback notes its thread and frame number for comparison afterwards.
TEST_F(ImageTest, AsyncLoadCallsBackOnTheGameThreadInALaterFrameInRequestOrder) {
    const std::string first = png("first.png", 12, 34);
    const std::string second = png("second.png", 3, 4);
    const std::thread::id gameThread = std::this_thread::get_id();
    engine::Director* director = engine::Director::getInstance();
    struct Call {
        Texture2D* texture;
        std::thread::id thread;
        unsigned frame;
        std::string which;
    };
    std::vector<Call> calls;
    unsigned requestFrame = 0;
    // the requests are made from inside a frame
    director->getScheduler()->scheduleOnce(
        [&](float) {
            requestFrame = director->getTotalFrames();
            auto record = [&](const std::string& which) {
                // The name is captured by value: record has long returned when the callback runs,
                // so a reference to its parameter would dangle.
                return [&calls, director, which](Texture2D* t) {
                    calls.push_back({t, std::this_thread::get_id(), director->getTotalFrames(), which});
                };
            };
            TextureCache::getInstance()->addImageAsync(first, record("first"));
            // The missing file sits between two good ones, to show that a failure is reported with
            // null and in its turn rather than skipped or moved.
            TextureCache::getInstance()->addImageAsync(tempDir() + "/missing.png", record("missing"));
            TextureCache::getInstance()->addImageAsync(second, record("second"));
            // Still inside the requesting call, so no callback may have run yet.
            EXPECT_TRUE(calls.empty());
        },
        this, 0.0f, "request");

    ASSERT_TRUE(runUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), 0u);
    ASSERT_EQ(calls[0].which, "first");
    ASSERT_EQ(calls[1].which, "missing");
    ASSERT_EQ(calls[2].which, "second");
    for (const Call& call : calls) {
        EXPECT_EQ(call.thread, gameThread) << call.which;
        // Strictly greater: a callback in the frame of the request would fail here.
        EXPECT_GT(call.frame, requestFrame) << call.which;
    }
    ASSERT_NE(calls[0].texture, nullptr);
    EXPECT_EQ(calls[0].texture->getContentSize(), Size(12, 34));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(first), calls[0].texture);
    EXPECT_EQ(calls[1].texture, nullptr);
    ASSERT_NE(calls[2].texture, nullptr);
    EXPECT_EQ(calls[2].texture->getPixelsWide(), 3);

    // an image already in the cache still comes back in a later frame
    Texture2D* cached = nullptr;
    // No file has to be read here, yet the callback must not run inside the call. One frame is
    // then enough to bring it.
    TextureCache::getInstance()->addImageAsync(first, [&](Texture2D* t) { cached = t; });
    EXPECT_EQ(cached, nullptr);
    runFrames(1);
    EXPECT_EQ(cached, calls[0].texture);
}

TEST_F(ImageTest, PeriodicReleaseDropsOnlyUnusedTexturesAndOnlyWhileOn) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string unused = png("unused.png", 2, 2);
    const std::string held = png("held.png", 2, 2);
    const std::string later = png("later.png", 2, 2);
    // The sprite is what keeps held.png in use; unused.png is referred to by nothing but the
    // cache.
    Sprite* sprite = Sprite::create(held);
    ASSERT_NE(sprite, nullptr);
    // Keeps the sprite alive over the frames that follow. Without it the sprite could be freed,
    // and its texture would then count as unused too.
    sprite->retain();
    ASSERT_NE(cache->addImage(unused), nullptr);

    cache->setPeriodicReleaseEnabled(true);
    EXPECT_TRUE(cache->isPeriodicReleaseEnabled());
    // Steps of 0.25 s add up exactly in floating point. After three of them, at 0.75 s, nothing
    // has been released; the fourth reaches 1.0 s and the unused texture goes.
    runFrames(3, 0.25f);  // 0.75 s
    EXPECT_NE(cache->getTextureForKey(unused), nullptr);
    runFrames(1, 0.25f);  // 1.0 s
    EXPECT_EQ(cache->getTextureForKey(unused), nullptr);
    EXPECT_NE(cache->getTextureForKey(held), nullptr);

    cache->setPeriodicReleaseEnabled(false);
    EXPECT_FALSE(cache->isPeriodicReleaseEnabled());
    ASSERT_NE(cache->addImage(later), nullptr);
    // Twelve steps make 3 s, well past the one-second mark seen above, so a release that was still
    // switched on would have dropped the texture.
    runFrames(12, 0.25f);
    EXPECT_NE(cache->getTextureForKey(later), nullptr);

    // on demand, and once the sprite lets go of its texture
    sprite->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 0u);
}

}  // namespace
