// The rotator's set-up, pivot latch, crossing search, rotation phase and rotated copies.
#include "model/hosts/DocumentServices.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/rotator/CLVRotator.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/knife/CLVIntersect.h"
#include "model/path/CLVAnnotation.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Below this zoom (per cent) the arm is drawn 1 wide, from it on 0.6.
constexpr double kRotatorThinLineZoom = 600;
// The pivot latches within this many half handle widths.
constexpr double kRotatorLatchHalfHandles = 4;
// The best crossing so far starts this far away.
constexpr double kRotatorNoCrossingDistance = 1000000;

// Distinct colours for the rotator's named colours when the application has none.
constexpr GraphicsColor kRotatorFallbackColor{0.1, 0.45, 0.95, 1};

// Looks the name up in the theme alone and falls back to the fixed blue when the lookup gives no
// value, so the marks have a colour to draw in under a theme that lacks the rotator's names.
GraphicsColor rotatorNamedColor(const UserInterfaceTheme &theme, QStringView name)
{
    return theme.ownNamedColor(name).value_or(kRotatorFallbackColor);
}

// Carries the four components over unchanged as sRGB, because a graphic style takes a Color while
// the theme answers a GraphicsColor.
Color rotatorStyleColor(const GraphicsColor &c)
{
    return Color::srgb(c.red, c.green, c.blue, c.alpha);
}

// Compares by identity, not by content: two equal graphics count as different, and an empty entry
// in the list is passed over without being dereferenced.
bool rotatorListContains(const CLVGraphic::GraphicList &graphics, const CLVGraphic *graphic)
{
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const std::shared_ptr<CLVGraphic> &each) { return each.get() == graphic; });
}

// The shape a text area sits in; none for every other graphic and for a text standing alone.
std::shared_ptr<CLVGraphic> rotatorTextContainer(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContainmentRole>();
    return text ? text->containingGraphic() : nullptr;
}

} // namespace

// Constructor and destructor are defaulted here rather than in the header, which only
// forward-declares the two marker classes. The unique_ptr members need the complete types to
// destroy them, and this file includes both.
CLVRotator::CLVRotator() = default;

CLVRotator::~CLVRotator() = default;

const CLVGraphicClass &CLVRotator::staticGraphicClass()
{
    // Never stored, so never registered.
    static const CLVGraphicClass graphicClass{
        .name = "CLVRotator",
        .superclass = &CLVKnife::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVRotator>,
        .menuNameKey = "Rotator",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVRotator::graphicClass() const
{
    return staticGraphicClass();
}

// The order matters. The controllers are copied first, because the candidates and the latch are
// read from the view; the pivot is latched before the line starts there; and the pivot marker
// comes after the latch, whose result decides its look. All state of the rotation phase is cleared
// on the way, so nothing from an earlier gesture carries over.
void CLVRotator::initWithPoint(Point point, CLVDocument *document,
                               std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable)
{
    loadNullProperties();
    setGraphicDocument(document);
    if (document && documentContextOf(document)->graphicController())
        copyControllerTriad(documentContextOf(document)->graphicController(), nullptr);
    nowRotating_ = false;
    rotatorLatch_ = kRotatorLatchFree;
    referenceDegrees_ = 0;
    rotatingGraphics_.clear();
    loadRotatorGraphics(onScreenSelectable);

    const Point pivot = latchPivotWithPoint(point);
    // Both ends start on the pivot, so the arm has no length until the drag moves point 1. The
    // latched pivot is used here, which can differ from the point pressed.
    setStartPoint(pivot, pivot);

    setArrow(CLVArrow::sharedDefaultDefault());
    setDashPattern(CLVDashPattern::sharedDefaultDefault());
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the zoom counts as 100 per cent, which gives the 1 wide line. At 599
    // the line is still 1 wide; at exactly 600 it becomes 0.6.
    const double zoom = controller ? controller->zoomPercent() : 100;
    const std::shared_ptr<const CLVGraphicStyle> current = graphicStyle();
    // Styles are shared as const objects, so the current one is copied, changed and set as a new
    // object; other holders of the old style see no change. The markers below are styled the same
    // way.
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(zoom < kRotatorThinLineZoom ? 1.0 : 0.6);
    style.setLineCapStyle(LineCap::Round);
    style.setLineColor(rotatorStyleColor(rotatorColor()));
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));

    setGraphicToCut(nullptr);
    setCutSegment(0);
    setUCut(0);
    setupPivotMarkerWithPoint(pivot, document);
    setupArcMarkerWithPoint(pivot, document);
}

