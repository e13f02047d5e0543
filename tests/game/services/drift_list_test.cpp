#include "services/drift_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/node/node.h"

namespace {

using drift::DriftDef;

struct Named {
    const char* name;
    const DriftDef* def;
};
const Named kDressUp{"dress-up cells", &drift::kDressUpCells};
const Named kDishes{"dish conveyor", &drift::kDishConveyor};
const Named kBoxes{"gift box carousel", &drift::kGiftBoxCarousel};
const Named kPatterns{"card pattern cells", &drift::kCardPatternCells};

TEST(DriftList, EachFrameStepWrapsAtItsEdge) {
    struct Case {
        Named list;
        float from;
        float to;
    };
    const Case cases[] = {
        // up by 1.5; 670 or more goes to −370
        {kDressUp, -370.f, -368.5f},
        {kDressUp, 667.f, 668.5f},   // one step before the edge
        {kDressUp, 668.5f, -370.f},  // lands exactly on 670
        {kDressUp, 669.f, -370.f},   // lands past it
        // left by 4; −242.5 or less goes to 2667.5
        {kDishes, 2667.5f, 2663.5f},
        {kDishes, -234.5f, -238.5f},
        {kDishes, -238.5f, 2667.5f},
        {kDishes, -240.f, 2667.5f},
        // up by 2; 835.5 or more goes to −604.5
        {kBoxes, -604.5f, -602.5f},
        {kBoxes, 831.5f, 833.5f},
        {kBoxes, 833.5f, -604.5f},
        {kBoxes, 834.f, -604.5f},  // 836 is placed at −604.5 in the same frame
        // up by 2.5; 800 or more goes to −1000
        {kPatterns, -1000.f, -997.5f},
        {kPatterns, 795.f, 797.5f},
        {kPatterns, 797.5f, -1000.f},
        {kPatterns, 798.f, -1000.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(drift::drifted(c.from, *c.list.def), c.to)
            << c.list.name << " from " << c.from;
}

TEST(DriftList, AFingerWrapsByTheBandOnTheSideItMovesTowards) {
    struct Case {
        Named list;
        float from;
        float delta;
        float to;
    };
    const Case cases[] = {
        // inclusive at −370 and 670, band 1040
        {kDressUp, -360.f, -9.f, -369.f},
        {kDressUp, -360.f, -10.f, 670.f},  // exactly on −370
        {kDressUp, -360.f, -11.f, 669.f},
        {kDressUp, 660.f, 9.f, 669.f},
        {kDressUp, 660.f, 10.f, -370.f},  // exactly on 670
        {kDressUp, 660.f, 11.f, -369.f},
        {kDressUp, -380.f, 5.f, -375.f},  // below the band but moving up: no wrap
        {kDressUp, 700.f, -5.f, 695.f},   // above it but moving down: no wrap
        {kDressUp, 700.f, 0.f, 700.f},
        // inclusive at −242.5 and 2667.5, band 2909
        {kDishes, -232.5f, -9.f, -241.5f},
        {kDishes, -232.5f, -10.f, 2666.5f},
        {kDishes, -232.5f, -11.f, 2665.5f},
        {kDishes, 2657.5f, 9.f, 2666.5f},
        {kDishes, 2657.5f, 10.f, -241.5f},
        {kDishes, 2657.5f, 11.f, -240.5f},
        // inclusive at −604.5 and 835.5, band 1440
        {kBoxes, -590.f, -30.f, 820.f},  // dragged down by 30 in one step
        {kBoxes, -594.5f, -9.f, -603.5f},
        {kBoxes, -594.5f, -10.f, 835.5f},
        {kBoxes, 825.5f, 9.f, 834.5f},
        {kBoxes, 825.5f, 10.f, -604.5f},
        {kBoxes, 825.5f, 11.f, -603.5f},
        // strict at −1000 and 800, band 1800
        {kPatterns, -990.f, -10.f, -1000.f},  // on the edge is not past it
        {kPatterns, -990.f, -11.f, 799.f},
        {kPatterns, -990.f, -9.f, -999.f},
        {kPatterns, 790.f, 10.f, 800.f},
        {kPatterns, 790.f, 11.f, -999.f},
        {kPatterns, 790.f, 9.f, 799.f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(drift::scrolled(c.from, c.delta, *c.list.def), c.to)
            << c.list.name << " from " << c.from << " by " << c.delta;
    }
}

std::shared_ptr<engine::Node> nodeAt(float x, float y) {
    auto node = engine::Node::create();
    node->setPosition(x, y);
    return node;
}

TEST(DriftList, NodesMoveAlongTheirAxisOnly) {
    auto cell = nodeAt(145, 668.5f);
    drift::step(*cell, drift::kDressUpCells);
    EXPECT_EQ(cell->getPosition(), engine::Vec2(145, -370));
    drift::scroll(*cell, {300, -20}, drift::kDressUpCells);
    EXPECT_EQ(cell->getPosition(), engine::Vec2(145, -390 + 1040));

    auto dish = nodeAt(-238.5f, 97);
    drift::step(*dish, drift::kDishConveyor);
    EXPECT_EQ(dish->getPosition(), engine::Vec2(2667.5f, 97));
    drift::scroll(*dish, {25, -300}, drift::kDishConveyor);
    EXPECT_EQ(dish->getPosition(), engine::Vec2(2692.5f - 2909, 97));
}

TEST(DriftList, ListsOfHandlesSkipNodesThatAreGone) {
    std::vector<std::shared_ptr<engine::Node>> owned;
    std::array<engine::Ref<engine::Node>, 3> boxes;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(nodeAt(0, 834.f - 240.f * i));
        boxes[i] = owned.back();
    }
    owned[1].reset();  // its node is destroyed; the handle notices
    drift::step(boxes, drift::kGiftBoxCarousel);
    EXPECT_FLOAT_EQ(owned[0]->getPositionY(), -604.5f);
    EXPECT_FLOAT_EQ(owned[2]->getPositionY(), 356.f);
    drift::scroll(boxes, {0, -10}, drift::kGiftBoxCarousel);
    EXPECT_FLOAT_EQ(owned[0]->getPositionY(), -614.5f + 1440);
    EXPECT_FLOAT_EQ(owned[2]->getPositionY(), 346.f);
}

// The dress-up panel: two columns of four rows 260 apart. Cells dragged past either end come
// back at the other, and the rows keep their spacing through drags and drift alike.
TEST(DriftList, DressUpCellsKeepTheirRowsThroughDragsAndDrift) {
    const float rows[] = {410, 150, -110, -370};
    std::vector<std::shared_ptr<engine::Node>> cells;
    std::vector<engine::Ref<engine::Node>> handles;
    for (float y : rows) {
        for (float x : {145.f, 402.f}) {
            cells.push_back(nodeAt(x, y));
            handles.emplace_back(cells.back());
        }
    }
    auto spacingIsKept = [&](float tolerance) {
        std::vector<float> ys;
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            EXPECT_FLOAT_EQ(cells[i]->getPositionY(), cells[i + 1]->getPositionY());
            ys.push_back(cells[i]->getPositionY());
        }
        std::sort(ys.begin(), ys.end());
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], 260.f, tolerance);
        EXPECT_GE(ys.front(), -370.f - 260.f);
        EXPECT_LE(ys.back(), 670.f + 260.f);
    };
    const float drags[] = {-7, -23, -40, 15, 60, 38, -200, 199, -99};
    for (int round = 0; round < 20; ++round)
        for (float dy : drags) drift::scroll(handles, {0, dy}, drift::kDressUpCells);
    spacingIsKept(0.01f);
    for (int frame = 0; frame < 3000; ++frame) drift::step(handles, drift::kDressUpCells);
    spacingIsKept(1.5f);  // a wrap drops what the step overshot 670 by
}

}  // namespace
