/*
 * Sets up the director at launch and keeps the one application object. startGameApp fills the
 * holder that currentGameApp reads, while the overridden callbacks act on the shared director and
 * keep no state of their own. In onLaunchFinished the search path has to be added before the
 * splash is created, because the splash names its files relative to the resource folder.
 */
#include "app/game_app.h"

#include <memory>

#include "app/loading_layer.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/storage/files.h"
#include "services/saved_pictures.h"

namespace {

constexpr engine::Size kDesignSize{1920, 1080};
constexpr double kFrameInterval = 1.0 / 60.0;

// The static is built on the first call, so the holder can be asked at any time and is empty until
// startGameApp fills it.
std::unique_ptr<GameApp>& holder() {
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

GameApp::~GameApp() = default;

void GameApp::onConfigureContext() {
    engine::ContextAttributes attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::View::setContextAttributes(attrs);
}

bool GameApp::onLaunchFinished() {
    auto* director = engine::Director::getInstance();
    // A view the director already has is kept, but the resolution and interval below are applied
    // to it again.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(std::make_shared<engine::View>("CakeParade", kDesignSize, 1.f));
    }
    director->getOpenGLView()->setDesignResolutionSize(kDesignSize,
                                                       engine::ResolutionPolicy::ExactFit);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    engine::Files::instance().addSearchPath("res");
    // A photograph cut short (the game killed while saving) left its temporary file behind.
    removeStalePictureTemporaries();
    if (auto splash = Android_Google_LoadingLayer::create()) director->runWithScene(splash);
    return true;
}

void GameApp::onEnteredBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApp::onWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

void startGameApp() {
    engine::log(engine::LogPriority::Debug, "main", "CakeParade native library started");
    holder() = std::make_unique<GameApp>();
}

GameApp* currentGameApp() { return holder().get(); }
