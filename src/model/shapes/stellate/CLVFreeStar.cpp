/*
 * Builds a star whose vertices alternate between tips on the outer radius (even index) and notches
 * on the inside radius (odd index), with two cubics and four controls repeated for every point. It
 * extends the free polygon: knob lookups and drags handle the focus and controls 3 and 4 here and
 * pass controls 1 and 2 to the parent. An optional focus shifts the circle of the notches and a
 * stagger turns them between the tips. Without a focus, focusPointStellate answers the centre, so
 * callers need no separate case. Edits change stored fractions, radii or the start angle, and
 * bezCreate then rebuilds the path.
 */
#include "model/shapes/stellate/CLVFreeStar.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/stellate/StellateParameterNames.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kFreeStarStaggerKey[] = "StaggerFreeStellate";
constexpr char kFreeStarAngle3Key[] = "Angle3FreeStellate";
constexpr char kFreeStarRadius3Key[] = "Radius3FreeStellate";
constexpr char kFreeStarAngle4Key[] = "Angle4FreeStellate";
constexpr char kFreeStarRadius4Key[] = "Radius4FreeStellate";
constexpr char kFreeStarFocusRadiusKey[] = "FocusRadiusFreeStellate";
// A fraction of the period, whatever its name says.
constexpr char kFreeStarFocusAngleKey[] = "FocusAngleDegreesFreeStellate";

} // namespace

std::uint64_t freeStarStoredElements(const PlistDictionary &propertyList)
{
    // Two curves a point, built from the one stored count.
    const std::optional<double> sides = arcShapeNumber(propertyList, kStellateNumberSidesKey);
    // The count is cut to a whole number before doubling, so 5.7 gives 10 and not 11. NaN and
    // counts outside the range give 0 without reaching the cast.
    return sides && *sides <= double(kStellateMaximumStoredSides) && *sides >= kEquilateralPolygonMinimumSides
        ? 2 * static_cast<std::uint64_t>(*sides)
        : 0;
}

CLVFreeStar::CLVFreeStar()
{
    // With a notch midway between two tips, the curve from tip to notch spans half a period, and
    // 1/6 and 1/3 divide that span into thirds.
    setC1AngleFraction(1.0 / 6.0);
    setC1RadiusFraction(0.8);
    setC2AngleFraction(1.0 / 3.0);
    setC2RadiusFraction(0.6);
}

CLVFreeStar::CLVFreeStar(const CLVGraphic &source) : CLVFreeEPoly(source)
{
    // The parent's constructor leaves its own polygon fractions in place, so the star's values are
    // set again on this route.
    setC1AngleFraction(1.0 / 6.0);
    setC1RadiusFraction(0.8);
    setC2AngleFraction(1.0 / 3.0);
    setC2RadiusFraction(0.6);
}

const CLVGraphicClass &CLVFreeStar::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVFreeStar",
        .superclass = &CLVFreeEPoly::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreeStar>,
        .menuNameKey = "Free Star",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVFreeStar>(source);
        },
        .createsByDragging = true,
        .storedPathElements = freeStarStoredElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreeStar::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFreeStar::copyWithZone() const
{
    // The parent's copy already rebuilds the path through the virtual bezCreate, but before the
    // star's fields below have arrived. The second rebuild at the end is therefore needed.
    std::shared_ptr<CLVGraphic> copy = CLVFreeEPoly::copyWithZone();
    if (auto *star = graphicOfKind<CLVFreeStar>(copy.get())) {
        star->stagger_ = stagger_;
        star->c3Angle_ = c3Angle_;
        star->c3Radius_ = c3Radius_;
        star->c4Angle_ = c4Angle_;
        star->c4Radius_ = c4Radius_;
        star->focusAngle_ = focusAngle_;
        star->focusRadius_ = focusRadius_;
        star->bezCreate();
    }
    return copy;
}

