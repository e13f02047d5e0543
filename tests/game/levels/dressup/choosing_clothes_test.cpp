// Choosing clothes: the tabs, the drifting list, taps and drags on the cells, putting an item
// on the child, and buying a locked one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "services/figure.h"
#include "tests/game/levels/dressup/dressup_test.h"

namespace {

using engine::Vec2;

// Plays the clothes lists of the dress-up level by touch and checks both what is shown and what
// the store holds. A test enters the level, opens a family's tab, reads cell positions, then taps
// or drags and compares. The open list climbs 1.5 units a frame unless a finger holds it, so
// positions are read right next to the touch they are compared with. An item tapped on goes to a
// working key after a one-second change, while the worn key waits for the confirm button.
struct FamilyCase {
    int family;
    const char* lockFamily;
    const char* workingKey;
    const char* figureChild;
    const char* picturePrefix;
    const char* burstFile;
    Vec2 burstAt;
};
// The same steps run for each family, so a row holds what differs between them. workingKey names
// the item being tried on; the worn value lives under another key, so a test can tell the two
// apart.
constexpr FamilyCase kFamilyCases[] = {
    {1,
     keys::isLockHeadwear,
     keys::headwearId,
     "headwear",
     "Image/Reload/1/headwear_",
     "Image/Particle/headwear_par.plist",
     {960, 800}},
    {2,
     keys::isLockHair,
     keys::hairId,
     "hair",
     "Image/Reload/2/hair_",
     "Image/Particle/hair_par.plist",
     {960, 700}},
    {3,
     keys::isLockCloth,
     keys::clothId,
     "cloth",
     "Image/Reload/3/a_",
     "Image/Particle/cloth_par.plist",
     {960, 300}},
};

// The helpers turn cells and bursts into numbers and lists, so that a test can compare the state
// before and after a touch.
class ChoosingClothes : public DressUpTest {
protected:
    /// The particle systems the scene holds directly (the bursts of a change).
    std::vector<engine::ParticleSystem*> sceneBursts() {
        // Direct children alone are searched, in child order. A particle system deeper in the tree
        // is left out, so an empty result means that no burst hangs on the scene itself.
        std::vector<engine::ParticleSystem*> out;
        for (const auto& child : shownScene()->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) out.push_back(p);
        return out;
    }
    /// The y of every cell of a family's list.
    std::array<float, 8> cellYs(int family) {
        // Cell n is stored at index n - 1. A cell that cannot be found reads as 0, as cellY
        // returns it.
        std::array<float, 8> ys{};
        for (int n = 1; n <= 8; ++n) ys[static_cast<std::size_t>(n - 1)] = cellY(family, n);
        return ys;
    }
    /// The four rows of the left column stay 260 apart, modulo the band of 1040.
    void expectRowsKeepTheirSpacing(int family, float tolerance) {
        // Sorted before comparing, because a wrap moves the top cell to the bottom and the cell
        // numbers no longer follow the height.
        std::vector<float> rows;
        for (int n : {1, 3, 5, 7}) rows.push_back(cellY(family, n));
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i] - rows[i - 1], 260.f, tolerance) << "rows " << i - 1 << ", " << i;
        // The gap from the highest row round to the lowest one. For rows at -370, -110, 150 and
        // 410 it is -370 + 1040 - 410 = 260, the same as between neighbours.
        EXPECT_NEAR(rows.front() + 1040.f - rows.back(), 260.f, tolerance) << "across the wrap";
    }
    // Matches the start of the line, so whichever praise voice is played counts as one.
    static int praises(const std::vector<std::string>& lines) {
        int n = 0;
        for (const std::string& line : lines)
            if (line.rfind(kPraisePrefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(ChoosingClothes, ATabSlidesItsPanelInBehindTheCoverAndFillsItsCells) {
    // Item 6 is owned out of the usual order and the worn item 5 is locked, so the lock and the
    // highlight are checked apart: cell 5 has to show both.
    own(keys::isLockCloth, 6);
    wear(1, 1, 5);
    enter();
    // Drops the sounds of entering, so that the count below is of the tab alone.
    forgetSounds();
    tapNode(tabPath(3));
    EXPECT_EQ(count(soundLines(), kButtonSound), 1);
    EXPECT_TRUE(need("cover_layer")->isVisible());
    EXPECT_TRUE(need(tabPath(3) + "/redK")->isVisible());
    EXPECT_FALSE(touchable(tabPath(3))) << "an open tab cannot be pressed again";
    EXPECT_EQ(store().getInt(keys::partId), 3);
    // A press on a cell writes this key, so a freshly opened tab must not hold one.
    EXPECT_FALSE(holds(keys::currentSprId));

    engine::Node* panel = need(panelPath(3));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // At 0.4 s the slide is already over, yet the cover stays. The panel must be at rest before
    // the player can touch a cell.
    waitAfterRelease(0.4);
    EXPECT_EQ(panel->getPosition(), (Vec2{340, 390}));
    EXPECT_TRUE(need("cover_layer")->isVisible());
    // Waits count from the release of the tab, not from the wait before, so this one ends a single
    // frame short of 0.5 s. The cover must still be there now and gone after one frame more.
    waitAfterRelease(0.5 - 1.0 / 60);
    EXPECT_TRUE(need("cover_layer")->isVisible());
    frames(1);
    EXPECT_FALSE(need("cover_layer")->isVisible()) << "the cover goes after 0.5 s";

    // The clothes' icons, placed and scaled as the catalogue says; owned items 1 to 3 and 6.
    constexpr std::array<Vec2, 8> kClothIconAt = {{{115, 150},
                                                   {115, 150},
                                                   {115, 165},
                                                   {115, 150},
                                                   {115, 114},
                                                   {115, 150},
                                                   {115, 175},
                                                   {115, 160}}};
    constexpr std::array<float, 8> kClothIconScale = {0.55f, 0.6f,  0.45f, 0.6f,
                                                      0.35f, 0.55f, 0.45f, 0.35f};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::string cell = cellPath(3, n);
        EXPECT_EQ(need(cell)->getTag(), n);
        EXPECT_EQ(pictureOf(cell + "/icon"), numbered("Image/Reload/3/a_", n, ".png"));
        EXPECT_EQ(need(cell + "/icon")->getPosition(),
                  kClothIconAt[static_cast<std::size_t>(n - 1)]);
        EXPECT_FLOAT_EQ(need(cell + "/icon")->getScale(),
                        kClothIconScale[static_cast<std::size_t>(n - 1)]);
        expectLockLook(cell, !(n <= 3 || n == 6));
        EXPECT_EQ(need(cell + "/redK")->isVisible(), n == 5) << "the worn item is highlighted";
    }
}

TEST_F(ChoosingClothes, IconsOfHatsAndHairTakeTheirCataloguePlacement) {
    enter();
    openTab(1);
    constexpr std::array<float, 8> kHatScale = {0.55f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.6f};
    // Cell 1 serves as the measure for the other seven, so the test proves that hats share one
    // spot without fixing its numbers here.
    const Vec2 hatAt = need(cellPath(1, 1) + "/icon")->getPosition();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(pictureOf(cellPath(1, n) + "/icon"),
                  numbered("Image/Reload/1/headwear_", n, ".png"));
        EXPECT_FLOAT_EQ(need(cellPath(1, n) + "/icon")->getScale(),
                        kHatScale[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(need(cellPath(1, n) + "/icon")->getPosition(), hatAt) << "as in the scene file";
    }
    openTab(2);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(pictureOf(cellPath(2, n) + "/icon"), numbered("Image/Reload/2/hair_", n, ".png"));
        EXPECT_EQ(need(cellPath(2, n) + "/icon")->getPosition(), (Vec2{115, 115}));
        EXPECT_FLOAT_EQ(need(cellPath(2, n) + "/icon")->getScale(), 0.4f);
    }
}

TEST_F(ChoosingClothes, SwitchingTabsPutsThePreviousPanelAwayAndFreesItsTab) {
    enter();
    openTab(1);
    openTab(2);
    EXPECT_FALSE(need(panelPath(1))->isVisible());
    EXPECT_EQ(need(panelPath(1))->getPosition(), (Vec2{-340, 390}));
    EXPECT_FALSE(need(tabPath(1) + "/redK")->isVisible());
    EXPECT_TRUE(touchable(tabPath(1)));
    EXPECT_TRUE(need(panelPath(2))->isVisible());
    EXPECT_EQ(need(panelPath(2))->getPosition(), (Vec2{340, 390}));
    EXPECT_TRUE(need(tabPath(2) + "/redK")->isVisible());
    EXPECT_FALSE(touchable(tabPath(2)));
    EXPECT_EQ(store().getInt(keys::partId), 2);
    // Each reopening lays the cells out on the grid again.
    openTab(1);
    // The cover's 0.5 s is 30 frames and openTab runs one more, so 31 steps of 1.5 from 410 give
    // 456.5. A list that kept its place from the first opening would stand at 503 or higher.
    EXPECT_FLOAT_EQ(cellY(1, 1), 410.f + 1.5f * 31);
}

TEST_F(ChoosingClothes, TheOpenListDriftsUpAndWrapsFromTheTopToTheBottom) {
    enter();
    openTab(2);
    const std::array<float, 8> before = cellYs(2);
    frames(10);
    const std::array<float, 8> after = cellYs(2);
    // Ten steps of 1.5 make 15. No cell may wrap in between, and none does: the highest one goes
    // from 456.5 to 471.5, well below 670.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(after[i], before[i] + 15.f) << i + 1;
    EXPECT_FLOAT_EQ(need(cellPath(2, 1))->getPositionX(), 145.f);

    // Cell 1 started at 410: it passes 670 on the 174th step and comes back at -370.
    float last = cellY(2, 1);
    // Runs until the y falls for the first time, which is the wrap. Of the 174 steps 41 are
    // already done, so it takes 133 frames; the limit of 200 keeps a list that never wraps from
    // hanging the test.
    for (int i = 0; i < 200 && cellY(2, 1) >= last; ++i) {
        last = cellY(2, 1);
        frames(1);
    }
    // The last place before the wrap is 410 + 173 * 1.5 = 669.5, and the next step would have
    // reached 671.
    EXPECT_GE(last + 1.5f, 670.f);
    EXPECT_FLOAT_EQ(cellY(2, 1), -370.f);
    // The drift sets a wrapped cell to exactly -370 and not to 671 - 1040 = -369, so up to one
    // step of spacing is lost. Hence the tolerance of 1.5.
    expectRowsKeepTheirSpacing(2, 1.5f);
}

TEST_F(ChoosingClothes, AFingerOnThePanelStopsTheDriftUntilItLifts) {
    enter();
    openTab(2);
    touchDown(1, 338, 300);  // between the columns: no cell, but the panel
    // Read after the finger is down, so a step of the drift made while it landed does not count.
    const float held = cellY(2, 1);
    frames(20);
    EXPECT_FLOAT_EQ(cellY(2, 1), held);
    touchUp(1, 338, 300);
    frames(4);
    EXPECT_GT(cellY(2, 1), held);
}

TEST_F(ChoosingClothes, AFingerThatReachesTheEdgeOfThePanelLetsTheListDriftOn) {
    enter();
    openTab(2);
    touchDown(1, 338, 300);
    const float held = cellY(2, 1);
    touchMove(1, 338, 200);
    // The cell follows the finger by exactly 100 units, so the list does not drift during the
    // frame of the move.
    EXPECT_FLOAT_EQ(cellY(2, 1), held - 100.f) << "the drag scrolls";
    touchMove(1, 610, 200);  // on the right edge
    // Read after the move, as the finger is still down and the ten frames that follow must show
    // the drift alone: 10 * 1.5 = 15.
    const float atEdge = cellY(2, 1);
    frames(10);
    EXPECT_FLOAT_EQ(cellY(2, 1), atEdge + 15.f);
    touchUp(1, 610, 200);
}

TEST_F(ChoosingClothes, TouchesOutsideThePanelAreaOrWithNoTabOpenDoNothing) {
    enter();
    forgetSounds();
    tap(300, 400);  // no tab open yet
    EXPECT_TRUE(soundLines().empty());
    openTab(3);
    const float y = cellY(3, 1);
    forgetSounds();
    touchDown(1, 300, 100);  // below the panel
    frames(5);
    // Compared with the y from before the touch, so a finger that held the list even though it
    // landed outside would fail here.
    EXPECT_GT(cellY(3, 1), y) << "the drift goes on";
    touchUp(1, 300, 100);
    EXPECT_TRUE(soundLines().empty());
}

TEST_F(ChoosingClothes, ThePanelAreaHoldsItsEdgesAndAFingerOnAnEdgeLetsTheListDrift) {
    // Points in the gaps beside and between the columns, so that no cell is pressed.
    const struct {
        const char* name;
        Vec2 at;
        bool onPanel;
    } landings[] = {
        {"left edge", {65, 400}, true},    {"left of it", {64.5f, 400}, false},
        {"right edge", {610, 400}, true},  {"right of it", {610.5f, 400}, false},
        {"bottom edge", {338, 115}, true}, {"below it", {338, 114.5f}, false},
        {"top edge", {338, 665}, true},    {"above it", {338, 665.5f}, false},
    };
    for (const auto& c : landings) {
        SCOPED_TRACE(c.name);
        // Each case starts in a fresh level, so the list is back on its grid and no finger or
        // scroll of the previous case is left over.
        enter();
        openTab(2);
        touchDown(1, c.at.x, c.at.y);
        const float y = cellY(2, 1);
        frames(4);
        // Compares two truths: the list stands still exactly when the landing point belongs to the
        // panel. Landing on an edge counts as inside, unlike moving onto one further down.
        EXPECT_EQ(cellY(2, 1) == y, c.onPanel) << "a finger on the panel holds the list";
        touchUp(1, c.at.x, c.at.y);
    }

    // A finger that lands inside and moves onto an edge lets the list drift; half a unit short
    // of the edge it still holds it.
    const struct {
        const char* name;
        Vec2 to;
        bool drifts;
    } moves[] = {
        {"short of the left edge", {65.5f, 400}, false},   {"on the left edge", {65, 400}, true},
        {"short of the right edge", {609.5f, 400}, false}, {"on the right edge", {610, 400}, true},
        {"short of the bottom", {338, 115.5f}, false},     {"on the bottom", {338, 115}, true},
        {"short of the top", {338, 664.5f}, false},        {"on the top", {338, 665}, true},
    };
    for (const auto& c : moves) {
        SCOPED_TRACE(c.name);
        enter();
        openTab(2);
        touchDown(1, 338, 400);
        touchMove(1, c.to.x, c.to.y);
        // Read after the move, because the move itself scrolls the list: going from 400 to 115.5
        // drags it 284.5 units down. Only what happens in the next four frames is the drift.
        const float y = cellY(2, 1);
        frames(4);
        EXPECT_EQ(cellY(2, 1) != y, c.drifts);
        touchUp(1, c.to.x, c.to.y);
    }
}

TEST_F(ChoosingClothes, TappingAnOwnedItemPutsItOnAfterOneSecondBehindTheCover) {
    for (const FamilyCase& c : kFamilyCases) {
        SCOPED_TRACE(c.figureChild);
        // Puts item 1 back for every family, so item 2 is a real change each time and not the item
        // already on the child.
        wear(1, 1, 1);
        enter();
        openTab(c.family);
        forgetSounds();
        const Vec2 at = centreOf(cellPath(c.family, 2));
        touchDown(1, at.x, at.y);
        EXPECT_FLOAT_EQ(need(cellPath(c.family, 2))->getScale(), 0.95f);
        EXPECT_EQ(count(soundLines(), kTouchSound), 1);
        EXPECT_EQ(store().getInt(keys::currentSprId), 2);
        touchUp(1, at.x, at.y);
        EXPECT_FLOAT_EQ(need(cellPath(c.family, 2))->getScale(), 1.f);

        const std::vector<std::string> heard = soundLines();
        EXPECT_EQ(praises(heard), 1);
        // The effects must be stopped before the star sound starts, or the stop would cut that
        // sound off too.
        EXPECT_LT(indexOf(heard, "stopEffects"), indexOf(heard, kStarSound));
        EXPECT_EQ(count(heard, kStarSound), 1);
        const auto bursts = sceneBursts();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->getSourcePath(), c.burstFile);
        EXPECT_EQ(bursts[0]->getPosition(), c.burstAt);
        EXPECT_FLOAT_EQ(bursts[0]->getDuration(), 1.f);
        EXPECT_FLOAT_EQ(bursts[0]->getScale(), c.family == 3 ? 0.8f : 1.f);

        EXPECT_TRUE(need("sure_btn")->isVisible());
        EXPECT_TRUE(need("cover_layer")->isVisible());
        EXPECT_TRUE(need(cellPath(c.family, 2) + "/redK")->isVisible());
        EXPECT_FALSE(need(cellPath(c.family, 1) + "/redK")->isVisible());
        // Stops one frame before the full second. The child and the working key must still show
        // item 1, although the highlight moved to item 2 at the tap.
        waitAfterRelease(1.0 - 1.0 / 60);
        EXPECT_EQ(store().getInt(c.workingKey), 1) << "not yet";
        EXPECT_EQ(pictureOf(std::string("bg/figure/") + c.figureChild),
                  numbered(c.picturePrefix, 1, ".png"));
        frames(1);
        EXPECT_EQ(store().getInt(c.workingKey), 2);
        EXPECT_EQ(pictureOf(std::string("bg/figure/") + c.figureChild),
                  numbered(c.picturePrefix, 2, ".png"));
        EXPECT_FALSE(need("cover_layer")->isVisible());
        EXPECT_EQ(store().getInt(keys::currentClothId), 1) << "not worn before the confirm";
    }
}

TEST_F(ChoosingClothes, TappingTheItemAlreadyOnTheChildChangesNothing) {
    wear(1, 3, 1);
    enter();
    openTab(2);
    forgetSounds();
    tapCell(2, 3);
    const std::vector<std::string> heard = soundLines();
    // The whole list of sounds is compared, so a stopped effect, a star or a praise would fail the
    // test as well as a second touch sound.
    EXPECT_EQ(heard, std::vector<std::string>{kTouchSound});
    EXPECT_FALSE(need("sure_btn")->isVisible());
    EXPECT_FALSE(need("cover_layer")->isVisible());
    EXPECT_TRUE(sceneBursts().empty());

    // The same after a change: the new item is on, and tapping it again does nothing.
    tapCell(2, 1);
    // The change has to be finished first; while it runs, the cover would swallow the next tap and
    // the test would pass for the wrong reason.
    waitForChange();
    forgetSounds();
    tapCell(2, 1);
    EXPECT_EQ(praises(soundLines()), 0);
}

TEST_F(ChoosingClothes, APressThatMovesFiveUnitsScrollsInsteadOfChoosing) {
    const struct {
        const char* name;
        Vec2 by;
        bool scrolls;
        bool chooses;
    } cases[] = {
        {"4 units along x", {4, 0}, false, true},  {"4 units down (jitter)", {0, -4}, false, true},
        {"5 units along x", {5, 0}, false, false}, {"5 units down", {0, -5}, true, false},
        {"40 units up", {0, 40}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        openTab(3);
        const Vec2 at = centreOf(cellPath(3, 2));
        const float y = cellY(3, 2);
        touchDown(1, at.x, at.y);
        touchMove(1, at.x + c.by.x, at.y + c.by.y);
        // The list follows the finger's y alone. Below 5 units the move is ignored, so 4 down
        // leaves the list in place; 5 along x ends the tap without scrolling, and 5 down scrolls
        // by the full 5.
        EXPECT_FLOAT_EQ(cellY(3, 2), c.scrolls ? y + c.by.y : y);
        touchUp(1, at.x + c.by.x, at.y + c.by.y);
        EXPECT_EQ(need("sure_btn")->isVisible(), c.chooses);
        // After a drag the list keeps its place and drifts on; the next tap chooses again.
        if (!c.chooses) {
            const float released = cellY(3, 2);
            EXPECT_FLOAT_EQ(released, (c.scrolls ? y + c.by.y : y) + 1.5f)
                << "the drift goes on from the frame of the release";
            frames(2);
            EXPECT_FLOAT_EQ(cellY(3, 2), released + 3.f);
            // Proves that the drag left nothing behind that would make the following tap count as
            // a drag too.
            tapCell(3, 3);
            EXPECT_TRUE(need("sure_btn")->isVisible());
        }
    }
}

TEST_F(ChoosingClothes, APressThatEndsOffItsCellChoosesNothing) {
    enter();
    openTab(3);
    const engine::Rect box = need(cellPath(3, 2))->hitBox();
    const float y = box.origin.y + box.size.height / 2;
    touchDown(1, box.origin.x + 2, y);
    touchUp(1, box.origin.x - 2, y);  // 4 units: still a tap, but off the cell
    EXPECT_FALSE(need("sure_btn")->isVisible());
    EXPECT_EQ(store().getInt(keys::clothId), 1);
}

TEST_F(ChoosingClothes, ADragThatBeganBetweenTheCellsDoesNotSpoilTheNextTap) {
    enter();
    openTab(3);
    // A move of 40 units is a drag even though no cell was pressed. If it were remembered past the
    // release, the tap after it would be thrown away.
    drag({338, 400}, {338, 360});  // between the two columns, pressing no cell
    tapCell(3, 2);
    EXPECT_TRUE(need("sure_btn")->isVisible()) << "the tap chose the item";
    waitForChange();
    EXPECT_EQ(store().getInt(keys::clothId), 2);
}

TEST_F(ChoosingClothes, ACancelledTouchLetsTheListDriftAndChoosesNothing) {
    enter();
    openTab(3);
    const Vec2 at = centreOf(cellPath(3, 2));
    touchDown(1, at.x, at.y);
    touchCancel(1, at.x, at.y);
    EXPECT_FLOAT_EQ(need(cellPath(3, 2))->getScale(), 1.f);
    EXPECT_FALSE(need("sure_btn")->isVisible());
    // After the cancel the list moves again without a release: two frames give 3 units.
    const float y = cellY(3, 2);
    frames(2);
    EXPECT_FLOAT_EQ(cellY(3, 2), y + 3.f);
    tapCell(3, 2);
    EXPECT_TRUE(need("sure_btn")->isVisible()) << "the panel takes touches again";
}

TEST_F(ChoosingClothes, AFingerWrapsCellsByTheBandAndTheyKeepTheirSpacing) {
    const struct {
        const char* name;
        Vec2 from, to;
    } cases[] = {
        {"down past -370", {338, 640}, {338, 140}},
        {"up past 670", {338, 140}, {338, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        openTab(1);
        drag(c.from, c.to, 25);
        // A finger's wrap shifts a cell by the whole band of 1040 and so loses nothing, unlike the
        // drift, which sets a fixed place. The tolerance covers rounding alone.
        expectRowsKeepTheirSpacing(1, 0.01f);
        for (int n = 1; n <= 8; ++n) {
            // A cell may stand past a limit by at most one move of the finger: 500 units in 25
            // moves is 20.
            EXPECT_GT(cellY(1, n), -370.f - 20.f) << n;
            EXPECT_LT(cellY(1, n), 670.f + 20.f) << n;
        }
    }
}

// The purchase itself (coins, voice, lock look) is checked with every level's in purchase_test.
TEST_F(ChoosingClothes, ABoughtItemIsPutOnOnlyByTheNextTap) {
    setCoins(5);
    store().setBool(keys::item(keys::isLockHair, 4), false);
    enter();
    openTab(2);
    tapCell(2, 4);
    // The item belongs to the player at the tap itself, before the spending has been played out.
    // The rest of the test makes no sense without it, so it stops here on failure.
    ASSERT_TRUE(owns(keys::isLockHair, 4));
    EXPECT_FALSE(need("sure_btn")->isVisible()) << "buying does not put the item on";
    waitForSpendAnimation();
    EXPECT_FALSE(need(cellPath(2, 4) + "/lock")->isVisible());
    EXPECT_EQ(store().getInt(keys::hairId), 1);

    frames(1);
    tapCell(2, 4);  // the second tap puts it on
    waitForChange();
    EXPECT_EQ(store().getInt(keys::hairId), 4);
    EXPECT_EQ(pictureOf("bg/figure/hair"), "Image/Reload/2/hair_4.png");
}

TEST_F(ChoosingClothes, TheCoverKeepsOtherTouchesOutWhileAnItemChanges) {
    enter();
    openTab(3);
    tapCell(3, 2);
    tapNode(tabPath(1));  // under the cover
    // This tap lands on another cell while the change to item 2 is running, and has to be
    // swallowed like the tap on the tab.
    tapCell(3, 3);
    EXPECT_EQ(store().getInt(keys::partId), 3);
    waitForChange();
    EXPECT_EQ(store().getInt(keys::clothId), 2);
    // One more second, so that a change to item 3 that was merely put off would have time to show.
    frames(60);
    EXPECT_EQ(store().getInt(keys::clothId), 2);
}

}  // namespace