// Selected graphics go in first, and the order has an effect later: runIntersectCheck replaces its
// best crossing only by a strictly nearer one, so at equal distance a selected graphic wins over
// one that is merely on screen.
void CLVRotator::loadRotatorGraphics(std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable)
{
    GraphicList candidates;
    const GraphicViewHost *view = graphicView();
    if (view) {
        for (const std::shared_ptr<CLVGraphic> &graphic : view->selectedGraphics())
            if (graphic && graphic->canRotate())
                candidates.push_back(graphic);
    }
    // Graphics on screen may also be selected, hence the test against the list. Without it such a
    // graphic would be searched twice for crossings.
    for (const std::shared_ptr<CLVGraphic> &graphic : onScreenSelectable)
        if (graphic && graphic->canRotate() && !rotatorListContains(candidates, graphic.get()))
            candidates.push_back(graphic);
    setGraphicsForKnife(std::move(candidates));
}

// Works in two passes over the whole selection, so a connection point on the last graphic still
// wins over a centre on the first, even when the centre is closer. Within a pass the first graphic
// in selection order that qualifies wins, not the nearest one. rotatorLatch_ records which case
// applied.
Point CLVRotator::latchPivotWithPoint(Point point)
{
    // The reach follows the handle size. With a half handle width of 2 it is 8: a centre 7.9 away
    // latches, one exactly 8 away does not.
    const double reach = kRotatorLatchHalfHandles * rotatorHalfHandleWidth();
    CLVConnectorSpec spec;
    // Centres are kept out of the connection search because the second pass handles them with a
    // latch value of its own, which gives the marker a different look.
    spec.setConnectCenter(false);
    spec.setDynamicSnapDistance(false);
    spec.setConnectorResolution(1);
    spec.setSnapDistance(reach);
    rotatorLatch_ = kRotatorLatchFree;
    const GraphicViewHost *view = graphicView();
    if (!view)
        return point;
    const std::span<const std::shared_ptr<CLVGraphic>> selection = view->selectedGraphics();
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (!graphic)
            continue;
        const Index index = graphic->connectionIndexNearestPoint(point, spec, this);
        if (index != -1) {
            rotatorLatch_ = kRotatorLatchConnectionPoint;
            return graphic->pointForConnectionIndex(index, spec);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (!graphic)
            continue;
        const Point center = graphic->nativeCenterGraphic();
        if (distanceBetweenPoints(center, point) < reach) {
            rotatorLatch_ = kRotatorLatchCenter;
            return center;
        }
    }
    return point;
}

