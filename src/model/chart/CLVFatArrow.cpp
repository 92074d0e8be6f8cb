// The fat arrows: the outline and its tip step, the three knobs and their rules, flips, snapping
// lines and the stored fractions. The curved tips' and noses' own geometry is in CLVArrowTips.cpp.
#include "model/chart/CLVFatArrow.h"

#include "model/chart/CLVArrowTips.h"
#include "model/chart/ChartShapeClasses.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/path/filled/FilledShapes.h"
#include "model/roles/SnapPointsRole.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

// Each row of the table is the enum value less one, so the rows must stay in the order Down, Left,
// Right, Up. The refused cells are the mirrors across the member's own axis, which would leave its
// direction as it was. The quarter turns run round all four directions: code 3 takes Down to Left,
// Left to Up, Up to Right and Right to Down, and code 4 undoes each of these steps.
std::optional<ArrowDirection> flippedArrowDirection(ArrowDirection direction, int flipSpec)
{
    using D = ArrowDirection;
    constexpr D X = D::None; // refused
    // Codes 1 to 5 by row: left-right mirror, top-bottom mirror, +90, -90, both mirrors.
    static constexpr std::array<std::array<D, 5>, 4> kFlips{{
        {X, D::Up, D::Left, D::Right, D::Up},      // down
        {D::Right, X, D::Up, D::Down, D::Right},   // left
        {D::Left, X, D::Down, D::Up, D::Left},     // right
        {X, D::Down, D::Right, D::Left, D::Down},  // up
    }};
    // This must come before the lookup, because None would give a row of -1 and code 0 a column of
    // -1, both turned into huge indices by the cast.
    if (direction == D::None || flipSpec < 1 || flipSpec > 5)
        return std::nullopt;
    const D flipped = kFlips[std::size_t(int(direction) - 1)][std::size_t(flipSpec - 1)];
    if (flipped == X)
        return std::nullopt;
    return flipped;
}

// None shares the default branch with Right, so the abstract form has a usable angle too.
double arrowOrientationAngle(ArrowDirection direction)
{
    switch (direction) {
    case ArrowDirection::Down: return kChartDownOrientAngle;
    case ArrowDirection::Left: return kChartLeftOrientAngle;
    case ArrowDirection::Up: return kChartUpOrientAngle;
    default: return kChartRightOrientAngle;
    }
}

// Every position is worked out for all four directions, and only the tip depends on the one given.
// The initialisers use x, y, w and h, so those must stay declared first in the struct. In a frame
// at the origin, 100 wide and 50 high, with t 0.3 and b 0.4, y0 is 35, y1 is 15, x0 is 30, x1 is
// 70, xa and xb are 30 and 70, and ya and yb are 15 and 35. Nothing is clamped: a t of 1.2 puts y0
// at -10, outside the frame.
FatArrowFrame::FatArrowFrame(ArrowDirection direction, const Rect &frame, double t, double b)
    : x(frame.minX()), y(frame.minY()), w(frame.width()), h(frame.height()), right(x + w), bottom(y + h),
      y0(y + (1 - t) * h), y1(y + t * h), x0(x + t * w), x1(x + (1 - t) * w), xa(x + (1 - b) * w / 2),
      xb(x + (1 + b) * w / 2), ya(y + (1 - b) * h / 2), yb(y + (1 + b) * h / 2)
{
    switch (direction) {
    case ArrowDirection::Down: tip = {x + w / 2, bottom}; break;
    case ArrowDirection::Up: tip = {x + w / 2, y}; break;
    case ArrowDirection::Left: tip = {x, y + h / 2}; break;
    case ArrowDirection::Right: tip = {right, y + h / 2}; break;
    case ArrowDirection::None: tip = frame.origin; break;
    }
}

const CLVGraphicClass &CLVFatArrow::staticGraphicClass()
{
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid and names the same object each time.
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVFatArrow>("CLVFatArrow", CLVRectGraphic::staticGraphicClass(), "Fat Arrow");
    return graphicClass;
}

const CLVGraphicClass &CLVFatArrow::graphicClass() const
{
    return staticGraphicClass();
}

