#pragma once
// Carrying a piece: a press that turns into a drag lifts a piece out of its option into the
// scene, the finger carries it over a pulsing target, and on release it either lands or goes
// back where it came from.
//
// What is lifted, and how it comes back:
//
// | piece               | scale while carried    | back in its option                  | box      |
// |---------------------|------------------------|-------------------------------------|----------|
// | party wallpaper     | 1                      | (188, 146), scale 0.45, hidden      | plain    |
// | party balloon bunch | 1                      | (188, 140), scale 0.7               | plain    |
// | party dish          | 1                      | (188, 146), scale 0.7               | plain    |
// | gift wrapping part  | 1.6 (gift 5), else 1.4 | (97, 97), its strip scale           | enlarged |
// | card sticker icon   | 1.0                    | (110.5, 110.5), 0.6 (no. 1), or 0.5 | plain    |
//
// Each is lifted into the scene. The target is tested by its hit box: its bounding-box size at
// the world position of its lower-left corner, edges inside.
//
// Every target pulses the same way while a piece may be dropped on it: scale to 1.05 in 0.4 s,
// back to 1.0 in 0.4 s, for ever, until the finger lifts.

#include <optional>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/node/node.h"

namespace carry {

/// A press becomes a drag once the finger is 5 units or more from where it landed along x or
/// along y (5 itself counts as a drag).
inline constexpr float kTapTolerance = 5.f;

/// True once the finger at `now` has left the tap tolerance around `start`.
[[nodiscard]] bool leftTapTolerance(engine::Vec2 start, engine::Vec2 now);

/// Where a lifted piece came from: its parent, its place and scale there, its drawing order.
struct PieceHome {
    engine::Ref<engine::Node> parent;
    engine::Vec2 position;
    float scaleX = 1.f;
    float scaleY = 1.f;
    int localZOrder = 0;
};

/// Takes `piece` out of its parent and adds it to `into` (the scene) at the same place on the
/// screen. With a `scale` the piece gets that scale, otherwise it keeps its own. The piece stays
/// alive in between, and so do its running actions. Returns where it came from; a piece without
/// a parent is left alone (one log line) and gives a home with no parent.
PieceHome lift(engine::Node& piece, engine::Node& into, std::optional<float> scale = std::nullopt);

/// Puts a lifted piece back into its home parent with the place, scale and z-order it had there.
/// Among children of the same z-order it is drawn last, as any newly added child. False (and one
/// log line) if the home parent is gone; the piece then stays where it is.
bool putBack(engine::Node& piece, const PieceHome& home);

/// A place in the home that the rules name for a returning piece.
struct HomeSlot {
    engine::Vec2 position;
    float scale;
};
/// As putBack, at the named place and scale instead of the recorded ones.
bool putBack(engine::Node& piece, const PieceHome& home, const HomeSlot& slot);

/// The tag of the pulse action on a target; no level tags its own actions with it, so stopping
/// the pulse leaves any other action of the target running.
inline constexpr int kPulseTag = 0x70756c;

/// Starts the target's endless pulse (1.05 in 0.4 s, 1.0 in 0.4 s), replacing a pulse already
/// running on it.
void startPulse(engine::Node& target);
/// Stops the pulse. The target keeps the scale it has at that moment, as the drop test that
/// follows the release sees it.
void stopPulse(engine::Node& target);

/// How a carried piece's box is drawn around it. From the world position (wx, wy) of its
/// lower-left corner, its content size (cw, ch) and its bounding-box size (bw, bh): the box
/// starts at (wx − shift·cw, wy − shift·ch) and is grow·bw wide and grow·bh high.
struct PieceBoxDef {
    float shift;
    float grow;
};
/// The piece's hit box itself (party pieces, card stickers): for a piece that is neither turned
/// nor mirrored, its bounding box in the scene.
inline constexpr PieceBoxDef kPlainPieceBox{0.f, 1.f};
/// The gift's wrapping parts: a box 1.3 times the piece, starting 0.4 of its content size to
/// the lower left, so that a part just off the target still lands.
inline constexpr PieceBoxDef kEnlargedPieceBox{0.4f, 1.3f};

/// The box of a carried piece in world coordinates.
[[nodiscard]] engine::Rect pieceBox(const engine::Node& piece,
                                    const PieceBoxDef& def = kPlainPieceBox);
/// True when the carried piece's box and the target's hit box overlap or touch.
[[nodiscard]] bool overTarget(const engine::Node& piece, const engine::Node& target,
                              const PieceBoxDef& def = kPlainPieceBox);

}  // namespace carry
