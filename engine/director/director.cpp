#include "engine/director/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/director/transition.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scheduler/scheduler.h"

namespace engine {
namespace {

constexpr Size kDefaultVisibleSize{1920.f, 1080.f};
constexpr double kDefaultInterval = 1.0 / 60.0;
constexpr float kLargestImageSide = 16384.f;

using Clock = std::chrono::steady_clock;

std::int64_t microsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

bool usableImageSize(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 1.f && s.height >= 1.f &&
           s.width <= kLargestImageSide && s.height <= kLargestImageSide;
}

/// Lets a scene go: it exits if it is still running and dies at the end of the frame.
void release(std::shared_ptr<Scene> scene) {
    if (!scene) return;
    // The check keeps a scene that has already exited from getting a second onExit().
    if (scene->isRunning()) scene->onExit();
    deferRelease(std::move(scene));
}

}  // namespace

Director::Director()
    : silent_(std::make_unique<SilentAudioEngine>()),
      touches_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

void Director::reset() {
    next_.reset();
    release(std::move(running_));
    touches_->reset();
    Scheduler::instance().reset();
    // Scenes die before the backends, so that textures and sounds they hold go back to a
    // renderer and an audio engine that still exist.
    drainReleasePool();
    renderer_.reset();
    audio_.reset();
    view_.reset();
    View::setContextAttributes(ContextAttributes{});
    interval_ = kDefaultInterval;
    displayStats_ = false;
    animating_ = true;
    ended_ = false;
    inFrame_ = false;
    drawsFrames_ = true;
    frames_ = 0;
    lastFrame_ = FrameStats{};
}

// --- backends and view --------------------------------------------------------------------

void Director::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

void Director::setAudioEngine(std::unique_ptr<AudioEngine> audio) { audio_ = std::move(audio); }

// The silent engine is made in the constructor, so there is an engine to return whenever audio_ is
// null.
AudioEngine& Director::getAudioEngine() { return audio_ ? *audio_ : *silent_; }

void Director::setOpenGLView(std::shared_ptr<View> view) { view_ = std::move(view); }

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : kDefaultVisibleSize;
}

Size Director::viewportPixels() const { return view_ ? view_->getFrameSize() : getVisibleSize(); }

void Director::setAnimationInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        log(LogPriority::Warn, "director",
            "frame interval " + std::to_string(seconds) + " is not usable; keeping " +
                std::to_string(interval_));
        return;
    }
    interval_ = seconds;
}

TouchDispatcher& Director::getTouchDispatcher() { return *touches_; }

// --- scenes -------------------------------------------------------------------------------

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        log(LogPriority::Error, "director", "no scene to run");
        return;
    }
    ended_ = false;
    next_ = std::move(scene);
    setNextScene();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        log(LogPriority::Error, "director", "a scene change without a scene was ignored");
        return;
    }
    if (ended_) {
        log(LogPriority::Warn, "director", "a scene change after the end was ignored");
        return;
    }
    if (scene == running_) {
        log(LogPriority::Warn, "director", "the running scene cannot replace itself; ignored");
        // An earlier request still waiting is dropped too, so the running scene stays.
        next_.reset();
        return;
    }
    next_ = std::move(scene);
}

void Director::setNextScene() {
    // Moving next_ out empties it, so the request is used up even if it is refused below, and one
    // made from onEnter() or onExit() waits as a new request.
    std::shared_ptr<Scene> incoming = std::move(next_);
    if (!incoming) return;
    auto* nextTransition = dynamic_cast<TransitionScene*>(incoming.get());
    // An ended transition has lost in_ through standAside(). Returning before running_ is touched
    // keeps the present scene.
    if (nextTransition && !nextTransition->in_) {
        log(LogPriority::Error, "director", "a transition that has already ended was run again");
        return;
    }

    std::shared_ptr<Scene> outgoing = std::move(running_);
    // What a new transition shows going away: the running scene, or the scene a transition
    // that is cut short was bringing in.
    std::shared_ptr<Scene> shownOutgoing = outgoing;
    std::vector<std::shared_ptr<Scene>> leaving;
    if (auto* current = dynamic_cast<TransitionScene*>(outgoing.get())) {
        // Both scenes are copied before standAside() clears them. Without that call, the old
        // transition's onExit() would also exit the scenes it holds, even one that is to stay.
        shownOutgoing = current->in_;
        leaving = {current->out_, current->in_};
        current->standAside();
    }
    leaving.push_back(outgoing);

    std::vector<const Scene*> staying = {incoming.get()};
    if (nextTransition) {
        nextTransition->adoptOutgoing(shownOutgoing);
        staying.push_back(nextTransition->in_.get());
        staying.push_back(nextTransition->out_.get());
    }
    // When a transition from A to B ends, incoming is B and leaving holds A, B and the transition;
    // B is also in staying, so only the other two are released. On a first run leaving holds one
    // null, which is skipped.
    for (auto& scene : leaving) {
        if (!scene || std::find(staying.begin(), staying.end(), scene.get()) != staying.end())
            continue;
        release(std::move(scene));
    }

    running_ = std::move(incoming);
    // The end of a transition hands over a scene that entered when the transition started.
    if (!running_->isRunning()) running_->onEnter();
}

