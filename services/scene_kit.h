#pragma once
// The scene kit: the scaffolding every scene of the game shares, written once. Wrapping a layer
// in a scene, loading the scene file's root, wiring buttons and the touch listener to member
// handlers, delayed steps on the scene, the bounce-in slide, the input cover, and leaving a
// level for the hub.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/ui/button.h"
#include "services/enter_scene.h"  // entering the next scene: enterScene()
#include "services/press_feedback.h"

namespace engine {
class Action;
}

namespace kit {

/// Wraps a layer in a plain scene. Nothing when the layer could not be built, so that a
/// scene whose file is damaged is never entered as an empty screen.
[[nodiscard]] std::shared_ptr<engine::Scene> sceneWith(const std::shared_ptr<engine::Node>& layer);

/// Loads the scene file at `path` and adds its root as a child of `owner`. An empty handle
/// (and the loader's log line naming the file) when it cannot be loaded; the owner's set-up
/// then fails.
engine::Ref<engine::Node> loadRoot(engine::Node& owner, const std::string& path);

/// Connects the button at `path` (below `root`) to a member handler of `owner`, and returns it.
/// The handler is called with the button and the phase of the press.
template <class Owner>
engine::Ref<engine::ui::Button> wireButton(engine::Node& root, std::string_view path, Owner* owner,
                                           void (Owner::*handler)(engine::Node*,
                                                                  engine::TouchPhase)) {
    engine::Ref<engine::ui::Button> button = root.find<engine::ui::Button>(path);
    button->addTouchEventListener([owner, handler](engine::Node* sender, engine::TouchPhase phase) {
        (owner->*handler)(sender, phase);
    });
    return button;
}

/// Attaches a listener to a node through the director's dispatcher.
int addTouchListener(engine::Node& owner, std::shared_ptr<engine::TouchListener> listener);
int addTouchListener(engine::Node& owner, std::shared_ptr<engine::MultiTouchListener> listener);

/// The member handlers of a scene's one-by-one touch listener; a missing one is not called
/// (a missing began claims every touch, as the scenes' listeners do).
template <class Owner>
struct TouchHandlers {
    bool (Owner::*began)(engine::Touch&) = nullptr;
    void (Owner::*moved)(engine::Touch&) = nullptr;
    void (Owner::*ended)(engine::Touch&) = nullptr;
    void (Owner::*cancelled)(engine::Touch&) = nullptr;
};

/// Registers a swallowing one-by-one listener on `owner` (scene-graph priority) that calls its
/// member handlers. The listener ends with the owner.
template <class Owner>
int listenToTouches(Owner& owner, TouchHandlers<Owner> handlers) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    Owner* self = &owner;
    listener->onBegan = [self, h = handlers.began](engine::Touch& t) {
        return h ? (self->*h)(t) : true;
    };
    if (handlers.moved)
        listener->onMoved = [self, h = handlers.moved](engine::Touch& t) { (self->*h)(t); };
    if (handlers.ended)
        listener->onEnded = [self, h = handlers.ended](engine::Touch& t) { (self->*h)(t); };
    if (handlers.cancelled)
        listener->onCancelled = [self, h = handlers.cancelled](engine::Touch& t) { (self->*h)(t); };
    return addTouchListener(owner, std::move(listener));
}

/// Runs `step` on `scene` after `seconds` (a wait, then a call back). Delayed steps belong to
/// the scene, so they end with it and never run on a node that has left. Returns the action.
engine::Action* afterSeconds(engine::Node& scene, double seconds, std::function<void()> step);

/// Slides `node` to `to` in `seconds` with a bounce at the end (bounce-out easing).
engine::Action* bounceInSlide(engine::Node& node, engine::Vec2 to, double seconds);

/// Shows the full-screen cover node now and hides it after `seconds`, as a step of `scene`.
void coverFor(engine::Node& scene, const engine::Ref<engine::Node>& cover, double seconds);

/// Switches the engine's input dispatch off now and on again after `seconds`, as a step of
/// `scene` (so leaving the scene early leaves it on: see the .cpp).
void pauseInputFor(engine::Node& scene, double seconds);

/// The release prologue of most buttons: the press feedback of `scales`; on release, stops all
/// sound effects and plays "sound_button". True when the button should act.
bool buttonReleased(engine::Node* sender, engine::TouchPhase phase,
                    PressScales scales = kPlainButton);

/// The release prologue of a return button that leaves with the music off: the press feedback
/// of `scales`; on release, stops all sound effects, then the background music, then plays
/// "sound_button". True when the button should act.
bool releasedStoppingMusic(engine::Node* sender, engine::TouchPhase phase,
                           PressScales scales = kReturnButton);

/// Leaves a level for the hub through the 0.5 s tiled fade, stopping the background music
/// first when asked. The hub is built anew, as on every visit; if it cannot be built the level
/// stays (see enterScene). `askedBy` names the place for the log ("the party's reward").
void leaveForHub(bool stopMusic, std::string_view askedBy = "the end of a level");

}  // namespace kit
