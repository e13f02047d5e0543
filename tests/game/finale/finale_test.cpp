/*
 * Writes small gifts, cards and pictures as test resources, hands one present from a running level
 * to the finale, and offers helpers to tap, wait and inspect the result. SetUp must write the
 * resources before a present is loaded; enterWithGift and enterWithCard then store their ids and
 * meet in enterWith, which swaps the scenes and sets entered_. openTheBox and openTheEnvelope wait
 * from that frame and return the frame of their tap, from which a test times what follows.
 * FlightRecorder works apart from this, from sampled positions alone.
 */
#include "tests/game/finale/finale_test.h"

#include <cmath>
#include <utility>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/files.h"
#include "services/enter_scene.h"
#include "services/numbered.h"

using engine::Node;
using engine::Vec2;

namespace {

// The raw string is cut in two to put g into the body's picture name: g = 3 gives
// `Test/gift_3.png`. The sway begins and ends at -8 degrees, so its end meets its start.
std::string giftSceneFile(int g) {
    return R"({ "format": "cakeparade-scene", "version": 1,
      "root": { "kind": "Node", "name": "gift", "children": [
        { "kind": "Sprite", "name": "a", "picture": "Test/gift_)" +
           std::to_string(g) + R"(.png" },
        { "kind": "Sprite", "name": "c", "picture": "Test/glass.png", "position": [0, 300] },
        { "kind": "Node", "name": "4", "position": [-60, 150], "size": [120, 60] } ] },
      "timeline": { "duration": 60, "tracks": [ { "node": "a", "property": "rotation",
        "keys": [ { "frame": 0, "value": -8 }, { "frame": 30, "value": 8 },
                  { "frame": 60, "value": -8 } ] } ] } })";
}

constexpr const char* kCardFile = R"({ "format": "cakeparade-scene", "version": 1,
  "root": { "kind": "Node", "name": "notepaperNode", "children": [
    { "kind": "Sprite", "name": "bg", "picture": "Test/card.png" } ] } })";

}  // namespace

void FinaleTest::SetUp() {
    LevelTest::SetUp();
    useOwnResources();
    for (int g = 1; g <= finale::kGifts; ++g) {
        writePicture(numbered("Test/gift_", g, ".png"), kGiftSize);
        writeResource(numbered("Node/giveGifts/", g, ".csb"), giftSceneFile(g));
        // Two nested names carry two numbers: box 2 with part 3 becomes
        // `Image/GiveGifts/giftBox2_3.png`. The outer loop serves gifts and boxes alike, so both
        // run up to kGifts.
        for (int k = 1; k <= finale::kBoxParts; ++k)
            writePicture(numbered(numbered("Image/GiveGifts/giftBox", g, "_"), k, ".png"),
                         {300, 300});
    }
    writePicture("Test/glass.png", kGlassSize);
    writePicture("Test/card.png", kCardSize);
    writeResource("Node/testCard.csb", kCardFile);
    for (int s = 1; s <= finale::kStickers; ++s)
        writePicture(numbered("Image/GiveGreetingCard/paster_", s, ".png"), {200, 200});
    // The finale itself, and the hub it leaves for, come from the built resources.
    engine::Files::instance().addSearchPath(CAKEPARADE_RES_DIR);
    setCoins(30);
    // What the title's first visit writes (the sound service's defaults), and the hub's.
    store().setBool("isFirstSS", false);
    store().setBool("isPlaySound", true);
    store().setBool("isConversionEnglish", true);
    store().setBool("isFirstPlay", true);
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
}

// A failed load is reported but still returns null, because a fatal assertion cannot be used in a
// function that returns a value; enterWith stops on the null.
std::shared_ptr<Node> FinaleTest::makeGift(int g) const {
    auto gift = engine::SceneFile::load(numbered("Node/giveGifts/", g, ".csb"));
    EXPECT_TRUE(gift) << "no stand-in gift " << g;
    if (gift) gift->setScale(0.4f);
    return gift;
}

std::shared_ptr<Node> FinaleTest::makeCard() const {
    auto card = engine::SceneFile::load("Node/testCard.csb");
    EXPECT_TRUE(card) << "no stand-in card";
    return card;
}

// The stored id and the gift handed over can differ on purpose of the arguments: g = 0 removes the
// key and a g above kGifts is stored unchanged, yet both come with gift 1.
void FinaleTest::enterWithGift(int g, int b) {
    if (g > 0)
        store().setInt("gift_id", g);
    else
        store().remove("gift_id");
    if (b > 0)
        store().setInt("giftBox_id", b);
    else
        store().remove("giftBox_id");
    enterWith(makeGift(g >= 1 && g <= finale::kGifts ? g : 1), true);
}

void FinaleTest::enterWithCard(int e, int s) {
    if (e > 0)
        store().setInt("envelopeNode_id", e);
    else
        store().remove("envelopeNode_id");
    if (s > 0)
        store().setInt("paster_id", s);
    else
        store().remove("paster_id");
    enterWith(makeCard(), false);
}

