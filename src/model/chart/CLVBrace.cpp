// The braces: axes, radii, the open outline, three knobs with their limits, flips, snapping and
// the stored fractions.
#include "model/chart/CLVBrace.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/PathQueries.h"
#include "geometry/PathWeld.h"
#include "model/chart/ChartShapeClasses.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/roles/SnapPointsRole.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Draws a brace from three fractions held by each object (tip_, approach_, radius_) and lets knobs
// and indexed setters change them within the room the frame leaves. The geometry is written once,
// in coordinates running along the brace and from its open ends towards its tip; braceExtents,
// bracePoint and braceCoordinates convert for the four forms. A changed fraction shows only after
// bezCreateWithRect has run again, and the end points used for snapping come from the outline it
// built. Without a form there are no brace knobs or flips, and the limits shrink to a clamp to
// 0-1.
constexpr Index kBraceKnobThemeColor = 9;
// What bestDistanceFromPoint answers when the brace asks about itself.
constexpr double kBraceNoDistance = 1000000;

double clampBraceFraction(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

bool braceAlongWidth(BraceForm form)
{
    return form == BraceForm::Down || form == BraceForm::Up;
}

// An extent the knob-to-fraction divisions can use.
bool braceExtentUsable(double extent)
{
    // NaN, zero and negative extents fail the comparison, infinity fails the second test, so a
    // division by an accepted extent is defined.
    return extent > 0 && std::isfinite(extent);
}

// The tables hold functions rather than class records, so building one creates no class. They must
// agree with each other: entries 2 and 3 are opposite quarter turns (by entry 2 Down goes to Left,
// Up, Right and back to Down), while entry 4 leads to the opposite form and back. The null is
// entry 0 for Down and Up, entry 1 for Left and Right.
const ChartFlipTable *braceFlips(BraceForm form)
{
    static const ChartFlipTable down{nullptr, &CLVUpBrace::staticGraphicClass, &CLVLeftBrace::staticGraphicClass,
                                     &CLVRightBrace::staticGraphicClass, &CLVUpBrace::staticGraphicClass};
    static const ChartFlipTable up{nullptr, &CLVDownBrace::staticGraphicClass, &CLVRightBrace::staticGraphicClass,
                                   &CLVLeftBrace::staticGraphicClass, &CLVDownBrace::staticGraphicClass};
    static const ChartFlipTable left{&CLVRightBrace::staticGraphicClass, nullptr, &CLVUpBrace::staticGraphicClass,
                                     &CLVDownBrace::staticGraphicClass, &CLVRightBrace::staticGraphicClass};
    static const ChartFlipTable right{&CLVLeftBrace::staticGraphicClass, nullptr, &CLVDownBrace::staticGraphicClass,
                                      &CLVUpBrace::staticGraphicClass, &CLVLeftBrace::staticGraphicClass};
    switch (form) {
    case BraceForm::Down: return &down;
    case BraceForm::Up: return &up;
    case BraceForm::Left: return &left;
    case BraceForm::Right: return &right;
    case BraceForm::None: break;
    }
    return nullptr;
}

// A straight run stored as a cubic, its controls on the run at the two fractions given.
void braceRun(BezierPath &path, Point from, Point to, double first, double second)
{
    // Both fractions are measured from the start: 1/3 and 2/3 spread the controls evenly, 1/3
    // twice puts both on one point. The run is straight either way.
    const Point d = to - from;
    path.curveTo(to, from + d * first, from + d * second);
}

} // namespace

const CLVGraphicClass &CLVBrace::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVBrace>("CLVBrace", CLVRectGraphic::staticGraphicClass(), "Brace");
    return graphicClass;
}

const CLVGraphicClass &CLVBrace::graphicClass() const
{
    return staticGraphicClass();
}

