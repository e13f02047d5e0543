// The photo album over the hub: opening on the newest picture, paging with wrap-round over gaps
// in the numbering, deleting (the picture flies into the corner and its file goes), and closing.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture_loader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/key_value_store.h"
#include "services/progress_keys.h"
#include "services/saved_pictures.h"
#include "tests/game/frontend/front_end_test.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pictures.h"

namespace {

using engine::Vec2;

// What differs between the two albums. Most tests run through both kinds with the same steps and
// take the expected values from here.
struct Kind {
    const char* name;
    bool reload;
    PictureKind kind;
    const char* chooserButton;
    // The stored number that the next picture will get, so normally one more than the newest:
    // pictures 1, 2 and 4 go with a counter of 5. Many tests set it wrongly on purpose.
    const char* counterKey;
    float scale;
    // Where the picture sits inside bg_2 after it has come back from its flight. flightStart is
    // the place on the album layer from which it sets off, so the two are measured from different
    // parents.
    Vec2 restAfterDeletion;
    Vec2 flightStart;
    bool frameShown;  // "bg_2"/"spr" accompanies a shown picture
};
constexpr Kind kReload{"dress-up photos",
                       true,
                       PictureKind::reload,
                       "reloadAlbum",
                       "reloadImage_id",
                       0.536f,
                       {684, 395.5f},
                       {960, 548},
                       true};
constexpr Kind kCard{"card pictures", false,      PictureKind::card, "cardAlbum", "cardImage_id",
                     0.75f,           {660, 380}, {938, 535},        false};
constexpr Kind kKinds[] = {kReload, kCard};

/// While alive, the file cannot be deleted: it is marked immutable (which stops even the
/// superuser), or else its folder is made read-only. `held()` is false when neither works.
class Undeletable {
public:
    // Tries the stronger way first. Marking a file immutable needs special rights and a file
    // system that supports it; if either is lacking, immutable_ stays false and the folder is
    // tried instead.
    explicit Undeletable(std::string path) : path_(std::move(path)) {
#ifdef __linux__
        const int fd = ::open(path_.c_str(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Added to the flags just read, so that the others the file may have are kept.
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
#endif
        // Deleting a file takes write permission on its folder, not on the file. The superuser is
        // not bound by such permissions, so for that user this way would be no lock and is not
        // tried.
        if (!immutable_ && ::geteuid() != 0) {
            folder_ = std::filesystem::path(path_).parent_path().string();
            readOnly_ = ::chmod(folder_.c_str(), 0555) == 0;
        }
    }
    // Undoes just what the constructor managed to do. A lock left behind would also keep later
    // clean-up from removing the file or its folder.
    ~Undeletable() {
#ifdef __linux__
        if (immutable_) {
            const int fd = ::open(path_.c_str(), O_RDONLY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // The flags are read afresh and one bit is taken out, so the rest stay as they
                // are.
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
#endif
        if (readOnly_) ::chmod(folder_.c_str(), 0755);
    }
    // A copy would lift the lock in its own destructor while the first object still claims to hold
    // it.
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;
    [[nodiscard]] bool held() const { return immutable_ || readOnly_; }

private:
    std::string path_;
    std::string folder_;
    bool immutable_ = false;
    bool readOnly_ = false;
};

class PhotoAlbum : public FrontEndTest {
protected:
    /// Writes picture n of a kind into the writable folder, as a level would have saved it.
    void writePhoto(const Kind& kind, int n, int red = -1) {
        // Without a given red, the picture's number makes the colour: 3 gives 120. From 7 on the
        // product no longer fits into a byte and wraps, 7 * 40 = 280 becoming 24, which does no
        // harm because tests that look at the colour pass it in.
        const auto r = static_cast<std::uint8_t>(red >= 0 ? red : n * 40);
        ASSERT_TRUE(testing_support::writeSolidPicture(
            writableFolder() + pictureFileName(kind.kind, n), 40, 30, {r, 255, 255, 255}));
    }
    // Pictures and counter are given separately, so that a test can make them disagree. Pictures
    // from before are not removed; a test that goes round a loop has to leave the folder as its
    // next pass needs it.
    void havePhotos(const Kind& kind, std::initializer_list<int> numbers, int counter) {
        for (int n : numbers) writePhoto(kind, n);
        store().setInt(kind.counterKey, counter);
    }
    /// Opens the album of a kind the way the player does: hub, album button, chooser button.
    void openAlbum(const Kind& kind) {
        store().setBool(keys::isFirstPlay, true);  // the hub keeps the counters prepared here
        runHub();
        tapNode("albumBtn");
        seconds(0.3);
        tapNode(kind.chooserButton);
        ASSERT_TRUE(album()) << "the album did not open";
    }

    // Reads the page from the picture's texture, not from the album's own state. A path outside
    // the writable folder is returned in full, so it cannot pass for a photo.
    [[nodiscard]] std::string shownFile() const {
        engine::Node* picture = need("bg_2/imgSpr");
        if (!picture || !picture->isShown()) return "<hidden>";
        const std::string path = pictureOf("bg_2/imgSpr");
        const std::string& folder = writableFolder();
        return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
    }
    /// "shown file, position/count" as the player reads it.
    [[nodiscard]] std::string page() const {
        // For example "cardImage_4.png 1/3". The position counts from the newest picture, which is
        // 1.
        return shownFile() + " " + labelText("bg/currentNum") + "/" + labelText("bg/existNum");
    }
    // Drops the earlier sounds first, so that soundLines() afterwards holds what this one press
    // caused.
    void press(const char* button) {
        forgetSounds();
        tapNode(std::string("btnNode/") + button);
    }
    /// Delete and let the picture fly into the corner.
    void deleteShown() {
        press("deleteBtn");
        // The flight takes 30 frames, which is 0.5 s; the rest is margin for the picture to return
        // and the page to be set.
        seconds(0.6);
    }
    static std::string file(const Kind& kind, int n) { return pictureFileName(kind.kind, n); }
    /// The picture files of a kind in the writable folder.
    std::vector<std::string> filesOf(const Kind& kind) const {
        // Matches by the beginning of the name, so pictures of the other kind in the same folder
        // are left out.
        const std::string prefix = kind.reload ? "reloadImage_" : "cardImage_";
        std::vector<std::string> out;
        for (const std::string& name : writableFiles())
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;
    }
};

// With nothing to show, the buttons still click but change neither the page nor the counter. The
// wait after each press gives a deletion started by mistake the time to finish and be seen.
TEST_F(PhotoAlbum, AnEmptyAlbumShowsNothingAndItsButtonsOnlySound) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        havePhotos(kind, {}, 1);
        openAlbum(kind);
        EXPECT_EQ(page(), "<hidden> 0/0");
        EXPECT_FALSE(need("bg_2/spr")->isVisible());
        EXPECT_FALSE(need("btnNode/shareBtn")->isVisible());
        for (const char* button : {"deleteBtn", "left", "right"}) {
            SCOPED_TRACE(button);
            press(button);
            EXPECT_EQ(soundLines(), (std::vector<std::string>{kButtonSound}));
            seconds(0.6);
            EXPECT_EQ(page(), "<hidden> 0/0");
        }
        EXPECT_TRUE(filesOf(kind).empty());
        EXPECT_EQ(store().getInt(kind.counterKey), 1);
    }
}

TEST_F(PhotoAlbum, OnePictureCannotBePagedAndDeletingItEmptiesTheAlbum) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The single picture is number 3 and not 1, so the album has to search downwards for it
        // and cannot assume where the numbering begins.
        havePhotos(kind, {3}, 4);
        openAlbum(kind);
        EXPECT_EQ(page(), file(kind, 3) + " 1/1");
        EXPECT_FLOAT_EQ(need("bg_2/imgSpr")->getScale(), kind.scale);
        EXPECT_EQ(need("bg_2/spr")->isVisible(), kind.frameShown);
        // Both directions wrap round to the same picture, so the page stays at 1/1.
        press("left");
        press("right");
        EXPECT_EQ(page(), file(kind, 3) + " 1/1");

        deleteShown();
        EXPECT_EQ(page(), "<hidden> 0/0");
        EXPECT_FALSE(need("bg_2/spr")->isVisible());
        EXPECT_EQ(store().getInt(kind.counterKey), 1) << "the numbering starts again";
        EXPECT_EQ(count(writableFiles(), file(kind, 3)), 0) << "the file is removed";
        // The button is switched off during a deletion. It must come back even when the album is
        // empty afterwards.
        EXPECT_TRUE(touchable("btnNode/deleteBtn"));
    }
}

TEST_F(PhotoAlbum, PagingSkipsTheGapsAndWrapsRound) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Number 3 is missing, so going older from 4 has to step over it to 2.
        havePhotos(kind, {1, 2, 4}, 5);
        openAlbum(kind);
        EXPECT_EQ(page(), file(kind, 4) + " 1/3") << "opens on the newest";
        const struct {
            const char* button;
            int shown;
            int position;
        } steps[] = {
            {"right", 2, 2}, {"right", 1, 3}, {"right", 4, 1},  // older, wrapping to the newest
            {"left", 1, 3},                                     // newer, wrapping to the oldest
            {"left", 2, 2},  {"left", 4, 1},
        };
        // The steps build on each other; each starts on the page where the one before it ended.
        // Three to the right and three to the left make a full round in both directions.
        for (const auto& s : steps) {
            press(s.button);
            EXPECT_EQ(soundLines(), (std::vector<std::string>{kButtonSound}))
                << "paging does not stop the effects";
            EXPECT_EQ(page(), file(kind, s.shown) + " " + std::to_string(s.position) + "/3")
                << "after " << s.button;
        }
        EXPECT_EQ(filesOf(kind).size(), 3u) << "paging deletes nothing";
    }
}