// Builds a five-sided marker around the pivot, with its radius in half handle widths: for a width
// of 2 the radius is 7. It reads rotatorLatch_, so latchPivotWithPoint has to run first.
// drawWithRect later turns the shape by the swept angle.
void CLVRotator::setupPivotMarkerWithPoint(Point point, CLVDocument *document)
{
    const double h = rotatorHalfHandleWidth();
    pivotMarker_ = std::make_unique<CLVEquilateralPolygon>();
    pivotMarker_->loadNullProperties();
    pivotMarker_->setCenterStellate(point);
    pivotMarker_->setRadiusStellate(3.5 * h);
    pivotMarker_->setSidesStellate(5);
    pivotMarker_->bezCreate();
    pivotMarker_->setGraphicDocument(document);
    const std::shared_ptr<const CLVGraphicStyle> current = pivotMarker_->graphicStyle();
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    const Color fill = rotatorStyleColor(rotatorColor());
    // The look tells the user how the pivot was placed: filled with an outline on a connection
    // point, outline only on a centre, fill only where it stands free.
    switch (rotatorLatch_) {
    case kRotatorLatchConnectionPoint:
        style.setDrawsLine(true);
        style.setDrawsFill(true);
        style.setLineColor(rotatorStyleColor(rotatorNamedColor(documentServices().theme, u"CLV_Knife_Rotator_Vertex")));
        style.setLineWidth(h);
        style.setFillColor(fill);
        break;
    case kRotatorLatchCenter:
        style.setDrawsLine(true);
        style.setDrawsFill(false);
        style.setLineColor(rotatorStyleColor(rotatorNamedColor(documentServices().theme, u"CLV_Knife_Rotator_Snapped")));
        style.setLineWidth(0.75 * h);
        break;
    default:
        style.setDrawsLine(false);
        style.setDrawsFill(true);
        style.setFillColor(fill);
        break;
    }
    pivotMarker_->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

// Describes the arrow as a property list in which numbers and flags are both written as strings,
// then builds the arrow from it. For a half handle width of 2 the size is 10 and the offset 6; the
// pitch stays 150 at every width.
std::shared_ptr<const CLVArrow> CLVRotator::rotatorArcMarkerArrow(double halfHandleWidth)
{
    // A solid head at the front end only, sized to the handles so that it reads at every zoom:
    // the arc points where the arm turns. The head takes the arc's own colours.
    const int digits = kDefaultArchivePrecision;
    const auto number = [digits](double value) { return PlistValue::string(compactNumberString(digits, value)); };
    const auto flag = [](bool on) { return PlistValue::string(QString::fromLatin1(on ? "YES" : "NO")); };
    PlistDictionary head;
    head.insert(QStringLiteral("ArrowForm"), PlistValue::string(QStringLiteral("Solid")));
    head.insert(QString::fromLatin1(kArrowFrontEndKey), flag(true));
    head.insert(QString::fromLatin1(kArrowBackEndKey), flag(false));
    head.insert(QStringLiteral("ArrowForEachSegment"), flag(false));
    head.insert(QStringLiteral("UseCurveFillAndStroke"), flag(true));
    head.insert(QStringLiteral("ArrowSize"), number(kRotatorArcArrowSizeFactor * halfHandleWidth));
    head.insert(QStringLiteral("ArrowAngle"), number(kRotatorArcArrowPitchDegrees));
    head.insert(QStringLiteral("ArrowOffset"), number(kRotatorArcArrowOffsetFactor * halfHandleWidth));
    return std::make_shared<const CLVArrow>(head);
}

// Sets only the centre and the look. The radius follows in markReference, once the crossing is
// known, and the angles in loadArcMarker at each drawing, which happens only while nowRotating_ is
// set.
void CLVRotator::setupArcMarkerWithPoint(Point point, CLVDocument *document)
{
    const double h = rotatorHalfHandleWidth();
    arcMarker_ = std::make_unique<CLVArc>();
    arcMarker_->loadNullProperties();
    arcMarker_->setCenterArc(point);
    arcMarker_->setGraphicDocument(document);
    arcMarker_->bezCreate();
    (void)arcMarker_->visibleBounds();
    const std::shared_ptr<const CLVGraphicStyle> current = arcMarker_->graphicStyle();
    CLVMutableGraphicStyle style = current ? CLVMutableGraphicStyle(*current) : CLVMutableGraphicStyle();
    style.setDrawsLine(true);
    style.setDrawsFill(false);
    style.setLineWidth(0.8 * h);
    style.setLineColor(rotatorStyleColor(rotatorColor()));
    arcMarker_->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    arcMarker_->setArrow(rotatorArcMarkerArrow(h));
}

// Tries the arm against every candidate whose bounds it meets and keeps the crossing closest to
// point 1. The intersect calls leave their result in this object's own cut fields, so those hold
// the latest trial during the loop and are written again from the best one at the end.
void CLVRotator::runIntersectCheck()
{
    CLVIntersect solver;
    solver.setIntersectLine(path());
    const Point armEnd = pointForPathIndex(1);
    double best = kRotatorNoCrossingDistance;
    CLVGraphic *bestGraphic = nullptr;
    KnifeCut bestCut;
    for (const std::shared_ptr<CLVGraphic> &candidate : graphicsForKnife()) {
        if (!candidate || !intersectsBoundsOfGraphic(candidate.get()))
            continue;
        BezierPath outline;
        // A graphic without a path of its own is searched along the rectangle of its hidden bounds
        // instead.
        if (const std::optional<BezierPath> own = candidate->bezPath())
            outline = *own;
        else
            outline.appendRect(candidate->hiddenBounds());
        // Both directions: each run finds the first crossing along its direction.
        for (const BezierPath &direction : {outline, velloran::reversePath(outline)}) {
            // Clears the graphic of the previous trial, so each run starts without a cut graphic.
            setGraphicToCut(nullptr);
            if (!intersect(solver, *candidate, direction, knifeFlags()))
                continue;
            // Measured from the arm's end, not from the pivot. Crossings 40, 12 and 25 away from
            // the end leave the one at 12, whichever graphic or direction found it.
            const double distance = distanceBetweenPoints(cutPoint(), armEnd);
            if (distance < best) {
                best = distance;
                bestGraphic = candidate.get();
                bestCut = knifeCut();
            }
        }
    }
    // Puts the winner back over whatever the last trial left. With no crossing, graphic, point,
    // parameter and segment are all reset together, so no part of a failed or losing trial stays
    // behind.
    setGraphicToCut(bestGraphic);
    setCutPoint(bestGraphic ? bestCut.cutPoint : kZeroPoint);
    setUCut(bestGraphic ? bestCut.uCut : 0);
    setCutSegment(bestGraphic ? bestCut.cutSegment : 0);
}

void CLVRotator::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    if (!(modifierFlags & kKnifeShiftFlag)) {
        CLVKnife::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    if (!vector || path().elementCount() < 2)
        return;
    // Whatever the index, the arm's end turns.
    const Point end = pointForPathIndex(1);
    const Point turned = snapPointTo15Degrees(end + *vector, rotatePivot());
    movePointAtIndexToPoint(1, turned);
    *vector = turned - end;
}

// Wraps the difference into one turn. With the reference at 350 and the arm at 10, the remainder
// is -340 and the answer 20. A result that is not finite becomes 0, so the transform built from it
// stays usable.
double CLVRotator::rotateDegrees() const
{
    const double arm = degreesFromRadians(angleBetweenPoints(rotatePivot(), pointForPathIndex(1)));
    double degrees = std::fmod(arm - referenceDegrees_, 360.0);
    if (degrees < 0)
        degrees += 360;
    // A tiny negative remainder would wrap to exactly 360.
    return degrees >= 360 || !std::isfinite(degrees) ? 0 : degrees;
}

// For a pivot at (10, 0) and a turn of 90 degrees, the point (20, 0) goes to (10, 0), then (0,
// 10), then (10, 10). The pivot itself stays where it is. The copies, the cached picture and the
// turned bounds all use this one transform, so they agree.
CLVAffineTrans CLVRotator::rotatorTransform() const
{
    const Point pivot = rotatePivot();
    // Each step acts on points before those already there: -pivot, the turn, then +pivot.
    CLVAffineTrans transform;
    transform.translate(pivot.x, pivot.y);
    transform.rotateByDegrees(rotateDegrees());
    transform.translate(-pivot.x, -pivot.y);
    transform.setPurePivotRotation(true);
    return transform;
}

GraphicsColor CLVRotator::rotatorColor() const
{
    return rotatorNamedColor(documentServices().theme, u"rotatorColor");
}

// Reads the cut point and cut graphic, so runIntersectCheck must have run for the final arm.
// Taking the crossing as the reference makes the turn start at 0 while the arm still points at it.
// It does not set nowRotating_; the arc and the turning picture appear only after the caller does.
void CLVRotator::markReference()
{
    const Point pivot = rotatePivot();
    referenceDegrees_ = degreesFromRadians(angleBetweenPoints(pivot, cutPoint()));
    // The arc gets the crossing's distance from the pivot as its radius, so it passes through the
    // point where the arm met the outline.
    if (arcMarker_)
        arcMarker_->setRadiusArc(distanceBetweenPoints(pivot, cutPoint()));
    const CLVGraphic *cut = graphicToCut();
    if (!cut)
        return;
    const GraphicList &candidates = graphicsForKnife();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [cut](const std::shared_ptr<CLVGraphic> &each) { return each.get() == cut; });
    if (found != candidates.end())
        rotatingGraphics_ = {*found};
    prepareRotatingGrapics();
}

