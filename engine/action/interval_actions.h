#pragma once
// Actions that change one property of the target over a duration: place, size, turn, look.

#include <cstdint>
#include <memory>

#include "engine/action/action.h"
#include "engine/base/types.h"

namespace engine {

// Every action here reads its starting state from the target when it starts, applies the exact
// end value at the end and then holds it. A negative, infinite or NaN duration is logged and
// taken as 0 (the action ends in its first step).

/// Moves the target in a straight line from where it is at start to an absolute position.
class MoveTo : public TimedAction {
public:
    MoveTo(double duration, Vec2 position);
    static std::shared_ptr<MoveTo> create(double duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    Vec2 from_;
    Vec2 to_;
};

/// Moves the target by an offset. It composes with other movements running at the same time:
/// when something else moves the target meanwhile, that change is kept and the offset is added
/// on top of it.
class MoveBy : public TimedAction {
public:
    MoveBy(double duration, Vec2 delta);
    static std::shared_ptr<MoveBy> create(double duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 last_;  // where this action last put the target
};

/// Scales the target to an absolute scale, uniform or per axis.
class ScaleTo : public TimedAction {
public:
    ScaleTo(double duration, float scaleX, float scaleY);
    static std::shared_ptr<ScaleTo> create(double duration, float scale);
    static std::shared_ptr<ScaleTo> create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    float fromX_ = 1.f, fromY_ = 1.f;
    float toX_, toY_;
};

/// Multiplies the target's scale by a factor, uniform or per axis.
class ScaleBy : public TimedAction {
public:
    ScaleBy(double duration, float factorX, float factorY);
    static std::shared_ptr<ScaleBy> create(double duration, float factor);
    static std::shared_ptr<ScaleBy> create(double duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    float factorX_, factorY_;
    float fromX_ = 1.f, fromY_ = 1.f;
};

/// Turns the target linearly from its current rotation to an absolute angle in degrees
/// (clockwise positive). Angles are not normalised: from 0 to 1500 it spins 1500 degrees, and
/// from 350 to 10 it turns back 340 degrees.
class RotateTo : public TimedAction {
public:
    RotateTo(double duration, float degrees);
    static std::shared_ptr<RotateTo> create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    float from_ = 0.f;
    float to_;
};

/// Turns the target by an angle in degrees (clockwise positive).
class RotateBy : public TimedAction {
public:
    RotateBy(double duration, float degrees);
    static std::shared_ptr<RotateBy> create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    float delta_;
    float from_ = 0.f;
};

/// Fades the target's own opacity from its current value to `opacity` (0..255; other values
/// are logged and clamped).
class FadeTo : public TimedAction {
public:
    FadeTo(double duration, int opacity);
    static std::shared_ptr<FadeTo> create(double duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    int from_ = 255;
    int to_;
};

/// Fades from the current opacity to fully opaque (255). Set opacity 0 first to fade in from
/// nothing.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::shared_ptr<FadeIn> create(double duration);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
};

/// Fades from the current opacity to fully transparent (0).
class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::shared_ptr<FadeOut> create(double duration);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
};

/// Tints the target from its current colour to `color`, channel by channel.
class TintTo : public TimedAction {
public:
    TintTo(double duration, Color3B color);
    static std::shared_ptr<TintTo> create(double duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    Color3B from_;
    Color3B to_;
};

/// Jumps from the current position to an absolute position in `jumps` equal parabolic arcs that
/// rise `height` above the straight line between the two. A negative jump count is logged and
/// taken as 0 (a straight move).
class JumpTo : public TimedAction {
public:
    JumpTo(double duration, Vec2 position, float height, int jumps);
    static std::shared_ptr<JumpTo> create(double duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    Vec2 from_;
    Vec2 to_;
    float height_;
    int jumps_;
};

/// Moves along a cubic Bezier curve from the current position through the pull of two control
/// points to an end point, all absolute positions.
class BezierTo : public TimedAction {
public:
    BezierTo(double duration, Vec2 control1, Vec2 control2, Vec2 end);
    static std::shared_ptr<BezierTo> create(double duration, Vec2 control1, Vec2 control2,
                                            Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    Vec2 from_;
    Vec2 control1_, control2_, end_;
};

/// Hides and shows the target `times` times over the duration, each blink hidden for its first
/// half. The visibility the target had at start is restored when the blink ends or is stopped.
/// A negative count is logged and taken as 0 (no blinking).
class Blink : public TimedAction {
public:
    Blink(double duration, int times);
    static std::shared_ptr<Blink> create(double duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    int times_;
    bool originalVisible_ = true;
    bool restored_ = true;
};

/// The turn seen by a camera orbiting the target on a sphere, angles in degrees. The camera's
/// angle around the vertical axis goes from angleZ to angleZ + deltaAngleZ and its angle from
/// the pole from angleX to angleX + deltaAngleX. A flat picture seen that way is squashed
/// horizontally, and mirrored once the camera is behind it: each step sets the target's turn
/// factor to 1 + (cos(angleZ) - 1) * sin(angleX), so 1 when the camera looks straight on and
/// cos(angleZ) when it circles at the equator. The radius only moves the camera along its line
/// of sight, which a flat picture does not show; it is kept for reading back.
class OrbitTurn : public TimedAction {
public:
    OrbitTurn(double duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
              float angleX, float deltaAngleX);
    static std::shared_ptr<OrbitTurn> create(double duration, float radius, float deltaRadius,
                                             float angleZ, float deltaAngleZ, float angleX,
                                             float deltaAngleX);
    void update(float t) override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

    /// The camera's distance at normalised time t.
    [[nodiscard]] float radiusAt(float t) const;
    /// The turn factor at normalised time t (what update(t) gives the target).
    [[nodiscard]] float turnFactorAt(float t) const;

private:
    float radius_, deltaRadius_;
    float angleZ_, deltaAngleZ_;
    float angleX_, deltaAngleX_;
};

/// Does nothing for its duration; the pause inside a sequence.
class Delay : public TimedAction {
public:
    explicit Delay(double duration);
    static std::shared_ptr<Delay> create(double duration);
    void update(float /*t*/) override {}
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
};

}  // namespace engine