VELLORAN_CHART_MEMBER_CLASS(CLVDownBrace, CLVBrace, "Down Brace")
VELLORAN_CHART_MEMBER_CLASS(CLVLeftBrace, CLVBrace, "Left Brace")
VELLORAN_CHART_MEMBER_CLASS(CLVRightBrace, CLVBrace, "Right Brace")
VELLORAN_CHART_MEMBER_CLASS(CLVUpBrace, CLVBrace, "Up Brace")

std::shared_ptr<CLVGraphic> CLVBrace::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVRectGraphic::copyWithZone();
    if (auto *brace = graphicOfKind<CLVBrace>(copy.get())) {
        brace->tip_ = tip_;
        brace->approach_ = approach_;
        brace->radius_ = radius_;
        brace->miter_ = miter_;
    }
    return copy;
}

void CLVBrace::initWithCLVRectGraphic(const CLVRectGraphic &other)
{
    CLVRectGraphic::initWithCLVRectGraphic(other);
    if (const auto *brace = graphicOfKind<CLVBrace>(&other)) {
        tip_ = brace->tip_;
        approach_ = brace->approach_;
    }
}

// --- parameters ------------------------------------------------------------------------------------

std::optional<QString> CLVBrace::aParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Tip");
}

std::optional<QString> CLVBrace::bParameterName() const
{
    return QCoreApplication::translate("ChartShapes", "Side");
}

double CLVBrace::parameterValueWithIndex(std::int64_t index) const
{
    switch (index) {
    case 0: return tip_;
    case 1: return approach_;
    case 2: return radius_;
    default: return 0;
    }
}

QString CLVBrace::parameterNameWithIndex(std::int64_t index) const
{
    switch (index) {
    case 0: return QCoreApplication::translate("ChartShapes", "Tip");
    case 1: return QCoreApplication::translate("ChartShapes", "Side");
    case 2: return QCoreApplication::translate("ChartShapes", "Radius");
    default: return {};
    }
}

void CLVBrace::setParameterValueWithIndex(double value, std::int64_t index)
{
    // Each limit is worked out from the other two fractions as they stand, so setting the same
    // three values in another order can give another result. Setting the side may also shrink
    // radius_.
    switch (index) {
    case 0: tip_ = limitTipBraceFraction(value); break;
    case 1: approach_ = limitApproachBraceFraction(value); break;
    case 2: radius_ = limitRadiusBraceFraction(value); break;
    default: break;
    }
}

// --- limits ----------------------------------------------------------------------------------------

double CLVBrace::limitTipBraceFraction(double value) const
{
    const Size e = braceExtents(braceForm(), braceFrame());
    const double length = e.width;
    const double depth = e.height;
    if (braceForm() == BraceForm::None || !braceExtentUsable(length) || !std::isfinite(depth))
        return clampBraceFraction(value);
    // The tip keeps the room of the nominal tip radius and the corner radius from either end.
    double p = value * length;
    // With length 200, depth 40 and the other two fractions at 0.5, room is 20 + 20 = 40: a value
    // of 0.1 asks for 20 and is moved to 40, giving 0.2, while 0.95 asks for 190 and is held at
    // 160, giving 0.8.
    const double room = (1 - approach_) * depth + radius_ * depth;
    p = p > length / 2 ? std::min(p, length - room) : std::max(p, room);
    return clampBraceFraction(p / length);
}

// Not const, unlike the other two limits: it can rewrite radius_ while working out the side, so
// calling it merely to test a value changes the brace.
double CLVBrace::limitApproachBraceFraction(double value)
{
    const Size e = braceExtents(braceForm(), braceFrame());
    const double length = e.width;
    const double depth = e.height;
    if (braceForm() == BraceForm::None || !braceExtentUsable(depth) || !std::isfinite(length))
        return clampBraceFraction(value);
    const double nearEnd = std::min(tip_, 1 - tip_) * length;
    const double corner = radius_ * depth;
    double r = corner;
    // A corner wider than the room beside the tip first shrinks to half that room.
    if (r > nearEnd) {
        radius_ = nearEnd / (2 * depth);
        r = nearEnd / 2;
    }
    // The minimum is the distance left between the spine and the tip. With length 200, depth 40,
    // tip 0.1 and radius 0.25, nearEnd is 20 and the corner 10; a value of 0.25 asks for 30 but
    // gets 20 - 10 = 10, so the side becomes 1 - 10/40 = 0.75.
    return clampBraceFraction(1 - std::min({nearEnd - r, depth - corner, (1 - value) * depth}) / depth);
}