// Replaces rotatingGraphics_ as a whole and then measures it. Anything that draws the picture or
// makes the copies has to come after this, since both walk that list.
void CLVRotator::prepareRotatingGrapics()
{
    const CLVGraphic *cut = graphicToCut();
    if (!cut)
        return;
    GraphicList graphics;
    const GraphicViewHost *view = graphicView();
    if (view) {
        const std::span<const std::shared_ptr<CLVGraphic>> selection = view->selectedGraphics();
        if (std::any_of(selection.begin(), selection.end(),
                        [cut](const std::shared_ptr<CLVGraphic> &each) { return each.get() == cut; }))
            graphics.assign(selection.begin(), selection.end());
    }
    // Reached when there is no view or the crossed graphic is not selected: the selection is then
    // left alone and only the crossed graphic turns.
    if (graphics.empty()) {
        const GraphicList &candidates = graphicsForKnife();
        for (const std::shared_ptr<CLVGraphic> &each : candidates)
            if (each.get() == cut) {
                graphics.push_back(each);
                break;
            }
    }
    // Filtering comes before the containers are added because it also drops empty entries, and the
    // next step dereferences each graphic without a test.
    graphics = graphicsThatCanRotateFromArray(graphics);
    addContainingGraphicsToArray(graphics);
    rotatingGraphics_ = std::move(graphics);
    createRotatingGraphicsReferenceBounds();
}