TEST_F(PhotoAlbum, DeletingTheNewestOfThreeShowsTheNextOlder) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        havePhotos(kind, {1, 2, 3}, 4);
        openAlbum(kind);
        ASSERT_EQ(page(), file(kind, 3) + " 1/3");

        press("deleteBtn");
        EXPECT_EQ(soundLines(), (std::vector<std::string>{kButtonSound}));
        EXPECT_FALSE(touchable("btnNode/deleteBtn")) << "until the picture has flown away";
        EXPECT_FALSE(need("bg_2/spr")->isVisible());
        Album* layer = album();
        // Found under the album layer now and no longer in bg_2. The pointer is kept, to show
        // later that the same node comes back instead of a new one.
        engine::Node* picture = need("imgSpr");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getParent(), layer) << "the picture flies on the album layer";
        seconds(0.25);  // about 16 of the flight's 30 frames
        const float t = 16.f / 30.f;
        // A straight line from the start to the corner at 130, 130. For a dress-up photo, 16 of 30
        // frames give x = 960 - 830 * 0.533, about 517, and y = 548 - 418 * 0.533, about 325.
        const Vec2 expected{kind.flightStart.x + (130 - kind.flightStart.x) * t,
                            kind.flightStart.y + (130 - kind.flightStart.y) * t};
        // The margins allow for about one frame more or less: x changes by nearly 28 in a frame
        // and y by nearly 14. The scale likewise changes by less than 0.03.
        EXPECT_NEAR(picture->getPosition().x, expected.x, 30);
        EXPECT_NEAR(picture->getPosition().y, expected.y, 15);
        EXPECT_NEAR(picture->getScale(), kind.scale + (0.05f - kind.scale) * t, 0.03f);
        // Together with the 0.25 s above this makes 0.6 s, the same wait as in deleteShown.
        seconds(0.35);

        EXPECT_EQ(page(), file(kind, 2) + " 1/2");
        EXPECT_EQ(picture->getParent(), need("bg_2")) << "back in its frame";
        EXPECT_EQ(picture->getPosition(), kind.restAfterDeletion);
        EXPECT_FLOAT_EQ(picture->getScale(), kind.scale);
        EXPECT_EQ(need("bg_2/spr")->isVisible(), kind.frameShown);
        EXPECT_TRUE(touchable("btnNode/deleteBtn"));
        EXPECT_EQ(count(writableFiles(), file(kind, 3)), 0);
        EXPECT_EQ(count(writableFiles(), file(kind, 2)), 1);
        EXPECT_EQ(count(writableFiles(), file(kind, 1)), 1);
        // The newest picture is gone, yet the counter does not step back to 3. The numbering
        // starts again only when the album is empty.
        EXPECT_EQ(store().getInt(kind.counterKey), 4) << "the counter stays while pictures remain";
    }
}

