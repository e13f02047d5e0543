// The finale's set-up and the arrival of the present: what is written and shown at entry, where
// the gift lies in its box, when the panel pops open and the box may be opened, and how the card
// goes into its envelope.

#include <gtest/gtest.h>

#include <string>

#include "engine/action/interval_actions.h"
#include "engine/director/director.h"
#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "services/numbered.h"
#include "tests/game/finale/finale_test.h"

using engine::Node;
using engine::Vec2;

namespace {

// Adds nothing to FinaleTest; its name only groups the tests. They enter with a gift (gift number,
// box number) or with a card (envelope number, sticker number) and then look at the scene. The
// times given to waitFromEntry are counted from entry and not added up, so within a test they have
// to rise.
class FinaleSetUp : public FinaleTest {};

TEST_F(FinaleSetUp, EntryResetsTheRewardAndShowsTheCoinsAndTheDressedChild) {
    // Both numbers differ from what entry should write (3 against 0, and 1 against 5), so the
    // checks below can pass only if entry resets them.
    store().setInt("goldCoins_getNum", 3);
    store().setInt("goldCoins_overplusNum", 1);
    // Three different ids, so that a headwear, hair or cloth key read for the wrong part would
    // show up in a file name.
    store().setInt("currentHeadwear_id", 3);
    store().setInt("currentHair_id", 4);
    store().setInt("currentCloth_id", 5);
    setCoins(17);
    enterWithGift(2, 1);

    EXPECT_EQ(shownClass(), "GameOver");
    // The default of -1 tells a key that is missing from one that holds 0.
    EXPECT_EQ(store().getInt("goldCoins_getNum", -1), 0);
    EXPECT_EQ(store().getInt("goldCoins_overplusNum", -1), 5);
    expectCounterShows(17);
    EXPECT_EQ(pictureOf("bg/figure/headwear"), "Image/Reload/1/headwear_3.png");
    EXPECT_EQ(pictureOf("bg/figure/hair"), "Image/Reload/2/hair_4.png");
    EXPECT_EQ(pictureOf("bg/figure/cloth"), "Image/Reload/3/a_5.png");
    EXPECT_EQ(need("bg/figure/cloth")->getPosition(), (Vec2{-7, -165}));
    EXPECT_GT(need("bg/figure")->runningActionCount(), 0u) << "the child does not blink";
}

// Checks what entry does to the nodes of the loaded scene before any time passes. The panel has to
// start hidden and at scale 0, because the pop-open step a second later grows it from there.
TEST_F(FinaleSetUp, TheSceneFileIsPreparedAsTheFinaleNeedsIt) {
    enterWithGift(1, 1);
    Node* panel = need("giftsNode");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getScaleX(), 0.f);
    EXPECT_EQ(panel->getScaleY(), 0.f);
    // The stage lives in a clipping node cut to the frame's opening.
    Node* stage = need("giftsNode/stageClip/redBg");
    ASSERT_TRUE(stage);
    auto* clip = dynamic_cast<engine::ClippingNode*>(stage->getParent());
    ASSERT_TRUE(clip);
    // The clip sits half a unit low and the stage, checked further down, half a unit high inside
    // it. -0.5 + 0.5 = 0, so wrapping the stage in a clip leaves it at the panel's origin. Change
    // one of the two offsets and the other has to follow.
    EXPECT_EQ(clip->getPosition(), (Vec2{0, -0.5f}));
    EXPECT_EQ(clip->getAnchorPoint(), (Vec2{0, 0}));
    // Not inverted means that the stage is seen inside the shape of the stencil picture, not
    // around it.
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0.f);
    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->getTexture()->getPath(), "Image/GameOver/4.png");
    EXPECT_EQ(stage->getPosition(), (Vec2{0, 0.5f}));

    // These nodes are switched on by later steps. The two maps, for example, appear only in the
    // show of gift 5, and an envelope's "1" child when that envelope is opened. If one were
    // visible from the start, its show would be given away early.
    for (const char* hidden :
         {"redBg/map_1", "redBg/map_2", "shadow", "cardNode/light_1", "cardNode/lightThorn",
          "envelope_1/1", "envelope_2/1", "envelope_3/1"}) {
        SCOPED_TRACE(hidden);
        // Stops the test on a missing node, since the next check calls a method on it.
        ASSERT_TRUE(need(hidden));
        EXPECT_FALSE(need(hidden)->isVisible());
    }
    EXPECT_TRUE(need("redBg/boxNode")->isVisible());
    EXPECT_TRUE(need("returnBtn")->isShown());
}

