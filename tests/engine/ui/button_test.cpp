/*
 * Sends touches at screen positions through the running scene and checks how buttons answer them.
 * Handlers write what they hear to a shared journal, which the tests clear between cases and
 * compare as a whole. Pictures are checked through the texture a button currently shows. Several
 * tests remove the button or change the scene from inside a handler, then use weak pointers to
 * confirm that the objects are freed.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "tests/engine/ui/widget_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using Strings = std::vector<std::string>;

class ButtonTest : public testing::WidgetTest {};

// One event of a finger's path: what happens and where on the screen.
struct Step {
    TouchPhase phase;
    Vec2 at;
};

TEST_F(ButtonTest, PhasesFollowTheFinger) {
    // The button is 100 × 40 around (500, 300), so it covers 450..550 × 280..320. The first two
    // points lie inside, the third is to the right of it and the last is exactly its lower left
    // corner.
    const Vec2 in{500, 300}, in2{520, 310}, out{700, 300}, edge{450, 280};
    // Moves are heard even off the button; the place of the lift decides between ended and
    // cancelled. A finger that lands outside is not taken up later, even when it lifts on the
    // button.
    const struct {
        const char* what;
        std::vector<Step> steps;
        Strings expected;
    } cases[] = {
        {"tap", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, {"b began", "b ended"}},
        {"lift inside after moving",
         {{TouchPhase::Began, in}, {TouchPhase::Moved, in2}, {TouchPhase::Ended, in2}},
         {"b began", "b moved", "b ended"}},
        {"lift outside",
         {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Ended, out}},
         {"b began", "b moved", "b cancelled"}},
        {"leave and come back",
         {{TouchPhase::Began, in},
          {TouchPhase::Moved, out},
          {TouchPhase::Moved, in2},
          {TouchPhase::Ended, in2}},
         {"b began", "b moved", "b moved", "b ended"}},
        {"touch cancelled",
         {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}},
         {"b began", "b cancelled"}},
        {"edges count as inside",
         {{TouchPhase::Began, edge}, {TouchPhase::Ended, edge}},
         {"b began", "b ended"}},
        {"landing outside", {{TouchPhase::Began, out}, {TouchPhase::Ended, in}}, {}},
    };
    // One button serves all the cases, so each sequence must leave it released for the next; the
    // isHeld() check confirms that.
    auto button = addButton("b");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        for (const Step& s : c.steps) touch(s.phase, s.at);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(button->isHeld());
    }
}

TEST_F(ButtonTest, PressedPictureShowsWhileTheFingerIsOnTheButton) {
    auto button = addButton("b");
    auto& cache = TextureCache::instance();
    // The comparisons below rely on the cache giving the same texture object for the same path.
    const auto normal = cache.load("btn.png");
    const auto pressed = cache.load("btn_down.png");
    // What the handler hears: whether the finger is on the button at each phase.
    std::vector<bool> highlightedInHandler;
    button->addTouchEventListener(
        [&](Node*, TouchPhase) { highlightedInHandler.push_back(button->isHighlighted()); });
    EXPECT_EQ(button->getTexture(), normal);
    touch(TouchPhase::Began, {500, 300});
    EXPECT_EQ(button->getTexture(), pressed);
    touch(TouchPhase::Moved, {502, 300});
    EXPECT_EQ(button->getTexture(), pressed);
    // Far to the right of the button's edge at x = 550, with the finger still down.
    touch(TouchPhase::Moved, {900, 300});
    EXPECT_EQ(button->getTexture(), normal);
    touch(TouchPhase::Moved, {510, 300});
    EXPECT_EQ(button->getTexture(), pressed);
    touch(TouchPhase::Ended, {510, 300});
    EXPECT_EQ(button->getTexture(), normal);
    // One value for each of the five events. The last is false although the finger lifts on the
    // button: the highlight is already gone when the handler hears the end.
    EXPECT_EQ(highlightedInHandler, (std::vector<bool>{true, true, false, true, false}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
}

TEST_F(ButtonTest, UntouchableHiddenOrDisabledButtonLeavesTheTouchToWhatIsBelow) {
    // A parent of its own, so that one case can hide the parent and leave the button's own visible
    // flag alone.
    auto holder = Node::create();
    scene->addChild(holder);
    auto button = addButton("b", {500, 300}, holder.get());
    // Records the touches that the button lets through.
    listenOn(*scene, "scene");
    const struct {
        const char* what;
        void (*prepare)(ui::Button&, Node& holder);
    } cases[] = {
        {"untouchable", [](ui::Button& b, Node&) { b.setTouchEnabled(false); }},
        {"hidden", [](ui::Button& b, Node&) { b.setVisible(false); }},
        {"hidden parent", [](ui::Button&, Node& h) { h.setVisible(false); }},
        {"disabled", [](ui::Button& b, Node&) { b.setEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(*button, *holder);
        journal.clear();
        touch(TouchPhase::Began, {500, 300});
        touch(TouchPhase::Ended, {500, 300});
        EXPECT_EQ(journal, (Strings{"scene began", "scene ended"}));
        // Undoes all four changes whichever case ran, so that no case inherits the state of the
        // one before.
        button->setTouchEnabled(true);
        button->setVisible(true);
        holder->setVisible(true);
        button->setEnabled(true);
    }
    journal.clear();
    touch(TouchPhase::Began, {500, 300});
    touch(TouchPhase::Ended, {500, 300});
    EXPECT_EQ(journal, (Strings{"b began", "b ended"})) << "restored, it takes the touch again";
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledPictureOrElseTheNormalOne) {
    auto withPicture = addButton("b");
    // Created without a third picture, so it has nothing special to show when disabled.
    auto without = ui::Button::create("btn.png", "btn_down.png");
    scene->addChild(without);
    withPicture->setEnabled(false);
    without->setEnabled(false);
    EXPECT_EQ(withPicture->getTexture(), TextureCache::instance().load("btn_off.png"));
    EXPECT_EQ(without->getTexture(), TextureCache::instance().load("btn.png"));
    withPicture->setEnabled(true);
    EXPECT_EQ(withPicture->getTexture(), TextureCache::instance().load("btn.png"));
}

TEST_F(ButtonTest, MissingPicturesFallBackToTheNormalOneWithALogLine) {
    // In place before create(), because the missing pictures are reported while the button is
    // being built.
    LogCapture logs;
    auto button = ui::Button::create("btn.png", "absent_pressed.png", "absent_off.png");
    // One line for the pressed picture and one for the disabled one; the button is still created
    // and usable.
    EXPECT_EQ(logs.size(), 2u);
    scene->addChild(button);
    button->setPosition(500, 300);
    touch(TouchPhase::Began, {500, 300});
    EXPECT_EQ(button->getTexture(), TextureCache::instance().load("btn.png"));
    touch(TouchPhase::Ended, {500, 300});
    button->setEnabled(false);
    EXPECT_EQ(button->getTexture(), TextureCache::instance().load("btn.png"));
}

TEST_F(ButtonTest, ButtonTakesTheTouchBeforeTheSceneAndNodesDrawnBelowIt) {
    auto below = Node::create();
    scene->addChild(below);
    listenOn(*below, "below");
    listenOn(*scene, "scene");
    // Added last and so drawn in front, which puts it ahead of both listeners for touches on its
    // rectangle.
    addButton("b");
    touch(TouchPhase::Began, {500, 300});
    touch(TouchPhase::Ended, {500, 300});
    EXPECT_EQ(journal, (Strings{"b began", "b ended"}));

    journal.clear();
    // Outside the button, the next in line is the node; it takes the touch and the scene behind it
    // hears nothing.
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(journal, (Strings{"below began", "below ended"}));
}

// The exit window: an invisible, huge button in front of everything swallows every touch, and
// only the window's own buttons, in front of it, still work.
TEST_F(ButtonTest, CoverInFrontTakesEveryTouchButTheButtonsOnIt) {
    addButton("under", {300, 300});
    auto keepOut = ui::Button::create("btn.png", "btn.png");
    keepOut->setName("KeepOut");
    // From this centre the cover spans -40..1960 × -60..1140.
    keepOut->setPosition(960, 540);
    // Fully transparent, yet it must still take touches: opacity plays no part in who is hit.
    keepOut->setOpacity(0);
    keepOut->setScale(20, 30);  // 2000 × 1200 over the whole screen
    keepOut->setGlobalZOrder(10000);
    scene->addChild(keepOut);
    auto window = Node::create();
    scene->addChild(window);
    auto yes = addButton("Yes", {1200, 540}, window.get());
    // Must match the cover's order, or the cover would be in front. With equal values the later
    // one in the scene wins, and the window was added after the cover.
    yes->setGlobalZOrder(10000);

    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_TRUE(journal.empty()) << "the button under the cover is never reached";
    touch(TouchPhase::Began, {1200, 540});
    touch(TouchPhase::Ended, {1200, 540});
    EXPECT_EQ(journal, (Strings{"Yes began", "Yes ended"}));
}

TEST_F(ButtonTest, SecondFingerOnAHeldButtonIsSwallowedAndIgnored) {
    auto button = addButton("b");
    listenOn(*scene, "scene");
    // The last argument tells the fingers apart. Finger 1 takes hold of the button and stays down
    // while finger 2 goes through a whole press.
    touch(TouchPhase::Began, {500, 300}, 1);
    touch(TouchPhase::Began, {510, 300}, 2);
    touch(TouchPhase::Moved, {515, 300}, 2);
    touch(TouchPhase::Ended, {515, 300}, 2);
    // The lift of finger 2 must not end the hold of finger 1.
    EXPECT_TRUE(button->isHeld());
    touch(TouchPhase::Ended, {500, 300}, 1);
    // Nothing from finger 2 shows up here, neither from the button nor from the scene listener
    // behind it.
    EXPECT_EQ(journal, (Strings{"b began", "b ended"}));
}

TEST_F(ButtonTest, SenderIsTheButtonItself) {
    auto button = addButton("b");
    Node* sender = nullptr;
    button->addTouchEventListener([&](Node* s, TouchPhase) { sender = s; });
    touch(TouchPhase::Began, {500, 300});
    EXPECT_EQ(sender, button.get());
    touch(TouchPhase::Ended, {500, 300});
}

TEST_F(ButtonTest, RemovingTheButtonInsideItsHandlerIsSafeInEveryPhase) {
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                 TouchPhase::Cancelled};
    for (TouchPhase removeOn : phases) {
        SCOPED_TRACE(testing::phaseName(removeOn));
        // Watches the button without keeping it alive, so that its destruction can be seen.
        std::weak_ptr<ui::Button> weak;
        Strings seen;
        {
            // The block ends before the touches begin, which drops the test's own reference;
            // otherwise the button would outlive its removal and the weak pointer could not
            // expire.
            auto button = addButton("b");
            weak = button;
            button->addTouchEventListener([&seen, removeOn](Node* sender, TouchPhase phase) {
                seen.push_back(testing::phaseName(phase));
                if (phase == removeOn) sender->removeFromParent();
                // The sender stays usable for the rest of the handler.
                sender->setScale(0.9f);
            });
        }
        // A cancel comes from lifting off the button, so that case moves to x = 900 first. The
        // other phases stay on the button, where the move covers no distance but is still heard.
        const Vec2 end = removeOn == TouchPhase::Cancelled ? Vec2{900, 300} : Vec2{500, 300};
        touch(TouchPhase::Began, {500, 300});
        touch(TouchPhase::Moved, end);
        touch(TouchPhase::Ended, end);
        EXPECT_TRUE(weak.expired()) << "the removed button dies at the end of its frame";
        EXPECT_EQ(seen.back(), testing::phaseName(removeOn)) << "nothing reaches it afterwards";
        // The finger must not stay registered after the button that took it has gone.
        EXPECT_EQ(touches().activeTouchCount(), 0u);
    }
}

TEST_F(ButtonTest, ReplacingOrEndingTheSceneInsideTheHandlerIsSafe) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since the actions reach everything through the
        // director and capture nothing.
        void (*act)();
    } cases[] = {
        {"run another scene at once",
         [] { Director::getInstance()->runWithScene(Scene::create()); }},
        {"replace the scene", [] { Director::getInstance()->replaceScene(Scene::create()); }},
        {"end the director", [] { Director::getInstance()->end(); }},
        {"remove everything",
         [] { Director::getInstance()->getRunningScene()->removeAllChildren(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The actions leave the director in different states, even ended, so each case starts
        // again from a fresh one.
        Director::getInstance()->reset();
        std::weak_ptr<Scene> oldScene;
        std::weak_ptr<ui::Button> weak;
        {
            auto s = Scene::create();
            oldScene = s;
            Director::getInstance()->runWithScene(s);
            // addButton() puts the button into the fixture's scene, so that pointer has to follow
            // the new scene.
            scene = s;
            auto button = addButton("b");
            weak = button;
            // A copy for the handler to capture by value, independent of the loop's reference.
            auto act = c.act;
            button->addTouchEventListener([act](Node* sender, TouchPhase phase) {
                // Acts on the lift alone, so the press has been delivered in full before the scene
                // changes.
                if (phase != TouchPhase::Ended) return;
                act();
                // Uses the sender after its scene may be gone: it has to stay alive until the
                // handler returns.
                sender->setScale(1.f);
            });
            // Drops the fixture's reference, which would otherwise keep the old scene and its
            // button alive.
            scene.reset();
        }
        touch(TouchPhase::Began, {500, 300});
        touch(TouchPhase::Ended, {500, 300});
        // A scene change may wait for the next pass of the loop, and released objects for the pool
        // to be drained, so the check comes after both.
        Director::getInstance()->mainLoop();
        drainReleasePool();
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(ButtonTest, ButtonLeavingTheSceneMidPressLooksNormalAgain) {
    // This reference keeps the button alive outside the scene, so that it can be examined and
    // added again.
    auto button = addButton("b");
    touch(TouchPhase::Began, {500, 300});
    ASSERT_TRUE(button->isHeld());
    button->removeFromParent();
    // Leaving the scene ends the hold by itself. The handler is not told: the journal below holds
    // the press and no cancel.
    EXPECT_FALSE(button->isHeld());
    EXPECT_EQ(button->getTexture(), TextureCache::instance().load("btn.png"));
    touch(TouchPhase::Ended, {500, 300});
    EXPECT_EQ(journal, (Strings{"b began"})) << "a button out of the scene hears nothing";

    // The same button joins the scene again, which must register it for touches once more with no
    // trace of the interrupted press.
    scene->addChild(button);
    journal.clear();
    touch(TouchPhase::Began, {500, 300});
    touch(TouchPhase::Ended, {500, 300});
    EXPECT_EQ(journal, (Strings{"b began", "b ended"})) << "back in the scene, it works again";
}

TEST_F(ButtonTest, DrawsItsPictureCentredOnItsRectangle) {
    // Larger than the normal picture of 100 × 40, so that a drawn size can be told from the touch
    // size.
    pictures.add("big_down.png", 120, 60);
    auto button = ui::Button::create("btn.png", "big_down.png");
    button->setPosition(500, 300);
    button->setGlobalZOrder(5);
    scene->addChild(button);
    // The finger stays down while the queue is filled, because the pressed picture shows only
    // during the press.
    touch(TouchPhase::Began, {500, 300});
    RenderQueue queue;
    button->visit(queue, {});
    const DrawItem* item = testing::onlyItem(queue);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->globalZ, 5);
    EXPECT_EQ(item->texture, TextureCache::instance().load("big_down.png"));
    // The picture of 120 × 60 is centred on (500, 300): x runs from 440 to 560 and y from 270 to
    // 330, 10 beyond the button's rectangle on every side.
    EXPECT_FLOAT_EQ(item->vertices[0].x, 440);
    EXPECT_FLOAT_EQ(item->vertices[0].y, 270);
    EXPECT_FLOAT_EQ(item->vertices[3].x, 560);
    EXPECT_FLOAT_EQ(item->vertices[3].y, 330);
    EXPECT_EQ(button->getContentSize(), Size(100, 40)) << "the touch area stays the normal one";
    // Lifts the finger so that the test does not end in the middle of a press.
    touch(TouchPhase::Ended, {500, 300});
}

}  // namespace
}  // namespace engine
