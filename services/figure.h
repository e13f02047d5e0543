#pragma once
// The birthday child figure: putting on a dress and the blink cycle, shared by every scene
// that shows the child.

#include <array>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/node/node.h"
#include "services/numbered_table.h"

/// The three dress families, numbered as the dress-up level's tabs.
enum class DressFamily : int { headwear = 1, hair = 2, cloth = 3 };

/// Per-item positions of the "headwear" and "hair" children in the figure's own coordinates,
/// indexed by item number 1 to 8.
struct FigurePositions {
    static constexpr int kItems = 8;
    static constexpr NumberedTable<engine::Vec2, kItems> headwear{
        "a headwear",
        {{{-21, 350}, {0, 315}, {100, 360}, {100, 345}, {83, 378}, {83, 378}, {0, 350}, {0, 350}}}};
    static constexpr NumberedTable<engine::Vec2, kItems> hair{"a hair style",
                                                              {{{-8, 166},
                                                                {-7, 198},
                                                                {-10, 204},
                                                                {-2, 237},
                                                                {-2, 237},
                                                                {-11.65f, 240},
                                                                {-11.65f, 220},
                                                                {-11.65f, 237}}}};
};

/// Puts item n of one family on a figure node. An item outside 1 to 8 changes nothing.
void applyDressPart(engine::Node& figure, DressFamily family, int n);

/// Reads the worn-dress keys and applies headwear, hair and cloth, in that order.
void applyWornDress(engine::Node& figure);

/// Plays one blink on `figure` and, on `scene`, waits 3 or 4 whole seconds (the engine's shared
/// random engine) before the next blink. The cycle ends with the scene, or at once (one log
/// line) when the figure is gone or "Node/figure.csb" has no timeline.
void figureNictation(engine::Node& scene, const engine::Ref<engine::Node>& figure);
