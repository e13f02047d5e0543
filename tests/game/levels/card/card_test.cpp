/*
 * Drives the greeting-card level by taps and timed waits, so that a test can begin at the step it
 * is about. enterCard opens the scene, reachPatternStep builds on it to arrive at step 2, and
 * reachStickerStep carries on from there to step 4, so it has to be called second. The other
 * helpers find a pattern cell within reach and turn points into drags and two-finger pinches.
 */
#include "tests/game/levels/card/card_test.h"

#include "services/progress_keys.h"

// The fixture's own helpers live in this file (it ends in _test.cpp to be built with the rest);
// it holds no tests.

void CardTest::enterCard() {
    enterLevel(GiveGreetingCard::createScene);
    seconds(1.1);
}

// Null when the scene shown is not the card level.
GiveGreetingCard* CardTest::level() const { return dynamic_cast<GiveGreetingCard*>(shownScene()); }

void CardTest::reachPatternStep(int notepaper) {
    own(keys::isLockNotepaper, notepaper);
    enterCard();
    tapNode(path(kNotepaperButtons, notepaper));
    seconds(1.0);
    tapNode("sureBtn_1");
    seconds(3.1);  // the tools have slid in
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(level()->currentStep(), 2);
}

void CardTest::reachStickerStep(int envelope) {
    own(keys::isLockEnvelope, envelope);
    tapNode("randomBtn");
    frames(2);
    tapNode("holdBtn");
    seconds(6.6);
    tapNode(path(kEnvelopeButtons, envelope));
    seconds(0.6);
    tapNode("sureBtn_2");
    seconds(4.1);
    ASSERT_EQ(level()->currentStep(), 4);
}

engine::Vec2 CardTest::middleOf(const engine::Node& node) const {
    const engine::Rect box = node.hitBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

int CardTest::reachablePatternCell() const {
    for (int n = 1; n <= 15; ++n) {
        engine::Node* cell = findNode(path(kPatternCells, n));
        if (!cell) continue;
        const engine::Vec2 m = middleOf(*cell);
        // The list drifts, so which cell qualifies depends on the moment. The limits keep its
        // middle well inside the panel.
        if (m.x > 1400 && m.x < 1875 && m.y > 150 && m.y < 650) return n;
    }
    return 0;
}

int CardTest::dragNewPiece(engine::Vec2 to) {
    const int n = reachablePatternCell();
    if (n == 0) {
        ADD_FAILURE() << "no pattern cell in reach";
        return 0;
    }
    drag(middleOf(*findNode(path(kPatternCells, n))), to, 8);
    return n;
}

void CardTest::pinch(engine::Vec2 a, engine::Vec2 b, engine::Vec2 a2, engine::Vec2 b2, int moves) {
    queueTouch(engine::TouchPhase::Began, 1, a.x, a.y);
    queueTouch(engine::TouchPhase::Began, 2, b.x, b.y);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
        // t ends at exactly 1, so the last move lands on the end points.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const engine::Vec2 pa = a + (a2 - a) * t;
        const engine::Vec2 pb = b + (b2 - b) * t;
        queueTouch(engine::TouchPhase::Moved, 1, pa.x, pa.y);
        queueTouch(engine::TouchPhase::Moved, 2, pb.x, pb.y);
        frames(1);
    }
    queueTouch(engine::TouchPhase::Ended, 1, a2.x, a2.y);
    queueTouch(engine::TouchPhase::Ended, 2, b2.x, b2.y);
    frames(1);
}