double CLVBrace::limitRadiusBraceFraction(double value) const
{
    const Size e = braceExtents(braceForm(), braceFrame());
    const double length = e.width;
    const double depth = e.height;
    if (braceForm() == BraceForm::None || !braceExtentUsable(depth) || !std::isfinite(length))
        return clampBraceFraction(value);
    const double nearEnd = std::min(tip_, 1 - tip_) * length;
    // The corner may use what the tip's curve leaves beside it, and no more than the arm's depth.
    // If nothing is left the first term is negative and the clamp makes the radius 0.
    return clampBraceFraction(std::min({nearEnd - (1 - approach_) * depth, approach_ * depth, value * depth}) / depth);
}

// --- geometry --------------------------------------------------------------------------------------

Size CLVBrace::braceExtents(BraceForm form, const Rect &frame)
{
    // The Size is used as length along the brace (width) and depth towards the tip (height), so
    // Left and Right swap the frame's sides.
    return braceAlongWidth(form) || form == BraceForm::None ? Size{frame.width(), frame.height()}
                                                             : Size{frame.height(), frame.width()};
}

// Here s runs along the brace from the frame's minimum edge and d from the open ends towards the
// tip. In a frame at the origin, 200 wide and 40 high, s 100 and d 40 give (100, 40) for Down but
// (100, 0) for Up. braceCoordinates is the exact inverse, and the two must change together.
Point CLVBrace::bracePoint(BraceForm form, const Rect &r, double s, double d)
{
    switch (form) {
    case BraceForm::Up: return {r.minX() + s, r.maxY() - d};
    case BraceForm::Right: return {r.minX() + d, r.minY() + s};
    case BraceForm::Left: return {r.maxX() - d, r.minY() + s};
    default: return {r.minX() + s, r.minY() + d};
    }
}

Point CLVBrace::braceCoordinates(BraceForm form, const Rect &r, Point p)
{
    switch (form) {
    case BraceForm::Up: return {p.x - r.minX(), r.maxY() - p.y};
    case BraceForm::Right: return {p.y - r.minY(), p.x - r.minX()};
    case BraceForm::Left: return {p.y - r.minY(), r.maxX() - p.x};
    default: return {p.x - r.minX(), p.y - r.minY()};
    }
}

BraceRadii CLVBrace::braceRadii(double tip, double approach, double radius, Size extents)
{
    const double length = extents.width;
    const double depth = extents.height;
    const double nearEnd = std::min(tip, 1 - tip) * length;
    const double unrounded = depth * (1 - radius);
    const double beyondSpine = depth * (1 - approach);
    // The tip's radius normally equals the depth beyond the spine; a large radius fraction makes
    // it smaller. With depth 40 and approach 0.5 that depth is 20: radius 0.75 leaves 10 and is
    // used, radius 1 leaves 0 and falls back to 20.
    const double h = unrounded > 0 && unrounded < beyondSpine ? unrounded : beyondSpine;
    BraceRadii radii;
    radii.tip = std::max(0.0, std::min(nearEnd, h));
    // The outer maximum keeps the radius from going negative when the tip lies too near an end,
    // which would turn the corner's curve back on itself.
    radii.corner = std::max(0.0, std::min({nearEnd - beyondSpine, approach * depth, radius * depth}));
    return radii;
}

