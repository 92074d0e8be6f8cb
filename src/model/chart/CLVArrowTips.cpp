// The fat arrow's tips: the straight head, the flame's two bulging curves and the mushroom's cap;
// the nose rectangle's outline and snapping lines; the curved tips' snapping points.
#include "model/chart/CLVArrowTips.h"

#include "model/chart/ChartShapeClasses.h"
#include "model/roles/SnapPointsRole.h"

#include <array>

namespace velloran {

// Builds the geometry of the fat arrow's tip variants from a direction, a frame and the fractions
// t and b. A FatArrowFrame turns these into named coordinates (frame edges, head base, the a and b
// corners, the tip), and a switch on the direction picks the points. appendArrowTip continues a
// path already begun, while appendNoseOutline starts with a moveTo of its own. Points are walked
// round the shape in the same sense in the four directions, so a change to one case has its
// counterpart in the others. Nothing is kept between calls.
VELLORAN_CHART_MEMBER_CLASS(CLVDownFlameArrow, CLVDownFatArrow, "Down Flame Tip")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftFlameArrow, CLVLeftFatArrow, "Left Flame Tip")
VELLORAN_CHART_MEMBER_CLASS(CLVRightFlameArrow, CLVRightFatArrow, "Right Flame Tip")
VELLORAN_CHART_MEMBER_CLASS(CLVUpFlameArrow, CLVUpFatArrow, "Up Flame Tip")
VELLORAN_CHART_MEMBER_CLASS(CLVDownMushroom, CLVDownFatArrow, "Down Mushroom")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftMushroom, CLVLeftFatArrow, "Left Mushroom")
VELLORAN_CHART_MEMBER_CLASS(CLVRightMushroom, CLVRightFatArrow, "Right Mushroom")
VELLORAN_CHART_MEMBER_CLASS(CLVUpMushroom, CLVUpFatArrow, "Up Mushroom")
VELLORAN_CHART_MEMBER_CLASS(CLVDownNoseRect, CLVDownFatArrow, "Down Nose Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftNoseRect, CLVLeftFatArrow, "Left Nose Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVRightNoseRect, CLVRightFatArrow, "Right Nose Rectangle")
VELLORAN_CHART_MEMBER_CLASS(CLVUpNoseRect, CLVUpFatArrow, "Up Nose Rectangle")