VELLORAN_CHART_MEMBER_CLASS(CLVDownFatArrow, CLVFatArrow, "Down Fat Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftFatArrow, CLVFatArrow, "Left Fat Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVRightFatArrow, CLVFatArrow, "Right Fat Arrow")
VELLORAN_CHART_MEMBER_CLASS(CLVUpFatArrow, CLVFatArrow, "Up Fat Arrow")

std::shared_ptr<CLVGraphic> CLVFatArrow::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    // The fractions are private to this class, so they are carried over here on top of the base
    // class's copy. A field added to this class needs the same step here, in
    // initWithCLVRectGraphic and in both stored form methods.
    if (auto *arrow = graphicOfKind<CLVFatArrow>(copy.get())) {
        arrow->tip_ = tip_;
        arrow->base_ = base_;
    }
    return copy;
}

// The table holds functions rather than classes, so looking up one member does not build the class
// objects of the others. Its rows follow the order of ArrowTip and its columns that of
// ArrowDirection without None; a change to either enum has to be matched here.
const CLVGraphicClass *CLVFatArrow::arrowMemberClass(ArrowTip tip, ArrowDirection direction)
{
    using Maker = const CLVGraphicClass &(*)();
    // By tip, then direction: down, left, right, up.
    static constexpr std::array<std::array<Maker, 4>, 4> kMembers{{
        {&CLVDownFatArrow::staticGraphicClass, &CLVLeftFatArrow::staticGraphicClass,
         &CLVRightFatArrow::staticGraphicClass, &CLVUpFatArrow::staticGraphicClass},
        {&CLVDownFlameArrow::staticGraphicClass, &CLVLeftFlameArrow::staticGraphicClass,
         &CLVRightFlameArrow::staticGraphicClass, &CLVUpFlameArrow::staticGraphicClass},
        {&CLVDownMushroom::staticGraphicClass, &CLVLeftMushroom::staticGraphicClass,
         &CLVRightMushroom::staticGraphicClass, &CLVUpMushroom::staticGraphicClass},
        {&CLVDownNoseRect::staticGraphicClass, &CLVLeftNoseRect::staticGraphicClass,
         &CLVRightNoseRect::staticGraphicClass, &CLVUpNoseRect::staticGraphicClass},
    }};
    if (direction == ArrowDirection::None)
        return nullptr;
    return &kMembers[std::size_t(tip)][std::size_t(int(direction) - 1)]();
}

// --- geometry --------------------------------------------------------------------------------------

namespace {

// The straight and curved outlines in their table order, the tip step handed the path, the frame
// and the head corner it starts at; the left one closes along the head base without a last line.
// The path is left open.
template <class TipStep>
void appendFatArrowBody(BezierPath &path, ArrowDirection direction, const Rect &frame, double t, double b,
                        TipStep &&tipStep)
{
    // All four cases run round the outline in the same sense, clockwise with y growing downwards,
    // so the tip step has to go from the corner given to the opposite one in that sense too. For
    // Down in a 100 by 50 frame at the origin with t 0.3 and b 0.4, the points are (30, 0), (70,
    // 0), (70, 35), (100, 35), then a straight tip through (50, 50) to (0, 35), then (30, 35).
    const FatArrowFrame f(direction, frame, t, b);
    Point corner;
    switch (direction) {
    case ArrowDirection::Down:
        path.moveTo({f.xa, f.y});
        path.lineTo({f.xb, f.y});
        path.lineTo({f.xb, f.y0});
        corner = {f.right, f.y0};
        path.lineTo(corner);
        // The lines after the tip step start wherever the path then stands, so a tip that stopped
        // short of the other head corner would skew the head base.
        tipStep(path, &corner);
        path.lineTo({f.xa, f.y0});
        break;
    case ArrowDirection::Left:
        path.moveTo({f.x0, f.ya});
        path.lineTo({f.right, f.ya});
        path.lineTo({f.right, f.yb});
        path.lineTo({f.x0, f.yb});
        corner = {f.x0, f.bottom};
        path.lineTo(corner);
        tipStep(path, &corner);
        break;
    case ArrowDirection::Right:
        path.moveTo({f.x, f.ya});
        path.lineTo({f.x1, f.ya});
        corner = {f.x1, f.y};
        path.lineTo(corner);
        tipStep(path, &corner);
        path.lineTo({f.x1, f.yb});
        path.lineTo({f.x, f.yb});
        break;
    case ArrowDirection::Up:
        path.moveTo({f.xa, f.y1});
        corner = {f.x, f.y1};
        path.lineTo(corner);
        tipStep(path, &corner);
        path.lineTo({f.xb, f.y1});
        path.lineTo({f.xb, f.bottom});
        path.lineTo({f.xa, f.bottom});
        break;
    case ArrowDirection::None: break;
    }
}

} // namespace

