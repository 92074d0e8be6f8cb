/*
 * Finds what the tape measures on a curve and fills in the mark for it. The query tries the
 * sources in a fixed order and hands on a found code that each step reads and may replace, so the
 * order decides which hit wins. The other two functions suit the callbacks it takes: one tests a
 * single handle, the other turns a hit on the curve into an amplitude.
 */
#include "model/math/MathHandleTape.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/TapeFoundCodes.h"

#include <cmath>

namespace velloran {

std::optional<Point> mathHandleTapeQuery(CLVMathRotRect &curve, Point point, TapeMarkInfo *markInfo, double radius,
                                         std::int64_t *found, std::uint64_t flags, const MathTapeHandleTest &handles,
                                         const MathTapeCurveMeasure &measure)
{
    if (!found || !rectContainsPoint(rectInset(curve.hiddenBounds(), -radius, -radius), point))
        return std::nullopt;
    const Point original = point;
    Point at = point;
    if (flags & kTapeCommandFlag)
        curve.bezPathTapePoint(&at, markInfo, radius, found, flags);
    // Any code from the Command pass ends the search here, and so does one the caller left in
    // found.
    if (*found == kTapeFoundNothing) {
        if (const std::optional<Point> knob = curve.checkTapeSnapPoint(point, markInfo, radius, found))
            at = *knob;
        else if (!(handles && handles(&at, markInfo, found)))
            curve.bezPathTapePoint(&at, markInfo, radius, found, flags);
    }
    // Either callback may be empty; without a measure the hit on the curve stays as it is.
    if (*found == kTapeFoundCurve && measure)
        measure(at, markInfo, original, found, flags);
    if (*found == kTapeFoundNothing)
        return std::nullopt;
    return at;
}

void mathAmplitudeTapeMeasure(Point foundPoint, TapeMarkInfo *markInfo, Point originalPoint, std::int64_t *found,
                              std::uint64_t flags, Point b0, Point b1, double angle, double reference)
{
    const double d = distanceFromPointToLine(foundPoint, b0, b1);
    // A pointer no nearer the line than the curve point leaves the mark and the code untouched.
    if (!(distanceFromPointToLine(originalPoint, b0, b1) < d) || !markInfo)
        return;
    // The angle must point across the base line, for only then does a step of d from the point end
    // on it. Both directions are tried because the point's side is unknown: with the line at x =
    // 65, angle 0 and a point at x = 5, d is 60, and plus lands on 65 while minus lands on -55.
    const Point along{d * std::cos(angle), d * std::sin(angle)};
    const Point plus = foundPoint + along;
    const Point minus = foundPoint - along;
    const Point foot =
        distanceFromPointToLine(plus, b0, b1) <= distanceFromPointToLine(minus, b0, b1) ? plus : minus;
    *markInfo = {};
    markInfo->height = d;
    markInfo->xPoint = foot.x;
    markInfo->yPoint = foot.y;
    markInfo->xPercentBase = 0;
    markInfo->yPercentBase = (flags & CLVGraphic::kShiftModifierFlag) ? 0 : reference;
    if (found)
        *found = kTapeFoundAmplitude;
}

bool mathTapeHandleAt(Point handle, Point point, double radius, std::int64_t code, double value0, double value1,
                      Point *at, TapeMarkInfo *markInfo, std::int64_t *found)
{
    // A handle exactly at the radius is a miss, and a miss changes none of the outputs. The mark
    // may be null, but at and found must not be.
    if (!(pointDistance(point, handle) < radius))
        return false;
    if (markInfo) {
        *markInfo = {};
        markInfo->width = value0;
        markInfo->height = value1;
        markInfo->xPoint = handle.x;
        markInfo->yPoint = handle.y;
    }
    *found = code;
    *at = handle;
    return true;
}

} // namespace velloran
