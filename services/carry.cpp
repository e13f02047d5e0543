/*
 * Moves a piece between its home parent and the node it is carried in, and tests whether it is
 * over a target. lift records a PieceHome, which the caller keeps and passes to putBack; nothing
 * is stored here between calls. The pulse on a target is found again by its tag alone.
 */
#include "services/carry.h"

#include <cmath>
#include <memory>

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"

namespace carry {
namespace {

constexpr const char* kTag = "carry";
constexpr float kPulseScale = 1.05f;
constexpr float kRestScale = 1.0f;
constexpr double kPulseHalf = 0.4;

bool putBackAt(engine::Node& piece, const PieceHome& home, engine::Vec2 position, float scaleX,
               float scaleY) {
    engine::Node* parent = home.parent.get();
    if (!parent) {
        engine::log(
            engine::LogPriority::Error, kTag,
            "the option of piece \"" + piece.getName() + "\" is gone; the piece stays where it is");
        return false;
    }
    // The piece joins its parent before it is placed, because its position is meant in that
    // parent's space.
    parent->addChild(piece.shared_from_this(), home.localZOrder);
    piece.setPosition(position);
    piece.setScale(scaleX, scaleY);
    return true;
}

}  // namespace

bool leftTapTolerance(engine::Vec2 start, engine::Vec2 now) {
    // The tolerance is a square, not a circle: a move of (4, 4) is still a tap although it is
    // about 5.7 units long, while (5, 0) is a drag.
    return std::fabs(now.x - start.x) >= kTapTolerance ||
           std::fabs(now.y - start.y) >= kTapTolerance;
}

PieceHome lift(engine::Node& piece, engine::Node& into, std::optional<float> scale) {
    engine::Node* parent = piece.getParent();
    if (!parent) {
        engine::log(engine::LogPriority::Error, kTag,
                    "piece \"" + piece.getName() + "\" has no option to be lifted from");
        return {};
    }
    PieceHome home{engine::Ref<engine::Node>(parent), piece.getPosition(), piece.getScaleX(),
                   piece.getScaleY(), piece.getLocalZOrder()};
    // Taken through the old parent while the piece still belongs to it, then converted into the
    // new parent's space below. In an unscaled parent whose origin is at (300, 200) on the screen,
    // a piece at (97, 97) gives (397, 297).
    const engine::Vec2 onScreen = parent->nodeToWorld(piece.getPosition());
    into.addChild(piece.shared_from_this());
    // The position was measured for the new parent, so a refused piece keeps its old place and
    // scale.
    if (piece.getParent() != &into) return home;  // refused (logged by the engine)
    piece.setPosition(into.worldToNode(onScreen));
    if (scale) piece.setScale(*scale);
    return home;
}

bool putBack(engine::Node& piece, const PieceHome& home) {
    return putBackAt(piece, home, home.position, home.scaleX, home.scaleY);
}

bool putBack(engine::Node& piece, const PieceHome& home, const HomeSlot& slot) {
    return putBackAt(piece, home, slot.position, slot.scale, slot.scale);
}

void startPulse(engine::Node& target) {
    // Without this, a second call would leave two pulses driving the same scale.
    target.stopActionByTag(kPulseTag);
    // Both scales are absolute, so the target does not drift in size however many 0.8 s rounds it
    // makes.
    auto pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulseScale),
                                 engine::ScaleTo::create(kPulseHalf, kRestScale)));
    pulse->setTag(kPulseTag);
    target.runAction(pulse);
}

void stopPulse(engine::Node& target) { target.stopActionByTag(kPulseTag); }

engine::Rect pieceBox(const engine::Node& piece, const PieceBoxDef& def) {
    const engine::Rect hit = piece.hitBox();
    const engine::Size content = piece.getContentSize();
    // The shift uses the content size, the growth the hit box. A 100 by 100 piece carried at scale
    // 1.4 with its hit box at (500, 300) gets, when enlarged, a box starting at (460, 260) that is
    // 182 wide and high.
    return {hit.origin.x - def.shift * content.width, hit.origin.y - def.shift * content.height,
            def.grow * hit.size.width, def.grow * hit.size.height};
}

bool overTarget(const engine::Node& piece, const engine::Node& target, const PieceBoxDef& def) {
    return pieceBox(piece, def).intersectsRect(target.hitBox());
}

}  // namespace carry