// After a deletion the next older picture is shown. Below number 1 there is none, so the album
// goes to the newest, 4, and counts its page as 1 of 2.
TEST_F(PhotoAlbum, DeletingTheOldestGoesBackToTheNewest) {
    havePhotos(kReload, {1, 2, 4}, 5);
    openAlbum(kReload);
    press("right");
    press("right");
    ASSERT_EQ(page(), file(kReload, 1) + " 3/3");
    deleteShown();
    EXPECT_EQ(page(), file(kReload, 4) + " 1/2");
    press("right");
    EXPECT_EQ(page(), file(kReload, 2) + " 2/2");
}

TEST_F(PhotoAlbum, PagingDuringTheDeleteFlightChangesNothing) {
    havePhotos(kReload, {1, 2, 3}, 4);
    openAlbum(kReload);
    // The two presses that follow come while picture 3 is still flying. If they moved the page,
    // the deletion at the end of the flight could take the wrong file.
    press("deleteBtn");
    press("right");
    press("left");
    seconds(0.6);
    EXPECT_EQ(count(writableFiles(), file(kReload, 3)), 0) << "the picture shown at delete goes";
    EXPECT_EQ(count(writableFiles(), file(kReload, 2)), 1);
    EXPECT_EQ(page(), file(kReload, 2) + " 1/2");
}

