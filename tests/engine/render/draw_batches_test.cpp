/*
 * Pins down how DrawBatches groups quads that share a texture and blend mode without changing what
 * ends up on top. A later quad may join an earlier batch of its own key only if it overlaps
 * nothing in the batches it passes on the way. The helper drawn() adds quads one at a time and
 * spells the resulting batches as text, so one string comparison checks both grouping and order.
 */
#include "engine/render/draw_batches.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// One upright quad over (x, y)..(x + w, y + h); its u carries `tag`, to tell quads apart.
std::vector<Vertex> quad(float x, float y, float w, float h, float tag) {
    // The corners run row by row, not around the outline, and four of them make one quad.
    return {{x, y, tag, 0, {}},
            {x + w, y, tag, 0, {}},
            {x, y + h, tag, 0, {}},
            {x + w, y + h, tag, 0, {}}};
}

struct Added {
    std::uint32_t texture;
    Rect at;
};

/// The batches as "texture:tag,tag|texture:tag", in drawing order.
std::string drawn(const std::vector<Added>& added) {
    DrawBatches batches;
    for (std::size_t i = 0; i < added.size(); ++i) {
        const Rect& r = added[i].at;
        const std::vector<Vertex> v =
            quad(r.minX(), r.minY(), r.size.width, r.size.height, static_cast<float>(i));
        // One call per quad leaves each free to move alone; vertices added in one call stay
        // together.
        batches.add({added[i].texture, BlendMode::Normal, false}, v.data(), v.size());
    }
    std::string out;
    for (const DrawBatches::Batch& b : batches.batches()) {
        if (!out.empty()) out += "|";
        out += std::to_string(b.key.texture) + ":";
        // Steps from quad to quad and reads the tag from the first corner, since all four carry
        // the same one.
        for (std::size_t q = 0; q < b.vertices.size(); q += 4)
            out += (q ? "," : "") + std::to_string(static_cast<int>(b.vertices[q].u));
    }
    return out;
}

}  // namespace

TEST(DrawBatches, QuadsMovePastOnlyWhatTheyDoNotOverlap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Added> added;
        const char* batches;
    };
    // In the card case the third quad spans x 200..300, clear of the picture at 10..60, so it
    // passes batch 2 and joins batch 1. The padlock at 40..60 lies over that picture and has to
    // open a third batch. Not-a-number bounds fail every comparison, so such a quad must not be
    // taken for one that overlaps nothing.
    const Case cases[] = {
        {"a run of one texture is one batch", {{1, {0, 0, 10, 10}}, {1, {20, 0, 10, 10}}}, "1:0,1"},
        {"a card, its picture on it, the next card beside: the cards share a call",
         {{1, {0, 0, 100, 100}}, {2, {10, 10, 50, 50}}, {1, {200, 0, 100, 100}}},
         "1:0,2|2:1"},
        {"a padlock over the picture stays after it",
         {{1, {0, 0, 100, 100}}, {2, {10, 10, 50, 50}}, {1, {40, 40, 20, 20}}},
         "1:0|2:1|1:2"},
        {"touching counts as overlapping",
         {{1, {0, 0, 10, 10}}, {2, {10, 0, 10, 10}}, {1, {20, 0, 10, 10}}},
         "1:0|2:1|1:2"},
        {"a quad moves past several batches it does not overlap",
         {{1, {0, 0, 10, 10}}, {2, {100, 0, 10, 10}}, {3, {200, 0, 10, 10}}, {1, {300, 0, 10, 10}}},
         "1:0,3|2:1|3:2"},
        {"it stops at the first batch it overlaps, even with an earlier batch of its own",
         {{1, {0, 0, 10, 10}}, {2, {100, 0, 10, 10}}, {3, {300, 0, 10, 10}}, {2, {300, 0, 10, 10}}},
         "1:0|2:1|3:2|2:3"},
        {"the pictures of two pages alternating over separate cards take two calls",
         {{1, {0, 0, 100, 100}},
          {2, {10, 10, 50, 50}},
          {1, {200, 0, 100, 100}},
          {2, {210, 10, 50, 50}},
          {1, {400, 0, 100, 100}},
          {2, {410, 10, 50, 50}}},
         "1:0,2,4|2:1,3,5"},
        {"a quad of unknown place keeps its order",
         {{1, {0, 0, 10, 10}}, {2, {nan, 0, 10, 10}}, {1, {500, 500, 10, 10}}},
         "1:0|2:1|1:2"},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn(c.added), c.batches) << c.what;
}

TEST(DrawBatches, QuadsAddedTogetherStayTogetherInTheirOrder) {
    // A group of quads (a particle system) is kept whole: its quads may overlap one another.
    DrawBatches batches;
    std::vector<Vertex> group = quad(0, 0, 10, 10, 0);
    const std::vector<Vertex> second = quad(5, 5, 10, 10, 1);
    group.insert(group.end(), second.begin(), second.end());
    const std::vector<Vertex> other = quad(100, 100, 10, 10, 2);
    batches.add({1, BlendMode::Normal, false}, group.data(), group.size());
    batches.add({2, BlendMode::Normal, false}, other.data(), other.size());
    // Shares its texture with the first batch but not its blend mode, so it must not join it.
    batches.add({1, BlendMode::Additive, false}, other.data(), other.size());
    ASSERT_EQ(batches.batches().size(), 3u) << "another blend is another call";
    const DrawBatches::Batch& first = batches.batches()[0];
    ASSERT_EQ(first.vertices.size(), 8u);
    EXPECT_EQ(first.vertices[0].u, 0);
    // Vertex 4 is the first corner of the second quad, which overlaps the first over 5..10 and so
    // must follow it.
    EXPECT_EQ(first.vertices[4].u, 1);
}
