// Opening the box and the six gift shows: the lid flies off, the gift rises onto the stage, its
// own show plays, and 5.5 s after the touch the panel closes, the reward starts and the child
// says thanks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "services/numbered.h"
#include "tests/game/finale/finale_test.h"

using engine::Node;
using engine::Vec2;

namespace {

// The times in these tests are counted from the frame number that openTheBox returns for the
// touch, not from entry. runUntil takes that number and the seconds since then, so a chain of
// calls has to go forward in time.
class GiftOpening : public FinaleTest {};

// One frame at 60 frames a second. Taking it off a time gives the last frame before an event, and
// adding it gives the first one after.
constexpr double kFrame = 1.0 / 60;

TEST_F(GiftOpening, TheLidFliesOffTheGiftRisesOntoTheStageAndTheBoxIsPutAway) {
    enterWithGift(2, 4);
    Node* box = need("redBg/boxNode");
    Node* lid = need("redBg/boxNode/box_3");
    Node* holder = need("redBg/boxNode/box_1");
    ASSERT_TRUE(box && lid && holder);
    // Read before the touch, because the lid's flight is checked relative to where it lay.
    const Vec2 lidAt = lid->getPosition();
    forgetSounds();
    const std::uint64_t touched = openTheBox();

    EXPECT_FALSE(need("returnBtn")->isVisible());
    // The touch can come in the middle of a swing. The wiggle is stopped and the box set upright,
    // or the lid would fly off and the gift rise at a slant.
    EXPECT_EQ(box->getRotation(), 0.f);
    EXPECT_EQ(box->runningActionCount(), 0u) << "the box stops wiggling";
    const std::vector<std::string> heard = soundLines();
    EXPECT_EQ(count(heard, kTouchSound), 1);
    EXPECT_EQ(count(heard, "effect Music/Sound/sound_star.wav"), 1);
    const std::vector<Node*> stars = burstsOf(*holder, "Image/Particle/gift_star.plist");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getPosition(), (Vec2{150, 130}));
    EXPECT_FLOAT_EQ(stars[0]->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ParticleSystem*>(stars[0])->getDuration(), 0.6f);

    // The lid first rises by 100 in 0.2 s, still fully opaque, and then fades out within 0.1 s.
    runUntil(touched, 0.2);
    EXPECT_EQ(lid->getPosition(), (Vec2{lidAt.x, lidAt.y + 100}));
    EXPECT_EQ(lid->getOpacity(), 255);
    runUntil(touched, 0.3);
    EXPECT_EQ(lid->getOpacity(), 0);

    Node* gift = finale()->present().get();
    ASSERT_TRUE(gift);
    const Vec2 inBox = gift->getPosition();
    // The end of the rise is worked out through the holder and kept in world coordinates. Once the
    // gift has moved to the stage its position is measured from another parent, so the raw numbers
    // could no longer be compared.
    const Vec2 risen = holder->nodeToWorld({inBox.x, inBox.y + 200});
    runUntil(touched, 0.5 - kFrame);
    EXPECT_EQ(gift->getPosition(), inBox) << "the gift waits half a second";
    // A frame before the end of the rise the gift still belongs to the box. This shows that the
    // change of parent happens at the end and not on the way.
    runUntil(touched, 0.7 - kFrame);
    EXPECT_EQ(gift->getParent(), holder);
    EXPECT_GT(gift->getPositionY(), inBox.y + 150);
    frames(1);
    // Risen by 200, it is moved onto the stage where it is on the screen.
    ASSERT_EQ(gift->getParent(), need("redBg"));
    // Changing the parent keeps the local numbers unless they are converted. Comparing world
    // positions shows that the gift does not jump at the handover.
    const Vec2 onScreen = gift->getParent()->nodeToWorld(gift->getPosition());
    EXPECT_NEAR(onScreen.x, risen.x, 1e-3);
    EXPECT_NEAR(onScreen.y, risen.y, 1e-3);

    // The box is hidden 0.1 s after the gift has left it. The order matters: a gift that was still
    // a child of the box would disappear with it.
    runUntil(touched, 0.8 - kFrame);
    EXPECT_TRUE(box->isVisible());
    frames(1);
    EXPECT_FALSE(box->isVisible());

    forgetSounds();
    // By 1 s the gift has reached the usual spot on the stage and has grown from 0.4 to its full
    // size. The shows checked further down begin here.
    runUntil(touched, 1.0);
    EXPECT_EQ(gift->getPosition(), (Vec2{372, 325}));
    EXPECT_FLOAT_EQ(gift->getScaleX(), 1.0f);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_blink.wav"), 1);
}

