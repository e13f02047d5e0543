#pragma once
// Shared by the action tests: a running root node, frames of 1/60 s and a recording action.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/release_pool.h"
#include "engine/node/node.h"
#include "engine/scheduler/scheduler.h"

namespace engine::actiontest {

inline constexpr double kFrame = 1.0 / 60.0;

/// A root node in the running state and a frame loop that does what the director does for
/// actions: one scheduler pass of 1/60 s, then the end-of-frame release of removed nodes.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scheduler::instance().reset();
        root = Node::create();
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        root.reset();
        drainReleasePool();
        Scheduler::instance().reset();
    }

    /// A new child of the running root.
    std::shared_ptr<Node> addNode() {
        auto n = Node::create();
        root->addChild(n);
        return n;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            Scheduler::instance().update(kFrame);
            drainReleasePool();
        }
    }

    std::shared_ptr<Node> root;
    int frame = 0;  // frames run so far; the first frame is 1
};

/// What a Probe saw, in order: "start", "update <t>", "stop".
using Journal = std::vector<std::string>;

/// A timed action that writes every call it receives into a journal.
class Probe : public TimedAction {
public:
    Probe(double duration, Journal* journal, std::string name)
        : TimedAction(duration), journal_(journal), name_(std::move(name)) {}
    static std::shared_ptr<Probe> create(double duration, Journal* journal, std::string name) {
        return std::make_shared<Probe>(duration, journal, std::move(name));
    }

    void startWithTarget(Node* target) override {
        TimedAction::startWithTarget(target);
        journal_->push_back(name_ + " start");
    }
    void update(float t) override {
        lastT = t;
        ++updates;
        if (t >= 1.f) journal_->push_back(name_ + " end");
        if (onUpdate) onUpdate(t);
    }
    void stop() override {
        journal_->push_back(name_ + " stop");
        TimedAction::stop();
    }
    [[nodiscard]] std::shared_ptr<Action> clone() const override {
        return create(duration_, journal_, name_);
    }

    float lastT = -1.f;
    int updates = 0;
    /// Called after each update is recorded (to act from inside a step).
    std::function<void(float)> onUpdate;

private:
    Journal* journal_;
    std::string name_;
};

}  // namespace engine::actiontest
