// The six-coefficient affine transform of the platform the drawing code was designed on.
// (x, y) maps to (m11 x + m21 y + tX, m12 x + m22 y + tY).
//
// As there, translate, rotate and scale *prepend* their step: the new step acts on points
// before the existing transform. append(t) applies t after the receiver, prepend(t) before it.
#pragma once

#include "platform/Geometry.h"

class QTransform;

namespace velloran {

class BezierPath;

struct AffineTransform {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double tX = 0;
    double tY = 0;

    friend constexpr bool operator==(const AffineTransform &, const AffineTransform &) = default;

    [[nodiscard]] static constexpr AffineTransform identity() { return {}; }
    [[nodiscard]] static constexpr AffineTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    [[nodiscard]] static constexpr AffineTransform scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static AffineTransform rotationRadians(double radians);
    [[nodiscard]] static AffineTransform rotationDegrees(double degrees);

    [[nodiscard]] bool isIdentity() const { return *this == AffineTransform{}; }
    [[nodiscard]] double determinant() const { return m11 * m22 - m12 * m21; }

    void translate(double dx, double dy);
    void rotateByDegrees(double degrees);
    void rotateByRadians(double radians);
    void scale(double s) { scale(s, s); }
    void scale(double sx, double sy);
    // Receiver first, then other.
    void append(const AffineTransform &other);
    // Other first, then the receiver.
    void prepend(const AffineTransform &other);
    // Inverts in place; answers false and leaves the transform unchanged when it is singular.
    bool invert();
    [[nodiscard]] std::optional<AffineTransform> inverted() const;

    [[nodiscard]] Point transformPoint(Point p) const { return {m11 * p.x + m21 * p.y + tX, m12 * p.x + m22 * p.y + tY}; }
    // Sizes are vectors: the translation does not apply.
    [[nodiscard]] Size transformSize(Size s) const
    {
        return {m11 * s.width + m21 * s.height, m12 * s.width + m22 * s.height};
    }
    [[nodiscard]] BezierPath transformPath(const BezierPath &path) const;
};

// Coefficients compared one by one within a tolerance.
[[nodiscard]] bool transformsNear(const AffineTransform &a, const AffineTransform &b, double tolerance);

[[nodiscard]] QTransform toQTransform(const AffineTransform &t);
[[nodiscard]] AffineTransform fromQTransform(const QTransform &t);

} // namespace velloran