// A failed assertion leaves only this function, with entered_ not updated; the calling test runs
// on unless it checks for the failure itself.
void FinaleTest::enterWith(std::shared_ptr<Node> present, bool fromGift) {
    ASSERT_TRUE(present);
    auto level = engine::Scene::create();
    auto holder = Node::create();
    holder->addChild(present);
    level->addChild(holder);
    level_ = engine::Ref<Node>(level);
    runScene(level);
    frames(1);
    // A step the level left on its present, due after the hand-over.
    present->runAction(engine::Sequence::create(
        {engine::Delay::create(0.2), engine::CallBack::create([this] { ++levelStepsRun_; })}));
    // Only one frame of the 0.2 s delay, about 12 frames, passes here, so the step is still
    // pending when the finale is made around the present, which at that point is still a child of
    // the level's holder.
    frames(1);

    auto scene = GameOver::createSceneWithId(present, fromGift);
    ASSERT_TRUE(scene) << "the finale could not be built";
    ASSERT_TRUE(enterScene(scene, fromGift ? SceneEntry::direct : SceneEntry::tiledFade,
                           GameOver::kSceneFile, "the stand-in level"));
    frames(1);
    // The new scene takes over at the end of that frame; its first steps run in the next.
    entered_ = director().getFrameCount() + 1;
}

// Accepts only a scene whose single child is a GameOver. Failure does not stop the test, so the
// result can be null and callers have to check it before use.
GameOver* FinaleTest::finale() const {
    engine::Scene* shown = shownScene();
    GameOver* found = nullptr;
    if (shown && shown->getChildrenCount() == 1)
        found = dynamic_cast<GameOver*>(shown->getChildren().front().get());
    EXPECT_TRUE(found) << "the finale is not shown";
    return found;
}

std::uint64_t FinaleTest::openTheBox() {
    waitFromEntry(1.7);
    EXPECT_TRUE(finale() && finale()->isGiftReady());
    return touchAt(centreOf("redBg/boxNode/box_3"));
}

std::uint64_t FinaleTest::openTheEnvelope() {
    waitFromEntry(1.5);
    EXPECT_TRUE(finale() && finale()->isCardReady());
    const Node* envelope = finale() ? finale()->present().get() : nullptr;
    EXPECT_TRUE(envelope);
    // The envelope's touch area is the size of its body; tap its middle.
    Node* area = nullptr;
    // Takes the lowest-numbered envelope that is visible and stands left of x = 1920; one at 1920
    // or beyond is passed over even if visible.
    for (int e = 1; e <= finale::kEnvelopes && !area; ++e) {
        Node* candidate = findNode(numbered("envelope_", e, "/img"));
        if (candidate && candidate->getParent()->isVisible() &&
            candidate->getParent()->getPositionX() < 1920)
            area = candidate;
    }
    EXPECT_TRUE(area) << "no envelope came in";
    if (!area) return 0;
    const engine::Rect box = area->hitBox();
    return touchAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
}

std::uint64_t FinaleTest::touchAt(Vec2 at) {
    touchDown(1, at.x, at.y);
    // Read between landing and lifting, so that times count from the landing.
    const std::uint64_t handled = director().getFrameCount();
    touchUp(1, at.x, at.y);
    return handled;
}

std::vector<Node*> FinaleTest::burstsOf(Node& parent, std::string_view file) {
    std::vector<Node*> out;
    for (const auto& child : parent.getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
        if (p && p->getSourcePath() == file) out.push_back(p);
    }
    return out;
}

std::vector<Node*> spritesWithPicture(Node& parent, std::string_view prefix) {
    std::vector<Node*> out;
    for (const auto& child : parent.getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(child.get());
        // `rfind` with position 0 can match only at the very start, which makes this a prefix
        // test; sprites without a texture are skipped first.
        if (s && s->getTexture() && s->getTexture()->getPath().rfind(prefix, 0) == 0)
            out.push_back(s);
    }
    return out;
}

void FlightRecorder::look() {
    // Known fliers are updated before new ones are added, so a new flier keeps age 0 until the
    // next look. One that has left the parent keeps its last position and age, which leaves its
    // average step intact.
    for (Flier& f : fliers_) {
        if (Node* n = f.node.get(); n && n->getParent() == parent_.get()) {
            f.last = n->getPosition();
            ++f.age;
        }
    }
    Node* parent = parent_.get();
    if (!parent) return;
    for (Node* n : spritesWithPicture(*parent, prefix_)) {
        bool known = false;
        for (const Flier& f : fliers_) known = known || f.node.get() == n;
        if (!known)
            fliers_.push_back({engine::Ref<Node>(n), n->getPosition(), n->getPosition(), 0});
    }
}

// Example: start (0, 0), 1 s or 60 frames, first seen at (10, 0) and 5 looks later at (20, 0). The
// step is 2, so 5 frames had passed at first sight and 55 remain: 10 + 2 * 55 = 120. Age counts
// looks, so a skipped frame would distort the step.
std::vector<Vec2> FlightRecorder::targets() const {
    std::vector<Vec2> out;
    for (const Flier& f : fliers_) {
        // A flier seen once has no step yet and would divide by zero, so there can be fewer
        // targets than seen() reports.
        if (f.age < 1) continue;
        // Straight and even: the step per frame, and how far along the flier was when first
        // seen, give the end of its flight.
        const Vec2 step{(f.last.x - f.first.x) / static_cast<float>(f.age),
                        (f.last.y - f.first.y) / static_cast<float>(f.age)};
        // A flier that has not moved gets 0 here instead of a division by zero, and its target is
        // then the place where it was first seen.
        const double along = std::hypot(step.x, step.y) > 0
                                 ? std::hypot(f.first.x - start_.x, f.first.y - start_.y) /
                                       std::hypot(step.x, step.y)
                                 : 0;
        const double left = frames_ - along;
        out.push_back({static_cast<float>(std::lround(f.first.x + step.x * left)),
                       static_cast<float>(std::lround(f.first.y + step.y * left))});
    }
    return out;
}
