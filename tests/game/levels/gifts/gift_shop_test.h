#pragma once
// GiftShopTest: the gift-wrapping level entered from a prepared store, with the moves a player
// makes in it: choosing a gift, dragging an option onto the gift, confirming a part, driving the
// cart, tapping a box and carrying the gift.

#include <string>

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "levels/gifts/give_gifts.h"
#include "services/numbered.h"
#include "tests/game/level_test.h"

class GiftShopTest : public LevelTest {
protected:
    /// Enters the shop with `total` coins (the store as prepared before).
    void enterShop(int total = 30) {
        setCoins(total);
        enterLevel(GiveGifts::createScene);
    }
    [[nodiscard]] GiveGifts* shop() const { return dynamic_cast<GiveGifts*>(shownScene()); }
    [[nodiscard]] engine::Node* gift() const {
        return shop() ? shop()->wrappedGift().get() : nullptr;
    }

    /// Owns gift `g` (if need be), taps it and confirms it; the backdrop and strip are in.
    void startWrapping(int g) {
        if (g > 2) own("isLockGift_", g);
        tapNode(numbered("rack_2/btn_", g));
        tapNode("sureSeleteBtn");
        seconds(0.5);
    }
    /// The centre of option `i` of the strip of part `p` on the screen.
    [[nodiscard]] engine::Vec2 optionAt(int p, int i) const {
        return centreOf(numbered(numbered("packagingNode_", p, "/scroll/panel/spr_"), i));
    }
    /// The middle of the drop target of part `p` on the gift, on the screen.
    [[nodiscard]] engine::Vec2 targetAt(int p) const {
        engine::Node* t = gift() ? gift()->getChildByName(std::to_string(p)) : nullptr;
        if (!t) return {-1000, -1000};
        return t->worldBoundingBox().center();
    }
    /// Drags option `i` of part `p` from its cell to `to` (the part's target by default).
    void dragOption(int p, int i, engine::Vec2 to) { drag(optionAt(p, i), to, 10); }
    void placeOption(int p, int i) { dragOption(p, i, targetAt(p)); }
    /// Places option 1 of each part and confirms it, up to and including part `last`.
    void wrapUpTo(int last) {
        for (int p = 1; p <= last; ++p) {
            placeOption(p, 1);
            tapNode("sureBtn");
            if (p < 3) seconds(0.5);
        }
    }
    /// Wraps the gift, lets it ride into the cart and drives the cart to the carousel.
    void driveToCarousel() {
        wrapUpTo(3);
        seconds(3.7);
        tapNode("skipBtn");
        seconds(2.5);
    }
    /// The carousel entry of box `n`.
    [[nodiscard]] static std::string entry(int n) {
        return numbered("viewNode/boxNode/scroll/spr_", n);
    }
    [[nodiscard]] static std::string bigBox(int n) { return numbered("boxNode/box_", n); }
    /// Where the gift's handle is on the screen.
    [[nodiscard]] engine::Vec2 handleAt() const {
        engine::Node* h = gift() ? gift()->getChildByName("4") : nullptr;
        if (!h) return {-1000, -1000};
        return h->worldBoundingBox().center();
    }
    [[nodiscard]] bool inputOn() const { return director().getTouchDispatcher().isEnabled(); }

    static constexpr PressLook kDriveLook{0.7f, 0.65f};
};
