/*
 * Builds, combines and inverts affine transforms. Composition goes through one matrix product, in
 * which points are row vectors and the left operand acts first; append and prepend differ just in
 * which side the receiver takes. The mutating steps build an elementary transform and prepend it,
 * so the step written last touches a point first.
 */
#include "platform/AffineTransform.h"

#include <QTransform>

#include <numbers>

namespace velloran {

namespace {

// a then b, in point order: the result maps p to b(a(p)).
AffineTransform concatenate(const AffineTransform &a, const AffineTransform &b)
{
    return {
        a.m11 * b.m11 + a.m12 * b.m21,
        a.m11 * b.m12 + a.m12 * b.m22,
        a.m21 * b.m11 + a.m22 * b.m21,
        a.m21 * b.m12 + a.m22 * b.m22,
        a.tX * b.m11 + a.tY * b.m21 + b.tX,
        a.tX * b.m12 + a.tY * b.m22 + b.tY,
    };
}

} // namespace

AffineTransform AffineTransform::rotationRadians(double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::rotationDegrees(double degrees)
{
    // Exact values for the right angles, which cos and sin of a converted angle miss by 1e-16.
    const double turned = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument, so -90 becomes 270 here, and 450 has already become 90.
    const double normal = turned < 0 ? turned + 360.0 : turned;
    if (normal == 0)
        return {};
    if (normal == 90)
        return {0, 1, -1, 0, 0, 0};
    if (normal == 180)
        return {-1, 0, 0, -1, 0, 0};
    if (normal == 270)
        return {0, -1, 1, 0, 0, 0};
    return rotationRadians(degrees * std::numbers::pi / 180.0);
}

// After scale(2), translate(3, 0) sends x = 1 to (1 + 3) * 2 = 8, not to 5.
void AffineTransform::translate(double dx, double dy) { prepend(translation(dx, dy)); }
void AffineTransform::rotateByDegrees(double degrees) { prepend(rotationDegrees(degrees)); }
void AffineTransform::rotateByRadians(double radians) { prepend(rotationRadians(radians)); }
void AffineTransform::scale(double sx, double sy) { prepend(scaling(sx, sy)); }
void AffineTransform::append(const AffineTransform &other) { *this = concatenate(*this, other); }
void AffineTransform::prepend(const AffineTransform &other) { *this = concatenate(other, *this); }

std::optional<AffineTransform> AffineTransform::inverted() const
{
    const double det = determinant();
    // The test for zero is exact, so a tiny determinant still inverts; NaN and infinity give
    // nullopt.
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    const double a = m22 / det;
    const double b = -m12 / det;
    const double c = -m21 / det;
    const double d = m11 / det;
    // The offset is undone after the linear part: with scale 2 and tX 6, a is 0.5 and the new tX
    // is -3, so 8 returns to 1.
    return AffineTransform{a, b, c, d, -(tX * a + tY * c), -(tX * b + tY * d)};
}

bool AffineTransform::invert()
{
    const auto inverse = inverted();
    if (!inverse)
        return false;
    *this = *inverse;
    return true;
}

bool transformsNear(const AffineTransform &a, const AffineTransform &b, double tolerance)
{
    // The bound is inclusive, so a zero tolerance accepts equal finite coefficients; a NaN makes
    // the answer false.
    return std::fabs(a.m11 - b.m11) <= tolerance && std::fabs(a.m12 - b.m12) <= tolerance
        && std::fabs(a.m21 - b.m21) <= tolerance && std::fabs(a.m22 - b.m22) <= tolerance
        && std::fabs(a.tX - b.tX) <= tolerance && std::fabs(a.tY - b.tY) <= tolerance;
}

QTransform toQTransform(const AffineTransform &t) { return QTransform(t.m11, t.m12, t.m21, t.m22, t.tX, t.tY); }

AffineTransform fromQTransform(const QTransform &t)
{
    // The projective column is dropped, so just affine transforms survive the round trip.
    return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
}

} // namespace velloran
