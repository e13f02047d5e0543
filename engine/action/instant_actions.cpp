#include "engine/action/instant_actions.h"

#include "engine/base/log.h"
#include "engine/node/node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::update(float /*t*/) {
    if (done_) return;
    // Marked first: the call may restart or stop this very action.
    done_ = true;
    execute();
}

CallBack::CallBack(std::function<void()> function) : function_(std::move(function)) {
    if (!function_)
        log(LogPriority::Warn, "action", "CallBack: no function given; it does nothing");
}

std::shared_ptr<CallBack> CallBack::create(std::function<void()> function) {
    return std::make_shared<CallBack>(std::move(function));
}

void CallBack::execute() {
    if (!function_) return;
    // A copy keeps the captured state alive even if the call ends the action that holds it.
    const auto function = function_;
    function();
}

std::shared_ptr<Action> CallBack::clone() const { return std::make_shared<CallBack>(function_); }

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

std::shared_ptr<Action> Show::clone() const { return create(); }

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

std::shared_ptr<Action> Hide::clone() const { return create(); }

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }

void RemoveSelf::execute() {
    if (target_) target_->removeFromParent();
}

std::shared_ptr<Action> RemoveSelf::clone() const { return create(); }

}  // namespace engine
