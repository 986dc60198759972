/*
 * Checks the engine's record of sound requests and opened links. Calls on AudioEngine change its
 * playing state and volumes and also append to a request list; Browser keeps a list of the URLs it
 * accepted. The tests make calls, then compare the resulting state with the recorded entries. The
 * audio tests compare the size of the whole list, so they need it to be empty when they begin.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Browser.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioEngine;
using Kind = AudioEngine::Kind;

class AudioBrowserTest : public testing_support::EngineTest {};

TEST_F(AudioBrowserTest, MusicStateFollowsPlayPauseResumeStop) {
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // nothing paused
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("music/map.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Starting another track replaces the current one without a stop in between.
    audio->playBackgroundMusic("music/play.mp3", false);
    EXPECT_EQ(audio->currentBackgroundMusic(), "music/play.mp3");
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // stopped music stays stopped
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    const auto plays = audio->requestsOf(Kind::PlayBackgroundMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "music/map.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    // Every play, pause, resume and stop call is recorded, including the first and last resume,
    // which change nothing: 2 plays, 1 pause, 3 resumes and 1 stop make 7. Asking for the state
    // adds no entry.
    EXPECT_EQ(audio->requests().size(), 7u);
}

TEST_F(AudioBrowserTest, EffectRequestsAreRecordedWithTheirParameters) {
    AudioEngine* audio = AudioEngine::getInstance();
    int debugLines = 0;
    // Counts the debug lines tagged "Audio", to be compared with the number of requests at the
    // end.
    engine::setLogSink([&](engine::LogLevel level, const std::string& tag, const std::string&) {
        if (level == engine::LogLevel::Debug && tag == "Audio") ++debugLines;
    });
    audio->preloadEffect("sfx/pop.wav");
    const unsigned first = audio->playEffect("sfx/pop.wav");
    const unsigned second = audio->playEffect("sfx/shot.wav", true, 1.5f, -0.5f, 0.25f);
    audio->stopEffect(second);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    // Both volumes are out of range on purpose: 3 is limited to 1 and -1 to 0, and the recorded
    // gain is the limited value.
    audio->setEffectsVolume(3.0f);
    audio->setBackgroundMusicVolume(-1.0f);
    // An empty name returns id 0, the value that stands for no effect, but the request is still
    // recorded.
    EXPECT_EQ(audio->playEffect(""), 0u);
    // The sink refers to a local counter, so it is removed before the test ends. This also keeps
    // the playEffect call at the bottom out of the count.
    engine::setLogSink({});

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    struct Expected {
        Kind kind;
        std::string file;
        bool loop;
        float pitch, pan, gain;
        unsigned id;
    };
    const std::vector<Expected> expected = {
        {Kind::PreloadEffect, "sfx/pop.wav", false, 1.0f, 0.0f, 1.0f, 0},
        {Kind::PlayEffect, "sfx/pop.wav", false, 1.0f, 0.0f, 1.0f, first},
        {Kind::PlayEffect, "sfx/shot.wav", true, 1.5f, -0.5f, 0.25f, second},
        {Kind::StopEffect, "", false, 1.0f, 0.0f, 1.0f, second},
        {Kind::PauseAllEffects, "", false, 1.0f, 0.0f, 1.0f, 0},
        {Kind::ResumeAllEffects, "", false, 1.0f, 0.0f, 1.0f, 0},
        {Kind::StopAllEffects, "", false, 1.0f, 0.0f, 1.0f, 0},
        {Kind::SetEffectsVolume, "", false, 1.0f, 0.0f, 1.0f, 0},
        {Kind::SetBackgroundMusicVolume, "", false, 1.0f, 0.0f, 0.0f, 0},
        {Kind::PlayEffect, "", false, 1.0f, 0.0f, 1.0f, 0},
    };
    const auto& requests = audio->requests();
    // Fatal on a mismatch, since the loop indexes both lists by the same position.
    ASSERT_EQ(requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].kind, expected[i].kind);
        EXPECT_EQ(requests[i].file, expected[i].file);
        EXPECT_EQ(requests[i].loop, expected[i].loop);
        EXPECT_EQ(requests[i].pitch, expected[i].pitch);
        EXPECT_EQ(requests[i].pan, expected[i].pan);
        EXPECT_EQ(requests[i].gain, expected[i].gain);
        EXPECT_EQ(requests[i].effectId, expected[i].id);
    }
    EXPECT_EQ(debugLines, static_cast<int>(expected.size()));

    audio->clearRequests();
    EXPECT_TRUE(audio->requests().empty());
    // Clearing the list does not restart the numbering, so an id kept from before cannot match a
    // new effect.
    EXPECT_GT(audio->playEffect("sfx/pop.wav"), second);  // ids are not reused
}

TEST_F(AudioBrowserTest, OpenUrlRecordsTheLink) {
    EXPECT_TRUE(engine::Browser::openURL("https://example.com/app?id=1&x=y"));
    EXPECT_TRUE(engine::Browser::openURL("market://details?id=com.example"));
    // An empty address is refused and leaves no entry; the list below holds only the two accepted
    // ones, unchanged and in call order.
    EXPECT_FALSE(engine::Browser::openURL(""));
    EXPECT_EQ(engine::Browser::openedURLs(),
              (std::vector<std::string>{"https://example.com/app?id=1&x=y", "market://details?id=com.example"}));
    engine::Browser::clearOpenedURLs();
    EXPECT_TRUE(engine::Browser::openedURLs().empty());
}

}  // namespace