Point CLVBrace::pointForBraceKnob(Index knob)
{
    const Rect r = hiddenBounds();
    const BraceForm form = braceForm();
    if (form == BraceForm::None)
        return r.origin;
    const Size e = braceExtents(form, r);
    const double length = e.width;
    const double depth = e.height;
    // The side knob sits on the spine halfway from the tip to the far end, the radius knob at the
    // centre of the first corner's rounding. With length 200, depth 40, tip and approach 0.5 and
    // radius 0.25 they are at (150, 20) and (10, 10), the tip knob at (100, 40).
    switch (knob) {
    case kTipKnob: return bracePoint(form, r, tip_ * length, depth);
    case kSideKnob: return bracePoint(form, r, tip_ * length + (1 - tip_) * length / 2, approach_ * depth);
    case kRadiusKnob: return bracePoint(form, r, radius_ * depth, approach_ * depth - radius_ * depth);
    default: return r.origin;
    }
}

// --- orientation, flips and outline ------------------------------------------------------------------

double CLVBrace::orientationGraphic() const
{
    switch (braceForm()) {
    case BraceForm::Down: return kChartDownOrientAngle;
    case BraceForm::Up: return kChartUpOrientAngle;
    case BraceForm::Left: return kChartLeftOrientAngle;
    default: return kChartRightOrientAngle;
    }
}

const CLVGraphicClass *CLVBrace::classWithFlipSpec(int flipSpec) const
{
    const ChartFlipTable *table = braceFlips(braceForm());
    return table ? classFromFlipTable(*table, flipSpec) : nullptr;
}

void CLVBrace::bezCreateWithRect(const Rect &rect)
{
    const BraceForm form = braceForm();
    const Size e = braceExtents(form, rect);
    const double length = e.width;
    const double depth = e.height;
    // With length 200, depth 40, tip and approach 0.5 and radius 0.25, rt is 20 and rc is 10. The
    // walk is then (0, 0), (0, 10), (10, 20), (80, 20), the peak (100, 40), (120, 20), (190, 20),
    // (200, 10), (200, 0).
    const BraceRadii radii = braceRadii(tip_, approach_, radius_, e);
    const double rt = radii.tip;
    const double rc = radii.corner;
    const double tipAt = tip_ * length;
    const auto at = [&](double s, double d) { return bracePoint(form, rect, s, d); };

    BezierPath &p = beginChartOutline();
    Point current = at(0, 0);
    p.moveTo(current);
    // A run takes its controls from current, so the hand-written curves below must also leave
    // current at their end. Curves of zero radius are left out, and the number of path elements
    // varies accordingly.
    const auto run = [&](Point to, double first, double second) {
        braceRun(p, current, to, first, second);
        current = to;
    };
    run(at(0, depth - rc - rt), 1.0 / 3, 2.0 / 3);
    if (rc > 0) {
        const Point end = at(rc, depth - rt);
        p.curveTo(end, at(0, depth - rt), end);
        current = end;
    }
    run(at(tipAt - rt, depth - rt), 1.0 / 3, 1.0 / 3);
    if (rt > 0) {
        const Point peak = at(tipAt, depth);
        // The two halves meet at the peak with their controls straight behind it, so both point
        // along the depth there and form the brace's sharp tip.
        p.curveTo(peak, current, at(tipAt, depth - rt));
        const Point end = at(tipAt + rt, depth - rt);
        p.curveTo(end, at(tipAt, depth - rt), end);
        current = end;
    }
    run(at(length - rc, depth - rt), 1.0 / 3, 1.0 / 3);
    if (rc > 0) {
        const Point end = at(length, depth - rc - rt);
        p.curveTo(end, current, at(length, depth - rt));
        current = end;
    }
    run(at(length, 0), 1.0 / 3, 2.0 / 3);
    finishChartOutline(rect, false);
    // Taken as stored, without conversion: the reversal makes a new path, so it is set last.
    bezPath().setMiterLimit(miter_);
}

