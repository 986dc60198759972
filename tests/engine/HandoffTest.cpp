/*
 * Checks how work and answers pass from other threads to the game thread. The test thread plays
 * the game thread by calling the director's main loop itself, while short-lived threads stand for
 * the platform side. GameThreadQueue runs posted tasks in the next frame, SingleAnswer delivers
 * one awaited value, and AnswerQueue collects values and hands them over in batches at one-second
 * marks. Time advances only through the step given to frame, so the timing checks don't depend on
 * the real clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/GameThreadQueue.h"
#include "engine/bridge/MainThreadHandoff.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

using engine::AnswerQueue;
using engine::Director;
using engine::GameThreadQueue;
using engine::SingleAnswer;

namespace {

class HandoffTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->runWithScene(engine::Scene::create());
        gameThread_ = std::this_thread::get_id();
    }
    // The main loop runs on the calling thread, so callbacks are expected on the thread whose id
    // SetUp stored.
    void frame(float dt = 1.0f / 60.0f) { Director::getInstance()->mainLoop(dt); }

    std::thread::id gameThread_;
};

// the answer as the platform half reports it: several fields written together
struct Purchase {
    int id = 0;
    std::string product;
};

TEST_F(HandoffTest, PostedTasksRunOnTheGameThreadInOrderAtTheNextFrame) {
    std::vector<int> ran;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) {
            GameThreadQueue::getInstance()->post([&ran, i, this] {
                EXPECT_EQ(std::this_thread::get_id(), gameThread_);
                ran.push_back(i);
            });
        }
    });
    // Joining first makes sure that all 100 tasks are posted, so the empty list shows that posting
    // alone runs nothing.
    producer.join();
    EXPECT_TRUE(ran.empty());
    GameThreadQueue::getInstance()->post([&] {
        // posted while the queue runs: waits for the next frame
        GameThreadQueue::getInstance()->post([&] { ran.push_back(-1); });
    });
    frame();
    // The outer task ran in this frame too but only posted again. A count of 101 would mean that
    // the queue also ran what was added meanwhile.
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    frame();
    EXPECT_EQ(ran.back(), -1);
}

TEST_F(HandoffTest, DirectorResetDropsPostedTasks) {
    bool ran = false;
    GameThreadQueue::getInstance()->post([&] { ran = true; });
    // Tasks may refer to objects of the old scenes, so none may carry over into the director's
    // next run.
    Director::getInstance()->reset();
    Director::getInstance()->runWithScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(ran);
}

TEST_F(HandoffTest, SingleAnswerReachesTheCallbackOnceAndUnschedulesItsSelector) {
    SingleAnswer<Purchase> answer("purchase");
    std::vector<Purchase> got;
    answer.await([&](Purchase p) {
        EXPECT_EQ(std::this_thread::get_id(), gameThread_);
        got.push_back(std::move(p));
    });
    EXPECT_TRUE(answer.isWaiting());
    // Waiting is visible as a scheduler entry with the answer object as target and the
    // constructor's name as key.
    EXPECT_TRUE(Director::getInstance()->getScheduler()->isScheduled("purchase", &answer));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(answer.isWaiting());

    // The thread is joined before the frame, so the answer is certain to be there when the frame
    // looks for it.
    std::thread([&] { answer.post(Purchase{7, "coins_100"}); }).join();
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 7);
    EXPECT_EQ(got[0].product, "coins_100");
    EXPECT_FALSE(answer.isWaiting());
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled("purchase", &answer));

    // a late answer after the selector is gone reaches nobody
    answer.post(Purchase{8, "late"});
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(HandoffTest, SingleAnswerAwaitDropsAStaleAnswerAndCallbackMayAwaitAgain) {
    SingleAnswer<int> answer;
    answer.post(1);  // left over from an earlier question
    std::vector<int> got;
    // The named std::function lets the callback pass itself to await again. It does so only after
    // the first value, so the second delivery ends the waiting.
    std::function<void(int)> onAnswer = [&](int v) {
        got.push_back(v);
        if (got.size() == 1) answer.await(onAnswer);
    };
    answer.await(onAnswer);
    // The 1 was posted before await, so it belongs to no current question and must not be
    // delivered.
    frame();
    EXPECT_TRUE(got.empty());
    answer.post(2);
    frame();
    // The wait begun inside the callback has to survive the end of the delivery that called it.
    EXPECT_TRUE(answer.isWaiting());
    answer.post(3);
    frame();
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    EXPECT_FALSE(answer.isWaiting());
}

TEST_F(HandoffTest, SingleAnswerIsTakenWholeWhilePostedConcurrently) {
    // Posting races with the frames, so many rounds are run. The product text contains the id, and
    // a half-written answer would show as a mismatch between the two fields.
    for (int round = 0; round < 50; ++round) {
        SingleAnswer<Purchase> answer;
        Purchase got;
        bool arrived = false;
        answer.await([&](Purchase p) {
            got = std::move(p);
            arrived = true;
        });
        std::thread platform([&] { answer.post(Purchase{round, "product_" + std::to_string(round)}); });
        while (!arrived) frame();
        // The thread uses the answer object, which goes out of scope with the round, so it must be
        // finished first.
        platform.join();
        EXPECT_EQ(got.product, "product_" + std::to_string(got.id));
        EXPECT_EQ(got.id, round);
    }
}

TEST_F(HandoffTest, AnswerQueueHandsOverAtTheOneSecondMarks) {
    AnswerQueue<int> queue("restore");
    std::vector<int> got;
    std::vector<int> frameOfHandoff;
    int frameNumber = 0;
    queue.setHandler([&](int v) {
        EXPECT_EQ(std::this_thread::get_id(), gameThread_);
        got.push_back(v);
        frameOfHandoff.push_back(frameNumber);
    });
    // nothing runs before the first answer
    for (; frameNumber < 3; ++frameNumber) frame(0.25f);
    // The queue has no running timer until an answer has been appended.
    EXPECT_FALSE(queue.isRunning());

    std::thread([&] {
        for (int v : {10, 11, 12}) queue.append(v);
    }).join();
    frameNumber = 1;  // frames of 0.25 s from the first answer on
    // Three frames bring the time to 0.75 s and leave frameNumber at 4, the number recorded for
    // the hand-over in the next frame.
    for (; frameNumber <= 3; ++frameNumber) frame(0.25f);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(queue.isRunning());
    frame(0.25f);  // 1.0 s
    EXPECT_EQ(got, (std::vector<int>{10, 11, 12}));

    // later answers keep the rhythm: handed over at 2.0 s, not 1.0 s after they came
    frameNumber = 5;
    for (; frameNumber <= 6; ++frameNumber) frame(0.25f);
    // These answers arrive after frame 6, at 1.5 s. Frame 8 is the 2.0 s mark; counting from their
    // arrival would give frame 10.
    std::thread([&] {
        queue.append(13);
        queue.append(14);
    }).join();
    for (; frameNumber <= 10; ++frameNumber) frame(0.25f);
    EXPECT_EQ(got, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(frameOfHandoff, (std::vector<int>{4, 4, 4, 8, 8}));
    EXPECT_TRUE(queue.isRunning());  // runs from then on
}

TEST_F(HandoffTest, AnswerQueueKeepsOrderUnderAConcurrentProducer) {
    AnswerQueue<int> queue;
    std::vector<int> got;
    queue.setHandler([&](int v) { got.push_back(v); });
    const int count = 2000;
    std::thread producer([&] {
        for (int i = 0; i < count; ++i) queue.append(i);
    });
    // The upper limit turns a lost answer into a failed check instead of an endless loop. The
    // yield gives the producer a chance to run between frames.
    for (int i = 0; i < 100000 && got.size() < static_cast<std::size_t>(count); ++i) {
        frame(0.25f);
        if (i % 8 == 0) std::this_thread::yield();
    }
    producer.join();
    // Two more seconds give duplicates time to arrive, which the exact count would then reveal.
    for (int i = 0; i < 8; ++i) frame(0.25f);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(got[i], i);
}

TEST_F(HandoffTest, AnswerQueueWaitsForItsHandler) {
    AnswerQueue<std::string> queue;
    queue.append("a");
    for (int i = 0; i < 8; ++i) frame(0.25f);
    // Both one-second marks have passed without a handler, and the answer is kept instead of being
    // dropped.
    EXPECT_EQ(queue.pending(), 1u);
    std::vector<std::string> got;
    queue.setHandler([&](std::string v) { got.push_back(std::move(v)); });
    for (int i = 0; i < 4; ++i) frame(0.25f);
    EXPECT_EQ(got, (std::vector<std::string>{"a"}));
}

TEST_F(HandoffTest, AnswerQueueGoneBeforeItsStartRequestRuns) {
    std::vector<int> got;
    // never started
    auto fresh = std::make_unique<AnswerQueue<int>>();
    fresh->append(1);
    // The append has asked the game thread to start the queue, and that request is still waiting
    // when the queue goes. Running it later must not touch the destroyed object.
    fresh.reset();
    // started, then a further answer's start request is still pending
    auto started = std::make_unique<AnswerQueue<int>>();
    started->setHandler([&](int v) { got.push_back(v); });
    started->append(2);
    frame(0.25f);
    started->append(3);
    started.reset();
    // Three seconds of frames would reach several hand-over marks, so neither 2 nor 3 may be
    // delivered after the destruction.
    for (int i = 0; i < 12; ++i) frame(0.25f);
    EXPECT_TRUE(got.empty());
}

TEST_F(HandoffTest, AnswerQueueHandlerMayDestroyItsQueue) {
    auto queue = std::make_unique<AnswerQueue<int>>();
    std::vector<int> got;
    queue->setHandler([&](int v) {
        got.push_back(v);
        // The first call destroys the queue in the middle of a delivery, so the second value and
        // the handler can't be read from the queue any more. In the second call the pointer is
        // already null and reset does nothing.
        queue.reset();
    });
    queue->append(1);
    queue->append(2);
    for (int i = 0; i < 8; ++i) frame(0.25f);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));  // the batch taken before goes on
}

}  // namespace
