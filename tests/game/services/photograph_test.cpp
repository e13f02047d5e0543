/*
 * Checks how photographs are drawn, numbered and saved, with a renderer that records what it is
 * given instead of showing it. The fixture builds a small desk scene; some tests draw it and look
 * at the recorded corners, others save plain images and look at the folder. The counter in the
 * store and the picture files in the writable folder are the state that matters: a counter holds
 * the next number to try, moves on only after a successful save, and gives way to what the folder
 * already holds.
 */
#include "services/photograph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/node/scene.h"
#include "engine/storage/files.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pictures.h"
#include "tests/support/probes.h"

using testing_support::FileSizeLimit;

namespace {

using engine::Rect;
using engine::Size;
using testing_support::Box;
using testing_support::CapturingRenderer;

engine::Director* director() { return engine::Director::getInstance(); }

/// A desk that fills the screen, moved a little, holding the card; a sticker beside the card.
class Photograph : public GameTest {
protected:
    // The base fixture goes first, since the scene and the store are used right after it. Both
    // counters start at 1, which the tests rely on when they expect a first picture 1 or an
    // unchanged counter.
    void SetUp() override {
        GameTest::SetUp();
        // The director takes ownership of the renderer, so the record is shared: the test can
        // still read it after handing the renderer over.
        record_ = std::make_shared<CapturingRenderer::Record>();
        director()->setRenderer(std::make_unique<CapturingRenderer>(record_));
        scene_ = engine::Scene::create();
        auto desk = Box::create({1920, 1080});
        desk->setPosition(50, 20);
        scene_->addChild(desk);
        auto card = Box::create({400, 300});
        card->setPosition(250, 180);
        desk->addChild(card);
        // This child lies within the card, so it adds four corners to a capture without widening
        // the card's bounds.
        card->addChild(Box::create({100, 100}));
        desk->addChild(Box::create({80, 80}));
        // Only a handle is kept; the desk owns the card through the scene.
        card_ = card;
        runScene(scene_);
        store().setInt(keys::reloadImageId, 1);
        store().setInt(keys::cardImageId, 1);
    }

    // The store's own file is left out, so an empty list means that neither a picture nor a
    // temporary file is there. The order is the one writableFiles gives, and the lists compared
    // below depend on it.
    std::vector<std::string> pictureFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : writableFiles())
            if (name != engine::KeyValueStore::kFileName) names.push_back(name);
        return names;
    }

    std::shared_ptr<CapturingRenderer::Record> record_;
    std::shared_ptr<engine::Scene> scene_;
    engine::Ref<engine::Node> card_;
};

/// Every corner drawn in a capture, as the smallest rectangle around them, and their number.
struct Drawn {
    Rect bounds;
    std::size_t corners = 0;
};
// The limits start far outside any scene, so the first corner replaces all four. With nothing
// drawn they stay crossed and the bounds get a negative size, so bounds mean something only when
// corners is above 0.
Drawn drawn(const std::vector<testing_support::DrawnItem>& items) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    Drawn out;
    for (const auto& item : items) {
        for (const engine::Vertex& v : item.vertices) {
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
            ++out.corners;
        }
    }
    out.bounds = {minX, minY, maxX - minX, maxY - minY};
    return out;
}

TEST_F(Photograph, PicturesAreTheWindowOrItsShareTruncated) {
    struct Case {
        Size design;
        Size photo;
        Size card;
    };
    // The card sizes fit a share of 0.79 with the fraction cut off: 1920 gives 1516.8 and so 1516,
    // 720 gives 568.8 and so 568. Rounding to the nearest pixel would give 1517 and 569.
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, {1516, 853}},
        {{1280, 720}, {1280, 720}, {1011, 568}},
    };
    for (const Case& c : cases) {
        // Window and design have the same size here, so the expected numbers hold for either of
        // them.
        auto view = std::make_shared<engine::View>("test", c.design);
        view->setDesignResolutionSize(c.design, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        EXPECT_EQ(photograph::pictureSize(photograph::kDressUpPhoto), c.photo);
        EXPECT_EQ(photograph::pictureSize(photograph::kCardPicture), c.card);
    }
}