// --- frame loop ---------------------------------------------------------------------------

void Director::mainLoop(bool draw) {
    if (!animating_ || ended_) return;
    const auto start = Clock::now();
    inFrame_ = true;
    touches_->dispatchQueued();
    Scheduler::instance().update(interval_);
    const bool sceneChanged = next_ != nullptr;
    if (sceneChanged) setNextScene();
    const auto drawStart = Clock::now();
    deliverPictures();
    if (draw) drawScene();
    const auto drawEnd = Clock::now();
    inFrame_ = false;
    drainReleasePool();
    // The scenes that went away are gone now; so are the pictures only they showed.
    if (sceneChanged) TextureCache::instance().releaseUnused();
    ++frames_;
    lastFrame_.updateMicros =
        microsBetween(start, drawStart) + microsBetween(drawEnd, Clock::now());
    lastFrame_.drawMicros = renderer_ && drawsFrames_ ? microsBetween(drawStart, drawEnd) : 0;
}

void Director::end() {
    if (ended_) return;
    // Set before the scene exits, so that a replaceScene() from its onExit() is ignored.
    ended_ = true;
    next_.reset();
    release(std::move(running_));
    // Within a frame the scene dies at the frame's end; outside one no frame end will come.
    if (!inFrame_) drainReleasePool();
}

// --- drawing ------------------------------------------------------------------------------

void Director::deliverPictures() {
    // A safe point of the frame: decoded pixels join their textures on the game thread, and a
    // frame that waits for its pictures counts the wait as drawing.
    PictureLoader& loader = PictureLoader::instance();
    PictureLoader::Arrival upload;
    if (renderer_) upload = [this](const auto& texture) { renderer_->uploadTexture(texture); };
    if (renderer_ && loader.framesWait()) {
        loader.finishAll(upload);
    } else {
        // A frame of a window spends at most this much on pictures that came in; the rest come
        // in the next frames.
        constexpr long long kArrivalBudgetMicros = 6000;
        loader.deliver(kArrivalBudgetMicros, upload);
    }
}

void Director::drawScene() {
    lastFrame_.drawCalls = 0;
    lastFrame_.quads = 0;
    lastFrame_.fill = 0;
    if (!renderer_ || !drawsFrames_) return;
    RenderQueue queue;
    queue.setVisibleArea(Rect({0, 0}, getVisibleSize()));
    if (running_) running_->visit(queue, DrawState{});
    queue.sort();
    renderer_->drawFrame(queue, getVisibleSize(), viewportPixels());
    lastFrame_.drawCalls = renderer_->lastDrawCalls();
    lastFrame_.quads = renderer_->lastQuads();
    lastFrame_.fill = renderer_->lastFill();
    renderer_->present();
}

std::optional<Image> Director::renderQueue(RenderQueue& queue, Size pixels) {
    if (!renderer_) {
        log(LogPriority::Warn, "director", "a picture was asked for without a renderer");
        return std::nullopt;
    }
    if (!usableImageSize(pixels)) {
        log(LogPriority::Error, "director",
            "a picture of " + std::to_string(pixels.width) + " x " + std::to_string(pixels.height) +
                " pixels cannot be drawn");
        return std::nullopt;
    }
    // A picture that is kept (a photo, a screenshot) shows every picture, decoded or not yet.
    PictureLoader::instance().finishAll(
        [this](const auto& texture) { renderer_->uploadTexture(texture); });
    queue.sort();
    return renderer_->renderToImage(queue, getVisibleSize(), pixels);
}

std::optional<Image> Director::renderScene(std::optional<Size> pixels) {
    RenderQueue queue;
    queue.setVisibleArea(Rect({0, 0}, getVisibleSize()));
    if (running_) running_->visit(queue, DrawState{});
    return renderQueue(queue, pixels.value_or(getVisibleSize()));
}

std::optional<Image> Director::renderNode(Node& node, Size pixels) {
    RenderQueue queue;
    queue.setVisibleArea(Rect({0, 0}, getVisibleSize()));
    DrawState placement;
    if (const Node* parent = node.getParent()) placement.world = parent->worldTransform();
    node.visit(queue, placement);
    return renderQueue(queue, pixels);
}

}  // namespace engine