Point CLVFreeStar::focusPointStellate() const
{
    const Point c = centerStellate();
    if (!acceptsFocusStellate())
        return c;
    // The focus is held like a control, as a fraction of the period and of the outer radius, so it
    // turns and scales with the star. For n = 5, an angle fraction of 0.5 lies 36 degrees on from
    // the start angle.
    const double a = normalizeAngle(startAngleStellate() + periodStellate() * focusAngle_);
    const double r = focusRadius_ * radiusStellate();
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Point CLVFreeStar::apexEPoly(Index index) const
{
    const Index n = sidesStellate();
    if (n < 1)
        return centerStellate();
    // Indices wrap over both kinds of vertex, so the closing curve may ask for index 2n and gets
    // tip 0. The angle f is half a period.
    const Index j = wrapIndex(index, 2 * n);
    const double f = kPi / double(n);
    if (j % 2 == 0) {
        const double a = startAngleStellate() + double(j) * f;
        return {centerStellate().x + radiusStellate() * std::cos(a), centerStellate().y + radiusStellate() * std::sin(a)};
    }
    const Point focus = focusPointStellate();
    // The notch's angle is that of the tip before it plus the stagger in periods. For n = 5 and j
    // = 3, f is 36 degrees and that tip is at 72; a stagger of 0.5 adds 36, giving 108, midway to
    // the tip at 144.
    const double a = startAngleStellate() + double(j - 1) * f + stagger_ * 2 * f;
    return {focus.x + insideRadiusStellate() * std::cos(a), focus.y + insideRadiusStellate() * std::sin(a)};
}

Point CLVFreeStar::controlPointFrom(Point from, double angleFraction, double radiusFraction) const
{
    // Only the origin varies with the caller. Direction and length still come from the star's own
    // start angle, period and outer radius, even when measuring from the focus.
    const double a = normalizeAngle(startAngleStellate() + periodStellate() * angleFraction);
    const double r = radiusStellate() * radiusFraction;
    return {from.x + r * std::cos(a), from.y + r * std::sin(a)};
}

void CLVFreeStar::bezCreate()
{
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const Index n = sidesStellate();
    // Two points are enough for a star, since the notches between them make four vertices.
    if (n < 2)
        return;
    const Point c = centerStellate();
    const double R = radiusStellate();
    const double period = periodStellate();
    // All four controls are placed about the centre here; the focus enters this outline through
    // the notches that apexEPoly returns.
    const auto at = [c, R](double fraction, double angle) {
        const double a = normalizeAngle(angle);
        return Point{c.x + R * fraction * std::cos(a), c.y + R * fraction * std::sin(a)};
    };
    // For n = 5 this reserves 13 elements and 32 points. The move and ten curves take 11 and 31.
    p.reserveElements(2 * n + 3, 6 * n + 2);
    p.moveTo(apexEPoly(0));
    double e = startAngleStellate();
    // Each pass draws one point of the star: tip to notch i, then notch to tip i + 1. The angle e
    // therefore advances by a whole period per pass, not per curve, and all four fractions are
    // measured from the tip that starts the pass.
    for (Index i = 1; i < 2 * n; i += 2) {
        p.curveTo(apexEPoly(i), at(c1RadiusFraction(), e + c1AngleFraction() * period),
                  at(c2RadiusFraction(), e + c2AngleFraction() * period));
        p.curveTo(apexEPoly(i + 1), at(c3Radius_, e + c3Angle_ * period), at(c4Radius_, e + c4Angle_ * period));
        e = normalizeAngle(e + period);
    }
    closeStellateOutline();
}

Point CLVFreeStar::control2HandlePoint() const
{
    // Controls 2 and 3 lie on either side of the notch, so they may be measured from the focus.
    // Control 4 belongs to the next tip and stays with the centre.
    return controlPointFrom(insideControlsAboutFocus() ? focusPointStellate() : centerStellate(), c2AngleFraction(),
                            c2RadiusFraction());
}

Point CLVFreeStar::control3HandlePoint() const
{
    return controlPointFrom(insideControlsAboutFocus() ? focusPointStellate() : centerStellate(), c3Angle_, c3Radius_);
}

Point CLVFreeStar::control4HandlePoint() const
{
    return controlPointFrom(centerStellate(), c4Angle_, c4Radius_);
}

std::vector<Index> CLVFreeStar::controlKnobs() const
{
    std::vector<Index> knobs;
    // The order is also the order of the hit test, so the focus wins where handles overlap. A
    // focus knob of 0 means that this star offers none.
    if (focusKnob() != 0)
        knobs.push_back(focusKnob());
    knobs.insert(knobs.end(), {control1Knob(), control2Knob(), control3Knob(), control4Knob()});
    return knobs;
}

std::optional<Point> CLVFreeStar::controlKnobPoint(Index knob) const
{
    // Without this test, knob 0 would match a focusKnob() of 0 and be answered as a focus.
    if (knob == 0)
        return std::nullopt;
    if (knob == focusKnob())
        return focusPointStellate();
    if (knob == control3Knob())
        return control3HandlePoint();
    if (knob == control4Knob())
        return control4HandlePoint();
    return CLVFreeEPoly::controlKnobPoint(knob);
}

bool CLVFreeStar::positionControl3KnobByVector(Point vector)
{
    return fractionsFromPoint(control3HandlePoint() + vector, focusPointStellate(), startAngleStellate(), c3Angle_,
                              c3Radius_);
}

bool CLVFreeStar::positionControl4KnobByVector(Point vector)
{
    return fractionsFromPoint(control4HandlePoint() + vector, centerStellate(), startAngleStellate(), c4Angle_,
                              c4Radius_);
}

void CLVFreeStar::resizeControl3KnobByVector(Point &vector, std::uint64_t)
{
    const Point before = control3HandlePoint();
    // A refused position leaves the fractions as they were, so there is no rebuild and no change
    // to announce.
    if (!positionControl3KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    bezCreate();
    didChange();
    vector = control3HandlePoint() - before;
}

void CLVFreeStar::resizeControl4KnobByVector(Point &vector, std::uint64_t)
{
    const Point before = control4HandlePoint();
    if (!positionControl4KnobByVector(vector)) {
        vector = {0, 0};
        return;
    }
    bezCreate();
    didChange();
    vector = control4HandlePoint() - before;
}

bool CLVFreeStar::resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Knob 0 is turned away first, because it would equal the focus knob of a star that has none.
    if (knob == 0)
        return false;
    if (knob == focusKnob())
        resizeFocusStellateKnob(vector, modifierFlags);
    else if (knob == control3Knob())
        resizeControl3KnobByVector(vector, modifierFlags);
    else if (knob == control4Knob())
        resizeControl4KnobByVector(vector, modifierFlags);
    else
        return CLVFreeEPoly::resizeControlKnob(knob, vector, modifierFlags);
    return true;
}

std::vector<Index> CLVFreeStar::vertexKnobs() const
{
    std::vector<Index> knobs;
    for (Index j = 0; j < vertexKnobCount(); ++j)
        knobs.push_back(kFreeStarFirstKnob + j);
    return knobs;
}

Index CLVFreeStar::knobUnderPoint(Point point)
{
    for (const Index knob : controlKnobs()) {
        if (checkKnob(knob, point))
            return knob;
    }
    for (const Index knob : vertexKnobs()) {
        if (checkKnob(knob, point))
            return knob;
    }
    return 0;
}

Index CLVFreeStar::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (resizeControlKnob(knob, vector, modifierFlags))
        return knob;
    const Index j = knob - kFreeStarFirstKnob;
    if (j < 0 || j >= vertexKnobCount()) {
        vector = {0, 0};
        return knob;
    }
    // On a stagger star a notch drag changes the stagger rather than turning the whole star. The
    // method it goes to works on vertex 1, the one notch that staggerStarVertexKnobs lists.
    if (acceptsStaggerStellate() && j % 2 == 1)
        resizeByMovingStaggerStarKnob(vector, modifierFlags);
    else
        resizeByMovingFreeStarKnob(knob, vector, modifierFlags);
    return knob;
}

