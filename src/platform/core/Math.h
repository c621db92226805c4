/*
 * Everything here is an inline value type on floats, cheap to copy and without shared state.
 * Angles go in and out in degrees and become radians only inside the trigonometry. Quaternion and
 * Matrix4x4 both act on column vectors, so in a product the right-hand factor is applied first.
 * Matrix4x4::TRS joins the types: it turns a position, a rotation and a scale into one matrix that
 * MultiplyPoint and MultiplyVector then apply. The rotation formulas expect unit quaternions,
 * which AngleAxis gives for any axis of usable length.
 */
#pragma once
// Small value types of the engine: vectors, rotations, colours and matrices.
#include <algorithm>
#include <cmath>

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi; if they are swapped, the result is hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is held to 0..1, so Lerp(2, 10, 1.5) gives 10 where LerpUnclamped gives 14.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is 1e-5 for values up to 1 and grows with the larger one beyond that: around 1000
// it is 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of each component, with no tolerance for rounding.
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    // Any index other than 0 or 1 gives z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector of length 1e-9 or less gives the zero vector, which avoids a division by zero.
    // Callers can't count on a unit result for such input.
    Vector3 Normalized() const { const float m = Magnitude(); return m > 1e-9f ? *this / m : Vector3{}; }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right cross up gives forward, up cross right gives
    // its negative.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Never overshoots: from x = 0 to 10 with a step of 3 gives 3, while from 8 the remaining 2 is
    // within the step and the target itself is returned, so a caller can test for arrival with ==.
    static Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
        const Vector3 d = to - from;
        const float m = d.Magnitude();
        return (m <= maxStep || m < 1e-9f) ? to : from + d / m * maxStep;
    }
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Rotation about Z, then X, then Y (the order of the engine's Euler angles), in degrees.
    static Quaternion Euler(const Vector3& deg) {
        const Quaternion qx = AngleAxis(deg.x, Vector3::right());
        const Quaternion qy = AngleAxis(deg.y, Vector3::up());
        const Quaternion qz = AngleAxis(deg.z, Vector3::forward());
        // The rightmost factor turns the vector first, so swapping these changes the result for
        // mixed angles.
        return qy * qx * qz;
    }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Stores the axis times the sine of half the angle, and the cosine in w. For 90 degrees about
    // up the half angle is 45, giving (0, 0.707, 0, 0.707), which turns forward into right. The
    // axis need not be unit length but must not be zero.
    static Quaternion AngleAxis(float deg, const Vector3& axis) {
        const Vector3 n = axis.Normalized();
        const float h = deg * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Combines two rotations: (a * b) * v equals a * (b * v). The order matters.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v with two cross products instead of building a matrix. This holds only for a unit
    // quaternion; another length would distort the result.
    Vector3 operator*(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part undoes the rotation only at unit length, as there is no division by
    // the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        // The sine of the X angle, from which the two cases below are chosen.
        const float sinx = 2.0f * (w * x - y * z);
        Vector3 e;
        // Near X = 90 or -90 degrees, Y and Z turn about the same line and can't be told apart, so
        // Z is set to 0 and Y carries the whole turn. The limit snaps X to exactly 90 within about
        // 0.26 degrees of it.
        if (std::fabs(sinx) >= 0.99999f) {
            e.x = std::copysign(90.0f, sinx);
            e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            e.z = 0;
        } else {
            e.x = std::asin(sinx) * Mathf::Rad2Deg;
            e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        for (int i = 0; i < 3; ++i) {
            float a = std::fmod(e[i], 360.0f);
            if (a < 0) a += 360.0f;
            // Rounding can leave a tiny negative angle such as -0.0001, which the step above makes
            // 359.9999; it is reported as 0. A plain -90 becomes 270.
            if (a >= 359.9995f) a = 0;
            e[i] = a;
        }
        return e;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    // Alpha is blended like the colour channels, and t outside 0..1 can push channels outside that
    // range too.
    static Color LerpUnclamped(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

// Column-major 4x4 matrix: m[col * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Scales first, then rotates, then moves. The first three columns are the scaled axes after
    // rotation and the fourth is the position: with no rotation, scale 2 and position (5, 0, 0),
    // the point (1, 0, 0) lands at (7, 0, 0).
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        Matrix4x4 r;
        const Vector3 cx = q * Vector3{s.x, 0, 0};
        const Vector3 cy = q * Vector3{0, s.y, 0};
        const Vector3 cz = q * Vector3{0, 0, s.z};
        r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
        r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
        r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
        r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
        return r;
    }
    // The result applies o first and then this matrix, so a parent's matrix goes on the left of
    // its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    // Takes the bottom row to be 0 0 0 1, as TRS builds it, so there is no divide by w and a
    // projection matrix would give wrong points.
    Vector3 MultiplyPoint(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Leaves out the translation, for directions and offsets. Scale still applies, so a unit
    // vector may not stay unit length.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

// An axis-aligned rectangle (x, y is the bottom-left corner).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    // d is a distance along the ray only while direction has unit length; a negative d gives a
    // point behind the origin.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};
