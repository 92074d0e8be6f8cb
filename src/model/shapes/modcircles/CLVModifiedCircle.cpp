/*
 * Keeps a circle as a centre, two radii and two flags, from which a kind's bezCreate derives the
 * Bezier outline. A knob drag runs from resizeByMovingKnob through a per-knob hook to
 * resizeRadiusModifiedCircle, which changes the radii, rebuilds and reports the knob's real
 * movement; the numbers from before the drag step are then registered for undo. Creation runs
 * begin, then a step per drag point, then end, with the press point held apart from the centre.
 * Plain setters and loading only store values, so bezCreate has to follow them before the outline
 * agrees.
 */
#include "model/shapes/modcircles/CLVModifiedCircle.h"

#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace velloran {

namespace {

// The stored keys, the clockwise flag's misspelling included.
constexpr char kModifiedCircleCenterKey[] = "CenterModifiedCircle";
constexpr char kModifiedCircleMainRadiusKey[] = "MainRadiusModifiedCircle";
constexpr char kModifiedCircleSecondRadiusKey[] = "SecondRadiusModifiedCircle";
constexpr char kModifiedCircleClockwiseKey[] = "ClockwisesModifiedCircle";
constexpr char kModifiedCircleMajorArcKey[] = "MajorArcModifiedCircle";

// A main radius this small is not divided by.
constexpr double kModifiedCircleLeastRadius = 1e-5;
// The user-interface theme's rotate colour.
constexpr Index kModifiedCircleRotateThemeColor = 9;

// Arc ends come first, so where one lies over a side knob the end is grabbed. The drawing and the
// selected bounds also go by this list, through knobHitOrder, so a kind that overrides it changes
// all three together.
constexpr Index kModifiedCircleHitOrder[] = {kModifiedCircleStartKnob, kModifiedCircleEndKnob,
                                             kModifiedCircleTopKnob,   kModifiedCircleBottomKnob,
                                             kModifiedCircleBackKnob,  kModifiedCircleTipKnob};

// The distance no snapping point is found within.
constexpr double kModifiedCircleNoSnap = 1000000;

} // namespace

// The table is built on the first call and lives as long as the program, so its address can be
// held as the superclass pointer of a kind's table.
const CLVGraphicClass &CLVModifiedCircle::staticGraphicClass()
{
    // The base draws nothing of its own: no table entry makes one.
    static const CLVGraphicClass graphicClass{
        .name = "CLVModifiedCircle",
        .superclass = &CLVBezier::staticGraphicClass(),
    };
    return graphicClass;
}

// The base copy makes the object and this adds the fields declared here. creationCenter_ is left
// out because it matters only while a creation drag is running. A kind with fields of its own has
// to extend this in the same way.
std::shared_ptr<CLVGraphic> CLVModifiedCircle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVBezier::copyWithZone();
    if (auto *circle = graphicOfKind<CLVModifiedCircle>(copy.get())) {
        circle->majorArc_ = majorArc_;
        circle->clockwise_ = clockwise_;
        circle->center_ = center_;
        circle->mainRadius_ = mainRadius_;
        circle->secondRadius_ = secondRadius_;
    }
    return copy;
}

Point CLVModifiedCircle::circlePoint(double distance, double angle) const
{
    return {center_.x + distance * std::cos(angle), center_.y + distance * std::sin(angle)};
}

// Covers only the numbers stored here; a kind's angles or second flat need their own test.
bool CLVModifiedCircle::modifiedCircleNumbersFinite() const
{
    return isFinitePoint(center_) && std::isfinite(mainRadius_) && std::isfinite(secondRadius_);
}

// Replacing the path alone would leave the cached selected bounds describing the old outline, so
// they are marked stale here.
void CLVModifiedCircle::setModifiedCircleOutline(BezierPath outline)
{
    setBezPath(std::move(outline));
    setSelectedBoundsValid(false);
}

std::pair<Point, Point> CLVModifiedCircle::mapPair(const CLVAffineTrans &transform, Point center, Point point)
{
    return {transform.transformPoint(center), transform.transformPoint(point)};
}

std::span<const Index> CLVModifiedCircle::knobHitOrder() const
{
    return kModifiedCircleHitOrder;
}

// The first hit in the order wins, not the nearest knob. 0 can stand for no hit because the knob
// numbers start at 9.
Index CLVModifiedCircle::knobUnderPoint(Point point)
{
    for (Index knob : knobHitOrder()) {
        if (rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point))
            return knob;
    }
    return 0;
}

