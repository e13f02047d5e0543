/*
 * Computes wrapped coordinates for drifting lists and applies them to nodes. drifted() and
 * scrolled() are pure arithmetic, while step() and scroll() read a node's position along one axis,
 * pass it through them and write it back, so the position is the only state.
 */
#include "services/drift_list.h"

namespace drift {
namespace {

bool reachedHigh(float value, float edge, Edge test) {
    return test == Edge::inclusive ? value >= edge : value > edge;
}

bool reachedLow(float value, float edge, Edge test) {
    return test == Edge::inclusive ? value <= edge : value < edge;
}

float along(engine::Vec2 v, Axis axis) { return axis == Axis::x ? v.x : v.y; }

void setAlong(engine::Node& node, Axis axis, float value) {
    if (axis == Axis::x)
        node.setPositionX(value);
    else
        node.setPositionY(value);
}

}  // namespace

// The sign of the step picks the edge test. For dress-up cells 669 + 1.5 = 670.5 becomes −370,
// dropping the overshoot.
float drifted(float value, const DriftDef& def) {
    const float moved = value + def.step;
    const bool wraps = def.step >= 0 ? reachedHigh(moved, def.driftEdge, def.driftEdgeTest)
                                     : reachedLow(moved, def.driftEdge, def.driftEdgeTest);
    return wraps ? def.driftWrapTo : moved;
}

// Shifts by one band at most per call, keeping any overshoot: a dish at −240 pushed by −5 goes to
// −245 + 2909 = 2664.
float scrolled(float value, float delta, const DriftDef& def) {
    const float moved = value + delta;
    if (delta < 0 && reachedLow(moved, def.low, def.fingerEdgeTest)) return moved + def.band;
    if (delta > 0 && reachedHigh(moved, def.high, def.fingerEdgeTest)) return moved - def.band;
    return moved;
}

void step(engine::Node& node, const DriftDef& def) {
    setAlong(node, def.axis, drifted(along(node.getPosition(), def.axis), def));
}

void scroll(engine::Node& node, engine::Vec2 fingerDelta, const DriftDef& def) {
    setAlong(node, def.axis,
             scrolled(along(node.getPosition(), def.axis), along(fingerDelta, def.axis), def));
}

}  // namespace drift
