#pragma once
// DressUpTest: the dress-up level entered from a store the test prepared, with the names of
// its nodes and the moves a player makes in it (open a tab, tap or drag a cell).

#include <gtest/gtest.h>

#include <string>

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "levels/dressup/dressup_tables.h"
#include "levels/dressup/reloading.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"
#include "tests/game/level_test.h"

class DressUpTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SwitchSprite::getInstance();  // made by the title, before any level
        // What the hub's first visit writes, so that the hub a level returns to keeps the store.
        store().setBool(keys::isFirstPlay, true);
        wear(1, 1, 1);
        setCoins(30);
    }

    /// Writes the worn dress.
    void wear(int headwear, int hair, int cloth) {
        store().setInt(keys::currentHeadwearId, headwear);
        store().setInt(keys::currentHairId, hair);
        store().setInt(keys::currentClothId, cloth);
    }

    /// Whether the store holds `key` at all.
    bool holds(const std::string& key) {
        for (const auto& entry : store().entries())
            if (entry.first == key) return true;
        return false;
    }

    void enter(Entry entry = Entry::Direct) { enterLevel(&Reloading::createScene, entry); }

    /// The level the player sees; a test failure and null when another scene is shown.
    Reloading* level() {
        auto* shown = dynamic_cast<Reloading*>(shownScene());
        if (!shown) ADD_FAILURE() << "the dress-up level is not shown but " << shownClass();
        return shown;
    }

    static std::string tabPath(int family) { return numbered("scroll/btn_", family); }
    static std::string panelPath(int family) { return numbered("dress_", family); }
    /// Item n's cell in its family's list, inside the clipping node.
    static std::string cellPath(int family, int n) {
        return numbered("dress_", family) + numbered("/clipper/panel/spr_", n);
    }

    /// Taps the tab of `family` and waits out its cover (the slide is over by then).
    void openTab(int family) {
        tapNode(tabPath(family));
        waitAfterRelease(dressup::kTabCover);
        frames(1);
    }
    void tapCell(int family, int n) { tapNode(cellPath(family, n)); }
    /// Waits from the last release until the 1 s change has put the item on.
    void waitForChange() {
        waitAfterRelease(dressup::kChangeSeconds);
        frames(1);
    }

    float cellY(int family, int n) {
        engine::Node* cell = need(cellPath(family, n));
        return cell ? cell->getPositionY() : 0.f;
    }

    static constexpr const char* kPraisePrefix = "voice Music/Voice/English/voice_appreciate_";
    static constexpr const char* kStarSound = "effect Music/Sound/sound_star.wav";
};