// This is the outline without an instance. It calls appendArrowTip directly, so an override of
// drawTipForPath does not show here, only in bezCreateWithRect. For None the path comes back empty
// and is not closed.
BezierPath CLVFatArrow::arrowOutline(ArrowDirection direction, ArrowTip tip, const Rect &frame, double t, double b)
{
    BezierPath path;
    if (direction == ArrowDirection::None)
        return path;
    if (tip == ArrowTip::Nose)
        appendNoseOutline(path, direction, frame, t, b);
    else
        appendFatArrowBody(path, direction, frame, t, b, [&](BezierPath &p, Point *corner) {
            appendArrowTip(p, direction, tip, frame, t, corner);
        });
    path.closePath();
    return path;
}

// The three knobs sit on one side of the shaft, the side whose half of the frame baseFromKnobPoint
// clamps to; the two methods must agree on it. For Down in a 100 by 50 frame at the origin with t
// 0.3 and b 0.4, knob 9 is at (70, 35), knob 10 at (100, 35) and knob 11 at (70, 0).
Point CLVFatArrow::arrowKnobPoint(ArrowDirection direction, Index knob, const Rect &frame, double t, double b)
{
    if (direction == ArrowDirection::None || knob < kBothKnob || knob > kBaseKnob)
        return frame.origin;
    const FatArrowFrame f(direction, frame, t, b);
    // Knobs 9, 10 and 11 by direction: the shaft corner at the head base, the head corner on that
    // side, the shaft corner at the tail on that side.
    const std::array<std::array<Point, 3>, 4> knobs{{
        {{{f.xb, f.y0}, {f.right, f.y0}, {f.xb, f.y}}},
        {{{f.x0, f.yb}, {f.x0, f.bottom}, {f.right, f.yb}}},
        {{{f.x1, f.ya}, {f.x1, f.y}, {f.x, f.ya}}},
        {{{f.xa, f.y1}, {f.x, f.y1}, {f.xa, f.bottom}}},
    }};
    return knobs[std::size_t(int(direction) - 1)][std::size_t(knob - kBothKnob)];
}

namespace {

// The fraction of the extent from start to the coordinate clamped to [low, high]; the former value
// in a frame of no extent, where the rule would divide by zero.
double fatArrowFraction(double coordinate, double low, double high, double start, double extent, double scale,
                        double former)
{
    // A NaN extent passes the comparison with zero, so it is the finiteness test that catches it.
    if (!(extent != 0) || !std::isfinite(extent))
        return former;
    // The limits are put in order first because std::clamp is undefined when the lower one is
    // above the upper one.
    const double c = std::clamp(coordinate, std::min(low, high), std::max(low, high));
    // The absolute value lets the start be either end of the range, so the callers need not care
    // which way the fraction grows.
    return std::abs(scale * (c - start) / extent);
}

} // namespace

// The start passed is the tip edge, so the result is the knob's distance from that edge over the
// extent, which undoes FatArrowFrame's head base. For Down with a height of 50 from the origin, a
// point at y 35 gives 15 / 50 = 0.3, and one below the frame is clamped to the edge and gives 0.
double CLVFatArrow::tipFromKnobPoint(ArrowDirection direction, const Rect &r, Point p, double former)
{
    switch (direction) {
    case ArrowDirection::Down: return fatArrowFraction(p.y, r.minY(), r.maxY(), r.maxY(), r.height(), 1, former);
    case ArrowDirection::Up: return fatArrowFraction(p.y, r.minY(), r.maxY(), r.minY(), r.height(), 1, former);
    case ArrowDirection::Left: return fatArrowFraction(p.x, r.minX(), r.maxX(), r.minX(), r.width(), 1, former);
    case ArrowDirection::Right: return fatArrowFraction(p.x, r.minX(), r.maxX(), r.maxX(), r.width(), 1, former);
    case ArrowDirection::None: break;
    }
    return former;
}

