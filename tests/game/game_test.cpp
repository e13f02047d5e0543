#include "tests/game/game_test.h"

#include <cstdlib>
#include <system_error>

#include "app/admob_helper.h"
#include "app/game_scenes.h"
#include "app/google_ad_screen_size.h"
#include "app/host_bridge.h"
#include "engine/storage/files.h"
#include "services/hub_entry.h"
#include "services/switch_sprite.h"
#include "tests/support/pictures.h"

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
    for (const std::string& breach : rule_->breaches()) ADD_FAILURE() << breach;
    rule_.reset();
    if (resourceFolder_) {
        if (const std::error_code ec = resourceFolder_->remove())
            ADD_FAILURE() << "could not remove " << resources_ << ": " << ec.message();
        resourceFolder_.reset();
        resources_.clear();
    }
}

std::vector<std::string> GameTest::soundLines() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : sounds())
        out.push_back(call.path.empty() ? call.op : call.op + " " + call.path);
    return out;
}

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
