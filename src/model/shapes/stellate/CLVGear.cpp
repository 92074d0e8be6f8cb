/*
 * Builds gear outlines from a start angle, two radii and two fractions of the tooth period: the
 * top of a tooth ends at the fall fraction and the next begins at the rise fraction. Tops lie on
 * the outer circle about the centre, valleys on the inside circle about the focus point, joined by
 * arcs or, in the straight gears, by chords. Dragging a knob changes these stored values, rebuilds
 * the outline and hands back the movement really made. Handles, bounds and snapping are worked out
 * from the same values, so they must change together with the outline. The code that edits the
 * fractions keeps fall below rise by a fixed gap.
 */
#include "model/shapes/stellate/CLVGear.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/stellate/StellateParameterNames.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// These keys tie the fields to the property list through the parameter tables at the end of the
// file; a changed string would no longer find a value stored under the old one.
constexpr char kGearRiseKey[] = "GearRiseFraction";
constexpr char kGearFallKey[] = "GearFallFraction";
constexpr char kGearFocusRadiusKey[] = "FocusRadiusFreeStellate";
// A fraction of the period, whatever its name says.
constexpr char kGearFocusAngleKey[] = "FocusAngleDegreesFreeStellate";

// Gives no count when the number is missing or outside the allowed range, which the callers turn
// into a budget of 0. The range is tested before the cast, which drops any fraction: 5.7 counts as
// 5 teeth.
std::optional<std::uint64_t> gearStoredTeeth(const PlistDictionary &propertyList)
{
    const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
    if (!sides || *sides > double(kStellateMaximumStoredSides) || *sides < kEquilateralPolygonMinimumSides)
        return std::nullopt;
    return static_cast<std::uint64_t>(*sides);
}

// Three arcs and two flanks a tooth.
std::uint64_t arcGearStoredElements(const PlistDictionary &propertyList)
{
    // An arc can take more than one curve, so the budget exceeds the five parts named above: 8
    // covers two pieces for each of three arcs plus the two flanks.
    return gearStoredTeeth(propertyList).value_or(0) * 8;
}

// Four chords a tooth.
std::uint64_t straightGearStoredElements(const PlistDictionary &propertyList)
{
    return gearStoredTeeth(propertyList).value_or(0) * 4;
}

template <typename Gear>
CLVGraphicClass gearClass(const char *name, const CLVGraphicClass *superclass, const char *menuName,
                          std::uint64_t (*elements)(const PlistDictionary &))
{
    // The superclass is passed in because the gears form a chain, not one level under a common
    // parent. The default maker looks its class up when called, after the static entry exists.
    return CLVGraphicClass{
        .name = name,
        .superclass = superclass,
        .make = makeGraphicOfKind<Gear>,
        .menuNameKey = menuName,
        .makeDefault = [](const Rect &bounds) { return CLVStellate::defaultPolygonInRect(Gear::staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Gear>(source);
        },
        .createsByDragging = true,
        .storedPathElements = elements,
    };
}

// Takes the angle in radians: from (10, 20) with radius 5 and angle pi/2 it gives (10, 25).
Point gearPointAt(Point from, double radius, double angle)
{
    return {from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)};
}

} // namespace