// The distance is taken from the centre line and doubled, because the shaft widens equally on both
// sides. For Down with a width of 100 from the origin, a point at x 80 gives 2 * 30 / 100 = 0.6. A
// point dragged across the centre, say to x 40, is clamped to 50 and gives 0 rather than growing
// again on the far side.
double CLVFatArrow::baseFromKnobPoint(ArrowDirection direction, const Rect &r, Point p, double former)
{
    const double cx = r.minX() + r.width() / 2;
    const double cy = r.minY() + r.height() / 2;
    switch (direction) {
    case ArrowDirection::Down: return fatArrowFraction(p.x, cx, r.maxX(), cx, r.width(), 2, former);
    case ArrowDirection::Up: return fatArrowFraction(p.x, r.minX(), cx, cx, r.width(), 2, former);
    case ArrowDirection::Left: return fatArrowFraction(p.y, cy, r.maxY(), cy, r.height(), 2, former);
    case ArrowDirection::Right: return fatArrowFraction(p.y, r.minY(), cy, cy, r.height(), 2, former);
    case ArrowDirection::None: break;
    }
    return former;
}

void CLVFatArrow::fatArrowSnappingLine(ArrowDirection direction, const Rect &frame, double t, double b, Index index,
                                       Point *from, Point *to)
{
    // On this return the caller's points are left untouched, so they must already hold something
    // usable.
    if (!from || !to || direction == ArrowDirection::None)
        return;
    if (index < 4 || index > 8) {
        boundsSnappingLineAtIndex(frame, index < 4 && index >= 0 ? index : 0, from, to);
        return;
    }
    const FatArrowFrame f(direction, frame, t, b);
    // Lines 4 to 8 by direction: the two shaft sides from the tail, the head base, the two head
    // sides to the tip.
    const std::array<std::array<std::array<Point, 2>, 5>, 4> lines{{
        {{{{{f.xa, f.y}, {f.xa, f.y0}}}, {{{f.xb, f.y}, {f.xb, f.y0}}}, {{{f.right, f.y0}, {f.x, f.y0}}},
          {{{f.x, f.y0}, f.tip}}, {{{f.right, f.y0}, f.tip}}}},
        {{{{{f.right, f.ya}, {f.x0, f.ya}}}, {{{f.right, f.yb}, {f.x0, f.yb}}}, {{{f.x0, f.bottom}, {f.x0, f.y}}},
          {{{f.x0, f.y}, f.tip}}, {{{f.x0, f.bottom}, f.tip}}}},
        {{{{{f.x, f.ya}, {f.x1, f.ya}}}, {{{f.x, f.yb}, {f.x1, f.yb}}}, {{{f.x1, f.bottom}, {f.x1, f.y}}},
          {{{f.x1, f.y}, f.tip}}, {{{f.x1, f.bottom}, f.tip}}}},
        {{{{{f.xa, f.bottom}, {f.xa, f.y1}}}, {{{f.xb, f.bottom}, {f.xb, f.y1}}}, {{{f.right, f.y1}, {f.x, f.y1}}},
          {{{f.x, f.y1}, f.tip}}, {{{f.right, f.y1}, f.tip}}}},
    }};
    const auto &line = lines[std::size_t(int(direction) - 1)][std::size_t(index - 4)];
    *from = line[0];
    *to = line[1];
}

// --- parameters and copies ----------------------------------------------------------------------------

std::optional<QString> CLVFatArrow::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Tip");
}

std::optional<QString> CLVFatArrow::bParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Base");
}

void CLVFatArrow::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    CLVRectGraphic::initWithCLVRectGraphic(other);
    // When the other graphic is not of this family it has no fractions to give, and this one keeps
    // its own.
    if (const auto *arrow = graphicOfKind<CLVFatArrow>(&other)) {
        tip_ = arrow->tip_;
        base_ = arrow->base_;
    }
}

