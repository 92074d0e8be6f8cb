// The arc under a transform: its numbers (centre, radius, angles, direction, axes, orientation)
// are changed so that the arc they describe is the transformed one, and the outline is rebuilt
// from them. Every copy, reading and edit rebuilds the outline from the numbers, so numbers left
// behind by a transform would bring the old arc back.
//
// The arc is p(a) = c + R(orientation) S(axes) r (cos a, sin a). A transform with linear part L
// gives L R(orientation) S(axes) = R(phi) S(s1, s2) Q, a turn of a stretch of Q, where Q is a turn
// of the circle (the angles shift) or a mirror of it (the angles mirror and the direction of
// sweep reverses). A similarity keeps the axes and scales the radius; any other map takes its
// stretch into the axes.
#include "model/shapes/arcs/CLVArc.h"

#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// Axis factors this close to 1 leave the arc circular, as its outline builder takes them.
constexpr double kArcTransformAxisTolerance = 1e-4;
// Singular values this close (relative to the larger) make the transform a similarity.
constexpr double kArcSimilarityTolerance = 1e-9;

// A 2 x 2 matrix acting on column vectors: (x, y) -> (a x + b y, c x + d y).
struct ArcLinearMap {
    double a = 1, b = 0, c = 0, d = 1;
    [[nodiscard]] ArcLinearMap operator*(const ArcLinearMap &o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    [[nodiscard]] static ArcLinearMap rotation(double radians)
    {
        const double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, -sn, sn, cs};
    }
};

// M = R(phi) diag(s1, s2) R(theta), s1 >= |s2|, s2 negative for a mirror: the closed form of the
// singular value decomposition of a 2 x 2 matrix, stable for every input because it only takes
// square roots of sums of squares and arctangents of finite pairs.
struct ArcMapDecomposition {
    double phi = 0, s1 = 1, s2 = 1, theta = 0;
};

ArcMapDecomposition decompose(const ArcLinearMap &m)
{
    const double e = (m.a + m.d) / 2, f = (m.a - m.d) / 2, g = (m.c + m.b) / 2, h = (m.c - m.b) / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    const double a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    return {(a2 + a1) / 2, q + r, q - r, (a2 - a1) / 2};
}

bool axesAreUnit(Point axes)
{
    return std::abs(axes.x - 1) <= kArcTransformAxisTolerance && std::abs(axes.y - 1) <= kArcTransformAxisTolerance;
}

} // namespace

void CLVArc::transformGraphic(const CLVAffineTrans &transform)
{
    const ArcLinearMap linear{transform.m11, transform.m21, transform.m12, transform.m22};
    const Point center = transform.transformPoint(center_);
    if (!isFinitePoint(center) || !std::isfinite(linear.a * linear.d - linear.b * linear.c))
        return;
    const bool circular = axesAreUnit(axes_);
    const ArcMapDecomposition lin = decompose(linear);
    const bool mirror = lin.s2 < 0;
    const bool similarity = std::abs(lin.s1 - std::abs(lin.s2)) <= kArcSimilarityTolerance * lin.s1;
    if (similarity) {
        // L = s R(alpha) D with D the identity or the mirror in the x axis. D commutes with the
        // axes' stretch and turns R(orientation) into R(-orientation), so the orientation turns
        // by alpha (and is mirrored), the axes stay and the angles mirror with D.
        const double alpha = lin.phi + (mirror ? -lin.theta : lin.theta);
        radius_ *= lin.s1;
        if (circular) {
            startAngle_ = normalizeAngle(mirror ? alpha - startAngle_ : startAngle_ + alpha);
            endAngle_ = normalizeAngle(mirror ? alpha - endAngle_ : endAngle_ + alpha);
        } else {
            orientation_ = normalizeAngle(mirror ? alpha - orientation_ : orientation_ + alpha);
            if (mirror) {
                startAngle_ = normalizeAngle(-startAngle_);
                endAngle_ = normalizeAngle(-endAngle_);
            }
        }
    } else {
        const ArcLinearMap stretch{circular ? 1 : axes_.x, 0, 0, circular ? 1 : axes_.y};
        const ArcLinearMap whole = linear * ArcLinearMap::rotation(circular ? 0 : orientation_) * stretch;
        const ArcMapDecomposition m = decompose(whole);
        // whole = R(phi) S(s1, |s2|) D R(theta): the circle turns by theta, is mirrored by D when
        // s2 is negative, and the rest is the new ellipse.
        orientation_ = normalizeAngle(m.phi);
        axes_ = {m.s1, std::abs(m.s2)};
        const bool flips = m.s2 < 0;
        startAngle_ = normalizeAngle(flips ? -(startAngle_ + m.theta) : startAngle_ + m.theta);
        endAngle_ = normalizeAngle(flips ? -(endAngle_ + m.theta) : endAngle_ + m.theta);
    }
    if (mirror)
        clockwise_ = !clockwise_;
    center_ = center;
    bezCreate();
}

std::shared_ptr<CLVGraphic> CLVArc::flipWithFlipSpec(int flipSpec)
{
    // In place: about the middle of what is drawn, not the centre of the circle.
    const BezierPath &path = bezPath();
    const Point middle = path.isEmpty() ? center_ : path.bounds().center();
    const CLVAffineTrans flip = flipTransformWithFlipSpec(flipSpec, middle);
    transformGraphic(flip);
    flipApplyTransform(flip);
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

} // namespace velloran
