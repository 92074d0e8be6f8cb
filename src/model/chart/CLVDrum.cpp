// The drums: the open outline of quarter ellipses and sides, the bow knob in blue, flips and the
// stored bow.
#include "model/chart/CLVDrum.h"

#include "model/chart/ChartShapeClasses.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace velloran {

namespace {

// The bow knob's colour: plain blue, not one of the theme's.
constexpr GraphicsColor kDrumKnobColor{0, 0, 1, 1};

// The named points of an outline: the near face's two ends (A, B), its outer and inner apex, the
// far face's two ends and its apex.
enum DrumPoint : std::size_t { kDrumA, kDrumOuter, kDrumB, kDrumInner, kDrumFarA, kDrumFarApex, kDrumFarB };

// Apexes lie on the drum's centre line, the other points on its two sides. drumOutline uses this
// to tell curves from straight sides: a segment that touches an apex is a quarter ellipse.
bool drumPointIsApex(DrumPoint point)
{
    return point == kDrumOuter || point == kDrumInner || point == kDrumFarApex;
}

// None counts as horizontal, so callers handle it themselves before they use the result.
bool drumAxisVertical(ArrowDirection direction)
{
    return direction == ArrowDirection::Down || direction == ArrowDirection::Up;
}

// The results must stay in the order of DrumPoint, which indexes them. Down in a 100 by 80 frame
// at the origin with bow 0.125 has e = 10: A (0, 70), outer (50, 80), B (100, 70), inner (50, 60),
// then the far face (0, 10), (50, 0), (100, 10). Up mirrors this, and Left and Right swap the
// axes.
std::array<Point, 7> drumPoints(ArrowDirection direction, const Rect &r, double bow)
{
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // The bow is a fraction of the extent along the axis; e is half the depth of the near face's
    // ellipse, hence the 2 * e to its inner apex.
    const double e = bow * (drumAxisVertical(direction) ? h : w);
    switch (direction) {
    case ArrowDirection::Down:
        return {Point{x, y + h - e}, Point{x + w / 2, y + h}, Point{x + w, y + h - e}, Point{x + w / 2, y + h - 2 * e},
                Point{x, y + e}, Point{x + w / 2, y}, Point{x + w, y + e}};
    case ArrowDirection::Up:
        return {Point{x, y + e}, Point{x + w / 2, y}, Point{x + w, y + e}, Point{x + w / 2, y + 2 * e},
                Point{x, y + h - e}, Point{x + w / 2, y + h}, Point{x + w, y + h - e}};
    case ArrowDirection::Left:
        return {Point{x + e, y}, Point{x, y + h / 2}, Point{x + e, y + h}, Point{x + 2 * e, y + h / 2},
                Point{x + w - e, y}, Point{x + w, y + h / 2}, Point{x + w - e, y + h}};
    case ArrowDirection::Right:
        return {Point{x + w - e, y}, Point{x + w, y + h / 2}, Point{x + w - e, y + h}, Point{x + w - 2 * e, y + h / 2},
                Point{x + e, y}, Point{x, y + h / 2}, Point{x + e, y + h}};
    case ArrowDirection::None: break;
    }
    // Seven zero points for None; the functions that use them return earlier in that case.
    return {};
}

// None would fall to the down drum here, so drumMemberClass filters it out first.
const CLVGraphicClass &drumClassOfDirection(ArrowDirection direction)
{
    switch (direction) {
    case ArrowDirection::Left: return CLVLeftDrum::staticGraphicClass();
    case ArrowDirection::Right: return CLVRightDrum::staticGraphicClass();
    case ArrowDirection::Up: return CLVUpDrum::staticGraphicClass();
    default: return CLVDownDrum::staticGraphicClass();
    }
}

} // namespace

const CLVGraphicClass &CLVDrum::staticGraphicClass()
{
    // Built on the first call, so the parent class it asks for exists by then, whatever the order
    // of static initialisation between source files.
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVDrum>("CLVDrum", CLVRectGraphic::staticGraphicClass(), "Drum");
    return graphicClass;
}

const CLVGraphicClass &CLVDrum::graphicClass() const
{
    return staticGraphicClass();
}

VELLORAN_CHART_MEMBER_CLASS(CLVDownDrum, CLVDrum, "Down Drum")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftDrum, CLVDrum, "Left Drum")
VELLORAN_CHART_MEMBER_CLASS(CLVRightDrum, CLVDrum, "Right Drum")
VELLORAN_CHART_MEMBER_CLASS(CLVUpDrum, CLVDrum, "Up Drum")

