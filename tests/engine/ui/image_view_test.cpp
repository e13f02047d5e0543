/*
 * Checks that an image takes the size of its picture and draws it with the node's position, scale
 * and colour. A picture that cannot be loaded is logged once and changes nothing, so a new image
 * stays empty and an existing one keeps what it had.
 */
#include "engine/ui/image_view.h"

#include <gtest/gtest.h>

#include "tests/engine/node/picture_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::LogCapture;

TEST(ImageView, ShowsItsPictureAtThePictureSize) {
    PictureFolder pictures;
    pictures.add("Image/card_1.png", 300, 400);
    auto card = ui::ImageView::create("Image/card_1.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(300, 400));
    card->setPosition(960, 470);
    // 300 × 400 becomes 360 × 480, so the corners lie 180 and 240 from the centre.
    card->setScale(1.2f);
    card->setColor({180, 180, 180});
    RenderQueue queue;
    card->visit(queue, {});
    const DrawItem* item = testing::onlyItem(queue);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texture, card->getTexture());
    EXPECT_FLOAT_EQ(item->vertices[0].x, 960 - 180);
    EXPECT_FLOAT_EQ(item->vertices[3].y, 470 + 240);
    EXPECT_EQ(item->vertices[0].color, (Color4B{180, 180, 180, 255}));
}

TEST(ImageView, FailedChangeOfPictureKeepsTheOldOne) {
    PictureFolder pictures;
    pictures.add("a.png", 10, 20);
    pictures.add("b.png", 30, 5);
    auto image = ui::ImageView::create("a.png");
    {
        // The block limits the capture to the failed load, which must log exactly one line.
        LogCapture logs;
        EXPECT_FALSE(image->loadTexture("absent.png"));
        EXPECT_EQ(logs.size(), 1u);
    }
    // Size and texture must stay together: a failed load replaces neither.
    EXPECT_EQ(image->getContentSize(), Size(10, 20));
    EXPECT_EQ(image->getTexture()->getPath(), "a.png");
    EXPECT_TRUE(image->loadTexture("b.png"));
    EXPECT_EQ(image->getContentSize(), Size(30, 5));
}

TEST(ImageView, MissingPictureGivesAnEmptyImageThatDrawsNothing) {
    PictureFolder pictures;
    LogCapture logs;
    auto image = ui::ImageView::create("absent.png");
    // Failure still gives an object, so callers get an empty image and no null pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(logs.size(), 1u);
    RenderQueue queue;
    image->visit(queue, {});
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace engine
