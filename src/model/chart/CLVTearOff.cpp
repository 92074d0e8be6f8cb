// The tear-offs: outlines with one torn edge, their snapping rectangle and lines, and flips.
#include "model/chart/CLVTearOff.h"

#include "model/chart/ChartShapeClasses.h"
#include "model/roles/SnapPointsRole.h"

#include <array>

namespace velloran {

namespace {

// Picks the flip table of a form; entry i answers flip code i + 1. Codes 3 and 4 step round the
// ring Down, Left, Up, Right in opposite directions: code 3 takes Down to Left and Left to Up.
// Code 5 gives the opposite form, as code 2 does for Down and Up and code 1 for Left and Right.
const ChartFlipTable *tearOffFlips(TearOffForm form)
{
    // Code 1 exchanges left and right, which would leave the torn edge at the bottom, so it has no
    // class here.
    static const ChartFlipTable down{nullptr, &CLVUpTearOff::staticGraphicClass, &CLVLeftTearOff::staticGraphicClass,
                                     &CLVRightTearOff::staticGraphicClass, &CLVUpTearOff::staticGraphicClass};
    static const ChartFlipTable up{nullptr, &CLVDownTearOff::staticGraphicClass, &CLVRightTearOff::staticGraphicClass,
                                   &CLVLeftTearOff::staticGraphicClass, &CLVDownTearOff::staticGraphicClass};
    static const ChartFlipTable left{&CLVRightTearOff::staticGraphicClass, nullptr, &CLVUpTearOff::staticGraphicClass,
                                     &CLVDownTearOff::staticGraphicClass, &CLVRightTearOff::staticGraphicClass};
    static const ChartFlipTable right{&CLVLeftTearOff::staticGraphicClass, nullptr, &CLVDownTearOff::staticGraphicClass,
                                      &CLVUpTearOff::staticGraphicClass, &CLVLeftTearOff::staticGraphicClass};
    switch (form) {
    case TearOffForm::Down: return &down;
    case TearOffForm::Up: return &up;
    case TearOffForm::Left: return &left;
    case TearOffForm::Right: return &right;
    case TearOffForm::None: break;
    }
    // Null for the abstract form makes classWithFlipSpec refuse every flip code.
    return nullptr;
}

} // namespace

const CLVGraphicClass &CLVTearOff::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVTearOff>("CLVTearOff", CLVRectGraphic::staticGraphicClass(), "Tear-Off");
    return graphicClass;
}

const CLVGraphicClass &CLVTearOff::graphicClass() const
{
    return staticGraphicClass();
}

VELLORAN_CHART_MEMBER_CLASS(CLVDownTearOff, CLVTearOff, "Down Tear-Off")
VELLORAN_CHART_MEMBER_CLASS(CLVUpTearOff, CLVTearOff, "Up Tear-Off")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftTearOff, CLVTearOff, "Left Tear-Off")
VELLORAN_CHART_MEMBER_CLASS(CLVRightTearOff, CLVTearOff, "Right Tear-Off")

Rect CLVTearOff::snappingPointRect(TearOffForm form, const Rect &r)
{
    // For a 200 x 100 frame, t is 150 x 0.08569, about 12.85, and the Down rectangle is then 87.15
    // high.
    const double t = tearWidthForRect(r);
    switch (form) {
    case TearOffForm::Down: return {r.minX(), r.minY(), r.width(), r.height() - t};
    // A tear at the top or left must move the origin as well as shrink the size, so that the
    // opposite edge stays on the frame.
    case TearOffForm::Up: return {r.minX(), r.minY() + t, r.width(), r.height() - t};
    case TearOffForm::Left: return {r.minX() + t, r.minY(), r.width() - t, r.height()};
    case TearOffForm::Right: return {r.minX(), r.minY(), r.width() - t, r.height()};
    case TearOffForm::None: break;
    }
    return r;
}