// Touches are switched off before entry, as by a level that ended with its input blocked. If entry
// did not switch them on again, neither the present nor the return button could be touched.
TEST_F(FinaleSetUp, InputIsOnWhateverTheLevelLeftItAt) {
    director().getTouchDispatcher().setEnabled(false);
    enterWithGift(1, 1);
    EXPECT_TRUE(director().getTouchDispatcher().isEnabled());
}

TEST_F(FinaleSetUp, TheThanksOfEveryGiftArePreloadedInTheVoiceLanguage) {
    store().setBool("isConversionEnglish", false);
    // The preloads happen during entry, so older sounds are dropped before it and not after it.
    forgetSounds();
    enterWithGift(1, 1);
    const std::vector<std::string> lines = soundLines();
    // Exactly one preload per gift is asked for, so a line loaded twice fails as well as one left
    // out.
    for (int g = 1; g <= finale::kGifts; ++g)
        EXPECT_EQ(count(lines, numbered("preload Music/Voice/Chinese/giftThank_", g, ".mp3")), 1)
            << g;
    // With the flag false, the voice is Chinese. This looks at each recorded sound and not just at
    // the preloads, so an English thanks is caught however it was used.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("English/giftThank_"), std::string::npos) << line;
}

struct BoxCase {
    int gift;
    int box;
    // In the coordinates of box_1, which is the gift's parent while it lies in the box.
    Vec2 inBox;
};

class GiftArrival : public FinaleTest, public ::testing::WithParamInterface<BoxCase> {};

// Each case enters with one gift in one box and checks that the box number picks the pictures,
// while the gift has its own resting place and keeps its small scale.
TEST_P(GiftArrival, TheGiftLiesInTheChosenBox) {
    const BoxCase& c = GetParam();
    enterWithGift(c.gift, c.box);
    // The file name is built in two steps. For box 6 and k = 2 the inner call gives
    // "Image/GiveGifts/giftBox6_" and the outer one adds the part,
    // "Image/GiveGifts/giftBox6_2.png".
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(pictureOf(numbered("boxNode/box_", k)),
                  numbered(numbered("Image/GiveGifts/giftBox", c.box, "_"), k, ".png"));
    Node* gift = finale()->present().get();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->getParent(), need("boxNode/box_1"));
    EXPECT_EQ(gift->getPosition(), c.inBox);
    EXPECT_FLOAT_EQ(gift->getScaleX(), 0.4f) << "the gift keeps the size it had in its box";
}

// Each gift and each box from 1 to 6 comes up once. In four of the six pairs the numbers differ,
// such as gift 2 in box 6, so swapping gift and box in the code would not go unnoticed.
INSTANTIATE_TEST_SUITE_P(EveryGift, GiftArrival,
                         ::testing::Values(BoxCase{1, 1, {140, 135}}, BoxCase{2, 6, {145, 145}},
                                           BoxCase{3, 2, {142, 150}}, BoxCase{4, 3, {142, 90}},
                                           BoxCase{5, 5, {142, 100}}, BoxCase{6, 4, {142, 190}}));

// A gift or box number that is absent or out of range must not stop the visit. The box falls back
// to number 1 and can still be opened, while the gift gets no number in its place and lies at the
// origin of box_1.
TEST_F(FinaleSetUp, DamagedGiftKeysShowBoxOneWhichOpensWhereverItsLidIsTouched) {
    const struct {
        int gift, box;  // 0: the key is absent
        const char* boxLine;
    } cases[] = {{0, 0, "box 0 is not one of 1 to 6; using 1"},
                 {7, 9, "box 9 is not one of 1 to 6; using 1"}};
    expectLogLine("gift 0 is not one of 1 to 6");
    expectLogLine("gift 7 is not one of 1 to 6");
    for (const auto& c : cases) expectLogLine(c.boxLine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxLine);
        // Cleared for each case, so that the count of one below belongs to this entry and not to
        // the one before.
        logged().clear();
        enterWithGift(c.gift, c.box);
        EXPECT_EQ(logged().count(c.boxLine), 1u);
        EXPECT_EQ(logged().count("missing picture"), 0u) << logged().joined();
        // Both cases end up with box 1, so the expected name has a fixed 1 in it and does not use
        // c.box.
        for (int k = 1; k <= finale::kBoxParts; ++k) {
            auto* part = dynamic_cast<engine::Sprite*>(need(numbered("boxNode/box_", k)));
            ASSERT_TRUE(part && part->getTexture());
            EXPECT_EQ(part->getTexture()->getPath(),
                      numbered("Image/GiveGifts/giftBox1_", k, ".png"));
        }
        Node* gift = finale()->present().get();
        ASSERT_TRUE(gift);
        EXPECT_EQ(gift->getParent(), need("boxNode/box_1"));
        EXPECT_EQ(gift->getPosition(), (Vec2{0, 0})) << "no slot for a gift outside the table";

        waitFromEntry(1.7);
        ASSERT_TRUE(finale()->isGiftReady());
        // A child touches the lid anywhere, not its exact middle.
        const engine::Rect lid = need("redBg/boxNode/box_3")->hitBox();
        // Makes the next touch a real test of the lid's area. A quarter of the way in is a quarter
        // of the width from the middle, so with a lid wider than 100 the touch lands more than 25
        // units off centre.
        ASSERT_GT(lid.size.width, 100.f);
        touchAt({lid.origin.x + lid.size.width / 4, lid.origin.y + lid.size.height / 4});
        // isGiftReady means that the box is waiting for its touch, so it turns false again as soon
        // as the box is opened.
        EXPECT_FALSE(finale()->isGiftReady()) << "the box opens";
    }
}

