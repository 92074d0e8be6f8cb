/*
 * Classifies and measures a 2D affine transform so that callers can pick a cheaper or more exact
 * way to apply it. Every analysis works on the images of the two axis vectors, (m11, m12) for x
 * and (m21, m22) for y, and takes lengths and angles from them. The declared flags are separate
 * state: loading and resetting change them, but no analysis reads them. The bit analysis tests in
 * order for degenerate, identity, pure translation and then the general case, and later steps rely
 * on the earlier ones having returned.
 */
#include "foundation/CLVAffineTrans.h"

#include "foundation/Angles.h"
#include "foundation/PlaneTolerances.h"

#include <cmath>

namespace velloran {

namespace {

// The analyses measure what the transform does to the axes of a 100-point square at the origin.
constexpr double kAnalysisAxisLength = 100;

// Images of the analysis axes relative to the image of the origin, T(100, 0) - T(0, 0) and
// T(0, 100) - T(0, 0), taken from the linear part so that a large translation costs no digits.
Point analysisXAxis(const AffineTransform &t) { return {kAnalysisAxisLength * t.m11, kAnalysisAxisLength * t.m12}; }
Point analysisYAxis(const AffineTransform &t) { return {kAnalysisAxisLength * t.m21, kAnalysisAxisLength * t.m22}; }
double vectorLength(Point v) { return std::hypot(v.x, v.y); }

// The determinant test alone is not enough: tX and tY do not enter it, and an infinite m11 with
// m22 = 1 gives an infinite determinant, which passes the tolerance.
bool allCoefficientsFinite(const AffineTransform &t)
{
    return std::isfinite(t.m11) && std::isfinite(t.m12) && std::isfinite(t.m21) && std::isfinite(t.m22)
        && std::isfinite(t.tX) && std::isfinite(t.tY);
}

// Inclusive at the tolerance, and false when either value is not a number.
bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= kTransformTolerance; }

} // namespace

// Box replaces the Stretch that the member initialiser would give, so a wrapped plain transform
// and a default-constructed one differ even with equal matrices.
CLVAffineTrans::CLVAffineTrans(const AffineTransform &plain)
    : AffineTransform(plain)
    , textMorphMethod_(TextMorphMethod::Box)
{
}

void CLVAffineTrans::loadFromTransform(const AffineTransform &plain)
{
    // Assigning through the base reference replaces the coefficients alone. The pivot declaration,
    // the text morph method and the exact font size setting keep their values.
    static_cast<AffineTransform &>(*this) = plain;
    pureTranslation_ = false;
    pureRotation_ = false;
    pureScaling_ = false;
}

void CLVAffineTrans::loadFromTransform(const CLVAffineTrans &source) { *this = source; }

void CLVAffineTrans::cleanTransform() { *this = CLVAffineTrans(); }

// The tolerance is absolute and strict. Null stands for six zeros, not for the identity, so an
// identity transform does not match null.
bool CLVAffineTrans::transformsMatch(const AffineTransform *other) const
{
    const AffineTransform o = other ? *other : AffineTransform{0, 0, 0, 0, 0, 0};
    const auto close = [](double a, double b) { return std::fabs(a - b) < kTransformTolerance; };
    return close(m11, o.m11) && close(m12, o.m12) && close(m21, o.m21) && close(m22, o.m22) && close(tX, o.tX)
        && close(tY, o.tY);
}

bool CLVAffineTrans::transformIsNonUnity() const
{
    return std::fabs(m12) > kTransformTolerance || std::fabs(m21) > kTransformTolerance
        || std::fabs(tX) > kTransformTolerance || std::fabs(tY) > kTransformTolerance || !nearlyEqual(m11, 1)
        || !nearlyEqual(m22, 1);
}

bool CLVAffineTrans::canInvert() const { return std::fabs(determinant()) > kTransformTolerance; }

// Uses lengths only, so this is not the bounding box of the transformed rectangle: a quarter turn
// (m11 = 0, m12 = 1) leaves a width of 100 at 100 and does not swap it with the height.
Size CLVAffineTrans::boundsTransform(Size size) const
{
    return {size.width * std::hypot(m11, m12), size.height * std::hypot(m21, m22)};
}

double CLVAffineTrans::transformScalar(double length) const
{
    // Vectors, not points, so the translation plays no part. Scaling x by 2 and y by 1 gives the
    // ratios 1.58, 2, 1 and 1.58, whose mean is about 1.54.
    const Point directions[] = {{10, 10}, {10, 0}, {0, 10}, {-10, 10}};
    double sum = 0;
    for (const Point v : directions) {
        const Point image{m11 * v.x + m21 * v.y, m12 * v.x + m22 * v.y};
        sum += vectorLength(image) / vectorLength(v);
    }
    return sum / 4 * length;
}

