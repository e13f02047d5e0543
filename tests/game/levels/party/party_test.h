#pragma once
// PartyTest: the party's scenario tests. On top of LevelTest it enters the party and plays its
// phases the way a child does, so that each test can start where its behaviour begins.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "levels/party/birthday_party.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/level_test.h"

class PartyTest : public LevelTest {
protected:
    /// The store as the hub leaves it on a first visit (30 coins, the first dress).
    void SetUp() override {
        LevelTest::SetUp();
        keys::writeFirstPlayDefaults();
    }

    static constexpr double kFirstPanelIn = 5.2 + 0.5;
    /// The waits after each confirm before the next panel starts to slide in, and its slide.
    static constexpr double kConfirmWaits[5] = {2.5, 3.0, 3.0, 5.5, 2.5};
    static constexpr double kSlide = 0.5;
    /// The centre of room option 1 of the wallpaper and balloon panels, once shown.
    static constexpr engine::Vec2 kRoomOption1{484.5f, 215};
    static constexpr engine::Vec2 kWallpaperTarget{450, 700};
    static constexpr engine::Vec2 kBalloonTarget{1470, 700};
    static constexpr engine::Vec2 kSpots[4] = {{220, 220}, {490, 220}, {760, 220}, {1700, 220}};
    static constexpr engine::Vec2 kBlowButton{1500, 960};
    static constexpr engine::Vec2 kBoxOnTable{1280, 400};

    void enterParty(Entry entry = Entry::Direct) {
        enterLevel([] { return std::shared_ptr<engine::Scene>(BirthdayParty::createScene()); },
                   entry);
    }
    [[nodiscard]] BirthdayParty* party() const {
        return dynamic_cast<BirthdayParty*>(shownScene());
    }
    static std::string cakeButton(int step, int n) {
        return numbered("makeCake/bg_", step, numbered("/scroll/btn_", n));
    }
    static std::string dish(int n) { return numbered("foodNode/scroll/spr_", n); }
    [[nodiscard]] bool coverUp() const { return need("cover_layer")->isVisible(); }

    /// From the entrance to the plate panel in place.
    void waitForPlatePanel() { seconds(kFirstPanelIn); }
    /// Chooses option n of the current panel and confirms it, then waits for the next panel (or
    /// for the wallpaper panel after the box).
    void chooseAndConfirm(int step, int n = 1) {
        tapNode(cakeButton(step, n));
        seconds(0.6);
        tapNode("makeCake/sure_btn");
        seconds(kConfirmWaits[step - 1] + kSlide + (step == 5 ? 1.0 : 0.0));
    }
    /// The whole cake with option 1 of every panel; ends with the wallpaper panel in place.
    void buildCake() {
        waitForPlatePanel();
        for (int step = 1; step <= 5; ++step) chooseAndConfirm(step);
    }
    /// Wallpaper 1 and balloon bunch 1 dragged onto their targets; ends with the conveyor in
    /// place.
    void decorateWalls() {
        drag(kRoomOption1, kWallpaperTarget, 10);
        seconds(2.5 + kSlide + 0.1);
        drag(kRoomOption1, kBalloonTarget, 10);
        seconds(2.5 + kSlide + 0.1);
    }
    /// The first dish that stands wholly inside the conveyor's strip now.
    int dishInView() const {
        for (int n = 1; n <= 3; ++n) {
            const engine::Vec2 c = centreOf(dish(n));
            if (c.x > 235 + 200 && c.x < 1680 - 200) return n;
        }
        return 0;
    }
    /// Carries an owned dish in view onto spot j; returns the dish's number.
    int carryDishTo(int j) {
        const int n = dishInView();
        EXPECT_GT(n, 0) << "no owned dish in view";
        if (n == 0) return 0;
        drag(centreOf(dish(n)), kSpots[j - 1], 8);
        frames(2);
        return n;
    }
    /// All four spots filled; ends as the level leads on to the cake (5 s later).
    void setTable() {
        for (int j = 1; j <= 4; ++j) carryDishTo(j);
    }
    /// From a set table to the boxed cake rocking on it.
    void waitForBoxOnTable() { seconds(5.0 + 0.8 + 1.0 + 0.4 + 0.1); }
    /// The box tapped open; ends when the flames are lit.
    void openBoxAndLight() {
        tap(kBoxOnTable.x, kBoxOnTable.y);
        seconds(1.0 + 3.5 + 3.0 + 0.1);
    }
    /// Plays from the entrance to the boxed cake on the table, ready to be tapped open.
    void playToBoxOnTable() {
        buildCake();
        decorateWalls();
        setTable();
        waitForBoxOnTable();
    }
    /// Plays from the entrance to the box just tapped open.
    void playToOpenBox() {
        playToBoxOnTable();
        tap(kBoxOnTable.x, kBoxOnTable.y);
    }
    /// Plays from the entrance to the lit candles.
    void playToCandles() {
        playToBoxOnTable();
        openBoxAndLight();
    }
};