TEST_F(GiftOpening, TouchesOffTheLidOrAfterTheOpeningOpenNothing) {
    enterWithGift(3, 1);
    waitFromEntry(1.7);
    forgetSounds();
    tap(300, 300);  // on the child
    EXPECT_TRUE(finale()->isGiftReady());
    EXPECT_TRUE(need("returnBtn")->isVisible());
    EXPECT_EQ(count(soundLines(), kTouchSound), 0);

    tapNode("redBg/boxNode/box_3");
    EXPECT_FALSE(finale()->isGiftReady());
    // At 0.1 s the lid is still on its way up and fully visible, so the second tap is aimed at
    // something that can be seen. It is refused because the box has already been opened.
    seconds(0.1);
    forgetSounds();
    tapNode("redBg/boxNode/box_3");
    EXPECT_EQ(count(soundLines(), kTouchSound), 0) << "the box opens once per visit";
    EXPECT_FALSE(finale()->isGiftReady());
}

/// What each gift's show puts where, 1 s after the lid is touched (the show's first frame).
struct ShowCase {
    int gift;
    Vec2 onStage;
    bool looped;   // its own timeline runs on it, looping
    bool inFront;  // drawn at local z-order 10
    // Null for a gift without a burst; burstParent, burstAt and burstScale are then not looked at.
    const char* burst;
    const char* burstParent;  // "stage", "gift" or "glass" (a clipping node on the gift)
    Vec2 burstAt;
    float burstScale;
    // flowers and notes say whether createFlower or createYinFu is scheduled. scenery stands for
    // both maps being visible and for the finale's per-frame update, which moves them.
    bool flowers, notes, scenery;
};

class GiftShow : public FinaleTest, public ::testing::WithParamInterface<ShowCase> {};

// Compares the first frame of a show with its row in the table. What a row does not ask for is
// checked as well: the toy train must not start the notes, nor the flowers turn on the scenery.
TEST_P(GiftShow, EachGiftPlaysItsOwnShow) {
    const ShowCase& c = GetParam();
    enterWithGift(c.gift, 1);
    const std::uint64_t touched = openTheBox();
    // One frame past 1 s, so that the step which starts the show has run.
    runUntil(touched, 1.0 + kFrame);
    Node* gift = finale()->present().get();
    Node* stage = need("redBg");
    ASSERT_TRUE(gift && stage);
    EXPECT_EQ(gift->getPosition(), c.onStage);
    EXPECT_EQ(gift->getLocalZOrder(), c.inFront ? 10 : 0);
    EXPECT_EQ(gift->runningActionCount() > 0, c.looped);

    // Stays null when the burst belongs in the glass but the gift has no clipping node, or when
    // the table holds an unknown word. The assertion after the search then ends the test before
    // the pointer is used.
    Node* parent = nullptr;
    if (c.burst) {
        if (std::string(c.burstParent) == "stage") parent = stage;
        if (std::string(c.burstParent) == "gift") parent = gift;
        if (std::string(c.burstParent) == "glass") {
            // The clipping node is found by its type among the gift's children. Its stencil must
            // have the picture and the place of the glass, or the snow would be cut to a shape
            // beside it.
            for (const auto& child : gift->getChildren()) {
                auto* clip = dynamic_cast<engine::ClippingNode*>(child.get());
                if (!clip) continue;
                parent = clip;
                auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
                ASSERT_TRUE(stencil);
                EXPECT_EQ(stencil->getTexture()->getPath(), "Test/glass.png");
                EXPECT_EQ(stencil->getPosition(), kGlassAt) << "in the shape of the glass";
                EXPECT_FALSE(clip->isInverted());
                EXPECT_EQ(clip->getAlphaThreshold(), 0.f);
            }
            EXPECT_TRUE(gift->getChildByName("c")) << "the glass itself stays on the gift";
        }
        ASSERT_TRUE(parent) << c.burstParent;
        const std::vector<Node*> bursts = burstsOf(*parent, c.burst);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->getPosition(), c.burstAt);
        EXPECT_FLOAT_EQ(bursts[0]->getScaleX(), c.burstScale);
        // The burst starts at 1 s and lasts 4 s, so it has stopped giving off particles at 5 s,
        // half a second before the panel closes.
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ParticleSystem*>(bursts[0])->getDuration(), 4.f);
        // A burst on the stage gets order 1. The gifts that have one there, 2 and 6, stand at
        // order 10 on the same parent and so are drawn in front of it.
        EXPECT_EQ(bursts[0]->getLocalZOrder(), parent == stage ? 1 : 0);
    }
    // Compared for equality and not just for true, so each row also proves the absence of the
    // steps it does not name.
    EXPECT_EQ(finale()->isScheduled("createFlower"), c.flowers);
    EXPECT_EQ(finale()->isScheduled("createYinFu"), c.notes);
    EXPECT_EQ(need("redBg/map_1")->isVisible(), c.scenery);
    EXPECT_EQ(need("redBg/map_2")->isVisible(), c.scenery);
    EXPECT_EQ(finale()->isUpdating(), c.scenery);
}