std::uint32_t CLVAffineTrans::transformProperties() const
{
    // Degenerate (and not-a-number or infinite) transforms have no kind.
    if (!allCoefficientsFinite(*this) || !(std::fabs(determinant()) > kTransformTolerance))
        return 0;

    const bool translatesX = std::fabs(tX) > kTransformTolerance;
    const bool translatesY = std::fabs(tY) > kTransformTolerance;
    // A linear part this close to the identity is settled here, so a pure translation carries its
    // own bit and never the MovesOrigin bit.
    if (std::fabs(m12) < kTransformTolerance && std::fabs(m21) < kTransformTolerance && nearlyEqual(m11, 1)
        && nearlyEqual(m22, 1)) {
        if (!translatesX && !translatesY)
            return kTransformPropertyValid | kTransformPropertyIdentity;
        std::uint32_t moved = kTransformPropertyValid | kTransformPropertyPureTranslation;
        if (translatesX)
            moved |= kTransformPropertyTranslatesX;
        if (translatesY)
            moved |= kTransformPropertyTranslatesY;
        return moved;
    }

    std::uint32_t properties = kTransformPropertyValid;
    // In the general case the X and Y bits appear only once the whole displacement passes the
    // axis-length tolerance.
    if (std::hypot(tX, tY) > kAxisLengthTolerance) {
        properties |= kTransformPropertyMovesOrigin;
        if (translatesX)
            properties |= kTransformPropertyTranslatesX;
        if (translatesY)
            properties |= kTransformPropertyTranslatesY;
    }

    const Point xAxis = analysisXAxis(*this);
    const Point yAxis = analysisYAxis(*this);
    const double lx = vectorLength(xAxis);
    const double ly = vectorLength(yAxis);
    // Lengths have no sign, so a mirror alone does not count as scaling.
    if (std::fabs(lx - kAnalysisAxisLength) > kAxisLengthTolerance || std::fabs(ly - kAnalysisAxisLength) > kAxisLengthTolerance) {
        properties |= kTransformPropertyScales;
        properties |= std::fabs(lx - ly) < kAxisLengthTolerance ? kTransformPropertyScalesEvenly : kTransformPropertyScalesUnevenly;
    }

    if (!isRightAngleMultiple(angleBetweenVectors(xAxis, yAxis)))
        properties |= kTransformPropertySkews;

    // Only the x axis decides the turn. A quarter turn (m11 = 0, m12 = 1, m21 = -1, m22 = 0) sets
    // Valid, Rotates, RightAngle and QuarterTurn, while a mirror of x (m11 = -1, m22 = 1) points
    // the axis at pi and reads as a half turn.
    const double direction = normalizeAngle(angleOfVector(xAxis.x, xAxis.y));
    if (!isRightAngleMultiple(direction)) {
        properties |= kTransformPropertyRotates;
    } else if (direction > kTransformTolerance) {
        const auto near = [direction](double target) { return std::fabs(direction - target) <= kTransformTolerance; };
        properties |= kTransformPropertyRightAngle | kTransformPropertyRotates;
        if (near(kPi))
            properties |= kTransformPropertyHalfTurn;
        else if (near(kPi / 2))
            properties |= kTransformPropertyQuarterTurn;
        else if (near(3 * kPi / 2))
            properties |= kTransformPropertyThreeQuarterTurn;
    }
    return properties;
}

void CLVAffineTrans::transformHasSkew(bool *skew, bool *rotation, bool *asymmetricScaling, bool *orthogonalFlip) const
{
    const Point xAxis = analysisXAxis(*this);
    const Point yAxis = analysisYAxis(*this);
    // On a skew the other outputs are reported true without being measured, and the flip output
    // keeps whatever the caller put there, so callers must initialise it.
    if (!isRightAngleMultiple(angleBetweenVectors(xAxis, yAxis))) {
        if (skew)
            *skew = true;
        if (rotation)
            *rotation = true;
        if (asymmetricScaling)
            *asymmetricScaling = true;
        return;
    }
    // Normalised so that a tiny clockwise turn, whose direction lies just below 2 pi, reads as no
    // turn rather than as a right-angle flip.
    const double direction = normalizeAngle(angleOfVector(xAxis.x, xAxis.y));
    bool rotates = false;
    bool flips = false;
    if (!isRightAngleMultiple(direction))
        rotates = true;
    else if (direction > 0.01)
        flips = true;
    if (skew)
        *skew = false;
    if (rotation)
        *rotation = rotates;
    // Measured on axes of length 100, so the two scale factors must differ by more than 0.0051: 1
    // against 1.005 is still even, 1 against 1.01 is not.
    if (asymmetricScaling)
        *asymmetricScaling = std::fabs(vectorLength(xAxis) - vectorLength(yAxis)) > 0.51;
    if (orthogonalFlip)
        *orthogonalFlip = flips;
    else if (flips && rotation)
        *rotation = true;
}

// The translation is the displacement of the pivot, not tX and tY: a quarter turn about the origin
// with pivot (10, 0) sends it to (0, 10) and reports (-10, 10). Scales are lengths and never
// negative, so a mirror of x shows as scale 1 with a rotation of 180 degrees.
void CLVAffineTrans::effectOfTransformXScale(double *xScale, double *yScale, double *rotationDegrees,
                                             double *xTranslation, double *yTranslation, Point pivot) const
{
    // The unit segment from the pivot: its start S = T(pivot), its direction the image of (1, 0).
    const Point start = transformPoint(pivot);
    if (xTranslation)
        *xTranslation = start.x - pivot.x;
    if (yTranslation)
        *yTranslation = start.y - pivot.y;
    if (xScale)
        *xScale = std::hypot(m11, m12);
    if (rotationDegrees)
        *rotationDegrees = signedDegreesFromRadians(angleOfVector(m11, m12));
    if (yScale)
        *yScale = std::hypot(m21, m22);
}

} // namespace velloran