TEST_F(FinaleSetUp, ThePanelPopsOpenAfterOneSecondAndTheBoxWigglesFromOnePointSeven) {
    enterWithGift(4, 3);
    Node* panel = need("giftsNode");
    Node* box = need("redBg/boxNode");
    ASSERT_TRUE(panel && box);
    // Stops one frame short of the second and then runs a single frame, which pins the change to
    // that very frame. The same pattern is used for 1.7 s below.
    waitFromEntry(1.0 - 1.0 / 60);
    EXPECT_FALSE(panel->isVisible());
    frames(1);
    EXPECT_TRUE(panel->isVisible());
    // The pop overshoots before it settles: scale 1.1 after 0.3 s, back to 0.95 after another 0.1
    // s, and 1.0 after a last 0.05 s.
    waitFromEntry(1.3);
    EXPECT_NEAR(panel->getScaleX(), 1.1f, 1e-4);
    waitFromEntry(1.4);
    EXPECT_NEAR(panel->getScaleX(), 0.95f, 1e-4);
    waitFromEntry(1.45);
    EXPECT_NEAR(panel->getScaleX(), 1.0f, 1e-4);

    forgetSounds();
    waitFromEntry(1.7 - 1.0 / 60);
    EXPECT_FALSE(finale()->isGiftReady());
    // The wiggle must not begin before the box can be opened, as it is the sign to the child that
    // a touch now counts.
    EXPECT_EQ(box->runningActionCount(), 0u);
    frames(1);
    EXPECT_TRUE(finale()->isGiftReady());
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_6.mp3"), 1);
    // One wiggle: +5, -10, +10, -10, +10, -5 over 1 s, then 1.5 s of rest, for ever.
    waitFromEntry(1.8);
    EXPECT_NEAR(box->getRotation(), 5.f, 1e-3);
    // The +5 takes 0.1 s and each swing of 10 takes 0.2 s, so at 2.0 the first swing back has just
    // ended: 5 - 10 = -5.
    waitFromEntry(2.0);
    EXPECT_NEAR(box->getRotation(), -5.f, 1e-3);
    // The six turns add up to 0 (5 - 10 + 10 - 10 + 10 - 5), so the box is upright during the rest
    // and does not drift from one wiggle to the next.
    waitFromEntry(2.7);
    EXPECT_NEAR(box->getRotation(), 0.f, 1e-3);
    // 1.7 + 1 + 1.5 = 4.2 is the start of the second wiggle, and 0.1 s later it has made its first
    // turn of +5.
    waitFromEntry(4.2 + 0.1);
    EXPECT_NEAR(box->getRotation(), 5.f, 1e-3) << "the next wiggle starts after the rest";
}

// The touch comes 0.1 s before the box is ready. It must neither open the box nor be remembered
// and open it later.
TEST_F(FinaleSetUp, ATouchOnTheLidBeforeTheBoxWigglesOpensNothing) {
    enterWithGift(1, 1);
    waitFromEntry(1.6);
    tapNode("redBg/boxNode/box_3");
    EXPECT_TRUE(need("returnBtn")->isVisible());
    EXPECT_EQ(need("redBg/boxNode/box_3")->getOpacity(), 255);
    // Runs to 2.1 s, past the moment the box becomes ready. The gift is then still in its box and
    // the box still waits, so the early touch has not used up the one opening.
    seconds(0.5);
    EXPECT_EQ(finale()->present().get()->getParent(), need("boxNode/box_1"));
    EXPECT_TRUE(finale()->isGiftReady());
}

struct EnvelopeCase {
    int envelope;
    int sticker;
};

class CardArrival : public FinaleTest, public ::testing::WithParamInterface<EnvelopeCase> {};