const CLVGraphicClass *CLVDrum::drumMemberClass(ArrowDirection direction)
{
    // Null stands for no member, which classWithFlipSpec passes on as its answer.
    return direction == ArrowDirection::None ? nullptr : &drumClassOfDirection(direction);
}

std::shared_ptr<CLVGraphic> CLVDrum::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    // The bow is a field of this class, so it is carried over here on top of what the base copies.
    if (auto *drum = graphicOfKind<CLVDrum>(copy.get()))
        drum->bow_ = bow_;
    return copy;
}

// --- geometry --------------------------------------------------------------------------------------

BezierPath CLVDrum::drumOutline(ArrowDirection direction, const Rect &frame, double bow)
{
    BezierPath path;
    // The abstract form has no outline: the path stays empty, without even a start point.
    if (direction == ArrowDirection::None)
        return path;
    const std::array<Point, 7> points = drumPoints(direction, frame, bow);
    const bool vertical = drumAxisVertical(direction);
    // Down and Left run round the near face from its outer apex and trace its inner half again at
    // the end; Up and Right start round it by the inner apex and stop at the near face's far end.
    static constexpr std::array<DrumPoint, 10> kLongRun{kDrumOuter, kDrumB,       kDrumInner, kDrumA, kDrumFarA,
                                                        kDrumFarApex, kDrumFarB, kDrumB,     kDrumInner, kDrumA};
    // Neither list names its start, since both begin at A through the moveTo below. Neighbours are
    // an apex and an end, or the two ends of one side, but never two apexes; the curve code
    // depends on that when it picks the apex and the end of a segment.
    static constexpr std::array<DrumPoint, 8> kShortRun{kDrumInner, kDrumB,       kDrumOuter, kDrumA,
                                                        kDrumFarA,  kDrumFarApex, kDrumFarB,  kDrumB};
    const bool longRun = direction == ArrowDirection::Down || direction == ArrowDirection::Left;
    const std::span<const DrumPoint> run = longRun ? std::span<const DrumPoint>(kLongRun) : std::span<const DrumPoint>(kShortRun);
    DrumPoint from = kDrumA;
    path.moveTo(points[kDrumA]);
    for (const DrumPoint to : run) {
        const Point e1 = points[from];
        const Point e2 = points[to];
        if (drumPointIsApex(from) || drumPointIsApex(to)) {
            // A quarter ellipse: its arms run halfway to the corner of the ellipse's box between
            // its ends, a little squarer than the true ellipse.
            const Point apex = drumPointIsApex(from) ? e1 : e2;
            const Point end = drumPointIsApex(from) ? e2 : e1;
            // The corner keeps the tangent along the axis at the end and across it at the apex, so
            // quarters join smoothly with each other and with the sides. For A (0, 70) to the
            // outer apex (50, 80) it is (0, 80), and the controls are (0, 75) and (25, 80).
            const Point corner = vertical ? Point{end.x, apex.y} : Point{apex.x, end.y};
            path.curveTo(e2, e1 + (corner - e1) * 0.5, e2 + (corner - e2) * 0.5);
        } else {
            // A side, as a cubic with its controls at the thirds.
            path.curveTo(e2, e1 + (e2 - e1) * (1.0 / 3), e1 + (e2 - e1) * (2.0 / 3));
        }
        // Each segment starts where the last one ended, which keeps the outline a single run.
        from = to;
    }
    return path;
}

Point CLVDrum::bowKnobPoint(ArrowDirection direction, const Rect &frame, double bow)
{
    if (direction == ArrowDirection::None)
        return frame.origin;
    // The inner apex lies twice the bow's depth from the near edge, so the knob moves two units
    // for each unit of e; bowFromKnobPoint divides by 2 * extent to undo this.
    return drumPoints(direction, frame, bow)[kDrumInner];
}

