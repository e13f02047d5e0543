#pragma once
// FinaleTest: enters the finale the way the gift-wrapping and greeting-card levels hand their
// present over. A stand-in level runs first with the present in its tree and a step of its own
// still pending on it; then the finale is made around the present and replaces the level (at
// once from the gift level, through the tiled fade from the card level).
//
// The present and what belongs to the levels that make it are the test's own: the gifts
// "Node/giveGifts/" 1..6 ".csb" (a body "a", a part "c" and a handle "4", and a timeline that
// sways the body), the box pictures "Image/GiveGifts/giftBox" b "_1".."_3" ".png" and the
// sticker pictures "Image/GiveGreetingCard/paster_" s ".png", written into the test's own
// resource folder; the finale's own scene file and pictures come from the built resources.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "finale/game_over.h"
#include "tests/game/level_test.h"

class FinaleTest : public LevelTest {
protected:
    /// The stand-in gift's size and its part "c" (the music box's glass), centred 300 above
    /// the gift's origin.
    static constexpr engine::Size kGiftSize{360, 360};
    static constexpr engine::Vec2 kGlassAt{0, 300};
    static constexpr engine::Size kGlassSize{240, 240};
    static constexpr engine::Size kCardSize{1000, 700};

    void SetUp() override;

    /// The gift the gift-wrapping level would hand over: gift g's scene file, at scale 0.4 (as
    /// it lies in its box at the end of that level).
    [[nodiscard]] std::shared_ptr<engine::Node> makeGift(int g) const;
    /// The finished card the greeting-card level would hand over: "notepaperNode" with its
    /// paper "bg".
    [[nodiscard]] std::shared_ptr<engine::Node> makeCard() const;

    /// Enters the finale from a stand-in gift level with gift g in box b ("gift_id" and
    /// "giftBox_id"; 0 deletes the key).
    void enterWithGift(int g, int b);
    /// Enters the finale from a stand-in card level with envelope e and sticker s
    /// ("envelopeNode_id" and "paster_id"; 0 deletes the key), through the 0.5 s fade.
    void enterWithCard(int e, int s);
    /// Hands `present` over from a stand-in level that keeps a step pending on it.
    void enterWith(std::shared_ptr<engine::Node> present, bool fromGift);

    /// The finale shown now; null (and a test failure) if there is none.
    [[nodiscard]] GameOver* finale() const;
    /// Runs to `s` seconds after the finale started (its first frame).
    void waitFromEntry(double s) { runUntil(entered_, s); }
    /// A tap at `at`; returns the frame that handled the finger landing, where what the touch
    /// starts begins.
    std::uint64_t touchAt(engine::Vec2 at);
    /// Runs to the moment the box may be opened, taps the lid, and returns the tap's frame.
    std::uint64_t openTheBox();
    /// Runs to the moment the envelope may be opened, taps it, and returns the tap's frame.
    std::uint64_t openTheEnvelope();

    /// The particle systems directly under `parent` that play `file`.
    [[nodiscard]] static std::vector<engine::Node*> burstsOf(engine::Node& parent,
                                                             std::string_view file);
    /// The frame in which the finale started.
    std::uint64_t entered_ = 0;
    /// The stand-in level the present came from.
    engine::Ref<engine::Node> level_;
    /// How often the stand-in level's own step, left pending on the present, ran.
    int levelStepsRun_ = 0;
};

/// The sprites directly under `parent` whose picture path starts with `prefix`.
[[nodiscard]] std::vector<engine::Node*> spritesWithPicture(engine::Node& parent,
                                                            std::string_view prefix);

/// Follows sprites that fly in a straight line from a known start to a target, as they appear
/// under a parent and until they are gone, and works out where each was going.
class FlightRecorder {
public:
    FlightRecorder(engine::Node& parent, std::string prefix, engine::Vec2 start, double seconds)
        : parent_(&parent), prefix_(std::move(prefix)), start_(start), frames_(seconds * 60) {}

    /// Looks at the parent once; call it every frame.
    void look();
    /// The targets of the fliers seen so far (rounded to whole units).
    [[nodiscard]] std::vector<engine::Vec2> targets() const;
    [[nodiscard]] std::size_t seen() const { return fliers_.size(); }

private:
    struct Flier {
        engine::Ref<engine::Node> node;
        engine::Vec2 first;
        engine::Vec2 last;
        int age = 0;
    };
    engine::Ref<engine::Node> parent_;
    std::string prefix_;
    engine::Vec2 start_;
    double frames_;
    std::vector<Flier> fliers_;
};