ModifiedCircleNumbers CLVModifiedCircle::modifiedCircleNumbers() const
{
    // Filled by position, so this order must match the struct's fields: two doubles swapped would
    // still compile. The angles and second flat come through virtual getters, which lets a kind's
    // values enter the snapshot.
    return {center_,
            mainRadius_,
            secondRadius_,
            startAngleModifiedCircle(),
            endAngleModifiedCircle(),
            flatAngleModifiedCircle(),
            secondRadiusDoubleFlatCircle(),
            majorArc_};
}

// Stores without rebuilding, so the caller runs bezCreate afterwards. The clockwise flag is not
// part of the snapshot and keeps its current value.
void CLVModifiedCircle::setModifiedCircleNumbers(const ModifiedCircleNumbers &numbers)
{
    center_ = numbers.center;
    mainRadius_ = numbers.mainRadius;
    secondRadius_ = numbers.secondRadius;
    setStartAngleModifiedCircle(numbers.startAngle);
    setEndAngleModifiedCircle(numbers.endAngle);
    setFlatAngleModifiedCircle(numbers.flatAngle);
    setSecondRadiusDoubleFlatCircle(numbers.secondFlat);
    majorArc_ = numbers.majorArc;
}

void CLVModifiedCircle::registerNumbersUndo(const ModifiedCircleNumbers &before)
{
    CLVDocument *document = graphicDocument();
    // Compared after the change, so a drag step that altered no number leaves no empty undo entry.
    // A circle outside a document registers nothing.
    if (!document || modifiedCircleNumbers() == before)
        return;
    // The weak pointer keeps the undo entry from owning the circle; if the circle is gone when
    // undo runs, the action does nothing.
    documentContextOf(document)->undoManager().registerUndo(this, [weak = std::weak_ptr<CLVGraphic>(weak_from_this()), before] {
        const std::shared_ptr<CLVGraphic> graphic = weak.lock();
        auto *circle = graphicOfKind<CLVModifiedCircle>(graphic.get());
        if (!circle)
            return;
        // Read before the old numbers go back in, since these are what redo needs. With a radius
        // changed from 10 to 20, undo restores 10 and registers 20; running that entry restores 20
        // and registers 10.
        const ModifiedCircleNumbers now = circle->modifiedCircleNumbers();
        circle->willChange();
        circle->setModifiedCircleNumbers(before);
        circle->bezCreate();
        circle->invalidateBounds();
        circle->didChange();
        circle->registerNumbersUndo(now);
    });
}

Index CLVModifiedCircle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Handles knobs 9 to 12. The arc ends, 13 and 14, return here unchanged, with no change notice
    // and no undo entry.
    if (knob < kModifiedCircleTopKnob || knob > kModifiedCircleTipKnob)
        return knob;
    // Taken before the hook runs, as the hook overwrites the radii in place.
    const ModifiedCircleNumbers before = modifiedCircleNumbers();
    willChange();
    switch (knob) {
    case kModifiedCircleTopKnob:
        resizeTopRadiusModifiedCircle(knob, vector, modifierFlags);
        break;
    case kModifiedCircleBottomKnob:
        resizeBottomRadiusModifiedCircle(knob, vector, modifierFlags);
        break;
    case kModifiedCircleBackKnob:
        resizeBackRadiusModifiedCircle(knob, vector, modifierFlags);
        break;
    default:
        resizeTipModifiedCircle(knob, vector, modifierFlags);
        break;
    }
    registerNumbersUndo(before);
    didChange();
    return knob;
}

// This and the next three hooks exist so that a kind can override one knob alone; in the base they
// all end in resizeRadiusModifiedCircle.
void CLVModifiedCircle::resizeTopRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeRadiusModifiedCircle(knob, vector, modifierFlags);
}

void CLVModifiedCircle::resizeBottomRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeRadiusModifiedCircle(knob, vector, modifierFlags);
}

void CLVModifiedCircle::resizeBackRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeRadiusAndAngleModifiedCircle(knob, vector, modifierFlags);
}

void CLVModifiedCircle::resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeRadiusModifiedCircle(knob, vector, modifierFlags);
}

// Only the radius changes here, as the base has no angle to turn; a kind with one overrides this.
void CLVModifiedCircle::resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeRadiusModifiedCircle(knob, vector, modifierFlags);
}

