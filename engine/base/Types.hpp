/*
 * Small value types for 2D geometry and colour, with all their arithmetic inline. A Rect is built
 * from a Vec2 and a Size, and an Affine maps single points or the bounds of whole rectangles.
 * Apart from the compound assignments of Vec2, operations leave their operands alone and return
 * new values. Default values are usable as they stand: an empty rectangle at the origin, opaque
 * white, and the identity transform.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A point or vector in design units (origin bottom left, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: at run time a zero gives infinities or NaN in the result.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without tolerance: the same point computed in two ways may compare unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

// A width and height in design units.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Unlike contains(), touching edges do not count: (0,0,10,10) and (10,0,5,5) do not intersect,
    // because 10 >= 10 holds.
    constexpr bool intersects(const Rect& o) const {
        return !(o.minX() >= maxX() || o.maxX() <= minX() || o.minY() >= maxY() || o.maxY() <= minY());
    }
    // The overlap of two rectangles; empty (zero size) when they do not overlap.
    Rect intersection(const Rect& o) const {
        const float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        const float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Without an overlap the origin still depends on the inputs, so test the result with
        // isEmpty() and not against Rect().
        return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect(x0, y0, 0, 0);
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const {
        // An empty rectangle still takes part with its origin: Rect() joined with (10,10,5,5)
        // gives (0,0,15,15).
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool operator==(const Rect&) const = default;
};

// An 8-bit RGB colour.
struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3&) const = default;
    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};

// An 8-bit RGBA colour.
struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4&) const = default;
    constexpr Color3 rgb() const { return {r, g, b}; }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // The order matters: moving by 10 after scaling by 2 takes x = 1 to 12, while scaling
        // after moving takes it to 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        // A transform that flattens the plane has no inverse and yields the identity, which
        // callers cannot tell from a real result. Otherwise, scaling by 2 and moving x by 10 has
        // det 4 and inverts to a = 0.5, tx = -5, which takes 12 back to 1.
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return {};
        }
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // The axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since a rotation or a negative scale changes which corner
        // is outermost. A quarter turn takes the unit square to (-1,0,1,1).
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace engine
