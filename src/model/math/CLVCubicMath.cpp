/*
 * Draws the cubic curves with one path builder; the kinds differ in the coefficients they supply,
 * the twin they name and their class record. A build reads the frame's size, asks the virtual
 * loadCubicVars for a, b and c, and samples value and slope along u, which runs over the height
 * from -h/2 to h/2 while v spans the width. The mirror links go both ways: each twin names the
 * class that names it, so a new kind needs a partner that points back.
 */
#include "model/math/CLVCubicMath.h"

#include "geometry/PathLength.h"
#include "model/math/MathCurveClasses.h"

#include <cmath>
#include <numbers>

namespace velloran {

// The record is built on the first call and lives to the end of the program. Fetching the parent
// through its own function builds the parent first, whatever order the source files are
// initialised in.
const CLVGraphicClass &CLVCubicMath::staticGraphicClass()
{
    // The full cubic comes from stored drawings and flips; it is named as what it is.
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVCubicMath>("CLVCubicMath", CLVMathRotRect::staticGraphicClass(), "Cubic");
    return graphicClass;
}

const CLVGraphicClass &CLVCubicMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVCubicMath::mirrorClassMathRotRect() const
{
    return CLVMirrorCubicMath::staticGraphicClass();
}

CubicVars CLVCubicMath::loadCubicVars(double width, double height) const
{
    // The factor 4 makes the ends meet the frame: at u = -h/2 the cube is -h^3/8, so v = w/2, and
    // at u = h/2 v = -w/2. The height is a divisor and must not be zero.
    return {-4 * width / (height * height * height), 0, 0};
}

BezierPath &CLVCubicMath::masterRotatedRectPath()
{
    const CubicVars vars = loadCubicVars(widthRotatedRect(), heightRotatedRect());
    return sampledCurvePath(
        [vars](double u) {
            const double x = u + vars.b;
            return vars.a * x * x * x + vars.c;
        },
        [vars](double u) {
            const double x = u + vars.b;
            // The derivative of the value above, in which c drops out; change the two together.
            return 3 * vars.a * x * x;
        },
        cubicSegments());
}

std::pair<Point, Point> CLVCubicMath::fallbackLineEnds() const
{
    // Where a cubic of the kind starts and ends: its value at the two ends, read off a frame one
    // high (the kind's shape does not depend on the height's size).
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // With a height of 1 the cubed divisor cannot be zero, so a frame without height still gets
    // finite ends.
    const CubicVars unit = loadCubicVars(w, 1);
    const auto at = [&unit](double u) { return unit.a * std::pow(u + unit.b, 3) + unit.c; };
    return {{-h / 2, at(-0.5)}, {h / 2, at(0.5)}};
}

std::shared_ptr<CLVGraphic> CLVCubicMath::flipWithFlipSpec(int flipSpec)
{
    const double a = angleRotatedRect();
    switch (flipSpec) {
    case 3:
    case 4:
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    case 5: {
        // The second flip is called on the result of the first, so it works from that graphic's
        // angle and not from this one's. A null first result is passed on.
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    case 2:
        return twinFlip(2, 2 * std::numbers::pi - a, true, true);
    // Spec 1 and every value outside 2 to 5 end here.
    default:
        return twinFlip(1, std::numbers::pi - a, true, true);
    }
}

double CLVCubicMath::metricForContent(std::int32_t metric)
{
    // In step with hasContent: a kind other than 0 has no value and gives 0.
    return metric == 0 ? lengthBezier(path()) : 0;
}

const CLVGraphicClass &CLVMirrorCubicMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVMirrorCubicMath>("CLVMirrorCubicMath", CLVCubicMath::staticGraphicClass(), "Mirror Cubic");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorCubicMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorCubicMath::mirrorClassMathRotRect() const
{
    return CLVCubicMath::staticGraphicClass();
}

CubicVars CLVMirrorCubicMath::loadCubicVars(double width, double height) const
{
    return {4 * width / (height * height * height), 0, 0};
}

const CLVGraphicClass &CLVPlusCubicMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVPlusCubicMath>("CLVPlusCubicMath", CLVCubicMath::staticGraphicClass(), "Plus Cubic");
    return graphicClass;
}

const CLVGraphicClass &CLVPlusCubicMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVPlusCubicMath::mirrorClassMathRotRect() const
{
    return CLVMirrorPlusCubicMath::staticGraphicClass();
}

CubicVars CLVPlusCubicMath::loadCubicVars(double width, double height) const
{
    // b puts the zero of the cube at u = h/2, so the curve ends flat at v = -w/2. At u = -h/2 the
    // cube is -h^3, which gives w - w/2 = w/2.
    return {-width / (height * height * height), -height / 2, -width / 2};
}

const CLVGraphicClass &CLVMirrorPlusCubicMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorPlusCubicMath>(
        "CLVMirrorPlusCubicMath", CLVCubicMath::staticGraphicClass(), "Mirror Plus Cubic");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorPlusCubicMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorPlusCubicMath::mirrorClassMathRotRect() const
{
    return CLVPlusCubicMath::staticGraphicClass();
}

CubicVars CLVMirrorPlusCubicMath::loadCubicVars(double width, double height) const
{
    // The zero of the cube is now at u = -h/2: the curve starts flat at v = -w/2 and reaches w -
    // w/2 = w/2 at u = h/2.
    return {width / (height * height * height), height / 2, -width / 2};
}

} // namespace velloran