// Acts on the Right form alone, whose length is the frame's height, and overwrites the fractions,
// so enlarging the frame again does not bring the old ones back. A radius above the approach
// resets both to 0.5. With w 40, h 200, tip 0.1 and both at 0.5, nearEnd is 20 but 40 is needed;
// radius becomes 20/80 = 0.25 and approach 0.75, which need exactly 20.
void CLVBrace::checkAndFixRadiiWithBounds(const Rect &rect)
{
    if (braceForm() != BraceForm::Right)
        return;
    const double w = rect.width();
    const double h = rect.height();
    if (w < radius_ * w + (1 - approach_) * w) {
        radius_ = 0.5;
        approach_ = 0.5;
    }
    if (!braceExtentUsable(w))
        return;
    const double nearEnd = std::min(tip_, 1 - tip_) * h;
    if (nearEnd < radius_ * w + (1 - approach_) * w) {
        radius_ = nearEnd / (2 * w);
        approach_ = 1 - radius_;
    }
}

void CLVBrace::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    if (std::optional<BezierPath> drawn = const_cast<CLVBrace *>(this)->bezPathForDrawing())
        paths.push_back(std::move(*drawn));
}

// --- knobs -----------------------------------------------------------------------------------------

Point CLVBrace::pointForKnob(Index knob)
{
    return knob > kBottomRightKnob ? pointForBraceKnob(knob) : CLVRectangle::pointForKnob(knob);
}

// The brace's knobs are tried before the frame's, so one lying over a frame handle can still be
// grabbed. drawHandlesInView draws them last, in keeping with this.
Index CLVBrace::knobUnderPoint(Point point)
{
    if (braceForm() != BraceForm::None)
        for (Index knob = kTipKnob; knob <= kRadiusKnob; ++knob)
            if (parameterKnobUnderPoint(pointForBraceKnob(knob), point))
                return knob;
    return CLVRectangle::knobUnderPoint(point);
}

void CLVBrace::drawHandlesInView(GraphicViewHost *view)
{
    graphicDrawHandlesInView(view, hiddenBounds());
    if (braceForm() == BraceForm::None)
        return;
    for (Index knob = kTipKnob; knob <= kRadiusKnob; ++knob)
        drawParameterKnob(view, pointForBraceKnob(knob), kBraceKnobThemeColor);
}

Index CLVBrace::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect frame = hiddenBounds();
    if (knob <= kBottomRightKnob) {
        Rect bounds = frame;
        const Index held = resizeBounds(bounds, knob, vector, modifierFlags);
        const Rect sound = soundDefiningRect(bounds);
        // The fractions have to be fitted to the new frame before the outline is built, because
        // bezCreateWithRect reads them.
        checkAndFixRadiiWithBounds(sound);
        bezCreateWithRect(sound);
        setHiddenBounds(sound);
        setHiddenBoundsValid(true);
        didChange();
        return held;
    }
    if (knob > kRadiusKnob || braceForm() == BraceForm::None)
        return knob;
    const BraceForm form = braceForm();
    const Size e = braceExtents(form, frame);
    const Point before = pointForBraceKnob(knob);
    Point moved = before + vector;
    // The tip and side knobs snap to the grid when there is one; the radius knob follows the
    // pointer freely.
    if (knob != kRadiusKnob) {
        if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr) {
            Point snapped = vector;
            grid->snapVectorPointer(&snapped, before, *this, modifierFlags);
            moved = before + snapped;
        }
    }
    // In brace coordinates each knob needs one number: the tip reads the position along the brace,
    // the side and radius the depth. Movement in the other direction has no effect.
    const Point sd = braceCoordinates(form, frame, moved);
    // A frame of no extent along the axis keeps the parameter rather than dividing by nothing.
    switch (knob) {
    case kTipKnob:
        if (braceExtentUsable(e.width))
            tip_ = limitTipBraceFraction(sd.x / e.width);
        current_ = 0;
        break;
    case kSideKnob:
        if (braceExtentUsable(e.height))
            approach_ = limitApproachBraceFraction(sd.y / e.height);
        current_ = 1;
        break;
    default:
        // Undoes the radius knob's placement, where depth is approach less radius: with depth 40,
        // approach 0.5 and the knob dragged to 12, the radius asked for is (20 - 12) / 40 = 0.2.
        if (braceExtentUsable(e.height))
            radius_ = limitRadiusBraceFraction((approach_ * e.height - sd.y) / e.height);
        current_ = 2;
        break;
    }
    // The canvas's knob tracking announces the change.
    bezCreateWithRect(frame);
    // Hands back the distance the knob really moved after snapping and limits, which may be less
    // than was asked. It is measured with the new fractions against the position taken before they
    // changed.
    vector = pointForBraceKnob(knob) - before;
    return knob;
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVBrace::braceEndPoint(bool last) const
{
    const BezierPath &outline = path();
    // An empty outline has no element 0, and the count less one would be no valid index.
    if (outline.elementCount() == 0)
        return kZeroPoint;
    return pointAtBezierIndex(outline, last ? outline.elementCount() - 1 : 0);
}