TEST_F(Photograph, TheCardIsDrawnAloneWhereItLiesOneUnitAPixel) {
    std::optional<engine::Image> image = photograph::capture(photograph::kCardPicture, card_.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1516);
    EXPECT_EQ(image->height, 853);
    EXPECT_EQ(record_->lastDesign, Size(1516, 853)) << "a design unit per pixel, from the origin";
    EXPECT_EQ(record_->lastPixels, Size(1516, 853));
    const Drawn card = drawn(record_->lastImage);
    // Two boxes with four corners each; the desk and the sticker would bring it to 16.
    EXPECT_EQ(card.corners, 8u) << "the card and its child, not the desk or the sticker";
    // The place is the sum of the desk's and the card's positions, 50 + 250 across and 20 + 180
    // up. A capture that moved the card to the origin would fail here.
    EXPECT_EQ(card.bounds, Rect(300, 200, 400, 300));
}

TEST_F(Photograph, TheDressUpPhotoHoldsTheRoomAloneNotWhatTheGameLaysOverIt) {
    // Something laid over the level, drawn above everything (as the exit window is).
    auto over = Box::create({1920, 1080});
    // The high global order puts this box above the level whatever its parent, so leaving it out
    // must come from drawing the room's own subtree.
    over->setGlobalZOrder(10000);
    scene_->addChild(over);
    // The desk was added to the scene first, so the front child is the room and the box laid over
    // it comes later.
    engine::Node* room = scene_->getChildren().front().get();
    std::optional<engine::Image> image = photograph::capture(photograph::kDressUpPhoto, room);
    ASSERT_TRUE(image);
    EXPECT_EQ(record_->lastDesign, Size(1920, 1080));
    EXPECT_EQ(record_->lastPixels, Size(1920, 1080));
    // Four boxes of four corners: the desk, the card, the card's child and the sticker. The box
    // laid over them would make 20.
    EXPECT_EQ(drawn(record_->lastImage).corners, 16u) << "the room, the card and the sticker";
    for (const auto& item : record_->lastImage) EXPECT_LT(item.globalZ, 10000.f);
}

TEST_F(Photograph, PicturesAreSavedUnderTheNextNumberOfTheirKind) {
    // Starting the cards at 4 shows that the two kinds count apart.
    store().setInt(keys::cardImageId, 4);
    struct Shot {
        photograph::PhotoDef def;
        int savedAs;
    };
    // The order matters: the second dress-up photo gets 2 only because the first one moved the
    // counter on.
    const Shot shots[] = {{photograph::kDressUpPhoto, 1},
                          {photograph::kDressUpPhoto, 2},
                          {photograph::kCardPicture, 4}};
    for (const Shot& shot : shots) {
        const photograph::Photo photo = photograph::take(shot.def, card_.get());
        ASSERT_TRUE(photo.image);
        EXPECT_EQ(photo.savedAs, shot.savedAs);
    }
    EXPECT_EQ(pictureFiles(), (std::vector<std::string>{"cardImage_4.png", "reloadImage_1.png",
                                                        "reloadImage_2.png"}));
    // Each counter ends one past its newest picture: 1 after two photos is 3, and 4 after one card
    // is 5.
    EXPECT_EQ(store().getInt(keys::reloadImageId), 3);
    EXPECT_EQ(store().getInt(keys::cardImageId), 5);
    // Loaded back from the folder, so the size checked is that of the file and not of the image in
    // memory.
    std::optional<engine::Image> saved =
        engine::Image::loadPng(pictureFullPath(PictureKind::card, 4));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 1516);
    EXPECT_EQ(saved->height, 853);
    EXPECT_TRUE(pictureExists(PictureKind::reload, 2)) << "the album can show it";
}