TEST_F(PhotoAlbum, AFreshPictureUnderADeletedNameIsShownAnew) {
    // The numbering starts again after the last picture went, so a level's next picture reuses
    // a deleted name; the album must show the new picture, not the deleted one.
    writePhoto(kCard, 1, 10);
    // The counter is set by hand, as a level would leave it after saving picture 1. The same is
    // done again for the second picture.
    store().setInt(kCard.counterKey, 2);
    openAlbum(kCard);
    deleteShown();
    ASSERT_EQ(store().getInt(kCard.counterKey), 1);
    tapNode("Album/btnNode/returnBtn");
    // Gives the closed album time to go, so that the next tap reaches the hub's album button.
    frames(2);
    writePhoto(kCard, 1, 250);
    store().setInt(kCard.counterKey, 2);
    tapNode("albumBtn");
    seconds(0.3);
    tapNode(kCard.chooserButton);
    ASSERT_EQ(page(), file(kCard, 1) + " 1/1");
    auto* picture = dynamic_cast<engine::Sprite*>(need("bg_2/imgSpr"));
    ASSERT_TRUE(picture && picture->getTexture());
    // The picture may still be loading at this point. Its pixels can be read only after the loader
    // has finished.
    engine::PictureLoader::instance().finishAll();
    // The deleted picture had a red of 10 and the new one has 250, so the first byte tells which
    // of the two is on the screen.
    EXPECT_EQ(picture->getTexture()->getImage().rgba[0], 250);
}

TEST_F(PhotoAlbum, FilesTheSearchesCannotReachLeaveThePictureHidden) {
    // Only number 0 exists, with a larger counter: the count includes it, but no search visits
    // it. Every search ends, nothing is shown and nothing is deleted.
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // With a counter of 3 the searches look at 2 and 1 and stop there. The files are counted
        // separately, which is how "0/1" comes about.
        havePhotos(kind, {0}, 3);
        openAlbum(kind);
        EXPECT_EQ(page(), "<hidden> 0/1");
        for (const char* button : {"right", "left", "deleteBtn"}) {
            press(button);
            seconds(0.6);
            EXPECT_EQ(page(), "<hidden> 0/1") << "after " << button;
        }
        EXPECT_EQ(count(writableFiles(), file(kind, 0)), 1);
        EXPECT_EQ(store().getInt(kind.counterKey), 3) << "no later picture may overwrite it";
    }
}

// The folder decides, not the counter. Each of the three counters is too low for a newest picture
// of 4, and the album has to raise it so that the search finds all the pictures and the next photo
// does not overwrite number 4.
TEST_F(PhotoAlbum, EveryPictureOnDiskIsFoundWhateverTheCounter) {
    // A negative counter, one set back to 1, and one equal to the newest picture's number.
    expectLogLine("album: cardImage_id holds -3");
    expectLogLine("but cardImage_4.png is in the folder");
    for (const int counter : {-3, 1, 4}) {
        SCOPED_TRACE(counter);
        havePhotos(kCard, {1, 2, 4}, counter);
        openAlbum(kCard);
        EXPECT_EQ(page(), file(kCard, 4) + " 1/3");
        press("right");
        EXPECT_EQ(page(), file(kCard, 2) + " 2/3");
        deleteShown();
        // Taking out 2 leaves 1 and 4, and the next older one, 1, is shown as the second of two.
        EXPECT_EQ(filesOf(kCard), (std::vector<std::string>{file(kCard, 1), file(kCard, 4)}));
        EXPECT_EQ(page(), file(kCard, 1) + " 2/2");
        // The first of these removes 1 and goes back to 4, the second removes 4. The folder is
        // then empty, as the next counter in the loop needs it.
        deleteShown();
        deleteShown();
        EXPECT_EQ(page(), "<hidden> 0/0");
        EXPECT_TRUE(filesOf(kCard).empty());
        EXPECT_EQ(store().getInt(kCard.counterKey), 1);
    }
}

