// The studio-logo splash as shipped: its layout on landscape and portrait screens, the event
// frame of the box's timeline arriving more than once, and the title that follows at 6 s.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/loading_layer.h"
#include "engine/director/view.h"
#include "engine/scene/timeline.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

constexpr const char* kJingleFirst = "effect Loading/sound/pebble wick.mp3";
constexpr const char* kJingleSecond = "effect Loading/sound/jinglewick.mp3";

class ShippedSplash : public FrontEndTest {
protected:
    void runSplash(engine::Size visible = {1920, 1080}) {
        auto view = std::make_shared<engine::View>("test", visible);
        view->setDesignResolutionSize(visible, engine::ResolutionPolicy::ExactFit);
        director().setOpenGLView(view);
        auto splash = Android_Google_LoadingLayer::create();
        ASSERT_TRUE(splash);
        splash_ = splash;
        runScene(splash);
        frame_ = 0;
    }
    /// Advances to `frame` frames after the start, one at a time, noting every sound heard and
    /// the most paper pieces in the box at once.
    void runToFrame(int frame) {
        while (frame_ < frame) {
            frames(1);
            ++frame_;
            for (std::string& line : soundLines()) heard_.emplace_back(frame_, std::move(line));
            if (splash_) {
                if (engine::Node* outer = findNode("Box/OuterBoxNode"))
                    peakPieces_ = std::max(peakPieces_, outer->getChildrenCount());
            }
        }
    }
    [[nodiscard]] std::vector<int> heardAt(const std::string& line) const {
        std::vector<int> out;
        for (const auto& [frame, what] : heard_)
            if (what == line) out.push_back(frame);
        return out;
    }
    void fireEvent(const char* name) {
        engine::FrameEvent event;
        event.name = name;
        splash_->onFrameEvent(event);
    }

    engine::Ref<Android_Google_LoadingLayer> splash_;
    int frame_ = 0;
    std::vector<std::pair<int, std::string>> heard_;
    std::size_t peakPieces_ = 0;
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
    EXPECT_NEAR(first[0], kEventFrame + 108, 1) << "1.8 s after the first event";
    EXPECT_NEAR(second[0] - first[0], 72, 1) << "1.2 s after the first jingle";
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