void CLVFreeStar::resizeByMovingFreeStarKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Index j = knob - kFreeStarFirstKnob;
    const Point before = apexEPoly(j);
    Point to = before + vector;
    // The control key switches off both the grid snap here and the turn below, so such a drag
    // changes just a radius.
    if (!(modifierFlags & kControlKeyModifierFlag)) {
        if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
            to = grid->pointSnap(to, *this);
    }
    const bool notch = j % 2 == 1;
    // Distance and turn are taken about the point the dragged vertex circles: the focus for a
    // notch, the centre for a tip.
    const Point reference = notch ? focusPointStellate() : centerStellate();
    const double distance = pointDistance(reference, to);
    if (notch)
        setInsideRadiusStellate(distance);
    else
        setRadiusStellate(distance);
    if (!(modifierFlags & kControlKeyModifierFlag)) {
        // The start angle takes up the change of direction, so the whole star follows the pointer.
        // Pulling a tip from 0 to 20 degrees adds 20 degrees.
        const double turn = angleDifference(angleBetweenPoints(reference, to), angleBetweenPoints(reference, before));
        setStartAngleStellate(normalizeAngle(startAngleStellate() + turn));
    }
    bezCreate();
    vector = apexEPoly(j) - before;
}

void CLVFreeStar::resizeFocusStellateKnob(Point &vector, std::uint64_t)
{
    const Point before = focusPointStellate();
    const Point to = before + vector;
    const double period = periodStellate();
    // The negated comparisons also catch NaN, so the divisions by radius and period below get
    // positive numbers.
    if (!(radiusStellate() > 0) || !(period > 0) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        vector = {0, 0};
        return;
    }
    const Point c = centerStellate();
    focusRadius_ = std::clamp(pointDistance(c, to) / radiusStellate(), 0.0, kFreeStarMaxFocusRadiusFraction);
    // The signed angle keeps the fraction within half a turn either way. For n = 5, a focus 36
    // degrees behind the start angle is stored as -0.5.
    focusAngle_ = signedAngle(angleDifference(angleBetweenPoints(c, to), startAngleStellate())) / period;
    bezCreate();
    didChange();
    vector = focusPointStellate() - before;
}