const CLVGraphicClass &CLVGearStellate::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = gearClass<CLVGearStellate>(
        "CLVGearStellate", &CLVEquilateralPolygon::staticGraphicClass(), "Gear", arcGearStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVGearStellate::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVStraightGearStellate::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = gearClass<CLVStraightGearStellate>(
        "CLVStraightGearStellate", &CLVGearStellate::staticGraphicClass(), "Straight Gear", straightGearStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVStraightGearStellate::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVFocusGearStellate::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = gearClass<CLVFocusGearStellate>(
        "CLVFocusGearStellate", &CLVGearStellate::staticGraphicClass(), "Focus Gear", arcGearStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVFocusGearStellate::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVFocusStraightGearStellate::staticGraphicClass()
{
    // Placed under the focus gear, whose focus fields it inherits, but with the budget of a
    // straight outline.
    static const CLVGraphicClass graphicClass = gearClass<CLVFocusStraightGearStellate>(
        "CLVFocusStraightGearStellate", &CLVFocusGearStellate::staticGraphicClass(), "Focus Straight Gear",
        straightGearStoredElements);
    return graphicClass;
}

const CLVGraphicClass &CLVFocusStraightGearStellate::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVGearStellate::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVEquilateralPolygon::copyWithZone();
    if (auto *gear = graphicOfKind<CLVGearStellate>(copy.get())) {
        gear->fall_ = fall_;
        gear->rise_ = rise_;
        // The base copy knows nothing of the two fractions, so the outline has to be built again
        // once they are set.
        gear->bezCreate();
    }
    return copy;
}

std::shared_ptr<CLVGraphic> CLVFocusGearStellate::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGearStellate::copyWithZone();
    if (auto *gear = graphicOfKind<CLVFocusGearStellate>(copy.get())) {
        gear->focusAngle_ = focusAngle_;
        gear->focusRadius_ = focusRadius_;
        // The gear's own copy step rebuilt the outline before the focus values were in place, so
        // it is built once more.
        gear->bezCreate();
    }
    return copy;
}

// The angle of one tooth in radians, 72 degrees for 5 teeth. Without sides it is 0, and code that
// divides by it has to test for that first.
double CLVGearStellate::gearPeriod() const
{
    return sidesStellate() > 0 ? kTwoPi / double(sidesStellate()) : 0;
}

Point CLVFocusGearStellate::focusPointStellate() const
{
    // The focus angle is counted in periods from the start angle, so the focus turns with the
    // gear: 0.5 on a gear of 5 teeth puts it 36 degrees after the start.
    const double a = normalizeAngle(startAngleStellate() + gearPeriod() * focusAngle_);
    return gearPointAt(centerStellate(), focusRadius_ * radiusStellate(), a);
}

// A straight outline has no corner at the start angle, so there the knob sits on the corner where
// the top ends. With 5 teeth and a fall of 0.25 that is 18 degrees further on.
Point CLVGearStellate::control1GearPoint() const
{
    const double a = startAngleStellate() + (straightGear() ? fall_ * gearPeriod() : 0);
    return gearPointAt(centerStellate(), radiusStellate(), normalizeAngle(a));
}

Point CLVGearStellate::control2GearPoint() const
{
    const double a = normalizeAngle(startAngleStellate() + fall_ * gearPeriod());
    return gearPointAt(focusPointStellate(), insideRadiusStellate(), a);
}

Point CLVGearStellate::control3GearPoint() const
{
    const double a = normalizeAngle(startAngleStellate() + rise_ * gearPeriod());
    return gearPointAt(centerStellate(), radiusStellate(), a);
}

void CLVGearStellate::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const Index n = sidesStellate();
    // The path stays empty here, and the bounds and snapping code tests for that.
    if (n < kEquilateralPolygonMinimumSides)
        return;
    const Point c = centerStellate();
    const Point focus = focusPointStellate();
    const double R = radiusStellate();
    const double r = insideRadiusStellate();
    const double e = gearPeriod();
    const double s = startAngleStellate();
    if (straightGear()) {
        double b = s + fall_ * e;
        double rise = s + rise_ * e;
        // The outline starts where the top of tooth 0 begins, one period before that tooth's own
        // rise. The last line of the last tooth comes back to this point, so the close adds no
        // side of its own.
        p.moveTo(gearPointAt(c, R, normalizeAngle(rise - e)));
        for (Index k = 0; k < n; ++k) {
            // Top, falling flank, valley, rising flank. With 4 teeth, start 0, fall 0.25 and rise
            // 0.75, tooth 0 runs on the outer circle from -22.5 to 22.5 degrees, drops to the
            // inside circle, follows it to 67.5 and climbs back out.
            p.lineTo(gearPointAt(c, R, normalizeAngle(b)));
            p.lineTo(gearPointAt(focus, r, normalizeAngle(b)));
            p.lineTo(gearPointAt(focus, r, normalizeAngle(rise)));
            p.lineTo(gearPointAt(c, R, normalizeAngle(rise)));
            b += e;
            rise += e;
        }
        closeStellateOutline();
        return;
    }
    // The arc helper takes degrees, while the angles here are radians.
    const auto degrees = [](double radians) { return degreesFromRadians(normalizeAngle(radians)); };
    p.moveTo(gearPointAt(c, R, normalizeAngle(s)));
    for (Index k = 0; k < n; ++k) {
        const double a = s + double(k) * e;
        const double b = a + fall_ * e;
        const double rise = a + rise_ * e;
        clvAppendBezierPathWithArcWithCenter(p, c, R, degrees(a), degrees(b));
        // With a focus the two circles have different centres, so the flank is drawn as a line of
        // its own to the exact start of the valley arc; the other gears leave the join to the arc
        // call.
        if (hasGearFocus())
            p.lineTo(gearPointAt(focus, r, normalizeAngle(b)));
        clvAppendBezierPathWithArcWithCenter(p, focus, r, degrees(b), degrees(rise));
        if (hasGearFocus())
            p.lineTo(gearPointAt(c, R, normalizeAngle(rise)));
        // A top is made of two arcs that meet at a start angle: this one leads up to the next
        // tooth's start, and the first arc of that tooth carries on to its fall. For the last
        // tooth it ends where the outline began.
        clvAppendBezierPathWithArcWithCenter(p, c, R, degrees(rise), degrees(a + e));
    }
    closeStellateOutline();
}