// Both cases have the one picture 2 and should open on it. A search that stepped down from two
// thousand million would hold up the game, so a counter that high has to be cut down first.
TEST_F(PhotoAlbum, ADamagedCounterIsClampedWithALogLine) {
    const struct {
        int counter;
        const char* page;
    } cases[] = {{-7, "reloadImage_2.png 1/1"}, {2000000000, "reloadImage_2.png 1/1"}};
    expectLogLine("album: reloadImage_id holds");
    expectLogLine("but reloadImage_2.png is in the folder");  // -7 is clamped to 0, then raised
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        // Each case has to log for itself; a line left from the first would otherwise satisfy the
        // check in the second.
        logged().clear();
        havePhotos(kReload, {2}, c.counter);
        openAlbum(kReload);
        EXPECT_EQ(page(), c.page);
        EXPECT_FALSE(logged().tagged("album").empty());
        EXPECT_EQ(count(writableFiles(), file(kReload, 2)), 1);
    }
}

// The hub goes on running under the album. Two swipes and a tap at places on the carousel must be
// kept by the album's background, or the carousel would turn unseen.
TEST_F(PhotoAlbum, ItsFullScreenBackgroundKeepsTouchesFromTheCarousel) {
    openAlbum(kReload);
    const struct {
        Vec2 from, to;
    } swipes[] = {{{400, 800}, {1500, 800}}, {{1500, 300}, {300, 300}}, {{700, 250}, {700, 250}}};
    for (const auto& s : swipes) {
        drag(s.from, s.to, 3);
        EXPECT_TRUE(director().getTouchDispatcher().isEnabled()) << "the hub saw no touch end";
        seconds(0.6);
    }
    for (const char* name : {"img_1", "img_2", "img_3", "img_4"}) {
        const std::string path = std::string("node_custom/") + name;
        // The fifth character of the name is its digit, so "img_3" must still have the tag 3. The
        // tag is the slot a picture stands in.
        EXPECT_EQ(need(path)->getTag(), name[4] - '0') << name << " stayed in its slot";
    }
    EXPECT_TRUE(album());
}

TEST_F(PhotoAlbum, ClosingStopsTheMusicAndLeavesTheHubSilentAndWorking) {
    havePhotos(kReload, {1}, 2);
    openAlbum(kReload);
    // Worked out while the album is still open. The touch is then made in two halves, so that the
    // button's pressed size can be checked in between.
    const Vec2 at = centreOf("Album/btnNode/returnBtn");
    forgetSounds();
    touchDown(1, at.x, at.y);
    EXPECT_FLOAT_EQ(need("Album/btnNode/returnBtn")->getScale(), 0.65f);
    touchUp(1, at.x, at.y);
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"stopMusic", kButtonSound}));
    frames(1);
    EXPECT_FALSE(album());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "the hub's music is not restarted";
    EXPECT_EQ(shownClass(), "MainInterface");
    EXPECT_EQ(count(writableFiles(), file(kReload, 1)), 1);

    // The tap moves the carousel on by one place, which takes img_3 from slot 3 to slot 2. Had the
    // closed album left its touch handling behind, nothing would move.
    tap(1600, 470);  // the carousel takes touches again
    seconds(0.6);
    EXPECT_EQ(need("node_custom/img_3")->getTag(), 2);
}