void CLVFreeStar::resizeByMovingStaggerStarKnob(Point &vector, std::uint64_t)
{
    const Point to = apexEPoly(1) + vector;
    const double period = periodStellate();
    // The handles travelling with the notch divide by the outer radius.
    if (!(radiusStellate() > 0) || !(period > 0) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
        vector = {0, 0};
        return;
    }
    const Point c = centerStellate();
    setInsideRadiusStellate(pointDistance(c, to));
    // For n = 5, a notch pulled to 54 degrees past the start angle gives a stagger of 0.75. The
    // one value and the one inside radius move every notch alike.
    stagger_ = signedAngle(angleDifference(angleBetweenPoints(c, to), startAngleStellate())) / period;
    // The handles on either side of the notch travel by the same vector, which keeps the curves'
    // shape around it. Their results can go unread because the test above has already checked the
    // radius and period they need. The vector is passed back unchanged, as no snap or limit
    // applies to the notch itself.
    positionControl2KnobByVector(vector);
    positionControl3KnobByVector(vector);
    bezCreate();
    didChange();
}

void CLVFreeStar::drawControlHandles(GraphicViewHost *view)
{
    // Each line starts at the vertex where the control's curve begins or ends: tip 0 for control
    // 1, notch 1 for controls 2 and 3, tip 2 for control 4.
    drawControl(control1HandlePoint(), apexEPoly(control1ReferenceVertex()), view);
    drawControl(control2HandlePoint(), apexEPoly(1), view);
    drawControl(control3HandlePoint(), apexEPoly(1), view);
    drawControl(control4HandlePoint(), apexEPoly(2), view);
}