TEST_F(Photograph, TheNumberStartsAtOneAndStaysWithinWhatTheAlbumReads) {
    expectLogLine("reloadImage_id holds -4, outside 0 to 9999; clamped");
    expectLogLine("no free number from reloadImage_9999.png on");
    struct Case {
        std::optional<int> counter;  // none: the key is absent
        std::optional<int> savedAs;
        int counterAfter;
    };
    // A missing key and 0 both start at 1, and -4 is clamped to 0 first and then starts at 1 too.
    // At the upper end 9998 is the last number given out: saving it leaves 9999, from which
    // nothing is saved and the counter stays.
    const Case cases[] = {
        {std::nullopt, 1, 2}, {0, 1, 2},
        {-4, 1, 2},  // the album never visits number 0
        {9998, 9998, 9999},   {9999, std::nullopt, 9999},
    };
    const engine::Image image = testing_support::solidImage(4, 4, {10, 20, 30, 255});
    for (const Case& c : cases) {
        // The absent key has to be removed explicitly, or the case would read a value stored
        // earlier.
        if (c.counter)
            store().setInt(keys::reloadImageId, *c.counter);
        else
            store().remove(keys::reloadImageId);
        const std::optional<int> savedAs =
            photograph::saveAsNextPicture(PictureKind::reload, image);
        EXPECT_EQ(savedAs, c.savedAs) << c.counter.value_or(-1);
        EXPECT_EQ(store().getInt(keys::reloadImageId), c.counterAfter) << c.counter.value_or(-1);
        // The picture is removed before the next case, because numbering also looks at the folder:
        // a reloadImage_1.png left behind would push the following case from 1 to 2.
        if (savedAs)
            engine::Files::instance().removeFile(pictureFullPath(PictureKind::reload, *savedAs));
    }
}

TEST_F(Photograph, ASavedPictureIsNeverOverwritten) {
    // A counter set back (a damaged store) counts from the newest picture in the folder.
    expectLogLine("reloadImage_id reads 2, but reloadImage_3.png is in the folder");
    // The counter points at a taken number, and the number after it is taken as well. The files
    // hold plain text, so it is their names that count; the newest is 3, which gives 4 and leaves
    // the counter at 5.
    store().setInt(keys::reloadImageId, 2);
    for (int n : {2, 3})
        testing_support::writeFile(pictureFullPath(PictureKind::reload, n),
                                   "photo " + std::to_string(n));
    const auto savedAs = photograph::saveAsNextPicture(
        PictureKind::reload, testing_support::solidImage(4, 4, {10, 20, 30, 255}));
    EXPECT_EQ(savedAs, 4);
    EXPECT_EQ(store().getInt(keys::reloadImageId), 5);
    EXPECT_EQ(testing_support::readFile(pictureFullPath(PictureKind::reload, 2)), "photo 2");
    EXPECT_EQ(testing_support::readFile(pictureFullPath(PictureKind::reload, 3)), "photo 3");
}

TEST_F(Photograph, ANameThatCannotBeWrittenIsSkippedSoEveryLaterPictureIsSaved) {
    // A folder at picture 1, a link to nowhere at 2, a folder at the temporary name of 3.
    expectLogLine("reloadImage_1.png already exists; saving as reloadImage_4.png");
    const std::string folder = writableFolder();
    std::filesystem::create_directory(folder + "reloadImage_1.png");
    // A check that follows links reports that nothing exists at a dangling one, so this name looks
    // free to such a check although an entry is there.
    std::filesystem::create_symlink(folder + "nowhere", folder + "reloadImage_2.png");
    // Here the picture's own name is free, but its temporary file cannot be created, so 3 has to
    // be passed over too.
    std::filesystem::create_directory(folder + "reloadImage_3.png.tmp");
    const engine::Image image = testing_support::solidImage(4, 4, {10, 20, 30, 255});
    EXPECT_EQ(photograph::saveAsNextPicture(PictureKind::reload, image), 4);
    // The second save goes straight to 5, since the first one moved the counter past all three
    // blocked names.
    EXPECT_EQ(photograph::saveAsNextPicture(PictureKind::reload, image), 5);
    EXPECT_EQ(store().getInt(keys::reloadImageId), 6);
    // What the album finds agrees with the counter: the two pictures, nothing in between.
    EXPECT_EQ(existingPictureCount(PictureKind::reload), 2);
    EXPECT_EQ(pictureCounter(PictureKind::reload), 6);
}

TEST_F(Photograph, TemporariesOfPicturesCutShortAreRemovedAndNothingElse) {
    const std::string folder = writableFolder();
    // Only the first two names have the full form of a picture's temporary: a known kind, a number
    // and the ending. The finished picture, the unknown name, the x in place of a number and the
    // store's temporary must stay.
    for (const char* name : {"reloadImage_3.png.tmp", "cardImage_12.png.tmp", "reloadImage_2.png",
                             "notes.png.tmp", "cardImage_x.png.tmp", "progress.json.tmp"})
        testing_support::writeFile(folder + name, "left over");
    // This name has the right form but belongs to a folder, which must be left alone as well.
    std::filesystem::create_directory(folder + "cardImage_1.png.tmp");
    removeStalePictureTemporaries();
    EXPECT_EQ(pictureFiles(), (std::vector<std::string>{"cardImage_1.png.tmp",
                                                        "cardImage_x.png.tmp", "notes.png.tmp",
                                                        "progress.json.tmp", "reloadImage_2.png"}));
}

