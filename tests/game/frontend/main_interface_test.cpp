// The hub: the carousel of level cards, taps and swipes with their 5-unit tolerance, the
// half-second input pause after every touch, the album chooser and the return button.

#include <array>
#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "engine/storage/key_value_store.h"
#include "services/progress_keys.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

using engine::Vec2;
using Layout = std::array<const char*, 4>;  // the card in slot 1, 2 (centre), 3 and 4

constexpr Vec2 kSlot[] = {{320, 470}, {960, 470}, {1600, 470}, {2240, 470}};
constexpr Vec2 kEmpty{960, 950};  // above the cards, away from every button
constexpr Vec2 kBetweenCards{600, 470};

// kLevelN has the card of level N in slot 2, so the centred picture number is one above the level
// and wraps at the end: level 1 centres img_2, level 4 centres img_1. Going from one layout to the
// next moves each card one slot to the left, with slot 1 wrapping to slot 4.
constexpr Layout kLevel1{"img_1", "img_2", "img_3", "img_4"};
constexpr Layout kLevel2{"img_2", "img_3", "img_4", "img_1"};
constexpr Layout kLevel3{"img_3", "img_4", "img_1", "img_2"};
constexpr Layout kLevel4{"img_4", "img_1", "img_2", "img_3"};

// Drives the hub through simulated touches and reads the result back from node tags, positions,
// scales and colours, the stored progress and the sound log. Rotation tests compare whole layouts,
// so a card that lands in the wrong slot fails even when the centre is right.
class HubScene : public FrontEndTest {
protected:
    engine::Node* card(const char* name) const { return need(std::string("node_custom/") + name); }

    /// Every card sits in its slot with the slot's tag, position, scale and tint.
    void expectLayout(const Layout& bySlot) const {
        // Slots count from 1 because they are compared with node tags, while the arrays count from
        // 0; hence the slot - 1 in each lookup.
        for (int slot = 1; slot <= 4; ++slot) {
            SCOPED_TRACE(std::string(bySlot[slot - 1]) + " in slot " + std::to_string(slot));
            engine::Node* c = card(bySlot[slot - 1]);
            // A failed ASSERT leaves only this helper, not the test that called it. It keeps the
            // checks below from dereferencing a null card.
            ASSERT_TRUE(c);
            EXPECT_EQ(c->getTag(), slot);
            EXPECT_EQ(c->getPosition(), kSlot[slot - 1]);
            // Slot 2 is the centre, the one slot with the larger scale and the untinted colour.
            EXPECT_FLOAT_EQ(c->getScale(), slot == 2 ? 1.2f : 0.9f);
            const engine::Color3B tint =
                slot == 2 ? engine::Color3B{255, 255, 255} : engine::Color3B{180, 180, 180};
            EXPECT_EQ(c->getColor(), tint);
        }
    }
    /// The cards by their tag (slot), whatever their positions.
    Layout cardsByTag() const {
        // A "?" left in the result marks a slot whose tag no card carries. If two cards share a
        // tag, the later name overwrites the earlier one and another slot keeps its "?", so the
        // comparison with a real layout fails either way.
        Layout out{"?", "?", "?", "?"};
        for (const char* name : {"img_1", "img_2", "img_3", "img_4"}) {
            engine::Node* c = card(name);
            // The range check also protects the array: a tag of 0 or 5 would index outside the
            // four entries.
            if (c && c->getTag() >= 1 && c->getTag() <= 4) out[c->getTag() - 1] = name;
        }
        return out;
    }
    static bool inputOn() { return director().getTouchDispatcher().isEnabled(); }
    /// Lets a rotation and the input pause run out.
    void settle() { seconds(0.6); }
    // The chooser grows after the tap, and 0.3 seconds is enough for it to reach full scale, as
    // TheAlbumButtonOpensTheChooser checks. Its buttons are tapped only after that.
    void openChooser() {
        tapNode("albumBtn");
        seconds(0.3);
    }
};

// Compares the text of the names. The elements are const char*, so comparing the arrays directly
// would compare addresses, which need not match for equal strings.
bool sameLayout(const Layout& a, const Layout& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::string(a[i]) != b[i]) return false;
    return true;
}