// Measures what the cache holds after opening an album with one photo, and asks for the very same
// number with 300. Counting must therefore not decode the files, and the photo on show must not be
// kept by the cache.
TEST_F(PhotoAlbum, HundredsOfPhotosAreCountedWithoutDecodingAndOnlyTheShownOneIsKept) {
    auto& cache = engine::TextureCache::instance();
    // The album's own pictures, measured on an album of one photo.
    havePhotos(kReload, {1}, 2);
    store().setBool(keys::isFirstPlay, true);
    runHub();
    tapNode("albumBtn");
    seconds(0.3);
    // Emptied after the chooser has appeared, so that the bytes counted next are those the album
    // loads on opening. The second measurement has to clear at the same point, or the two could
    // not be compared.
    cache.clear();
    tapNode(kReload.chooserButton);
    ASSERT_EQ(page(), file(kReload, 1) + " 1/1");
    const std::size_t albumAlone = cache.decodedBytes();
    tapNode("Album/btnNode/returnBtn");
    frames(2);

    // Starts at 2, as picture 1 is still there from the first half; together they are 300.
    for (int n = 2; n <= 300; ++n) writePhoto(kReload, n);
    store().setInt(kReload.counterKey, 301);
    tapNode("albumBtn");
    seconds(0.3);
    cache.clear();
    tapNode(kReload.chooserButton);
    ASSERT_EQ(page(), file(kReload, 300) + " 1/300");
    EXPECT_EQ(cache.decodedBytes(), albumAlone) << "no photo is kept by the cache";

    // Hands out a weak pointer, so that the test itself does not keep the texture alive. A pointer
    // that has expired shows that the last owner let go.
    const auto shownTexture = [&] {
        auto* picture = dynamic_cast<engine::Sprite*>(need("bg_2/imgSpr"));
        return picture ? std::weak_ptr<const engine::Texture>(picture->getTexture())
                       : std::weak_ptr<const engine::Texture>();
    };
    std::weak_ptr<const engine::Texture> before = shownTexture();
    ASSERT_FALSE(before.expired());
    for (int shown : {299, 298, 297}) {
        press("right");
        EXPECT_EQ(shownFile(), file(kReload, shown));
        // Paging away from a photo must free it at once. Otherwise a walk through hundreds of them
        // would pile them up in memory.
        EXPECT_TRUE(before.expired()) << "the picture left behind is freed";
        // Now watches the photo just opened, which the next press, or the closing of the album,
        // has to free.
        before = shownTexture();
    }
    EXPECT_EQ(cache.decodedBytes(), albumAlone);
    tapNode("Album/btnNode/returnBtn");
    frames(2);
    ASSERT_FALSE(album());
    EXPECT_TRUE(before.expired()) << "closing the album frees the picture it showed";
}

// The counterpart to the case of a counter of 3, where picture 0 stays hidden. With a counter of 1
// there is no number above 0 to look at, so the search begins at 0 and finds it; it can then be
// shown and deleted like any other.
TEST_F(PhotoAlbum, WithTheCounterAtOneTheOpeningSearchStartsAtPictureZero) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        havePhotos(kind, {0}, 1);
        openAlbum(kind);
        EXPECT_EQ(page(), file(kind, 0) + " 1/1");
        EXPECT_EQ(need("bg_2/spr")->isVisible(), kind.frameShown);
        deleteShown();
        EXPECT_EQ(page(), "<hidden> 0/0");
        EXPECT_TRUE(filesOf(kind).empty());
        EXPECT_EQ(store().getInt(kind.counterKey), 1);
    }
}

TEST_F(PhotoAlbum, WithTheCounterAtOneAPictureOneRaisesItAndPictureZeroIsNoPage) {
    // Picture 1 puts the counter at 2, so the searches visit 1 only, as with any larger counter.
    expectLogLine("album: cardImage_id reads 1, but cardImage_1.png is in the folder");
    havePhotos(kCard, {0, 1}, 1);
    openAlbum(kCard);
    // Picture 0 is in the count but is never reached, so the album says 2 while picture 1 is the
    // only page.
    EXPECT_EQ(page(), file(kCard, 1) + " 1/2");
    press("right");
    EXPECT_EQ(page(), file(kCard, 1) + " 1/2") << "older from 1 wraps round to the newest";
}