// --- outline, flips and conversions ---------------------------------------------------------------------

void CLVFatArrow::bezCreateWithRect(const Rect &rect)
{
    const ArrowDirection direction = arrowDirection();
    BezierPath &p = beginChartOutline();
    // The abstract form appends nothing, yet still goes through both the begin and the finish
    // step.
    if (direction != ArrowDirection::None) {
        if (arrowTip() == ArrowTip::Nose)
            appendNoseOutline(p, direction, rect, tip_, base_);
        else
            appendFatArrowBody(p, direction, rect, tip_, base_,
                               [&](BezierPath &path, Point *corner) { drawTipForPath(path, rect, corner); });
    }
    finishChartOutline(rect);
}

void CLVFatArrow::drawTipForPath(BezierPath &path, const Rect &frame, Point *corner)
{
    appendArrowTip(path, arrowDirection(), arrowTip(), frame, tip_, corner);
}

const CLVGraphicClass *CLVFatArrow::classWithFlipSpec(int flipSpec) const
{
    // The tip kind is kept and only the direction changes. A null result means the flip is
    // refused, which is also the case for the abstract form.
    const std::optional<ArrowDirection> flipped = flippedArrowDirection(arrowDirection(), flipSpec);
    return flipped ? arrowMemberClass(arrowTip(), *flipped) : nullptr;
}

bool CLVFatArrow::acceptsConvertToFilledShape() const
{
    return lineAcceptsConvertToFilledShape(*this);
}

bool CLVFatArrow::acceptsFillet() const
{
    // The abstract form is left out because it has no outline to round.
    return arrowDirection() != ArrowDirection::None && !curvedTip();
}

CLVGraphic::GraphicList CLVFatArrow::filletWithRadius(double radius, int type, bool addCircles)
{
    // Tested again here, so a direct call on a curved or abstract member gets an empty list.
    if (!acceptsFillet())
        return {};
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

std::optional<CLVXMLElement> CLVFatArrow::svgElement()
{
    return curvedTip() ? svgRepresentationBezier() : svgRepresentationPolygon();
}

// --- knobs -------------------------------------------------------------------------------------------

Point CLVFatArrow::pointForKnob(Index knob)
{
    if (knob <= 8)
        return CLVRectangle::pointForKnob(knob);
    return arrowKnobPoint(arrowDirection(), knob, hiddenBounds(), tip_, base_);
}

Index CLVFatArrow::knobUnderPoint(Point point)
{
    // The parameter knobs are tried before the rectangle's, since they can lie on the same spot:
    // with a tip fraction of 0, knob 10 of a Down arrow is on the frame's lower right corner and
    // would otherwise be out of reach. Among themselves the lowest number wins, so with a base
    // fraction of 1, where knobs 9 and 10 coincide, knob 9 is the one found.
    if (arrowDirection() != ArrowDirection::None) {
        for (Index knob = kBothKnob; knob <= kBaseKnob; ++knob)
            if (parameterKnobUnderPoint(pointForKnob(knob), point))
                return knob;
    }
    return CLVRectangle::knobUnderPoint(point);
}

void CLVFatArrow::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
    if (arrowDirection() == ArrowDirection::None)
        return;
    for (Index knob = kBothKnob; knob <= kBaseKnob; ++knob)
        drawParameterKnob(view, pointForKnob(knob), kKnobThemeColor);
}