TEST_F(HubScene, FirstVisitCentresTheGiftCardShowsThirtyCoinsAndWritesTheDefaults) {
    runHub();
    EXPECT_EQ(shownClass(), "MainInterface");
    expectLayout(kLevel1);
    EXPECT_EQ(labelText("bg/goldCoins/money"), "30");
    EXPECT_TRUE(store().getBool(keys::isFirstPlay));
    // The fallback of -1 differs from the expected 1, so a key that was never written cannot pass
    // as a default.
    for (const char* key : {keys::currentLevel, keys::currentHeadwearId, keys::currentHairId,
                            keys::currentClothId, keys::reloadImageId, keys::cardImageId})
        EXPECT_EQ(store().getInt(key, -1), 1) << key;
    EXPECT_EQ(store().getInt(keys::goldCoinsNum, -1), 30);
    EXPECT_EQ(count(soundLines(), kHomeMusic), 1);

    EXPECT_FALSE(need("shadow")->isVisible());
    EXPECT_FALSE(need("albumBtn/spr")->isVisible());
    EXPECT_FLOAT_EQ(need("albumBtn/spr")->getScale(), 0.f);
    EXPECT_FALSE(need("moreGameBtn")->isVisible());
}

TEST_F(HubScene, ALaterVisitShowsTheStoredProgressAndKeepsIt) {
    // A true mark means the first play is already behind the player, so the hub must show the
    // stored values and not put 30 coins and level 1 over them.
    store().setBool(keys::isFirstPlay, true);
    store().setInt(keys::goldCoinsNum, 45);
    store().setInt(keys::currentLevel, 3);
    store().setInt(keys::currentClothId, 6);
    runHub();
    EXPECT_EQ(labelText("bg/goldCoins/money"), "45");
    expectLayout(kLevel3);
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), 45);
    EXPECT_EQ(store().getInt(keys::currentClothId), 6);
}

TEST_F(HubScene, AFirstPlayMarkOfTheWrongTypeCountsAsPlayedAndKeepsTheProgress) {
    expectLogLine("isFirstPlay holds a number");
    // Both numbers are tried to show that the type decides and not the value: even 0, which reads
    // like false, must not reset the progress to the defaults.
    for (const int mark : {1, 0}) {
        SCOPED_TRACE(mark);
        store().setInt(keys::isFirstPlay, mark);  // a damaged store: a number, not true
        store().setInt(keys::goldCoinsNum, 125);
        store().setInt(keys::reloadImageId, 7);
        store().setInt(keys::cardImageId, 4);
        store().setInt(keys::currentLevel, 3);
        // Empties the log so that the count of one below belongs to this pass and not to the
        // previous mark.
        logged().clear();
        runHub();
        EXPECT_EQ(labelText("bg/goldCoins/money"), "125");
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), 125);
        EXPECT_EQ(store().getInt(keys::reloadImageId), 7);
        EXPECT_EQ(store().getInt(keys::cardImageId), 4);
        expectLayout(kLevel3);
        EXPECT_TRUE(store().getBool(keys::isFirstPlay)) << "the mark is mended";
        EXPECT_EQ(logged().tagged("store").size(), 1u) << logged().joined();
        // The first run turned the mark into a real bool, so this run has nothing to report and
        // the count stays at 1.
        runHub();
        EXPECT_EQ(logged().tagged("store").size(), 1u) << "the line comes once";
    }
}

TEST_F(HubScene, LaysTheCardsOutForTheStoredLevel) {
    const struct {
        int level;
        Layout layout;
    } cases[] = {{1, kLevel1}, {2, kLevel2}, {3, kLevel3}, {4, kLevel4}};
    store().setBool(keys::isFirstPlay, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store().setInt(keys::currentLevel, c.level);
        runHub();
        expectLayout(c.layout);
    }
}

TEST_F(HubScene, ALevelOutsideOneToFourKeepsTheLayoutOfTheSceneFile) {
    store().setBool(keys::isFirstPlay, true);
    // The values next to both ends of the valid range, a negative one and the largest int, where
    // adding one for a neighbouring card would overflow.
    for (int level : {0, 5, -1, 2147483647}) {
        SCOPED_TRACE(level);
        store().setInt(keys::currentLevel, level);
        runHub();
        expectLayout(kLevel1);  // the scene file is laid out as for the first visit
        EXPECT_EQ(store().getInt(keys::currentLevel), level) << "the hub does not rewrite it";

        // The carousel rotates from the file's tags, and a later layout call with such a value
        // leaves the cards where they are.
        tap(kSlot[2].x, kSlot[2].y);
        settle();
        expectLayout(kLevel2);
        // The cards stand in kLevel2 at this point, so a fall back to the file's layout would show
        // up as kLevel1.
        hub()->loadingCustom(level);
        expectLayout(kLevel2);
    }
}

