/*
 * Drives a ScrollView with touches sent through the director's dispatcher and checks the container
 * offset and the reported taps. The offset is the container's position in the view: 0 shows its
 * bottom end, and 600 - 3000 = -2400 shows its top end. A touch ends up as either a drag, which
 * moves the offset within these limits, or a tap, which the listener stores in taps_.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"

using namespace engine;
using engine::ui::ScrollView;

namespace {

// A vertical view 400 x 600 at (100, 200) on a container 400 x 3000.
class ScrollViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        view_ = ScrollView::create();
        view_->setContentSize({400, 600});
        view_->setPosition(100, 200);
        view_->setInnerContainerSize({400, 3000});
        view_->addTapEventListener([this](ScrollView*, const Vec2& point) { taps_.push_back(point); });
        scene->addChild(view_);
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    // The first point begins the touch and the last one only ends it; the points between are sent
    // as moves. At least one point is needed, and a single one gives a press and release on the
    // spot.
    void drag(const std::vector<Vec2>& points) {
        EventDispatcher* input = Director::getInstance()->getEventDispatcher();
        input->handleTouchBegan(1, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i) input->handleTouchMoved(1, points[i]);
        input->handleTouchEnded(1, points.back());
    }

    float offsetY() const { return view_->getInnerContainerPosition().y; }

    ScrollView* view_ = nullptr;
    std::vector<Vec2> taps_;
};

TEST_F(ScrollViewTest, ContainerFollowsTheFingerAndStopsAtBothEnds) {
    const struct {
        float startOffset;
        float fingerDy;
        float expected;
    } cases[] = {
        {0, -300, -300},                             // finger down: higher content comes into view
        {-1000, 300, -700},                          // finger up
        {-1000, -300, -1300}, {-2300, -500, -2400},  // the top end: 600 - 3000
        {-100, 400, 0},                              // the bottom end
        {0, 300, 0},
    };
    for (const auto& c : cases) {
        view_->setInnerContainerPosition({0, c.startOffset});
        // The finger also drifts 20 to the right, which must not move a vertical view.
        drag({{300, 400}, {310, 400 + c.fingerDy / 2}, {320, 400 + c.fingerDy}, {320, 400 + c.fingerDy}});
        EXPECT_FLOAT_EQ(offsetY(), c.expected) << c.startOffset << " " << c.fingerDy;
        EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0);
    }
    EXPECT_TRUE(taps_.empty());
}

TEST_F(ScrollViewTest, MovesUnderTheSlopAreATapInContainerCoordinates) {
    view_->setInnerContainerPosition({0, -1000});
    const float slop = ScrollView::kTouchSlop;
    // The move is 0.6 and 0.7 of the slop along the axes, about 0.92 in a straight line. It stays
    // a tap, though the two added together would exceed the slop.
    drag({{300, 400}, {300 + slop * 0.6f, 400 + slop * 0.7f}, {305, 404}});
    EXPECT_FLOAT_EQ(offsetY(), -1000);
    ASSERT_EQ(taps_.size(), 1u);
    // (305, 404) on screen is (205, 204) in the view, 1000 higher in the container
    EXPECT_FLOAT_EQ(taps_[0].x, 205);
    EXPECT_FLOAT_EQ(taps_[0].y, 1204);

    // the slop itself makes a drag, even when the finger comes back
    drag({{300, 400}, {300, 400 + slop}, {300, 401}});
    // The release point counts as well: the finger ends 1 above its start, so the offset is -1000
    // + 1.
    EXPECT_EQ(taps_.size(), 1u);
    EXPECT_FLOAT_EQ(offsetY(), -999);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrCancelledAreNeitherTapsNorDrags) {
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    // The window spans x 100 to 500; taken as a drag, this would have moved the offset to -300.
    drag({{50, 400}, {50, 100}, {50, 100}});  // left of the window
    input->handleTouchBegan(2, {300, 400});
    input->handleTouchCancelled(2, {300, 400});
    EXPECT_TRUE(taps_.empty());
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresVerticalMoves) {
    view_->setDirection(ScrollView::Direction::HORIZONTAL);
    view_->setInnerContainerSize({2000, 600});
    drag({{300, 400}, {200, 100}, {150, 100}});
    // Only the change in x counts: 150 - 300 = -150.
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, -150);
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollViewTest, CenterOnKeepsThePointMidWindowWithinTheEnds) {
    // The middle of the window is at 300, so the offset is 300 - pointY: -1200 for 1500. For 100
    // it would be 200, and for 2950 it would be -2650; both are clamped to an end.
    const struct {
        float pointY;
        float expected;
    } cases[] = {{1500, -1200}, {100, 0}, {2950, -2400}};
    for (const auto& c : cases) {
        view_->centerOn({200, c.pointY});
        EXPECT_FLOAT_EQ(offsetY(), c.expected) << c.pointY;
    }
    view_->centerOn({200, 1500});
    const Rect shown = view_->getVisibleRect();
    EXPECT_FLOAT_EQ(shown.getMinY(), 1200);
    EXPECT_FLOAT_EQ(shown.getMaxY(), 1800);
}

TEST_F(ScrollViewTest, ContainerIsNeverSmallerThanTheWindow) {
    view_->setInnerContainerPosition({0, -2000});
    // Each side is raised to the window's size. The container then fits exactly, so 0 is the only
    // offset left.
    view_->setInnerContainerSize({100, 100});
    EXPECT_FLOAT_EQ(view_->getInnerContainerSize().width, 400);
    EXPECT_FLOAT_EQ(view_->getInnerContainerSize().height, 600);
    EXPECT_FLOAT_EQ(offsetY(), 0);  // clamped again
}

}  // namespace
