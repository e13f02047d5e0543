#pragma once
// The splash under test. SplashFiles: a scenario test whose resource folder holds a small splash:
// the layout with its box, the box's timeline with the event frame "123", the logo and the paper
// pieces. SplashRun: the splash run as the launch runs it and watched frame by frame.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/loading_layer.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "services/numbered.h"
#include "tests/game/game_test.h"

/// The two jingles the splash plays after its box bursts open.
inline constexpr const char* kJingleFirst = "effect Loading/sound/pebble wick.mp3";
inline constexpr const char* kJingleSecond = "effect Loading/sound/jinglewick.mp3";

/// Runs the splash on top of a scenario fixture `Base` (a GameTest) and notes, frame by frame,
/// the frame each sound was heard at and the most paper pieces in the box at once.
template <class Base>
class SplashRun : public Base {
protected:
    /// Runs the splash as the launch does, on a visible area of `visible` design units; frames,
    /// sounds and pieces are counted afresh from here.
    void runSplash(engine::Size visible = {1920, 1080}) {
        auto view = std::make_shared<engine::View>("test", visible);
        view->setDesignResolutionSize(visible, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setOpenGLView(view);
        frame_ = 0;
        heard_.clear();
        peakPieces_ = 0;
        auto splash = Android_Google_LoadingLayer::create();
        ASSERT_TRUE(splash);
        splash_ = splash;
        this->runScene(splash);
    }
    /// Advances one frame at a time to `frame` frames after the start, noting every sound heard
    /// and the most paper pieces in the box at once.
    void runToFrame(int frame) {
        while (frame_ < frame) {
            this->frames(1);
            ++frame_;
            for (std::string& line : this->soundLines())
                heard_.emplace_back(frame_, std::move(line));
            if (splash_) {
                if (engine::Node* outer = this->findNode("Box/OuterBoxNode"))
                    peakPieces_ = std::max(peakPieces_, outer->getChildrenCount());
            }
        }
    }
    /// As runToFrame, to `s` seconds after the start (to the nearest frame).
    void runTo(double s) { runToFrame(static_cast<int>(s * 60 + 0.5)); }
    /// The frames at which `line` was heard.
    [[nodiscard]] std::vector<int> heardAt(const std::string& line) const {
        std::vector<int> out;
        for (const auto& [frame, what] : heard_)
            if (what == line) out.push_back(frame);
        return out;
    }
    /// True while the splash is the running scene.
    [[nodiscard]] bool splashRuns() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running == splash_.get();
    }

    engine::Ref<Android_Google_LoadingLayer> splash_;
    int frame_ = 0;
    std::vector<std::pair<int, std::string>> heard_;
    std::size_t peakPieces_ = 0;
};

class SplashFiles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeSplash(R"([ { "frame": 30, "name": "123" } ])", 90);
    }

    /// Writes the splash files; the box's timeline lasts `duration` frames with `events`.
    void writeSplash(const std::string& events, int duration) {
        writeResource("Loading/LoadingLayer.csb", R"({
          "format": "cakeparade-scene", "version": 1,
          "root": { "name": "root", "size": [1136, 640], "children": [
            { "name": "Box", "position": [568, 200], "size": [400, 300], "children": [
              { "name": "OuterBoxNode", "position": [200, 150] },
              { "kind": "Sprite", "name": "Pebble", "picture": "Loading/pebble.png",
                "position": [200, 300], "scale": 0.2, "visible": false }
            ] }
          ] }
        })");
        writeResource("Loading/Box.csb", R"({
          "format": "cakeparade-scene", "version": 1, "root": { "name": "Box" },
          "timeline": { "duration": )" + std::to_string(duration) +
                                             R"(, "events": )" + events + "} }");
        writePicture("Loading/pebble.png", {64, 64});
        for (int n = 1; n <= 4; ++n) writePicture(numbered("Loading/Zhi", n, ".png"), {8, 8});
    }

    /// The small resource folder holds no title scene, so the move to the title at 6 s logs that
    /// its scene file is missing (after the title has started its music). A test that runs the
    /// splash that far declares it.
    void expectTheTitleWithoutItsFile() {
        expectLogLine("scene: Layer/EntranceInterface.csb: file not found");
        expectLogLine("the scene of Layer/EntranceInterface.csb could not be built");
        expectLogLine("startFailure: the title cannot be shown");
    }
};