TEST_F(HubScene, EachRotationMovesEveryCardOneSlotWithTheLookOfItsNewSlot) {
    const struct {
        const char* name;
        Vec2 swipeTo;
        Layout after;
        const char* passingBehind;  // the card that wraps round behind the others
        const char* growing;        // the card tweened to the centre's scale
        const char* shrinking;      // the card tweened from it
    } cases[] = {
        {"to the left", {kEmpty.x - 300, kEmpty.y}, kLevel2, "img_1", "img_3", "img_2"},
        {"to the right", {kEmpty.x + 300, kEmpty.y}, kLevel4, "img_4", "img_1", "img_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runHub();
        drag(kEmpty, c.swipeTo);
        // Tags are read here instead of calling expectLayout, because the cards are still
        // travelling and their positions and scales do not match the new slots yet.
        EXPECT_TRUE(sameLayout(cardsByTag(), c.after)) << "retagged at once";
        EXPECT_EQ(card(c.passingBehind)->getLocalZOrder(), 0);
        EXPECT_EQ(card(c.growing)->getLocalZOrder(), 1);
        EXPECT_EQ(card(c.growing)->getColor(), (engine::Color3B{255, 255, 255}))
            << "tints change at once";
        EXPECT_EQ(card(c.shrinking)->getColor(), (engine::Color3B{180, 180, 180}));
        // Stops partway through the tween, where both scales must lie strictly between 0.9 and
        // 1.2. The 0.3 seconds further down complete it, and then the exact values are checked.
        seconds(0.2);
        const float growing = card(c.growing)->getScale();
        const float shrinking = card(c.shrinking)->getScale();
        EXPECT_GT(growing, 0.9f);
        EXPECT_LT(growing, 1.2f);
        EXPECT_GT(shrinking, 0.9f);
        EXPECT_LT(shrinking, 1.2f);
        EXPECT_FLOAT_EQ(card(c.passingBehind)->getScale(), 0.9f) << "set at once";
        seconds(0.3);
        expectLayout(c.after);
    }
}

// The limit itself still counts as a tap: 5 units do not swipe, 5.01 do. Only the x distance
// matters, so moving 200 units straight up from a card remains a tap on it.
TEST_F(HubScene, ASwipeNeedsMoreThanFiveUnitsAlongX) {
    // Names the direction the cards move. Right brings the slot-1 card to the centre and gives
    // kLevel4, left brings the slot-3 card there and gives kLevel2.
    enum Outcome { kNothing, kRight, kLeft };
    const struct {
        const char* name;
        Vec2 from;
        Vec2 by;
        Outcome outcome;
    } cases[] = {
        {"empty space, +5 is a tap", kEmpty, {5, 0}, kNothing},
        {"empty space, -5 is a tap", kEmpty, {-5, 0}, kNothing},
        {"empty space, +5.01 swipes", kEmpty, {5.01f, 0}, kRight},
        {"empty space, -5.01 swipes", kEmpty, {-5.01f, 0}, kLeft},
        {"slot-1 card, +5 taps it", kSlot[0], {5, 0}, kRight},
        {"slot-1 card, -5 taps it", kSlot[0], {-5, 0}, kRight},
        {"slot-1 card, -5.01 swipes left", kSlot[0], {-5.01f, 0}, kLeft},
        {"slot-1 card, straight up taps it", kSlot[0], {0, 200}, kRight},
        {"slot-3 card, +5.01 swipes right", kSlot[2], {5.01f, 0}, kRight},
    };
    // The slot-1 cases tell a tap from a swipe by direction: a tap there rotates right, so -5 ends
    // in kLevel4 while -5.01 ends in kLevel2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runHub();
        drag(c.from, {c.from.x + c.by.x, c.from.y + c.by.y}, 3);
        settle();
        const Layout expected = c.outcome == kNothing ? kLevel1
                                : c.outcome == kRight ? kLevel4
                                                      : kLevel2;
        expectLayout(expected);
    }
}

