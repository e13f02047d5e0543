#pragma once
// CardTest: the greeting-card level entered from a prepared store, with the steps a player takes
// to reach each part of it.

#include <string>

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "levels/card/give_greeting_card.h"
#include "tests/game/level_test.h"

class CardTest : public LevelTest {
protected:
    static constexpr const char* kNotepaperButtons = "notepaperNode/clipper/scroll/btn_";
    static constexpr const char* kEnvelopeButtons = "envelopeNode/clipper/scroll/btn_";
    static constexpr const char* kPatternCells = "patternNode/clipper/panel/spr_";
    static constexpr const char* kStickerCells = "pasterNode/clipper/scroll/panel/spr_";

    /// Enters the level and lets the notepaper panel slide in.
    void enterCard();
    [[nodiscard]] GiveGreetingCard* level() const;
    /// From a fresh level to the pattern step with notepaper n (owned first).
    void reachPatternStep(int notepaper = 1);
    /// From the pattern step (a random layout drawn) to the sticker step with envelope n.
    void reachStickerStep(int envelope = 1);
    /// A pattern cell whose middle is well inside the panel now, or 0.
    [[nodiscard]] int reachablePatternCell() const;
    /// Drags a new piece of the reachable cell to `to`; the pattern number it took, or 0.
    int dragNewPiece(engine::Vec2 to);
    /// The middle of a node's screen rectangle (its hit box).
    [[nodiscard]] engine::Vec2 middleOf(const engine::Node& node) const;
    /// Two fingers that land together at a and b, move together to a2 and b2 in `moves` frames
    /// and lift.
    void pinch(engine::Vec2 a, engine::Vec2 b, engine::Vec2 a2, engine::Vec2 b2, int moves = 5);
    [[nodiscard]] static std::string path(const char* prefix, int n) {
        return prefix + std::to_string(n);
    }
};