// Three files: 1 is no picture at all, 2 is one pixel wider than the 1920 of the screen, and 3 is
// good. The bad ones still count as pages and can be deleted, because their files go on taking up
// a number.
TEST_F(PhotoAlbum, APictureThatCannotBeShownKeepsItsPageAndTheNumbering) {
    expectLogLine("is larger than the screen");
    expectLogLine("not a PNG picture");
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        testing_support::writeFile(writableFolder() + file(kind, 1), "not a picture");
        ASSERT_TRUE(testing_support::writeSolidPicture(writableFolder() + file(kind, 2), 1921, 1080,
                                                       {10, 20, 30, 255}));
        havePhotos(kind, {3}, 4);
        openAlbum(kind);
        EXPECT_EQ(page(), file(kind, 3) + " 1/3");
        const struct {
            const char* button;
            // A text that begins with a blank stands for the good picture, whose name depends on
            // the kind and is put in front below. The others are compared as they are.
            const char* page;
        } steps[] = {{"right", "<hidden> 2/3"}, {"right", "<hidden> 3/3"}, {"right", " 1/3"}};
        for (const auto& s : steps) {
            logged().clear();
            press(s.button);
            const std::string expected =
                s.page[0] == ' ' ? file(kind, 3) + s.page : std::string(s.page);
            EXPECT_EQ(page(), expected);
            EXPECT_EQ(need("bg_2/spr")->isVisible(), kind.frameShown && s.page[0] == ' ');
            // A picture that cannot be shown is reported once when its page is opened; going back
            // to the good one logs nothing.
            EXPECT_EQ(logged().size(), s.page[0] == ' ' ? 0u : 1u) << logged().joined();
        }

        deleteShown();  // the one picture that shows
        EXPECT_EQ(page(), "<hidden> 1/2") << "the next older page is the picture too large";
        EXPECT_EQ(store().getInt(kind.counterKey), 4)
            << "the numbering goes on while picture files remain";
        // Nothing is visible on this page, yet the button removes the file behind it. That is the
        // only way to get rid of such a file from within the album.
        deleteShown();
        EXPECT_EQ(page(), "<hidden> 1/1");
        EXPECT_EQ(store().getInt(kind.counterKey), 4);
        deleteShown();
        EXPECT_EQ(page(), "<hidden> 0/0");
        EXPECT_TRUE(filesOf(kind).empty());
        EXPECT_EQ(store().getInt(kind.counterKey), 1) << "no picture file is left";
    }
}

// Locks the middle one of three pictures and tries to delete it. The picture flies off but has to
// come back to the same page, with the count and the counter as they were. Once the lock is gone,
// the same deletion must succeed.
TEST_F(PhotoAlbum, AFailedDeletionLeavesThePictureTheCountAndTheCounter) {
    expectLogLine("; it stays in the album");
    expectLogLine("cannot remove");
    havePhotos(kReload, {1, 2, 3}, 4);
    openAlbum(kReload);
    press("right");
    ASSERT_EQ(page(), file(kReload, 2) + " 2/3");
    {
        // Lives to the end of this block, where its destructor lifts the lock for the second
        // attempt.
        Undeletable locked(writableFolder() + file(kReload, 2));
        // Without a working lock the deletion would simply succeed, so the test is skipped and
        // does not report a failure that means nothing.
        if (!locked.held()) GTEST_SKIP() << "no way to make a file undeletable here";
        logged().clear();
        deleteShown();
        EXPECT_EQ(page(), file(kReload, 2) + " 2/3");
        EXPECT_EQ(need("bg_2/imgSpr")->getParent(), need("bg_2")) << "back in its frame";
        EXPECT_FLOAT_EQ(need("bg_2/imgSpr")->getScale(), kReload.scale);
        EXPECT_TRUE(need("bg_2/spr")->isVisible());
        EXPECT_TRUE(touchable("btnNode/deleteBtn"));
        EXPECT_EQ(filesOf(kReload).size(), 3u);
        EXPECT_EQ(store().getInt(kReload.counterKey), 4);
        EXPECT_EQ(logged().tagged("album").size(), 1u) << logged().joined();
        // One page older and back again. This shows that paging still works after the failure, and
        // it leaves picture 2 on show for the deletion after the block.
        press("right");
        EXPECT_EQ(page(), file(kReload, 1) + " 3/3") << "paging goes on from where it was";
        press("left");
    }
    deleteShown();  // the folder lets go of it now
    // With 2 gone, the next older picture is 1, now the second of two.
    EXPECT_EQ(page(), file(kReload, 1) + " 2/2");
    EXPECT_EQ(count(writableFiles(), file(kReload, 2)), 0);
}

}  // namespace
