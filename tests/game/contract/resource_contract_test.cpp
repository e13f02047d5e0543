// The resource contract: every resource path and every required node that the code asks for
// while the front end is played exists in the built resources. The list is not written by hand:
// it is recorded from the game's own look-ups as it runs.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/game_app.h"
#include "app/host_events.h"
#include "engine/base/lookup_record.h"
#include "engine/node/node.h"
#include "services/saved_pictures.h"
#include "tests/game/game_test.h"
#include "tests/support/pictures.h"

namespace {

struct Recorded {
    std::set<std::string> found;
    std::map<std::string, int> missing;
};

class ResourceContract : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::setLookupObserver(
            [this](engine::LookupKind kind, std::string_view what, bool found) {
                Recorded& r = kind == engine::LookupKind::Resource ? resources_ : nodes_;
                if (found) {
                    r.found.emplace(what);
                } else {
                    ++r.missing[std::string(what)];
                }
            });
    }
    void TearDown() override {
        engine::setLookupObserver(nullptr);
        GameTest::TearDown();
    }

    /// One saved picture of each kind, so that the album shows a picture.
    void savePictures() {
        for (PictureKind kind : {PictureKind::reload, PictureKind::card})
            ASSERT_TRUE(testing_support::writeSolidPicture(pictureFullPath(kind, 1), 8, 8,
                                                           {200, 200, 200, 200}));
        store().setInt("reloadImage_id", 2);
        store().setInt("cardImage_id", 2);
    }

    Recorded resources_;
    Recorded nodes_;
};

/// Launch, the splash, the title and its toggles, the intro (return and skip), the hub (carousel,
/// chooser, both albums with a picture each, paging and deleting), the exit window, and back.
TEST_F(ResourceContract, EverythingTheFrontEndAsksForIsShipped) {
    startGameApp();
    currentGameApp()->onConfigureContext();
    currentGameApp()->onLaunchFinished();
    seconds(6.5);  // the splash with its bursts, then the title

    tapNode("btnNode/conversionBtn");
    tapNode("btnNode/conversionBtn");
    tapNode("btnNode/soundBtn");
    tapNode("btnNode/soundBtn");
    tapNode("btnNode/startBtn");
    seconds(1.5);
    tapNode("btnNode/returnBtn");  // the intro back to the title
    seconds(1.0);
    tapNode("btnNode/startBtn");
    seconds(2.0);
    tapNode("btnNode/skipBtn");
    seconds(0.6);

    savePictures();
    tapNode("albumBtn");
    seconds(0.5);
    tapNode("albumBtn/spr/reloadAlbum");
    seconds(0.5);
    tapNode("btnNode/right");
    tapNode("btnNode/deleteBtn");
    seconds(0.8);
    tapNode("btnNode/returnBtn");
    seconds(0.6);
    tapNode("albumBtn");
    seconds(0.5);
    tapNode("albumBtn/spr/cardAlbum");
    seconds(0.5);
    tapNode("btnNode/returnBtn");
    seconds(0.6);

    touchDown(1, 1200, 500);
    touchMove(1, 900, 500);
    touchUp(1, 900, 500);  // a swipe
    seconds(0.6);
    onHostBackKey();
    frames(2);
    tapNode("window/No");
    seconds(0.6);
    tapNode("returnBtn");  // the hub back to the title
    seconds(1.0);

    // The walk really went through the scenes: the contract cannot pass on an empty record.
    for (const char* file : {"Loading/LoadingLayer.csb", "Layer/EntranceInterface.csb",
                             "Layer/PassingAnimation.csb", "Scene/MainInterface.csb",
                             "Layer/Album.csb", "Node/figure.csb", "returnWindow/window.png"}) {
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    }
    EXPECT_TRUE(nodes_.found.count("node_custom"));

    for (const auto& [path, times] : resources_.missing)
        ADD_FAILURE() << "missing resource " << path << " (asked for " << times << " times)";
    for (const auto& [path, times] : nodes_.missing)
        ADD_FAILURE() << "missing node " << path << " (looked up " << times << " times)";
    std::cout << "resource contract: " << resources_.found.size() << " resources and "
              << nodes_.found.size() << " node paths asked for, all shipped\n";
}

}  // namespace