void CLVFreeStar::drawHandlesInView(GraphicViewHost *view)
{
    // The focus handle is painted first and so lies beneath the vertices, although the hit test
    // tries it before them.
    if (focusKnob() != 0 && !matchedGroupNested())
        drawHandleAtPoint(focusPointStellate(), view, controlHandleColor());
    if (sidesStellate() >= 2) {
        for (const Index knob : vertexKnobs())
            drawHandleAtPoint(pointForKnob(knob), view);
    }
    if (!matchedGroupNested())
        drawControlHandles(view);
}

std::span<const StellateParameter> CLVFreeStar::stellateParameters() const
{
    return freeStarParameters(FreeStarRows::Plain);
}

std::span<const StellateParameter> CLVFreeStar::freeStarParameters(FreeStarRows which)
{
    // Every member stores its stagger; only the stagger stars show it.
    static const std::vector<StellateParameter> plain = stellateParametersAfter(
        freeEPolyParameters(),
        {stellateField<CLVFreeStar, &CLVFreeStar::stagger_>(nullptr, kFreeStarStaggerKey),
         stellateField<CLVFreeStar, &CLVFreeStar::c3Angle_>(&stellateAngle3Name, kFreeStarAngle3Key),
         stellateField<CLVFreeStar, &CLVFreeStar::c3Radius_>(&stellateRadius3Name, kFreeStarRadius3Key),
         stellateField<CLVFreeStar, &CLVFreeStar::c4Angle_>(&stellateAngle4Name, kFreeStarAngle4Key),
         stellateField<CLVFreeStar, &CLVFreeStar::c4Radius_>(&stellateRadius4Name, kFreeStarRadius4Key)});
    // This list lives for the current call only. The static vectors below are filled from it on
    // the first call and keep their own rows.
    const std::initializer_list<StellateParameter> focus = {
        stellateField<CLVFreeStar, &CLVFreeStar::focusAngle_>(&stellateFocusAngleName, kFreeStarFocusAngleKey),
        stellateField<CLVFreeStar, &CLVFreeStar::focusRadius_>(&stellateFocusRadiusName, kFreeStarFocusRadiusKey)};
    static const std::vector<StellateParameter> withFocus = stellateParametersAfter(plain, focus);
    // The focus star stores what every free star stores but shows its focus only.
    static const std::vector<StellateParameter> focusOnly = stellateParametersAfter(stellateParametersUnshown(plain), focus);
    // The added row has a name but no key, while the stagger row in plain has a key but no name.
    // The value is thus shown once and stored once.
    static const std::vector<StellateParameter> withStagger = stellateParametersAfter(
        plain, {stellateField<CLVFreeStar, &CLVFreeStar::stagger_>(&stellateStaggerName, nullptr)});
    switch (which) {
    case FreeStarRows::Plain:
        break;
    case FreeStarRows::Focus:
        return withFocus;
    case FreeStarRows::FocusOnlyShown:
        return focusOnly;
    case FreeStarRows::Stagger:
        return withStagger;
    }
    // Plain leaves the switch to arrive here, and so would a value that no case names.
    return plain;
}

std::vector<Index> staggerStarVertexKnobs(Index points)
{
    std::vector<Index> knobs;
    if (points < 1)
        return knobs;
    // One notch is enough, as a single stagger and inside radius drive them all. Five points give
    // six knobs: vertex 1 first, then tips 0, 2, 4, 6 and 8.
    knobs.push_back(kFreeStarFirstKnob + 1);
    for (Index j = 0; j < 2 * points; j += 2)
        knobs.push_back(kFreeStarFirstKnob + j);
    return knobs;
}

} // namespace velloran