void CLVModifiedCircle::resizeRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    // A distance is never negative, so dragging through the centre does not invert the circle: a
    // knob at (10, 0) about (0, 0), dragged by (-15, 0), gives a radius of 5.
    const double d = pointDistance(before + vector, center_);
    // The proportion needs the old main radius, so this runs before the assignment below. Radii 10
    // and 4 dragged out to 20 give 4 / 10 * 20 = 8. With Command, or a main radius too small to
    // divide by, the second radius stays as it is.
    if (!(modifierFlags & kCommandKeyModifierFlag) && std::abs(mainRadius_) > kModifiedCircleLeastRadius)
        secondRadius_ = secondRadius_ / mainRadius_ * d;
    mainRadius_ = d;
    bezCreate();
    // The caller's vector becomes what the knob really moved, which can differ from the drag
    // because only the distance to the centre counts. It is measured after the rebuild, from the
    // new numbers.
    vector = pointForKnob(knob) - before;
}

Point CLVModifiedCircle::turnTarget(Point from, Point vector, std::uint64_t modifierFlags)
{
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    // While guidelines snap, the grid adjusts a copy of the vector and gets the modifier flags
    // itself, so the 15 degree rounding below is not applied on top.
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(4);
        setReferenceOrientSnap(center_);
        Point snapped = vector;
        grid->snapVectorPointer(&snapped, from, *this, modifierFlags);
        return from + snapped;
    }
    const Point target = from + vector;
    return modifierFlags & kShiftKeyModifierFlag ? snapPointTo15Degrees(target, center_) : target;
}

void CLVModifiedCircle::drawHandlesInView(GraphicViewHost *view)
{
    const GraphicsColor rotate = documentServices().theme.color(kModifiedCircleRotateThemeColor, windowIsMain());
    for (Index knob : {kModifiedCircleTopKnob, kModifiedCircleBottomKnob, kModifiedCircleBackKnob, kModifiedCircleTipKnob,
                       kModifiedCircleStartKnob, kModifiedCircleEndKnob}) {
        bool shown = false;
        // The loop above fixes the painting order, with the arc ends last and so on top; this
        // search drops knobs the kind does not offer.
        for (Index hit : knobHitOrder())
            shown = shown || hit == knob;
        if (!shown)
            continue;
        if (rotateColoredKnob(knob))
            drawHandleAtPoint(pointForKnob(knob), view, rotate);
        else
            drawHandleAtPoint(pointForKnob(knob), view);
    }
}

Rect CLVModifiedCircle::generateSelectedBounds()
{
    // The back and side knobs stand off a notched or flattened outline.
    Rect bounds = CLVBezier::generateSelectedBounds();
    for (Index knob : knobHitOrder())
        bounds = rectUnion(bounds, handleRectAtPoint(pointForKnob(knob)));
    return bounds;
}

void CLVModifiedCircle::beginModifiedCircleCreation(CLVDocument *document, Point center)
{
    if (document)
        setGraphicDocument(document);
    center_ = center;
    // Kept apart because a kind's creation step may move center_; each later step starts again
    // from this point.
    creationCenter_ = center;
    // An empty rectangle at the press point, marked valid, stands as the bounds before the drag
    // has given the circle a size.
    setHiddenBounds({center.x, center.y, 0, 0});
    setHiddenBoundsValid(true);
    bezCreate();
    setFirstCreateStep(true);
}

void CLVModifiedCircle::modifiedCircleCreationTo(Point point, std::uint64_t modifierFlags)
{
    willChange();
    const Point m = modifierFlags & kShiftKeyModifierFlag ? snapPointTo15Degrees(point, creationCenter_) : point;
    // Undoes any shift the previous step gave the centre, so steps do not add up. Distance and
    // angle are measured from the press point too: pressed at (0, 0) and dragged to (3, 4), the
    // distance is 5.
    center_ = creationCenter_;
    modifiedCircleCreationStep(pointDistance(creationCenter_, m), angleOfVector(m.x - creationCenter_.x, m.y - creationCenter_.y),
                               modifierFlags);
    bezCreate();
    didChange();
}

// The result tells the caller whether the circle is large enough to keep; nothing is removed here.
bool CLVModifiedCircle::endModifiedCircleCreation()
{
    setFirstCreateStep(false);
    return lastTwoPointsDistinct();
}

