#include "engine/director/transition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_queue.h"

namespace engine {

bool TransitionScene::init(double duration, std::shared_ptr<Scene> incoming) {
    if (!Scene::init()) return false;
    if (!incoming) {
        log(LogPriority::Error, "director", "a transition was asked for without a next scene");
        return false;
    }
    if (!std::isfinite(duration) || duration < 0) {
        log(LogPriority::Warn, "director", "a transition duration must be 0 or more; using 0");
        duration = 0;
    }
    duration_ = duration;
    in_ = std::move(incoming);
    static std::uint64_t lastPictureId = 0;  // the engine's thread only
    pictureId_ = ++lastPictureId;
    return true;
}

float TransitionScene::getProgress() const {
    if (duration_ <= 0) return elapsed_ > 0 || finishing_ ? 1.f : 0.f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionScene::holdInput(bool on) {
    if (holding_ == on) return;
    holding_ = on;
    Director::getInstance()->getTouchDispatcher().setSuspended(on);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    holdInput(true);
    if (in_ && !in_->isRunning()) in_->onEnter();
    startUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    stopUpdate();
    // Only reached with scenes still held when the director is reset or ended mid-transition.
    if (in_ && in_->isRunning()) in_->onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    holdInput(false);
}

void TransitionScene::standAside() {
    in_.reset();
    out_.reset();
    holdInput(false);
}

void TransitionScene::update(float dt) {
    const double before = elapsed_;
    elapsed_ += dt;
    // Where frames do not wait for pictures, the incoming scene's are decoded during the first
    // half; if they are not all in by the middle, the fade stays there until they are.
    const double middle = duration_ / 2;
    if (before <= middle && elapsed_ > middle && PictureLoader::instance().holdsScenes())
        elapsed_ = middle;
    if (finishing_ || elapsed_ < duration_ - kTimeEpsilon) return;
    finishing_ = true;
    Director* director = Director::getInstance();
    // A scene change the game asked for in this frame wins over the end of the transition.
    if (director->getRunningScene() == this && !director->hasPendingScene())
        director->replaceScene(in_);
}

void TransitionScene::visit(RenderQueue& queue, const DrawState& parent) {
    // Nodes added to the transition itself (a window opened while it runs) are drawn with it.
    const DrawState own = childState(parent);
    visitChildren(queue, own, true);
    // The first frame shows the outgoing scene whole, so the incoming one would not show.
    const bool whole = out_ && !drawn_;
    if (in_ && !whole) in_->visit(queue, parent);
    if (out_) drawOutgoing(queue, parent, getProgress());
    visitChildren(queue, own, false);
    drawn_ = true;
}

std::shared_ptr<TiledFadeTransition> TiledFadeTransition::create(double duration,
                                                                 std::shared_ptr<Scene> next) {
    return makeNode<TiledFadeTransition>(duration, std::move(next));
}

float TiledFadeTransition::tileScale(int column, int row, float progress) {
    column = std::clamp(column, 0, kColumns - 1);
    row = std::clamp(row, 0, kRows - 1);
    // 0 for the top-right tile, 1 for the bottom-left one.
    const float fromRight = static_cast<float>(kColumns - 1 - column) / (kColumns - 1);
    const float fromTop = static_cast<float>(kRows - 1 - row) / (kRows - 1);
    const float distance = (fromRight + fromTop) / 2.f;
    // Each tile shrinks during half of the transition; the sweep staggers their starts so that
    // the last tile starts halfway and ends exactly at 1.
    constexpr float kSpan = 0.5f;
    const float t = std::clamp((progress - distance * (1.f - kSpan)) / kSpan, 0.f, 1.f);
    return 1.f - t * t * (3.f - 2.f * t);
}

void TiledFadeTransition::drawOutgoing(RenderQueue& queue, const DrawState& parent,
                                       float progress) {
    // Above everything the incoming scene draws, whatever its global z-orders.
    DrawItem& tiles = queue.addGroup(DrawItem::Kind::Tiles, std::numeric_limits<float>::max());
    // The content goes along every frame (a visit costs little): a renderer that lost the kept
    // picture, or never kept it, draws it again rather than showing nothing.
    getOutScene()->visit(*tiles.content, parent);
    tiles.keepId = pictureId();
    tiles.keepAsDrawn = isFirstDrawing();
    const Size size = Director::getInstance()->getVisibleSize();
    tiles.area = {0, 0, size.width, size.height};
    tiles.columns = kColumns;
    tiles.rows = kRows;
    tiles.tileScales.resize(static_cast<std::size_t>(kColumns) * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            tiles.tileScales[static_cast<std::size_t>(row) * kColumns + column] =
                tileScale(column, row, progress);
}

}  // namespace engine