// For knobs above 8 the frame stays fixed and only the fractions move. The steps depend on their
// order: the old knob position is read before a fraction changes, and the new one after. For a
// Down arrow in a 100 by 50 frame at the origin with a base of 0.4, dragging knob 11 by (50, 5)
// without snapping asks for x 120; this is clamped to 100, the base becomes 1 and the vector
// handed back is (30, 0).
Index CLVFatArrow::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= 8)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    const Rect frame = hiddenBounds();
    const ArrowDirection direction = arrowDirection();
    const Point before = pointForKnob(knob);
    Point moved = vector;
    // Without a controller or a grid pair the drag goes on with the vector as it came.
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        grid->snapVectorPointer(&moved, before, *this, modifierFlags);
    const Point q = before + moved;
    const bool command = (modifierFlags & kCommandKeyModifierFlag) != 0;
    const bool control = (modifierFlags & kControlKeyModifierFlag) != 0;
    switch (knob) {
    case kBaseKnob: base_ = baseFromKnobPoint(direction, frame, q, base_); break;
    case kTipKnob: tip_ = tipFromKnobPoint(direction, frame, q, tip_); break;
    case kBothKnob:
        // Control wins when both keys are held: the test fails, the base is set and the tip is
        // left alone.
        if (command && !control) {
            tip_ = tipFromKnobPoint(direction, frame, q, tip_);
        } else {
            base_ = baseFromKnobPoint(direction, frame, q, base_);
            if (!control)
                tip_ = tipFromKnobPoint(direction, frame, q, tip_);
        }
        break;
    default: break;
    }
    // The canvas's knob tracking announces the change.
    bezCreateWithRect(frame);
    // The clamping and the fixed axis can make the knob move less than asked, so the caller's
    // vector is replaced by the real move. For the abstract form both positions are the frame's
    // origin and the vector becomes zero.
    vector = pointForKnob(knob) - before;
    return knob;
}

// --- snapping -------------------------------------------------------------------------------------------

Index CLVFatArrow::nSnappingLines() const
{
    // Nine is the four frame edges plus the five lines of the table. The nose and the curved tips
    // both have seven, but not the same seven: the nose has its two sides where the curved tips
    // have the shaft's sides.
    return arrowTip() == ArrowTip::Straight ? 9 : 7;
}

void CLVFatArrow::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const Rect frame = hiddenBounds();
    switch (arrowTip()) {
    case ArrowTip::Straight: fatArrowSnappingLine(arrowDirection(), frame, tip_, base_, index, a, b); break;
    case ArrowTip::Nose: noseSnappingLine(arrowDirection(), frame, tip_, base_, index, a, b); break;
    case ArrowTip::Flame:
    case ArrowTip::Mushroom:
        fatArrowSnappingLine(arrowDirection(), frame, tip_, base_, index > 6 ? 0 : index, a, b);
        break;
    }
}

Index CLVFatArrow::orientSegments() const
{
    return curvedTip() || arrowDirection() == ArrowDirection::None ? 0 : 2;
}

void CLVFatArrow::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // The points are left as they were for a member without orientation segments.
    if (orientSegments() == 0)
        return;
    // The head's (or nose's) two sides: index 1 the second of them, any other the first.
    const Rect frame = hiddenBounds();
    if (arrowTip() == ArrowTip::Nose)
        noseSnappingLine(arrowDirection(), frame, tip_, base_, index == 1 ? 6 : 5, a, b);
    else
        fatArrowSnappingLine(arrowDirection(), frame, tip_, base_, index == 1 ? 8 : 7, a, b);
}

Index CLVFatArrow::nSnappingPoints() const
{
    if (curvedTip())
        return kCurvedTipSnappingPoints;
    // One is taken off for the centre, and the lower limit keeps the count from becoming -1 when
    // there are no midpoint snapping points.
    return std::max<Index>(0, midPointSnappingPoints() - 1);
}

Point CLVFatArrow::snappingPointAtIndex(Index index) const
{
    // This branch must use the same curvedTip test as nSnappingPoints, or an index valid for one
    // set of points would be looked up in the other. The frame comes through arrowFrame because
    // this method is const and hiddenBounds is not.
    if (curvedTip())
        return curvedTipSnappingPoint(arrowDirection(), arrowFrame(), tip_, base_, index);
    return midPointSnappingPointAtIndex(index, false);
}

// --- stored form -------------------------------------------------------------------------------------

PlistDictionary CLVFatArrow::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    // The keys here and in loadPropertyListRepresentation must stay the same pair, or a stored
    // arrow would not get its fractions back.
    writeChartFraction(propertyList, kTipWidthFractionKey, tip_, writing);
    writeChartFraction(propertyList, kBaseHeightFractionKey, base_, writing);
    return propertyList;
}

void CLVFatArrow::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kTipWidthFractionKey, tip_);
    readChartFraction(propertyList, kBaseHeightFractionKey, base_);
}

} // namespace velloran