TEST_F(HubScene, TapsOnTheSideCardsRotateAndTapsBetweenCardsDoNothing) {
    const struct {
        const char* name;
        Vec2 at;
        Layout after;
    } cases[] = {
        {"slot-1 card", kSlot[0], kLevel4},
        {"slot-3 card", kSlot[2], kLevel2},
        {"between the cards", kBetweenCards, kLevel1},
        {"empty space", kEmpty, kLevel1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runHub();
        forgetSounds();
        tap(c.at.x, c.at.y);
        // A changed layout is expected exactly where the tap lands on a card, so the same table
        // entry also says whether the touch sound must play.
        const bool onCard = !sameLayout(c.after, kLevel1);
        EXPECT_EQ(count(soundLines(), kTouchSound), onCard ? 1 : 0);
        settle();
        expectLayout(c.after);
        // Rotating only changes what is shown. The stored level changes when the centred card is
        // tapped.
        EXPECT_EQ(store().getInt(keys::currentLevel), 1);
        EXPECT_EQ(shownClass(), "MainInterface");
    }
}

TEST_F(HubScene, TheCentredCardWritesItsLevelAndOpensTheLevelsThatArePlayable) {
    const struct {
        const char* card;
        std::vector<Vec2> tapsBefore;  // rotations that bring the card to the centre
        int currentLevel;
        const char* opens;  // the scene shown a second later
    } cases[] = {
        {"img_2 (gift wrapping)", {}, 1, "GiveGifts"},
        {"img_3 (dress-up)", {kSlot[2]}, 2, "Reloading"},
        {"img_4 (greeting card)", {kSlot[2], kSlot[2]}, 3, "GiveGreetingCard"},
        {"img_1 (party)", {kSlot[0]}, 4, "BirthdayParty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        store().setBool(keys::isFirstPlay, true);
        // Each case ends by storing its own level, so the level is put back to 1; the taps listed
        // in the table assume the hub starts from kLevel1.
        store().setInt(keys::currentLevel, 1);
        // The worn dress a first play leaves, for the levels that show the child.
        for (const char* worn :
             {keys::currentHeadwearId, keys::currentHairId, keys::currentClothId})
            store().setInt(worn, 1);
        runHub();
        for (const Vec2& at : c.tapsBefore) {
            tap(at.x, at.y);
            // Without this wait the next tap would fall into the input pause and be dropped, and
            // img_4 would never reach the centre.
            settle();
        }
        const Vec2 centre = kSlot[1];
        // The press and the release are sent separately so that the pressed scale, 1.1 down from
        // the resting 1.2, can be seen in between.
        touchDown(1, centre.x, centre.y);
        engine::Node* centred = nullptr;
        for (const char* name : {"img_1", "img_2", "img_3", "img_4"})
            if (card(name)->getTag() == 2) centred = card(name);
        ASSERT_TRUE(centred);
        EXPECT_FLOAT_EQ(centred->getScale(), 1.1f) << "the centre card is pressed";
        touchUp(1, centre.x, centre.y);
        // The level is already stored when the touch ends, before the second that the scene change
        // is given.
        EXPECT_EQ(store().getInt(keys::currentLevel), c.currentLevel);
        seconds(1);
        EXPECT_EQ(shownClass(), c.opens);
        EXPECT_FALSE(inTransition());
    }
}

TEST_F(HubScene, InputIsIgnoredForHalfASecondAfterEveryTouchEnd) {
    runHub();
    tap(kEmpty.x, kEmpty.y);  // a tap that does nothing still starts the pause
    EXPECT_FALSE(inputOn());
    seconds(0.4);
    // This tap comes 0.4 seconds into the pause and must be lost. Input is back at 0.6 seconds, so
    // the lost tap did not start a new pause, which would have lasted until 0.9.
    tap(kSlot[0].x, kSlot[0].y);
    seconds(0.2);
    expectLayout(kLevel1);
    EXPECT_TRUE(inputOn());
    tap(kSlot[0].x, kSlot[0].y);
    settle();
    expectLayout(kLevel4);

    // A swipe pauses input too, so a second swipe during the rotation is dropped.
    drag(kEmpty, {kEmpty.x - 300, kEmpty.y}, 3);
    // One left rotation takes kLevel4 to kLevel1. Had this second swipe counted as well, the
    // result would be kLevel2.
    drag(kEmpty, {kEmpty.x - 300, kEmpty.y}, 3);
    settle();
    expectLayout(kLevel1);
}

TEST_F(HubScene, ASwipeForgetsTheCardPressedWhereItStarted) {
    runHub();
    drag(kSlot[0], {kSlot[0].x + 300, kSlot[0].y});  // starts on the slot-1 card
    settle();
    expectLayout(kLevel4);  // img_1, the pressed card, is centred now
    // If the hub still remembered img_1 as pressed, the end of this tap would count as a tap on
    // the centred card and store level 4.
    tap(kEmpty.x, kEmpty.y);
    settle();
    expectLayout(kLevel4);
    EXPECT_EQ(store().getInt(keys::currentLevel), 1) << "no level was started by the empty tap";
}

TEST_F(HubScene, TheAlbumButtonOpensTheChooser) {
    runHub();
    forgetSounds();
    const Vec2 at = centreOf("albumBtn");
    touchDown(1, at.x, at.y);
    EXPECT_FLOAT_EQ(need("albumBtn")->getScale(), 0.95f);
    touchUp(1, at.x, at.y);
    EXPECT_FLOAT_EQ(need("albumBtn")->getScale(), 1.0f);
    // Compares the entire list, so it fixes the order, the stop before the button sound, and also
    // that nothing else plays.
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"stopEffects", kButtonSound}));
    EXPECT_TRUE(need("shadow")->isVisible());
    EXPECT_TRUE(need("albumBtn/spr")->isVisible());
    EXPECT_FALSE(touchable("albumBtn"));
    EXPECT_FALSE(touchable("returnBtn"));
    seconds(0.3);
    EXPECT_FLOAT_EQ(need("albumBtn/spr")->getScale(), 1.0f);
    EXPECT_TRUE(inputOn()) << "a button press does not pause the carousel's input";
}