TEST_F(Photograph, NothingIsTakenWithoutARendererOrWithoutACard) {
    expectLogLine("nothing draws pictures here; no photograph");
    struct Case {
        const char* what;
        photograph::PhotoDef def;
        bool renderer;
    };
    const Case cases[] = {
        {"no renderer", photograph::kDressUpPhoto, false},
        {"no card", photograph::kCardPicture, true},
    };
    for (const Case& c : cases) {
        if (!c.renderer) director()->setRenderer(nullptr);
        // Cleared for each case, so the single line counted below comes from this call.
        logged().clear();
        const photograph::Photo photo = photograph::take(c.def, nullptr);
        EXPECT_FALSE(photo.image) << c.what;
        EXPECT_FALSE(photo.savedAs) << c.what;
        EXPECT_EQ(logged().tagged("photograph").size(), 1u) << c.what << "\n" << logged().joined();
        EXPECT_TRUE(pictureFiles().empty()) << c.what;
        // SetUp stored 1 for both kinds, so 1 here shows that a photograph not taken uses up no
        // number.
        EXPECT_EQ(store().getInt(pictureCounterKey(c.def.kind)), 1) << c.what;
    }
}

// A picture whose PNG cannot be small: every pixel differs from its neighbours.
engine::Image noise(int side) {
    // The fixed seed gives the same picture on each run, and unsigned arithmetic wraps at 32 bits
    // by definition. The colours come from the upper three bytes, because the low bits of such a
    // generator repeat after short periods.
    std::uint32_t state = 12345;
    return testing_support::paintedImage(side, side, [&state](int, int) {
        state = state * 1664525u + 1013904223u;
        return engine::Color4B{static_cast<std::uint8_t>(state >> 24),
                               static_cast<std::uint8_t>(state >> 16),
                               static_cast<std::uint8_t>(state >> 8), 255};
    });
}

TEST_F(Photograph, AFailedWriteLeavesNoFileAndTheCounterAsItWas) {
    expectLogLine("File too large");
    expectLogLine("cannot create the writable folder");
    expectLogLine("Not a directory");
    // 64 by 64 pixels carry 12,288 bytes of varying colour, which compression can hardly shrink,
    // so the file is sure to pass the 4096 bytes allowed below.
    const engine::Image image = noise(64);  // about 16 kB as a PNG
    {
        // The limit lasts for this block only, so the later writes of the test can succeed.
        const FileSizeLimit limit(4096);
        logged().clear();
        EXPECT_FALSE(photograph::saveAsNextPicture(PictureKind::card, image));
        EXPECT_EQ(logged().size(), 1u) << logged().joined();
    }
    EXPECT_TRUE(pictureFiles().empty()) << "neither the picture nor its temporary file is left";
    // Reloading drops what is only in memory, so the check also covers a counter that was moved on
    // in the stored file before the write failed.
    engine::KeyValueStore::getInstance().reload();  // what a restart would read
    EXPECT_EQ(store().getInt(keys::cardImageId), 1);

    // A writable folder that cannot exist: its parent is a file.
    testing_support::writeFile(writableFolder() + "plain", "a file");
    // No folder can be made beneath a regular file, so this fails before any picture data is
    // written, unlike the size limit, which stops a write midway.
    engine::Files::instance().setWritablePath(writableFolder() + "plain/pictures");
    logged().clear();
    EXPECT_FALSE(photograph::saveAsNextPicture(PictureKind::card, image));
    EXPECT_EQ(logged().tagged("png").size(), 1u) << logged().joined();
    // The usual folder is set again so that the last save below has a place to go.
    engine::Files::instance().setWritablePath(writableFolder());
    EXPECT_EQ(pictureFiles(), std::vector<std::string>{"plain"});
    EXPECT_EQ(store().getInt(keys::cardImageId), 1);

    // Once the disk has room again the same number is used.
    EXPECT_EQ(photograph::saveAsNextPicture(PictureKind::card, image), 1);
    EXPECT_EQ(store().getInt(keys::cardImageId), 2);
}

}  // namespace
