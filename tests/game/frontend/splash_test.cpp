// The studio-logo splash as shipped: its layout on landscape and portrait screens, the event
// frame of the box's timeline arriving more than once, and the title that follows at 6 s.

#include <string>
#include <vector>

#include "engine/scene/timeline.h"
#include "tests/game/app/splash_test_support.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

class ShippedSplash : public SplashRun<FrontEndTest> {
protected:
    void fireEvent(const char* name) {
        engine::FrameEvent event;
        event.name = name;
        splash_->onFrameEvent(event);
    }
};

// The shipped box bursts open at frame 40 of its timeline.
constexpr int kEventFrame = 40;

TEST_F(ShippedSplash, ThePortraitScreenTurnsTheReferenceAndDropsTheLogoFurther) {
    const struct {
        const char* shape;
        engine::Size visible;
        engine::Size reference;
        float drop;
    } cases[] = {
        {"landscape", {1920, 1080}, {1136, 640}, 30},
        {"portrait", {1080, 1920}, {640, 1136}, 70},
        {"tall and narrow", {640, 1136}, {640, 1136}, 70},
        {"square counts as landscape", {1080, 1080}, {1136, 640}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        runSplash(c.visible);
        engine::Node* root = need("LoadingLayer");
        ASSERT_TRUE(root);
        EXPECT_FLOAT_EQ(root->getScaleX(), c.visible.width / c.reference.width);
        EXPECT_FLOAT_EQ(root->getScaleY(), c.visible.height / c.reference.height);
        engine::Ref<engine::Node> pebble(need("Box/Pebble"));
        const float restingY = pebble->getPositionY();
        runToFrame(kEventFrame - 1);
        EXPECT_FLOAT_EQ(pebble->getPositionY(), restingY);
        runToFrame(kEventFrame + 1);
        EXPECT_FLOAT_EQ(pebble->getPositionY(), restingY - c.drop);
        EXPECT_FALSE(pebble->isVisible()) << "shown only 1.7 s after the event";
        runToFrame(kEventFrame + 105);
        EXPECT_TRUE(pebble->isVisible());
    }
}

TEST_F(ShippedSplash, ASecondEventBurstsAgainButTheJinglesPlayOnce) {
    runSplash();
    runToFrame(kEventFrame + 40);
    fireEvent("123");  // the box's event arrives again once the first four bursts are out
    fireEvent("124");  // other events do nothing
    runToFrame(359);
    EXPECT_EQ(peakPieces_, 160u) << "two runs of four bursts of twenty";
    const std::vector<int> first = heardAt(kJingleFirst);
    const std::vector<int> second = heardAt(kJingleSecond);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0], kEventFrame + 108) << "1.8 s after the first event";
    EXPECT_EQ(second[0], kEventFrame + 108 + 72) << "1.2 s after the first jingle";
    EXPECT_EQ(splash_->getTag(), 10);
}

TEST_F(ShippedSplash, TheTitleFollowsAtSixSecondsWhileBurstsStillRun) {
    runSplash();
    runToFrame(340);
    fireEvent("123");  // bursts, the logo's delay and the jingle check are all pending at 6 s
    runToFrame(359);
    EXPECT_EQ(shownClass(), "Android_Google_LoadingLayer");
    EXPECT_GT(need("Box/OuterBoxNode")->getChildrenCount(), 0u);
    runToFrame(360);
    EXPECT_EQ(shownClass(), "EntranceInterface");
    EXPECT_FALSE(inTransition()) << "the title follows directly";
    EXPECT_EQ(heardAt(kHomeMusic).size(), 1u);
    runToFrame(600);
    EXPECT_FALSE(splash_) << "the splash is gone";
    EXPECT_EQ(heardAt(kJingleFirst).size(), 1u) << "only the first event's jingle";
    EXPECT_EQ(shownClass(), "EntranceInterface");
}

}  // namespace