double CLVDrum::bowFromKnobPoint(ArrowDirection direction, const Rect &r, Point p, double former)
{
    const bool vertical = drumAxisVertical(direction);
    const double extent = vertical ? r.height() : r.width();
    // A zero extent would divide by zero, and an infinite or NaN one would spoil the bow, so the
    // former value is kept.
    if (direction == ArrowDirection::None || !(extent != 0) || !std::isfinite(extent))
        return former;
    const double start = vertical ? r.minY() : r.minX();
    // Only the coordinate along the axis counts; moving the pointer across it changes nothing.
    const double c = vertical ? p.y : p.x;
    switch (direction) {
    case ArrowDirection::Down:
    case ArrowDirection::Right:
        // The knob may go from the near edge through three quarters of the extent, which holds the
        // bow between 0 and 0.375. For Down with height 80 from 0, y = 60 gives 20 / 160 = 0.125,
        // while y = 5 is clamped to 20 and gives 0.375.
        return (start + extent - std::clamp(c, start + extent / 4, start + extent)) / (2 * extent);
    case ArrowDirection::Up:
    case ArrowDirection::Left: return (std::clamp(c, start, start + 3 * extent / 4) - start) / (2 * extent);
    case ArrowDirection::None: break;
    }
    return former;
}

std::optional<QString> CLVDrum::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Tilt");
}

void CLVDrum::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    CLVRectGraphic::initWithCLVRectGraphic(other);
    // A source that is not a drum has no bow to give, so this one keeps its own.
    if (const auto *drum = graphicOfKind<CLVDrum>(&other))
        bow_ = drum->bow_;
}

void CLVDrum::bezCreateWithRect(const Rect &rect)
{
    BezierPath &p = beginChartOutline();
    // p refers to the path being built, so the assignment has to come between the begin and finish
    // calls.
    p = drumOutline(drumDirection(), rect, bow_);
    finishChartOutline(rect, false);
}

const CLVGraphicClass *CLVDrum::classWithFlipSpec(int flipSpec) const
{
    // There are two ways to get null: the flip yields no direction, or it yields None.
    const std::optional<ArrowDirection> flipped = flippedArrowDirection(drumDirection(), flipSpec);
    return flipped ? drumMemberClass(*flipped) : nullptr;
}

void CLVDrum::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    // The cast is needed because bezPathForDrawing is not const. Without a drawn path the list is
    // left as it was.
    if (const std::optional<BezierPath> drawn = const_cast<CLVDrum *>(this)->bezPathForDrawing())
        paths.push_back(*drawn);
}

// --- knobs -----------------------------------------------------------------------------------------

std::optional<Point> CLVDrum::parameterKnobPoint()
{
    // With no point here, drawHandlesInView draws just the frame's handles for the abstract form.
    if (drumDirection() == ArrowDirection::None)
        return std::nullopt;
    return bowKnobPoint(drumDirection(), hiddenBounds(), bow_);
}

void CLVDrum::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
    // Drawn after the frame's handles so that it stays visible where they overlap.
    if (const std::optional<Point> knob = parameterKnobPoint(); knob && !matchedGroupNested())
        drawHandleAtPoint(*knob, view, kDrumKnobColor);
}

Index CLVDrum::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob <= 8)
        return CLVRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    // Other knobs, and the abstract form, leave both the bow and the caller's vector untouched.
    if (knob != kBowKnob || drumDirection() == ArrowDirection::None)
        return knob;
    const Rect frame = hiddenBounds();
    const Point before = pointForKnob(kBowKnob);
    // Snapping alters this copy; without a controller or grid pair the raw movement is used.
    Point moved = vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        grid->snapVectorPointer(&moved, before, *this, modifierFlags);
    // The canvas's knob tracking announces the change.
    bow_ = bowFromKnobPoint(drumDirection(), frame, before + moved, bow_);
    // The frame is the one read at the start, so a bow drag reshapes the outline without moving or
    // resizing the drum.
    bezCreateWithRect(frame);
    // Reports what the knob did after snapping and clamping. With the inner apex at (50, 60) in
    // the 100 by 80 down drum, an unsnapped drag of (15, -20) makes the bow 0.25, puts the apex at
    // (50, 40) and returns (0, -20).
    vector = pointForKnob(kBowKnob) - before;
    return kBowKnob;
}

// --- stored form -----------------------------------------------------------------------------------

PlistDictionary CLVDrum::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    // Stored as the fraction, not as a length, so the value does not depend on the frame's size.
    writeChartFraction(propertyList, kDrumBowFractionKey, bow_, writing);
    return propertyList;
}

void CLVDrum::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    readChartFraction(propertyList, kDrumBowFractionKey, bow_);
}

} // namespace velloran
