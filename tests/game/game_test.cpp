/*
 * Sets up and clears away the state around each scenario test, and supplies home-made or damaged
 * resources. Setup resets the services before opening the log rule and capture; teardown resets
 * them again and then reports the rule's breaches. Two folders, each created on first use, back
 * the resource helpers and last until teardown drops them.
 */
#include "tests/game/game_test.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "app/admob_helper.h"
#include "app/game_scenes.h"
#include "app/google_ad_screen_size.h"
#include "app/host_bridge.h"
#include "engine/storage/files.h"
#include "services/hub_entry.h"
#include "services/switch_sprite.h"
#include "tests/support/pictures.h"

// Static and free of fixture state, so it can run before the log members exist and again at
// teardown, which GoogleTest calls even after a fatal failure.
void GameTest::resetGameServices() {
    SwitchSprite::destroyInstance();
    GoogleADScreenSize::resetForTests();
    AdmobHelper::isAdShowing = false;
    setHostStaticCaller(nullptr);
    hub::registerMaker({});
}

void GameTest::SetUp() {
    GameFixture::SetUp();
    resetGameServices();
    registerGameScenes();  // as the started game has it
    rule_.emplace(engine::LogPriority::Warn, testing_support::LogCapture::Echo::On);
    log_.emplace();
}

void GameTest::TearDown() {
    resetGameServices();
    GameFixture::TearDown();
    log_.reset();
    // Read only after the base teardown, so that lines logged there can still count, and before
    // the reset destroys the rule.
    for (const std::string& breach : rule_->breaches()) ADD_FAILURE() << breach;
    rule_.reset();
    if (resourceFolder_) {
        // Removed explicitly, because a failure to delete then shows up as a test failure with its
        // reason.
        if (const std::error_code ec = resourceFolder_->remove())
            ADD_FAILURE() << "could not remove " << resources_ << ": " << ec.message();
        resourceFolder_.reset();
        resources_.clear();
    }
    shadowFolder_.reset();
}

std::vector<std::string> GameTest::soundLines() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : sounds())
        out.push_back(call.path.empty() ? call.op : call.op + " " + call.path);
    return out;
}

// The folder is made once, but every call sets "res" as the sole search path again.
const std::string& GameTest::useOwnResources() {
    if (!resourceFolder_) {
        resourceFolder_.emplace("res");
        resources_ = resourceFolder_->slashed();
    }
    engine::Files& files = engine::Files::instance();
    files.setResourceFolder(resources_);
    files.setSearchPaths({"res"});
    return resources_;
}

// The path is appended directly to a folder ending in '/', so it must be relative; fractional
// sizes are cut to whole pixels.
void GameTest::writePicture(const std::string& path, engine::Size size, engine::Color4B color) {
    const std::string full = useOwnResources() + path;
    ASSERT_TRUE(testing_support::writeSolidPicture(full, static_cast<int>(size.width),
                                                   static_cast<int>(size.height), color))
        << "could not write the picture " << full;
}

void GameTest::writeResource(const std::string& path, std::string_view text) {
    useOwnResources();
    resourceFolder_->write(path, text);
}

void GameTest::shadowWithoutNode(const std::string& file, std::string_view nodePath) {
    engine::Files& files = engine::Files::instance();
    const std::optional<std::string> text = files.readText(file);
    ASSERT_TRUE(text) << "no built " << file;
    nlohmann::json doc = nlohmann::json::parse(*text);
    nlohmann::json* node = &doc["root"];
    nlohmann::json* parent = nullptr;
    std::size_t index = 0;
    // For "layNode/wallpaper" the first pass enters layNode and leaves "wallpaper"; the second
    // leaves nothing, with parent at layNode's children and index at wallpaper's place among them.
    for (std::string_view rest = nodePath; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // On a leaf this inserts a null, whose begin equals its end, so a path that goes too deep
        // fails the assertion below.
        nlohmann::json& children = (*node)["children"];
        auto found = std::find_if(children.begin(), children.end(), [&](const nlohmann::json& c) {
            return c.value("name", "") == name;
        });
        ASSERT_NE(found, children.end()) << file << " has no node " << nodePath;
        parent = &children;
        index = static_cast<std::size_t>(found - children.begin());
        node = &*found;
    }
    // An empty path skips the loop, and the root has no parent array to be erased from.
    ASSERT_NE(parent, nullptr) << "a path below the root";
    parent->erase(index);
    // Later calls reuse the folder without adding its path twice.
    if (!shadowFolder_) {
        shadowFolder_.emplace("shadow");
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), shadowFolder_->path().string());
        files.setSearchPaths(paths);
    }
    shadowFolder_->write(file, doc.dump());
}