// Checks the sticker at entry, the card's move into its envelope after 1 s, and the envelopes'
// places at 1.5 s. An envelope that was not chosen has no sticker picture, for which pictureOf
// gives "".
TEST_P(CardArrival, OnlyTheChosenEnvelopeGetsTheStickerAndTheCard) {
    const EnvelopeCase& c = GetParam();
    enterWithCard(c.envelope, c.sticker);
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const std::string paster = numbered("envelope_", e, "/paster");
        EXPECT_EQ(
            pictureOf(paster),
            e == c.envelope ? numbered("Image/GiveGreetingCard/paster_", c.sticker, ".png") : "");
    }
    Node* card = finale()->present().get();
    ASSERT_TRUE(card);
    const std::string holder = numbered("envelope_", c.envelope, "/1");
    waitFromEntry(1.0 - 1.0 / 60);
    EXPECT_NE(card->getParent(), need(holder)) << "the card goes in after one second";
    frames(1);
    EXPECT_EQ(card->getParent(), need(holder));
    EXPECT_EQ(card->getPosition(), (Vec2{470, 280}));
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.6f);
    waitFromEntry(1.5);
    EXPECT_EQ(need(numbered("envelope_", c.envelope))->getPosition(), (Vec2{1300, 250}));
    for (int e = 1; e <= 3; ++e) {
        if (e == c.envelope) continue;
        // The screen is 1920 wide, so the envelopes that were not chosen stay out of sight beyond
        // its right edge.
        EXPECT_GT(need(numbered("envelope_", e))->getPositionX(), 1920);
    }
}

// Each envelope is chosen once. In two of the cases the sticker has another number than the
// envelope, so that the two cannot be mixed up.
INSTANTIATE_TEST_SUITE_P(Envelopes, CardArrival,
                         ::testing::Values(EnvelopeCase{2, 3}, EnvelopeCase{1, 1},
                                           EnvelopeCase{3, 2}));

TEST_F(FinaleSetUp, TheEnvelopeMayBeOpenedHalfASecondAfterItLands) {
    enterWithCard(2, 1);
    forgetSounds();
    waitFromEntry(1.0);
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_card_6.mp3"), 1);
    waitFromEntry(1.45);
    EXPECT_FALSE(finale()->isCardReady());
    // The touch goes to the middle of the envelope's picture, where it would open the envelope if
    // it were ready, so the only thing that can stop it is the time.
    const engine::Rect area = need("envelope_2/img")->hitBox();
    tap(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    EXPECT_FALSE(need("envelope_2/1")->isVisible()) << "a touch before it is ready opens nothing";
    EXPECT_TRUE(need("returnBtn")->isVisible());
    waitFromEntry(1.5);
    EXPECT_TRUE(finale()->isCardReady());
}

// The two damaged numbers are treated differently. An envelope is needed to hold the card, so 4
// becomes 1; a sticker is mere decoration, so 0 leaves the envelope without one.
TEST_F(FinaleSetUp, ADamagedEnvelopeNumberShowsTheCardInTheFirstEnvelope) {
    expectLogLine("envelope 4 is not one of 1 to 3");
    expectLogLine("sticker 0 is not one of 1 to 3");
    enterWithCard(4, 0);
    waitFromEntry(1.5);
    EXPECT_EQ(finale()->present().get()->getParent(), need("envelope_1/1"));
    EXPECT_EQ(need("envelope_1")->getPosition(), (Vec2{1300, 250}));
    EXPECT_EQ(pictureOf("envelope_1/paster"), "");
}

}  // namespace

namespace {

// createSceneWithId gives null when the scene file is missing, and the present must then be as it
// was: same parent, same running action. So the present may be taken from the level only once the
// finale has been built.
TEST_F(FinaleSetUp, AFinaleThatCannotBeBuiltLeavesThePresentToItsLevel) {
    expectLogLine("Scene/GameOver.csb");
    useOwnResources();  // no finale scene file at all
    auto level = engine::Scene::create();
    runScene(level);
    auto present = Node::create();
    level->addChild(present);
    // Stands for a step of the level. At 100 units in 10 s the present is about 10 units along
    // after the 60 frames below, which shows that the action was neither stopped nor paused.
    present->runAction(engine::MoveBy::create(10.0, {100, 0}));
    EXPECT_EQ(GameOver::createSceneWithId(present, false), nullptr);
    EXPECT_EQ(present->getParent(), level.get());
    EXPECT_EQ(present->runningActionCount(), 1u) << "the level's own step still runs on it";
    frames(60);
    EXPECT_GT(present->getPositionX(), 0.f);
}

}  // namespace