double CLVTearOff::orientationGraphic() const
{
    switch (tearOffForm()) {
    case TearOffForm::Down: return kChartDownOrientAngle;
    case TearOffForm::Up: return kChartUpOrientAngle;
    case TearOffForm::Left: return kChartLeftOrientAngle;
    default: return kChartRightOrientAngle;
    }
}

const CLVGraphicClass *CLVTearOff::classWithFlipSpec(int flipSpec) const
{
    const ChartFlipTable *table = tearOffFlips(tearOffForm());
    return table ? classFromFlipTable(*table, flipSpec) : nullptr;
}

void CLVTearOff::bezCreateWithRect(const Rect &r)
{
    const TearOffForm form = tearOffForm();
    // The abstract form leaves the whole outline to the base, so it returns before
    // beginChartOutline empties the path.
    if (form == TearOffForm::None) {
        CLVRectGraphic::bezCreateWithRect(r);
        return;
    }
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    const double t = tearWidthForRect(r);
    // With t at 12.85, s is about 45. The two controls pull in opposite directions, so the cubic
    // peaks at only about 0.289 s, or 13, on each side of the set-back line.
    const double s = controlShiftForTearWidth(t);
    BezierPath &p = beginChartOutline();
    switch (form) {
    case TearOffForm::Down:
        p.moveTo({x, y});
        p.lineTo({x + w, y});
        p.lineTo({x + w, y + h - t});
        p.curveTo({x, y + h - t}, {x + 2 * w / 3, y + h - t - s}, {x + w / 3, y + h - t + s});
        break;
    case TearOffForm::Up:
        p.moveTo({x + w, y + h});
        p.lineTo({x, y + h});
        p.lineTo({x, y + t});
        p.curveTo({x + w, y + t}, {x + w / 3, y + t + s}, {x + 2 * w / 3, y + t - s});
        break;
    case TearOffForm::Left:
        p.moveTo({x + w, y});
        p.lineTo({x + w, y + h});
        p.lineTo({x + t, y + h});
        // Travels upward, so the lower control comes first; it bends outward and the upper one
        // inward, the mirror image of Right.
        p.curveTo({x + t, y}, {x + t - s, y + 2 * h / 3}, {x + t + s, y + h / 3});
        break;
    case TearOffForm::Right:
        p.moveTo({x, y});
        p.lineTo({x + w - t, y});
        p.curveTo({x + w - t, y + h}, {x + w - t - s, y + h / 3}, {x + w - t + s, y + 2 * h / 3});
        p.lineTo({x, y + h});
        break;
    case TearOffForm::None: break;
    }
    // The whole frame is passed, not the set-back rectangle; keeping the smaller one would take
    // off another strip at each rebuild.
    finishChartOutline(r);
}

Point CLVTearOff::snappingPointAtIndex(Index index) const
{
    return rectSnappingPointAtIndex(index, snappingPointRect(tearOffForm(), const_cast<CLVTearOff *>(this)->hiddenBounds()));
}

void CLVTearOff::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const TearOffForm form = tearOffForm();
    // The members other than the down one answer line 0 again for index 3.
    if (index == 3 && form != TearOffForm::Down)
        index = 0;
    // Any other index, 3 on Down included, leaves both points as the caller had them.
    if (index < 0 || index > 2)
        return;
    // Which frame edge (0 top, 1 right, 2 bottom, 3 left) each line is.
    static constexpr std::array<std::array<Index, 3>, 5> kEdges{{
        {{0, 1, 2}}, // none: the frame's first three
        {{0, 1, 3}}, // down: top, right, left
        {{1, 2, 3}}, // up: right, bottom, left
        {{0, 1, 2}}, // left: top, right, bottom
        {{0, 2, 3}}, // right: top, bottom, left
    }};
    boundsSnappingLineAtIndex(hiddenBounds(), kEdges[std::size_t(form)][std::size_t(index)], a, b);
}

} // namespace velloran