// An unknown knob, or the focus knob on a gear without a focus, gives a default point and no
// error, so callers must check the knob themselves.
Point CLVGearStellate::pointForKnob(Index knob)
{
    switch (knob) {
    case kGearControl1Knob:
        return control1GearPoint();
    case kGearControl2Knob:
        return control2GearPoint();
    case kGearControl3Knob:
        return control3GearPoint();
    case kGearFocusKnob:
        return hasGearFocus() ? focusPointStellate() : Point{};
    default:
        return {};
    }
}

Index CLVGearStellate::knobUnderPoint(Point point)
{
    const auto hit = [&](Index knob) { return rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point); };
    // The focus is tried first, so it stays reachable when it lies under another handle. A result
    // of 0 means that nothing was hit.
    if (hasGearFocus() && hit(kGearFocusKnob))
        return kGearFocusKnob;
    for (const Index knob : {kGearControl1Knob, kGearControl2Knob, kGearControl3Knob}) {
        if (hit(knob))
            return knob;
    }
    return 0;
}

// On entry the vector is the wanted movement, on return the one made. A knob that is not known, a
// gear without a period or a position that is not finite changes nothing and gives back a zero
// vector.
Index CLVGearStellate::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const double e = gearPeriod();
    const Point before = pointForKnob(knob);
    const Point to = before + vector;
    const bool known = knob == kGearControl1Knob || knob == kGearControl2Knob || knob == kGearControl3Knob
        || (knob == kGearFocusKnob && hasGearFocus());
    // Every fraction below divides by the period.
    if (!known || !(e > 0) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        vector = {0, 0};
        return knob;
    }
    const Point c = centerStellate();
    // Turns the pointer's direction into periods after the start angle: 18 degrees on a gear of 5
    // teeth is 0.25. The angle is signed, so a pointer just before the start gives a small
    // negative fraction, which the limits below catch, and not one close to the number of teeth.
    const auto fractionOf = [&](Point from) {
        return signedAngle(angleDifference(angleBetweenPoints(from, to), startAngleStellate())) / e;
    };
    switch (knob) {
    case kGearControl1Knob: {
        setRadiusStellate(pointDistance(c, to));
        const double a = angleBetweenPoints(c, to);
        // On a straight gear the knob is the fall corner, so the fall angle is taken off again. A
        // pointer at 30 degrees with a fall of 0.25 and a period of 72 sets the start to 12;
        // without this the gear would jump ahead of the pointer.
        setStartAngleStellate(straightGear() ? normalizeAngle(a - fall_ * e) : a);
        break;
    }
    case kGearControl2Knob: {
        const Point from = focusPointStellate();
        setInsideRadiusStellate(pointDistance(from, to));
        fall_ = fractionOf(from);
        // Keeps the valley from closing: fall stays at least one gap above 0 and one gap below
        // rise. The radius follows the pointer even when the fraction is held.
        if (fall_ < kGearFractionGap)
            fall_ = kGearFractionGap;
        else if (fall_ > rise_ - kGearFractionGap)
            fall_ = rise_ - kGearFractionGap;
        break;
    }
    case kGearControl3Knob:
        // Only the direction counts for this knob; the outer radius stays as it is. Rise is held
        // between one gap above fall and one gap below the end of the period.
        rise_ = fractionOf(c);
        if (rise_ > 1 - kGearFractionGap)
            rise_ = 1 - kGearFractionGap;
        else if (rise_ < fall_ + kGearFractionGap)
            rise_ = fall_ + kGearFractionGap;
        break;
    default:
        // The focus handler rebuilds, notifies and sets the vector itself, so the shared ending
        // below must not run as well.
        resizeGearFocusKnobWithVector(vector, modifierFlags);
        return knob;
    }
    bezCreate();
    didChange();
    // Measured after the limits have been applied, so a held knob reports a shorter movement than
    // the pointer's.
    vector = pointForKnob(knob) - before;
    return knob;
}