CLVGraphic::GraphicList CLVRotator::graphicsThatCanRotateFromArray(const GraphicList &graphics)
{
    GraphicList rotating;
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(rotating),
                 [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphic->canRotate(); });
    return rotating;
}

// A list holding only a text T inside a shape S becomes S, T; one holding only S also becomes S,
// T; one with both stays as it is. Partners that cannot rotate are not added.
void CLVRotator::addContainingGraphicsToArray(GraphicList &graphics)
{
    // The count is fixed before the loop, so graphics appended on the way are not visited
    // themselves.
    const std::size_t present = graphics.size();
    for (std::size_t i = 0; i < present; ++i) {
        // Held by value on purpose: push_back may move the list's storage, and the slot may be
        // overwritten by the container, while this graphic is still needed.
        const std::shared_ptr<CLVGraphic> graphic = graphics[i];
        if (const std::shared_ptr<CLVGraphic> text = graphic->textContained();
            text && text->canRotate() && !rotatorListContains(graphics, text.get()))
            graphics.push_back(text);
        if (const std::shared_ptr<CLVGraphic> container = rotatorTextContainer(*graphic);
            container && container->canRotate() && !rotatorListContains(graphics, container.get())) {
            // The shape takes the text's place; the text goes to the end.
            graphics[i] = container;
            graphics.push_back(graphic);
        }
    }
}

// Takes the bounds before any turn; generateVisibleBounds turns this box with the arm.
// setRotatingGraphics does not refresh it, so a caller that replaces the list that way has to call
// this as well.
void CLVRotator::createRotatingGraphicsReferenceBounds()
{
    Rect bounds;
    for (const std::shared_ptr<CLVGraphic> &graphic : rotatingGraphics_)
        bounds = rectUnion(bounds, graphic->selectedBounds());
    rotatingGraphicsOriginalBounds_ = bounds;
}

// Each copy is given its source's controllers and layer, has its path built where its kind does
// that, and only then is transformed. The answer can be shorter than rotatingGraphics_, because
// contained texts are skipped, so the two must not be matched by index.
std::vector<CLVGraphic::GraphicList> CLVRotator::rotatedGraphics()
{
    const CLVAffineTrans transform = rotatorTransform();
    std::vector<GraphicList> answer;
    for (const std::shared_ptr<CLVGraphic> &source : rotatingGraphics_) {
        if (rotatorTextContainer(*source))
            continue;
        GraphicList made;
        if (source->acceptsRotationTransform()) {
            // A source that yields no copy, or has no class to convert to, still adds an empty
            // list to the answer, so callers must expect empty lists.
            if (std::shared_ptr<CLVGraphic> copy = source->copyWithZone())
                made.push_back(std::move(copy));
        } else if (const CLVGraphicClass *rotationClass = source->conversionClassForRotation()) {
            made = source->convertToClass(*rotationClass);
        }
        for (const std::shared_ptr<CLVGraphic> &graphic : made) {
            graphic->copyControllerTriad(source->graphicController(), source->graphicLayer());
            if (const auto *path = graphic->role<PathRole>(); path && path->implementsBezCreate())
                graphic->bezCreate();
            graphic->transformGraphic(transform);
            graphic->didChange();
        }
        // The source's text travels as an annotation on the last graphic made, which matters when
        // a conversion gives several: only one of them carries the text.
        if (!made.empty() && made.back()->acceptsAnnotation()) {
            const std::shared_ptr<CLVGraphic> text = source->textContained();
            auto *area = roleOf<TextAreaRole>(text.get());
            if (auto *path = made.back()->role<PathRole>(); path && area)
                path->setAnnotation(area->annotationEquivalent());
        }
        answer.push_back(std::move(made));
    }
    return answer;
}

} // namespace velloran