void CLVBrace::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    const Rect r = hiddenBounds();
    const BraceForm form = braceForm();
    const Size e = braceExtents(form, r);
    if (index == 4 && form != BraceForm::None) {
        *a = bracePoint(form, r, 0, approach_ * e.height);
        *b = bracePoint(form, r, e.width, approach_ * e.height);
    } else if (index == 5 && form != BraceForm::None) {
        *a = bracePoint(form, r, tip_ * e.width, approach_ * e.height);
        *b = bracePoint(form, r, tip_ * e.width, e.height);
    } else {
        boundsSnappingLineAtIndex(r, index >= 0 && index < 4 ? index : 0, a, b);
    }
}

Point CLVBrace::snappingPointAtIndex(Index index) const
{
    switch (index) {
    case 0: return braceEndPoint(false);
    case 1: return braceEndPoint(true);
    default: return const_cast<CLVBrace *>(this)->pointForBraceKnob(kTipKnob);
    }
}

double CLVBrace::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *callingGraphic)
{
    if (callingGraphic == this)
        return kBraceNoDistance;
    double best = 0;
    Point found;
    for (Index index = 0; index < 3; ++index) {
        const Point candidate = snappingPointAtIndex(index);
        const double distance = distanceBetweenPoints(p, candidate);
        // Index 0 always seeds the result, so the 0 in best is never compared; on a tie the
        // earlier point stays.
        if (index == 0 || distance < best) {
            best = distance;
            found = candidate;
        }
    }
    if (pointFound)
        *pointFound = found;
    return best;
}

Point CLVBrace::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // Numbered one higher than the snapping points: the ends are 1 and 2 here, 0 and 1 there.
    // Other values give the tip in both.
    switch (index) {
    case 1: return braceEndPoint(false);
    case 2: return braceEndPoint(true);
    default: return pointForBraceKnob(kTipKnob);
    }
}

// --- stored form -----------------------------------------------------------------------------------

PlistDictionary CLVBrace::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVRectGraphic::propertyListWith(writing);
    writeChartFraction(propertyList, kTipBraceFractionKey, tip_, writing);
    writeChartFraction(propertyList, kApproachBraceFractionKey, approach_, writing);
    writeChartFraction(propertyList, kRadiusBraceFractionKey, radius_, writing);
    writeChartFraction(propertyList, kMiterBraceDegreesKey, miter_, writing);
    return propertyList;
}

void CLVBrace::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVRectGraphic::loadPropertyListRepresentation(propertyList);
    // The order matters: the approach must be read before it is copied to radius_, and the radius
    // key after, so that a stored radius wins. With an approach of 0.4 and no radius key, the
    // radius is 0.4. The limit methods are not called here; braceRadii fits the radii to the frame
    // when the outline is built.
    readChartFraction(propertyList, kTipBraceFractionKey, tip_);
    readChartFraction(propertyList, kApproachBraceFractionKey, approach_);
    // A brace written before it had a radius of its own rounds its corners by the approach.
    radius_ = approach_;
    readChartFraction(propertyList, kRadiusBraceFractionKey, radius_);
    readChartFraction(propertyList, kMiterBraceDegreesKey, miter_);
}

} // namespace velloran