void CLVFocusGearStellate::resizeGearFocusKnobWithVector(Point &vector, std::uint64_t)
{
    const Point before = focusPointStellate();
    const Point to = before + vector;
    // The fraction divides by the outer radius.
    if (!(radiusStellate() > 0)) {
        vector = {0, 0};
        return;
    }
    const Point c = centerStellate();
    // The focus is stored relative to the outer radius, so it scales with the gear. A pointer
    // beyond the limit still sets the direction, but the distance stops at the maximum.
    focusRadius_ = std::clamp(pointDistance(c, to) / radiusStellate(), 0.0, kGearMaxFocusRadiusFraction);
    // Needs a period above 0, which resizeByMovingKnob has checked before it calls this.
    focusAngle_ = signedAngle(angleDifference(angleBetweenPoints(c, to), startAngleStellate())) / gearPeriod();
    bezCreate();
    didChange();
    vector = focusPointStellate() - before;
}

// --- bounds ---

bool CLVGearStellate::gearBoundsFromOutline() const
{
    // Decides for the visible and selected bounds whether the base class works them out or the
    // quick square about the outer circle will do. A focus can push valleys out of that square,
    // and a brush replaces the plain stroke it allows for.
    return hasGearFocus() || insideRadiusStellate() > 1 || exactBoundsRequired() || brushIsOn();
}

namespace {

// The square of side 2R about the centre, grown by `outset` on every side.
Rect gearSquare(Point center, double radius, double outset)
{
    // A radius of 50 with an outset of 2 gives a square of side 104.
    const double half = radius + outset;
    return {center.x - half, center.y - half, 2 * half, 2 * half};
}

} // namespace

