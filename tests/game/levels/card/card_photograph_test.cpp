// The card's photograph holds the card alone: no selection frame, nothing laid over the level,
// and no piece a finger adds while the picture is taken.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/host_events.h"
#include "engine/director/director.h"
#include "services/progress_keys.h"
#include "tests/game/levels/card/card_test.h"
#include "tests/support/probes.h"

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::CapturingRenderer;
using testing_support::DrawnItem;

/// The card level with a renderer that writes down what each picture draws.
class CardPhotograph : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        record_ = std::make_shared<CapturingRenderer::Record>();
        engine::Director::getInstance()->setRenderer(std::make_unique<CapturingRenderer>(record_));
    }

    std::shared_ptr<CapturingRenderer::Record> record_;
};

/// Every item drawn, those inside clips included.
void flatten(const std::vector<DrawnItem>& items, std::vector<const DrawnItem*>& out) {
    for (const DrawnItem& item : items) {
        out.push_back(&item);
        flatten(item.content, out);
    }
}

/// Whether one of the item's quads (four vertices each: pictures of one atlas page are drawn as
/// one item) covers exactly `box`.
bool drawnAt(const DrawnItem& item, const Rect& box) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    for (std::size_t q = 0; q + 4 <= item.vertices.size(); q += 4) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (std::size_t i = q; i < q + 4; ++i) {
            minX = std::min(minX, item.vertices[i].x);
            minY = std::min(minY, item.vertices[i].y);
            maxX = std::max(maxX, item.vertices[i].x);
            maxY = std::max(maxY, item.vertices[i].y);
        }
        if (near(minX, box.origin.x) && near(minY, box.origin.y) &&
            near(maxX, box.origin.x + box.size.width) && near(maxY, box.origin.y + box.size.height))
            return true;
    }
    return false;
}

Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const Vec2 a = node.nodeToWorld({0, 0});
    const Vec2 b = node.nodeToWorld({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

TEST_F(CardPhotograph, ThePictureHoldsTheCardAloneWhatEverHappensMeanwhile) {
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    store().setInt(keys::cardImageId, 1);
    ASSERT_FALSE(level()->cardPieces().empty());
    const auto piece = level()->cardPieces().front();
    tap(middleOf(*piece).x, middleOf(*piece).y);
    ASSERT_EQ(level()->selected(), piece.get());
    engine::Node* frame = piece->getChildByName("vir");
    ASSERT_TRUE(frame && frame->isVisible());
    const Rect frameBox = worldBox(*frame);
    const Rect pieceBox = worldBox(*piece);
    const std::size_t piecesBefore = level()->cardPieces().size();
    const int cell = reachablePatternCell();
    ASSERT_NE(cell, 0);
    const Vec2 cellAt = middleOf(*need(path(kPatternCells, cell)));

    tapNode("photographBtn");
    EXPECT_FALSE(frame->isVisible()) << "the selection is not part of the card";
    EXPECT_TRUE(need("panel_")->isVisible());
    // A drag from where the hidden pattern list was, onto the card; then the back key.
    drag(cellAt, {700, 450}, 8);
    EXPECT_EQ(level()->carriedPiece(), nullptr);
    EXPECT_EQ(level()->cardPieces().size(), piecesBefore);
    onHostBackKey();
    ASSERT_TRUE(findNode("window"));

    const int imagesBefore = record_->images;
    waitAfterRelease(1.0);
    ASSERT_EQ(record_->images, imagesBefore + 1) << "the picture is taken after 1 s";
    std::vector<const DrawnItem*> drawn;
    flatten(record_->lastImage, drawn);
    bool pieceDrawn = false;
    for (const DrawnItem* item : drawn) {
        EXPECT_FALSE(drawnAt(*item, frameBox)) << "the selection frame is in the picture";
        EXPECT_LT(item->globalZ, 10000.f) << "something over the level is in the picture";
        pieceDrawn = pieceDrawn || drawnAt(*item, pieceBox);
    }
    EXPECT_TRUE(pieceDrawn) << "the selected piece itself is in the picture";
    EXPECT_EQ(store().getInt(keys::cardImageId), 2);
    onHostBackKey();

    waitAfterRelease(3.0);
    EXPECT_FALSE(need("panel_")->isVisible());
    EXPECT_EQ(level()->selected(), piece.get());
    EXPECT_TRUE(frame->isVisible()) << "the selection comes back with the buttons";
    EXPECT_TRUE(need("btnNode")->isVisible());
}

}  // namespace