// One row for each gift. Gift 1 is the only one without a burst, as its flowers take that place.
// Gifts 4, 5 and 6 have their own heights on the stage, while the other three stay where the rise
// left them.
INSTANTIATE_TEST_SUITE_P(
    EveryGift, GiftShow,
    ::testing::Values(
        ShowCase{1, {372, 325}, false, false, nullptr, nullptr, {}, 1, true, false, false},
        ShowCase{2,
                 {372, 325},
                 true,
                 true,
                 "Image/Particle/ai_xin.plist",
                 "stage",
                 {372, 450},
                 1.2f,
                 false,
                 false,
                 false},
        ShowCase{3,
                 {372, 325},
                 false,
                 false,
                 "Image/Particle/doll_star.plist",
                 "gift",
                 {0, -30},
                 1,
                 false,
                 false,
                 false},
        ShowCase{4,
                 {372, 250},
                 true,
                 true,
                 "Image/Particle/snow.plist",
                 "glass",
                 {0, 300},
                 1,
                 false,
                 true,
                 false},
        ShowCase{5,
                 {372, 315},
                 true,
                 false,
                 "Image/Particle/train_star.plist",
                 "gift",
                 {55, 200},
                 1,
                 false,
                 false,
                 true},
        ShowCase{6,
                 {372, 430},
                 true,
                 true,
                 "Image/Particle/feng_che.plist",
                 "stage",
                 {372, 430},
                 1,
                 false,
                 false,
                 false}));

// The expected line is given in full, so that both the language folder and the gift's number are
// checked.
struct ThanksCase {
    int gift;
    bool english;
    const char* line;
};

class GiftThanks : public FinaleTest, public ::testing::WithParamInterface<ThanksCase> {};

TEST_P(GiftThanks, FiveAndAHalfSecondsAfterTheTouchThePanelClosesAndTheChildSaysThanks) {
    const ThanksCase& c = GetParam();
    store().setBool("isConversionEnglish", c.english);
    enterWithGift(c.gift, 2);
    const std::uint64_t touched = openTheBox();
    // The last frame before the closing: the panel is still there and the reward has not begun.
    // The single frame run below must bring the closing, the reward and the voice together.
    runUntil(touched, 5.5 - kFrame);
    EXPECT_TRUE(need("giftsNode")->isVisible());
    EXPECT_FALSE(finale()->reward().isStarted());
    forgetSounds();
    frames(1);
    EXPECT_FALSE(need("giftsNode")->isVisible());
    EXPECT_TRUE(finale()->reward().isStarted());
    const std::vector<std::string> heard = soundLines();
    std::string all;
    // Gathers what was heard for the failure message, so that a wrong file or language can be read
    // straight from the output.
    for (const std::string& line : heard) all += "\n  " + line;
    // The "voice " in front tells a line that is spoken from one that is merely preloaded, which
    // is recorded with "preload ".
    EXPECT_EQ(count(heard, std::string("voice ") + c.line), 1) << "heard:" << all;
}

// Gift 3 is run in both languages, so the flag alone has to change the folder. Gifts 1 and 6 check
// that the file number follows the gift up to both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Languages, GiftThanks,
    ::testing::Values(ThanksCase{3, false, "Music/Voice/Chinese/giftThank_3.mp3"},
                      ThanksCase{3, true, "Music/Voice/English/giftThank_3.mp3"},
                      ThanksCase{6, true, "Music/Voice/English/giftThank_6.mp3"},
                      ThanksCase{1, false, "Music/Voice/Chinese/giftThank_1.mp3"}));

/// Counts the fliers of a show and works out where each one went.
struct FlightCase {
    int gift;
    // The beginning of the file name, without number and ending, so that it fits each of the
    // pictures a run may choose from.
    const char* picture;
    const char* parent;  // "gift" or "stage"
    // In the coordinates of the parent named above: the gift itself for the flowers, the stage for
    // the notes.
    Vec2 start;
    double flight;
    // Together they give the total that is expected: 8 runs of 3 make 24 flowers, and 5 runs of 11
    // make 55 notes.
    int runs, perRun;
    double interval;
};

class GiftFliers : public FinaleTest, public ::testing::WithParamInterface<FlightCase> {};