void CLVFatArrow::appendArrowTip(BezierPath &path, ArrowDirection direction, ArrowTip tip, const Rect &frame, double t,
                                 Point *corner)
{
    // The path must already stand at the head corner where the tip begins: the segments below
    // start from its current point and end at the opposite corner, handed back through corner. A
    // null corner, no direction or a nose leaves both untouched.
    if (!corner || direction == ArrowDirection::None || tip == ArrowTip::Nose)
        return;
    const FatArrowFrame f(direction, frame, t, 0);
    const Point p = f.tip;
    // The other head corner, and the tip edge's frame corners on the start's and the end's side.
    Point end;
    Point startSide;
    Point endSide;
    // The flame's control points: halfway along the head, level with the head corners and a third
    // of the way across from them.
    std::array<Point, 4> flame;
    switch (direction) {
    case ArrowDirection::Down: {
        // With x 0, w 90, h 100, t 0.4 and the head base y0 at 60, m is 60 + 20 = 80 and the
        // controls are (90, 80), (60, 80), (30, 80) and (0, 80), listed from the start corner to
        // the end corner.
        const double m = f.y0 + t * f.h / 2;
        end = {f.x, f.y0};
        startSide = {f.right, f.bottom};
        endSide = {f.x, f.bottom};
        flame = {Point{f.right, m}, Point{f.x + 2 * f.w / 3, m}, Point{f.x + f.w / 3, m}, Point{f.x, m}};
        break;
    }
    case ArrowDirection::Left: {
        const double m = f.x + t * f.w / 2;
        end = {f.x0, f.y};
        startSide = {f.x, f.bottom};
        endSide = {f.x, f.y};
        flame = {Point{m, f.bottom}, Point{m, f.y + 2 * f.h / 3}, Point{m, f.y + f.h / 3}, Point{m, f.y}};
        break;
    }
    case ArrowDirection::Right: {
        const double m = f.right - t * f.w / 2;
        end = {f.x1, f.bottom};
        startSide = {f.right, f.y};
        endSide = {f.right, f.bottom};
        flame = {Point{m, f.y}, Point{m, f.y + f.h / 3}, Point{m, f.y + 2 * f.h / 3}, Point{m, f.bottom}};
        break;
    }
    case ArrowDirection::Up: {
        const double m = f.y + t * f.h / 2;
        end = {f.right, f.y1};
        startSide = {f.x, f.y};
        endSide = {f.right, f.y};
        flame = {Point{f.x, m}, Point{f.x + f.w / 3, m}, Point{f.x + 2 * f.w / 3, m}, Point{f.right, m}};
        break;
    }
    case ArrowDirection::None: return;
    }
    switch (tip) {
    case ArrowTip::Straight:
        path.lineTo(p);
        path.lineTo(end);
        break;
    case ArrowTip::Flame:
        // At the head corners the controls differ from the corner along the arrow's axis only, so
        // the sides leave straight ahead; at the tip the two curves arrive from different slants,
        // which makes the point.
        path.curveTo(p, flame[0], flame[1]);
        path.curveTo(end, flame[2], flame[3]);
        break;
    case ArrowTip::Mushroom:
        // A dome smooth at the tip: both curves have the tip as their inner control point.
        path.curveTo(p, startSide, p);
        // A control that coincides with the tip gives no direction, so the direction there comes
        // from the other control, a frame corner on the tip edge. Both curves therefore run along
        // that edge where they meet, without a kink.
        path.curveTo(end, p, endSide);
        break;
    case ArrowTip::Nose: break;
    }
    *corner = end;
}

// Walks the seven corners of body and nose and joins them with six lines. The side from the last
// point back to the first is not added here, nor is the path closed. The moveTo waits until after
// the switch, so a call without a direction leaves the path as it was.
void CLVFatArrow::appendNoseOutline(BezierPath &path, ArrowDirection direction, const Rect &frame, double t, double b)
{
    const FatArrowFrame f(direction, frame, t, b);
    std::array<Point, 7> points;
    switch (direction) {
    case ArrowDirection::Down:
        points = {Point{f.x, f.y}, Point{f.right, f.y}, Point{f.right, f.y0}, Point{f.xb, f.y0}, f.tip,
                  Point{f.xa, f.y0}, Point{f.x, f.y0}};
        break;
    case ArrowDirection::Left:
        points = {Point{f.x0, f.y}, Point{f.right, f.y}, Point{f.right, f.bottom}, Point{f.x0, f.bottom},
                  Point{f.x0, f.yb}, f.tip, Point{f.x0, f.ya}};
        break;
    case ArrowDirection::Right:
        points = {Point{f.x, f.y}, Point{f.x1, f.y}, Point{f.x1, f.ya}, f.tip, Point{f.x1, f.yb},
                  Point{f.x1, f.bottom}, Point{f.x, f.bottom}};
        break;
    case ArrowDirection::Up:
        points = {Point{f.x, f.y1}, Point{f.xa, f.y1}, f.tip, Point{f.xb, f.y1}, Point{f.right, f.y1},
                  Point{f.right, f.bottom}, Point{f.x, f.bottom}};
        break;
    case ArrowDirection::None: return;
    }
    path.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
}

