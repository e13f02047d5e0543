#pragma once
// A running scene, touches delivered the way the frame loop delivers them, and pictures for
// buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/release_pool.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "engine/ui/button.h"
#include "tests/engine/node/picture_test_support.h"

namespace engine::testing {

inline const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        auto s = Scene::create();
        scene = s;
        Director::getInstance()->runWithScene(std::move(s));
        pictures.add("btn.png", 100, 40, {200, 200, 200, 255});
        pictures.add("btn_down.png", 100, 40, {100, 100, 100, 255});
        pictures.add("btn_off.png", 100, 40, {50, 50, 50, 255});
    }
    void TearDown() override {
        Director::getInstance()->reset();
        drainReleasePool();
    }

    static TouchDispatcher& touches() { return Director::getInstance()->getTouchDispatcher(); }
    /// One input event, handled by one frame of the loop (as a finger on the device).
    static void touch(TouchPhase phase, Vec2 at, int id = 1) {
        touches().queue(phase, id, at);
        Director::getInstance()->mainLoop();
    }

    /// A button of 100 × 40 centred on `at` (450..550 × 280..320 for the default), added to
    /// `parent` (the scene if null), whose handler notes "<name> <phase>".
    std::shared_ptr<ui::Button> addButton(const std::string& name, Vec2 at = {500, 300},
                                          Node* parent = nullptr) {
        auto b = ui::Button::create("btn.png", "btn_down.png", "btn_off.png");
        b->setName(name);
        b->setPosition(at);
        b->addTouchEventListener([this](Node* sender, TouchPhase phase) {
            journal.push_back(sender->getName() + " " + phaseName(phase));
        });
        (parent ? parent : scene.get())->addChild(b);
        return b;
    }

    /// A swallowing listener on `node` that claims every touch and notes "<label> <phase>".
    void listenOn(Node& node, const std::string& label) {
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = true;
        l->onBegan = [this, label](Touch&) {
            journal.push_back(label + " began");
            return true;
        };
        l->onMoved = [this, label](Touch&) { journal.push_back(label + " moved"); };
        l->onEnded = [this, label](Touch&) { journal.push_back(label + " ended"); };
        l->onCancelled = [this, label](Touch&) { journal.push_back(label + " cancelled"); };
        touches().addListener(node, l);
    }

    PictureFolder pictures;
    std::shared_ptr<Scene> scene;
    std::vector<std::string> journal;
};

}  // namespace engine::testing
