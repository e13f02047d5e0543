/*
 * Gives the engine plain values to copy and compare: Vec2 and Size make up Rect, and Affine maps
 * points and rectangles from one coordinate space to another. Nothing is checked on construction,
 * so a negative size or a NaN is kept as given.
 */
#pragma once
// Value types of the design space: points, sizes, rectangles, colours and 2D affine transforms.

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, with no tolerance, so results reached by different arithmetic
    // may differ, and a NaN is unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    /// Euclidean distance to another point.
    [[nodiscard]] float distance(Vec2 o) const;
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The origin is the minimum corner only while the size is not negative; a negative width puts
// maxX() below minX(), and containsPoint() then accepts nothing.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr Vec2 center() const {
        return {origin.x + size.width / 2, origin.y + size.height / 2};
    }
    /// Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the two boxes overlap or touch.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const {
        // A gap on either axis rules out contact. The x ranges 0..10 and 10..20 leave no gap,
        // because 10 < 10 is false.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B kWhite;
    static const Color3B kBlack;
};
// Defined outside the struct because a constexpr object of type Color3B needs the type to be
// complete.
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

/// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// this ∘ o: apply o first, then this.
    [[nodiscard]] constexpr Affine operator*(const Affine& o) const {
        // If this scales by 2 and o moves by tx 10, the result has a = 2 and tx = 2 * 10 + 0 = 20;
        // x = 1 then gives 22, the same as (1 + 10) * 2.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A determinant of 0 gives a transform of all zeros, so callers get no error and finite points
    // land on (0, 0).
    [[nodiscard]] Affine inverse() const;
    /// Axis-aligned bounds of a rectangle after this transform.
    [[nodiscard]] Rect applyToRect(const Rect& r) const;

    static constexpr Affine identity() { return {}; }
};

}  // namespace engine