TEST_F(HubScene, ATouchOutsideTheOpenChooserOnlyClosesIt) {
    const struct {
        const char* name;
        Vec2 at;
    } cases[] = {
        {"on the slot-1 card", kSlot[0]},
        {"on the centre card", kSlot[1]},
        {"on empty space", kEmpty},
        {"on the return button, untouchable meanwhile", {110, 975}},
    };
    // The touch is used up by closing: cards under it neither rotate nor start a level. The return
    // button is untouchable while the chooser is open, so a tap at its place closes the chooser
    // too and does not leave the hub.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runHub();
        openChooser();
        forgetSounds();
        tap(c.at.x, c.at.y);
        EXPECT_EQ(soundLines(), (std::vector<std::string>{kTouchSound}));
        EXPECT_FALSE(need("shadow")->isVisible());
        EXPECT_FALSE(need("albumBtn/spr")->isVisible());
        EXPECT_FLOAT_EQ(need("albumBtn/spr")->getScale(), 0.f);
        EXPECT_TRUE(touchable("albumBtn"));
        EXPECT_TRUE(touchable("returnBtn"));
        settle();
        expectLayout(kLevel1);
        EXPECT_EQ(store().getInt(keys::currentLevel), 1);
        EXPECT_EQ(shownClass(), "MainInterface");
        EXPECT_FALSE(inTransition());
    }
}

TEST_F(HubScene, TheTouchThatClosesTheChooserStillRotatesWhenItEndsAsASwipe) {
    runHub();
    openChooser();
    // Closing cancels only the tap meaning of the touch. Moving 200 units to the left is far past
    // the 5-unit limit, so the cards still rotate once, from kLevel1 to kLevel2.
    drag(kEmpty, {kEmpty.x - 200, kEmpty.y});
    EXPECT_FALSE(need("albumBtn/spr")->isVisible());
    settle();
    expectLayout(kLevel2);
}

TEST_F(HubScene, ReturnFadesToTheTitleAfterStoppingTheSound) {
    runHub();
    seconds(0.5);
    forgetSounds();
    const Vec2 at = centreOf("returnBtn");
    touchDown(1, at.x, at.y);
    EXPECT_FLOAT_EQ(need("returnBtn")->getScale(), 0.65f);
    touchUp(1, at.x, at.y);
    const std::vector<std::string> lines = soundLines();
    // Guards the begin() + 3 below, which would run past the end of a shorter list. Only the first
    // three lines are compared; whatever the scene change logs afterwards is left open.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"stopEffects", "stopMusic", kButtonSound}));
    expectTiledFadeTo("EntranceInterface");
}

TEST_F(HubScene, TheChooserButtonsOpenTheAlbumOfTheirKindOverTheHub) {
    const struct {
        const char* button;
        const char* background;
    } cases[] = {
        {"reloadAlbum", "Image/Album/bg_1.png"},
        {"cardAlbum", "Image/Album/bg_2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        runHub();
        openChooser();
        forgetSounds();
        tapNode(c.button);
        // The album is looked up among the hub's children, so this also proves that the hub is
        // still the scene shown and was not replaced.
        ASSERT_TRUE(album());
        EXPECT_EQ(album()->getLocalZOrder(), 1);
        EXPECT_EQ(pictureOf("Album/bg"), c.background);
        const std::vector<std::string> lines = soundLines();
        EXPECT_EQ(indexOf(lines, "stopEffects"), 0);
        EXPECT_EQ(indexOf(lines, kButtonSound), 1);
        // The stop and the button sound must come first, in that order, while the album music may
        // come anywhere in the list as long as it starts exactly once.
        EXPECT_EQ(count(lines, kAlbumMusic), 1);
        EXPECT_FALSE(need("shadow")->isVisible());
        EXPECT_FALSE(need("albumBtn/spr")->isVisible());
        EXPECT_TRUE(touchable("albumBtn"));
        EXPECT_TRUE(touchable("returnBtn"));
    }
}

}  // namespace