std::shared_ptr<CLVGraphic> CLVModifiedCircle::flipWithFlipSpec(int flipSpec)
{
    const CLVAffineTrans flip = flipTransformWithFlipSpec(flipSpec, center_);
    transformGraphic(flip);
    // A negative determinant means a mirror. Flipping x gives -1 * 1 - 0 = -1, so the direction
    // reverses and the outline is rebuilt; a quarter turn gives 0 - (1 * -1) = 1 and keeps it.
    if (flip.m11 * flip.m22 - flip.m12 * flip.m21 < 0) {
        clockwise_ = !clockwise_;
        bezCreate();
    }
    flipApplyTransform(flip);
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

void CLVModifiedCircle::moveBy(double dx, double dy)
{
    // The base moves the path but knows nothing of this centre; without this line the next
    // bezCreate would put the outline back at the old place.
    center_ = {center_.x + dx, center_.y + dy};
    CLVBezier::moveBy(dx, dy);
}

std::shared_ptr<CLVGraphic> CLVModifiedCircle::reversePath()
{
    clockwise_ = !clockwise_;
    bezCreate();
    invalidateBounds();
    return weak_from_this().lock();
}

const CLVGraphicClass &CLVModifiedCircle::classWithDoubleVertices() const
{
    return CLVBezier::staticGraphicClass();
}

// Unequal scaling would leave no single main radius to store, so the plain Bezier class is named
// as the one to convert to.
const CLVGraphicClass *CLVModifiedCircle::conversionClassForScaling() const
{
    return &CLVBezier::staticGraphicClass();
}

bool CLVModifiedCircle::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportRadius || kind == kReportDiameter || kind == kReportCenter || kind == kReportPair
           || CLVBezier::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVModifiedCircle::dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec)
{
    switch (kind) {
    case kReportRadius:
        return std::vector{CLVReportInfo::reportWithRadius(mainRadius_)};
    case kReportDiameter:
        return std::vector{CLVReportInfo::reportWithDiameter(2 * mainRadius_)};
    case kReportCenter:
        return std::vector{CLVReportInfo::reportWithCenterX(center_.x), CLVReportInfo::reportWithCenterY(center_.y)};
    case kReportPair:
        return std::vector{CLVReportInfo::reportWithPairX(center_.x), CLVReportInfo::reportWithPairY(center_.y)};
    default:
        return CLVBezier::dimensionReport(kind, index, spec);
    }
}

Point CLVModifiedCircle::guideLinePointWithIndex(Index index, CLVSnap *)
{
    return snappingPointAtIndex(index);
}

// Returns the large sentinel and leaves pointFound untouched when the caller is this circle or no
// point lies nearer than that. On a tie the lower index wins, and pointFound may be null.
double CLVModifiedCircle::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &, const CLVGraphic *callingGraphic)
{
    if (callingGraphic == this)
        return kModifiedCircleNoSnap;
    double best = kModifiedCircleNoSnap;
    for (Index i = 0; i < nSnappingPoints(); ++i) {
        const Point candidate = snappingPointAtIndex(i);
        const double d = pointDistance(p, candidate);
        if (d < best) {
            best = d;
            if (pointFound)
                *pointFound = candidate;
        }
    }
    return best;
}

PlistDictionary CLVModifiedCircle::propertyListWith(const ArchiveWriting &writing)
{
    // Starts from the base's dictionary and adds to it. Centre and radii are written with the
    // digits the writer asks for, so a reloaded value can differ slightly from the one in memory.
    PlistDictionary propertyList = CLVBezier::propertyListWith(writing);
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    put(kModifiedCircleCenterKey, compactPointString(digits, center_));
    put(kModifiedCircleMainRadiusKey, compactNumberString(digits, mainRadius_));
    put(kModifiedCircleSecondRadiusKey, compactNumberString(digits, secondRadius_));
    put(kModifiedCircleClockwiseKey, clockwise_ ? QStringLiteral("YES") : QStringLiteral("NO"));
    put(kModifiedCircleMajorArcKey, majorArc_ ? QStringLiteral("YES") : QStringLiteral("NO"));
    return propertyList;
}

void CLVModifiedCircle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A key that is absent or unreadable leaves the field at its current value. The outline is not
    // rebuilt here from the loaded numbers.
    CLVBezier::loadPropertyListRepresentation(propertyList);
    if (const std::optional<Point> center = arcShapePoint(propertyList, kModifiedCircleCenterKey))
        center_ = *center;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kModifiedCircleMainRadiusKey))
        mainRadius_ = *radius;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kModifiedCircleSecondRadiusKey))
        secondRadius_ = *radius;
    const auto flag = [&propertyList](const char *key, bool &field) {
        const PlistValue &value = propertyList.value(QString::fromLatin1(key));
        // Any string other than exactly YES reads as false, while a value that is not a string
        // leaves the flag alone, so a missing major arc key keeps the default of true on a new
        // circle.
        if (value.isString())
            field = value.toString() == QStringLiteral("YES");
    };
    flag(kModifiedCircleClockwiseKey, clockwise_);
    flag(kModifiedCircleMajorArcKey, majorArc_);
}

} // namespace velloran
