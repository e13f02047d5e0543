// The sticker the finale shows is the one on the envelope, whatever cell was pressed after it.

#include <gtest/gtest.h>

#include <functional>

#include "services/progress_keys.h"
#include "tests/game/levels/card/card_test.h"

namespace {

using engine::Vec2;

TEST_F(CardTest, TheFinaleShowsTheStickerOnTheEnvelopeNotTheCellPressedLast) {
    struct Case {
        const char* what;
        std::function<void()> afterPlacing;
    };
    // Each action runs between placing sticker 1 and confirming, and must change the sticker id in
    // the store without changing the envelope.
    const Case cases[] = {
        {"a tap on a locked sticker with too few coins",
         [this] {
             tapNode(path(kStickerCells, 3));
             forgetSounds();
         }},
        {"an owned sticker dragged away and back to its cell",
         [this] {
             const Vec2 cell = middleOf(*need(path(kStickerCells, 2)));
             drag(cell, {cell.x - 200, cell.y + 100}, 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no coins the tap on sticker 3 cannot buy it, while sticker 2 is owned and can be
        // dragged.
        setCoins(0);
        own(keys::isLockPaster, 2);
        for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
            store().setInt(worn, 1);
        reachPatternStep();
        reachStickerStep(1);
        drag(middleOf(*need(path(kStickerCells, 1))), {665, 326}, 8);
        ASSERT_EQ(store().getInt(keys::dijige), 1);
        c.afterPlacing();
        // Guards the premise: if the id were still 1 here, the final checks would pass without
        // proving anything.
        ASSERT_NE(store().getInt(keys::pasterId), 1) << "the case pressed another cell";
        seconds(0.6);
        tapNode("sureBtn_3");
        waitAfterRelease(2.5);
        seconds(1.5);
        ASSERT_EQ(shownClass(), "GameOver");
        // The id pressed last has been replaced by that of the placed sticker, so store and
        // picture agree in the finale.
        EXPECT_EQ(store().getInt(keys::pasterId), 1);
        EXPECT_EQ(pictureOf("envelope_1/paster"), "Image/GiveGreetingCard/paster_1.png");
    }
}

}  // namespace