Rect CLVGearStellate::generateHiddenBounds()
{
    // A brush draws the outline's stroke in its place.
    if (brushIsOn())
        return CLVEquilateralPolygon::generateHiddenBounds();
    Rect bounds = gearSquare(centerStellate(), radiusStellate(), 0);
    // A focus can carry the valleys past the circle of the tops.
    if (hasGearFocus() && !path().isEmpty())
        bounds = unionRectWithLines(bounds, path().bounds());
    // The rectangle is stored together with its valid flag, here and in the two methods below.
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVGearStellate::generateVisibleBounds()
{
    if (gearBoundsFromOutline())
        return CLVEquilateralPolygon::generateVisibleBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() : 0;
    Rect bounds = gearSquare(centerStellate(), radiusStellate(), line / 2);
    if (hasActiveAutomaticCrossover())
        bounds = unionRectWithLines(bounds, exactBounds());
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVGearStellate::generateSelectedBounds()
{
    if (gearBoundsFromOutline())
        return CLVEquilateralPolygon::generateSelectedBounds();
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    const double line = style && style->drawsLine() ? style->lineWidth() : 0;
    const DocumentControllerHost *controller = graphicController();
    const double handles = controller ? 2 * controller->graphicHalfHandleBoundsWidth() : 0;
    Rect bounds = gearSquare(centerStellate(), radiusStellate(), std::max(handles, line) / 2);
    if (hasActiveAutomaticCrossover())
        bounds = unionRectWithLines(bounds, exactBounds());
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- snapping ---

Index CLVGearStellate::nSnappingLines() const
{
    const Index n = sidesStellate();
    if (n < kEquilateralPolygonMinimumSides || path().isEmpty())
        return 0;
    // A round gear offers just its flanks, two a tooth, since arcs are not straight lines to snap
    // to.
    if (!straightGear())
        return 2 * n;
    // Every side of the straight outline, from its move on; the close adds none.
    return std::min<Index>(4 * n, path().elementCount() - 2);
}

void CLVGearStellate::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    loadOrientWithIndex(index, a, b);
}

void CLVGearStellate::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // A null pointer or an index out of range leaves both output points untouched.
    if (!a || !b || index < 0 || index >= nSnappingLines())
        return;
    // Element 0 is the move, so side i runs from the end of element i to the end of element i + 1.
    // The count leaves out the move and the close, which keeps i + 1 on a line.
    if (straightGear()) {
        *a = path().elementPoints(index).back();
        *b = path().elementPoints(index + 1).back();
        return;
    }
    // The flanks are found by angle, not by element: how many pieces an arc takes depends on
    // how wide it is.
    const double e = gearPeriod();
    // Lines come in pairs, the falling flank and then the rising one: index 5 is the rising flank
    // of tooth 2. The end points are given in the direction of the outline, inwards on a fall and
    // outwards on a rise.
    const double toothStart = startAngleStellate() + double(index / 2) * e;
    const double at = normalizeAngle(toothStart + (index % 2 == 0 ? fall_ : rise_) * e);
    const Point outer = gearPointAt(centerStellate(), radiusStellate(), at);
    const Point inner = gearPointAt(focusPointStellate(), insideRadiusStellate(), at);
    *a = index % 2 == 0 ? outer : inner;
    *b = index % 2 == 0 ? inner : outer;
}

// Its three cases must match those of snappingPointAtIndex, or an index would be read under the
// wrong numbering.
Index CLVGearStellate::nSnappingPoints() const
{
    if (!hasGearFocus())
        return midPointSnappingPoints();
    if (!straightGear())
        return vertexOnlyNSnappingPoints();
    // One point fewer than the plain gears, going with the false passed below; the maximum keeps
    // an empty gear from reporting -1.
    return std::max<Index>(0, midPointSnappingPoints() - 1);
}

Point CLVGearStellate::snappingPointAtIndex(Index index) const
{
    if (!hasGearFocus())
        return midPointSnappingPointAtIndex(index, true);
    if (!straightGear())
        return vertexOnlySnappingPointAtIndex(index);
    return midPointSnappingPointAtIndex(index, false);
}

void CLVGearStellate::drawHandlesInView(GraphicViewHost *view)
{
    const GraphicsColor color = graphicHandleColor();
    for (const Index knob : {kGearControl1Knob, kGearControl2Knob, kGearControl3Knob})
        drawHandleAtPoint(pointForKnob(knob), view, color);
    // Drawn last, so it lies on top of the other handles, in line with the hit test trying it
    // first. It is left out inside a nested matched group.
    if (hasGearFocus() && !matchedGroupNested())
        drawHandleAtPoint(focusPointStellate(), view, color);
}

std::span<const StellateParameter> CLVGearStellate::stellateParameters() const
{
    // Built on the first call and kept for good, because the returned span only points into this
    // vector.
    static const std::vector<StellateParameter> rows = stellateParametersAfter(
        stellateBaseParameters(), {stellateField<CLVGearStellate, &CLVGearStellate::rise_>(&stellateRiseName, kGearRiseKey),
                                   stellateField<CLVGearStellate, &CLVGearStellate::fall_>(&stellateFallName, kGearFallKey)});
    return rows;
}

std::span<const StellateParameter> CLVFocusGearStellate::stellateParameters() const
{
    // The qualified call fetches the plain gear's rows; a virtual call would come back here while
    // the static is still being built.
    static const std::vector<StellateParameter> rows = stellateParametersAfter(
        CLVGearStellate::stellateParameters(),
        {stellateField<CLVFocusGearStellate, &CLVFocusGearStellate::focusAngle_>(&stellateFocusAngleName, kGearFocusAngleKey),
         stellateField<CLVFocusGearStellate, &CLVFocusGearStellate::focusRadius_>(&stellateFocusRadiusName,
                                                                                  kGearFocusRadiusKey)});
    return rows;
}

// Limits a single value against the other fraction as it stands now, without changing either
// field.
double CLVGearStellate::verifyValue(double value, const QString &name) const
{
    if (name == stellateRiseName()) {
        value = std::clamp(value, 0.0, 1.0);
        // With a fall of 0.25, a rise of 0.1 comes back as 0.25 plus the gap. Unlike dragging,
        // this lets rise reach 1 exactly.
        return value < fall_ + kGearFractionGap ? fall_ + kGearFractionGap : value;
    }
    if (name == stellateFallName()) {
        value = std::clamp(value, 0.0, 1.0);
        // The mirror case: with a rise of 0.75, a fall of 0.9 comes back as 0.75 less the gap.
        return value > rise_ - kGearFractionGap ? rise_ - kGearFractionGap : value;
    }
    return CLVEquilateralPolygon::verifyValue(value, name);
}

} // namespace velloran