void CLVFatArrow::noseSnappingLine(ArrowDirection direction, const Rect &frame, double t, double b, Index index,
                                   Point *from, Point *to)
{
    if (!from || !to || direction == ArrowDirection::None)
        return;
    if (index < 4 || index > 6) {
        boundsSnappingLineAtIndex(frame, index < 4 && index >= 0 ? index : 0, from, to);
        return;
    }
    if (index == 4) {
        // The nose's base, as the arrow's head base.
        fatArrowSnappingLine(direction, frame, t, b, 6, from, to);
        // The 6 is the arrow's own number for its head base; in this method 6 is the nose's second
        // side.
        return;
    }
    const FatArrowFrame f(direction, frame, t, b);
    const bool second = index == 6;
    switch (direction) {
    case ArrowDirection::Down: *from = {second ? f.xb : f.xa, f.y0}; break;
    case ArrowDirection::Left: *from = {f.x0, second ? f.yb : f.ya}; break;
    case ArrowDirection::Right: *from = {f.x1, second ? f.yb : f.ya}; break;
    case ArrowDirection::Up: *from = {second ? f.xb : f.xa, f.y1}; break;
    case ArrowDirection::None: return;
    }
    *to = f.tip;
}

Point CLVFatArrow::curvedTipSnappingPoint(ArrowDirection direction, const Rect &frame, double t, double b, Index index)
{
    if (direction == ArrowDirection::None || index < 0 || index >= kCurvedTipSnappingPoints)
        return kZeroPoint;
    const FatArrowFrame f(direction, frame, t, b);
    const double cx = f.x + f.w / 2;
    const double cy = f.y + f.h / 2;
    // The end centres, the shaft's tail corners, the shaft's centre, its head-base corners, its
    // sides' middles, the head base's centre and its two corners. The shaft's centre sits between
    // the two side middles, where a user lines up a label or a connector on the arrow's body.
    std::array<Point, kCurvedTipSnappingPoints> points;
    switch (direction) {
    case ArrowDirection::Down: {
        // The shaft is what the head leaves of the frame: with y 0, h 100 and t 0.4 it is 60 long,
        // so mid is 30.
        const double mid = f.y + (1 - t) * f.h / 2;
        // Points 0 and 1 go by coordinate, not by role: the tip's end is point 1 for Down and
        // Right but point 0 for Left and Up. The tail corners list b before a, the later pairs a
        // before b.
        points = {Point{cx, f.y}, Point{cx, f.bottom}, Point{f.xb, f.y}, Point{f.xa, f.y},
                  Point{cx, mid}, Point{f.xa, f.y0}, Point{f.xb, f.y0}, Point{f.xa, mid},
                  Point{f.xb, mid}, Point{cx, f.y0}, Point{f.x, f.y0}, Point{f.right, f.y0}};
        break;
    }
    case ArrowDirection::Left: {
        const double mid = f.right - (1 - t) * f.w / 2;
        points = {Point{f.x, cy}, Point{f.right, cy}, Point{f.right, f.yb}, Point{f.right, f.ya},
                  Point{mid, cy}, Point{f.x0, f.ya}, Point{f.x0, f.yb}, Point{mid, f.ya},
                  Point{mid, f.yb}, Point{f.x0, cy}, Point{f.x0, f.y}, Point{f.x0, f.bottom}};
        break;
    }
    case ArrowDirection::Right: {
        const double mid = f.x + (1 - t) * f.w / 2;
        points = {Point{f.x, cy}, Point{f.right, cy}, Point{f.x, f.yb}, Point{f.x, f.ya},
                  Point{mid, cy}, Point{f.x1, f.ya}, Point{f.x1, f.yb}, Point{mid, f.ya},
                  Point{mid, f.yb}, Point{f.x1, cy}, Point{f.x1, f.y}, Point{f.x1, f.bottom}};
        break;
    }
    case ArrowDirection::Up: {
        const double mid = f.bottom - (1 - t) * f.h / 2;
        points = {Point{cx, f.y}, Point{cx, f.bottom}, Point{f.xb, f.bottom}, Point{f.xa, f.bottom},
                  Point{cx, mid}, Point{f.xa, f.y1}, Point{f.xb, f.y1}, Point{f.xa, mid},
                  Point{f.xb, mid}, Point{cx, f.y1}, Point{f.x, f.y1}, Point{f.right, f.y1}};
        break;
    }
    case ArrowDirection::None: break;
    }
    return points[std::size_t(index)];
}

} // namespace velloran