// Follows a whole series frame by frame. It has to throw the right number of fliers, stop its own
// schedule, and leave none of them behind on the parent.
TEST_P(GiftFliers, EveryRunThrowsItsFliersAndTheSeriesEndsByItself) {
    const FlightCase& c = GetParam();
    enterWithGift(c.gift, 1);
    const std::uint64_t touched = openTheBox();
    runUntil(touched, 1.0);
    Node* parent = std::string(c.parent) == "gift" ? finale()->present().get() : need("redBg");
    ASSERT_TRUE(parent);
    // Set up before the first run and asked to look after each frame. The fliers remove themselves
    // when they arrive, so they could not be counted afterwards.
    FlightRecorder recorder(*parent, c.picture, c.start, c.flight);
    const int total = c.runs * c.perRun;
    // The runs, the flight of the last fliers and a spare second. For the flowers that is (8 * 0.5
    // + 2 + 1) * 60 = 420 frames, for the notes (5 * 1 + 3.5 + 1) * 60 = 570.
    for (int f = 0; f < static_cast<int>((c.runs * c.interval + c.flight + 1) * 60); ++f) {
        frames(1);
        recorder.look();
    }
    EXPECT_EQ(recorder.seen(), static_cast<std::size_t>(total));
    EXPECT_FALSE(finale()->isScheduled(c.gift == 1 ? "createFlower" : "createYinFu"));
    EXPECT_TRUE(spritesWithPicture(*parent, c.picture).empty()) << "every flier removes itself";

    const std::vector<Vec2> targets = recorder.targets();
    ASSERT_EQ(targets.size(), static_cast<std::size_t>(total));
    std::set<int> xs, ys;
    for (const Vec2& t : targets) {
        xs.insert(static_cast<int>(t.x));
        ys.insert(static_cast<int>(t.y));
        if (c.gift == 1) {
            // Flowers go to one of three columns, and to a height of 300, 350, 400, 450 or 500.
            EXPECT_TRUE(t.x == 0 || t.x == 500 || t.x == -500) << t.x;
            EXPECT_TRUE(t.y >= 300 && t.y <= 500 && static_cast<int>(t.y) % 50 == 0) << t.y;
        } else {
            // Notes go to a grid: x is -400 plus a multiple of 90, up to -400 + 11 * 90 = 590, and
            // y is 1000, 1120, 1240 or 1360. Taking off the start of the range first lets the
            // remainder test the step.
            EXPECT_TRUE(t.x >= -400 && t.x <= 590 && (static_cast<int>(t.x) + 400) % 90 == 0)
                << t.x;
            EXPECT_TRUE(t.y >= 1000 && t.y <= 1360 && (static_cast<int>(t.y) - 1000) % 120 == 0)
                << t.y;
        }
    }
    if (c.gift == 1) {
        // The column is not left to chance: each run sends one flower to each of the three, so
        // over 8 runs each column gets 8.
        EXPECT_EQ(xs, (std::set<int>{-500, 0, 500}));
        for (int x : {-500, 0, 500})
            EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                                    [x](const Vec2& t) { return static_cast<int>(t.x) == x; }),
                      c.runs)
                << "one flower of each run flies to x " << x;
    }
    // The heights differ from run to run of the test, so no certain values can be asked for. More
    // than one height among 24 or 55 fliers is enough to rule out a fixed one.
    EXPECT_GT(ys.size(), 1u) << "the heights are drawn at random";
}

INSTANTIATE_TEST_SUITE_P(
    FlowersAndNotes, GiftFliers,
    ::testing::Values(
        FlightCase{1, "Image/GiveGifts/IMG/flower_", "gift", {0, 80}, 2.0, 8, 3, 0.5},
        FlightCase{4, "Image/GiveGifts/IMG/img_yinfu_", "stage", {372, 450}, 3.5, 5, 11, 1.0}));

// Each map moves left by 4 in a frame and is put back at 1920 when the next step would take it too
// far. The maps are moved separately, so one can start again while the other goes on.
TEST_F(GiftOpening, TheToyTrainsSceneryMovesFourUnitsAFrameAndStartsAgainAtTheRight) {
    enterWithGift(5, 1);
    const std::uint64_t touched = openTheBox();
    runUntil(touched, 1.0 + kFrame);
    Node* map = need("redBg/map_1");
    Node* other = need("redBg/map_2");
    ASSERT_TRUE(map && other);
    const float otherX = other->getPositionX();
    // Placed by hand two steps from the edge, which saves waiting for it: -670 - 4 = -674 is still
    // allowed, while -674 - 4 = -678 is not. map_2 is left alone, to show that it moves by the
    // same 4.
    map->setPositionX(-670);
    frames(1);
    EXPECT_EQ(map->getPositionX(), -674);
    EXPECT_EQ(other->getPositionX(), otherX - 4);
    frames(1);
    EXPECT_EQ(map->getPositionX(), 1920) << "-678 would be past the edge";
}

}  // namespace
