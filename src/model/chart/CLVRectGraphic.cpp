// The chart-shape base: parameters, natural size, flips into another class, bounds, hit test and
// snapping along the outline.
#include "model/chart/CLVRectGraphic.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "geometry/PathQueries.h"
#include "geometry/PathWeld.h"
#include "model/chart/ChartShapeClasses.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace velloran {

namespace {

// The theme colour of a family's parameter knob.
constexpr Index kChartParameterKnobThemeColor = 9;
// A guide point this near the centre on both axes is the centre.
constexpr double kChartCentreGuideTolerance = 5e-5;

double chartHalfLine(const CLVGraphic &graphic)
{
    const auto &style = graphic.graphicStyle();
    return style && style->drawsLine() ? style->lineWidth() / 2 : 0;
}

double chartStoredNumber(const PlistDictionary &properties, const char *key)
{
    const PlistValue &value = properties.value(QString::fromLatin1(key));
    switch (value.type()) {
    case PlistValue::Type::String: return value.toString().toDouble();
    case PlistValue::Type::Integer: return double(value.toInteger());
    case PlistValue::Type::Real: return value.toReal();
    default: return 0;
    }
}

} // namespace

const CLVGraphicClass &CLVRectGraphic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        chartFamilyGraphicClass<CLVRectGraphic>("CLVRectGraphic", CLVRectangle::staticGraphicClass(), "Chart Shape");
    return graphicClass;
}

const CLVGraphicClass &CLVRectGraphic::graphicClass() const
{
    return staticGraphicClass();
}

// --- parameters ------------------------------------------------------------------------------------

void CLVRectGraphic::setAParameterNumber(double a, double b)
{
    // The closure copies the old parameters before they are overwritten below. Undoing calls this
    // same method, which registers the values it replaces in turn, and that gives the redo. The
    // closure holds the shape weakly, so it does not keep it alive.
    if (CLVDocument *document = graphicDocument()) {
        documentContextOf(document)->undoManager().registerUndo(
            this, [weak = std::weak_ptr<CLVGraphic>(weak_from_this()), a = aParameterValue(), b = bParameterValue()] {
                const std::shared_ptr<CLVGraphic> graphic = weak.lock();
                if (auto *shape = graphicOfKind<CLVRectGraphic>(graphic.get()))
                    shape->setAParameterNumber(a, b);
            });
    }
    // Both values are set before the single rebuild, which keeps the frame and changes only the
    // outline within it. This also happens without a document; then just the undo record is
    // missing.
    setAParameterValue(a);
    setBParameterValue(b);
    bezCreateWithRect(hiddenBounds());
}

// Both keys are written together as real numbers, the pair that overlayProperties reads back.
PlistDictionary CLVRectGraphic::parameterProperties(double a, double b) const
{
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kChartAOverlayPropertyKey), PlistValue::real(a));
    properties.insert(QString::fromLatin1(kChartBOverlayPropertyKey), PlistValue::real(b));
    return properties;
}

std::optional<PlistDictionary> CLVRectGraphic::naturalProperties() const
{
    // The family's default parameters come without bounds, unlike currentNaturalProperties, which
    // adds the present frame.
    return parameterProperties(defaultAParameterValue(), defaultBParameterValue());
}

std::optional<PlistDictionary> CLVRectGraphic::currentNaturalProperties() const
{
    PlistDictionary properties = parameterProperties(aParameterValue(), bParameterValue());
    // The cast is needed because this method is const and hiddenBounds is called on a non-const
    // object. The frame is written as text in the default archive precision, so it may be rounded.
    const Rect frame = const_cast<CLVRectGraphic *>(this)->hiddenBounds();
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, frame)));
    return properties;
}

void CLVRectGraphic::overlayProperties(const PlistDictionary &properties)
{
    // The rectangle's overlay applies "Bounds" and rebuilds the outline in it.
    CLVRectangle::overlayProperties(properties);
    const QString aKey = QString::fromLatin1(kChartAOverlayPropertyKey);
    const QString bKey = QString::fromLatin1(kChartBOverlayPropertyKey);
    // This must follow the rectangle's overlay, because setAParameterNumber rebuilds in
    // hiddenBounds(), which by then is the new frame. Either key is enough to set both parameters,
    // and both are read from the dictionary.
    if (properties.contains(aKey) || properties.contains(bKey))
        setAParameterNumber(chartStoredNumber(properties, kChartAOverlayPropertyKey),
                            chartStoredNumber(properties, kChartBOverlayPropertyKey));
}

// --- flips and conversions -------------------------------------------------------------------------

const CLVGraphicClass *CLVRectGraphic::classWithFlipSpec(int) const
{
    // Null means that no class stands for the flipped shape, and flipWithFlipSpec then returns the
    // graphic itself. A family that can be flipped overrides this, for instance with
    // classFromFlipTable.
    return nullptr;
}

const CLVGraphicClass *CLVRectGraphic::classFromFlipTable(const ChartFlipTable &table, int flipSpec)
{
    // Flip specs count from 1 and the table from 0, so spec 5 reads entry 4. Any other spec, like
    // an empty entry, gives null.
    if (flipSpec < 1 || flipSpec > 5)
        return nullptr;
    const auto entry = table[std::size_t(flipSpec - 1)];
    return entry ? &entry() : nullptr;
}

// The flipped shape is a new object of the target class, and this one is not turned into it, so
// the caller has to go on with the returned graphic. When no shape can be made, the return is this
// same graphic.
std::shared_ptr<CLVGraphic> CLVRectGraphic::flipWithFlipSpec(int flipSpec)
{
    const CLVGraphicClass *target = classWithFlipSpec(flipSpec);
    if (!target || !target->make)
        return weak_from_this().lock();
    // The rectangle's own flip says where the frame goes: mirrors keep it, quarter turns turn it
    // about its centre.
    auto frameHolder = std::make_shared<CLVRectangle>();
    // A throwaway rectangle with this graphic's attributes and frame is flipped just to learn the
    // new frame. A quarter turn of a 200 by 100 frame at (0, 0) keeps the centre (100, 50) and
    // gives 100 by 200 at (50, -50).
    frameHolder->clvinitWithCLVBez(*this);
    frameHolder->bezCreateWithRect(hiddenBounds());
    frameHolder->invalidateBounds();
    (void)frameHolder->flipWithFlipSpec(flipSpec);
    // Bounds kept from before the flip must be dropped, or the next line could read the old frame.
    frameHolder->invalidateBounds();
    const Rect frame = frameHolder->hiddenBounds();

    std::shared_ptr<CLVGraphic> made = target->make();
    auto *shape = graphicOfKind<CLVRectGraphic>(made.get());
    if (!shape)
        return weak_from_this().lock();
    // The attributes are taken over first and the outline is built afterwards, in the flipped
    // frame, so that nothing taken from the source decides the final geometry.
    shape->initWithCLVRectGraphic(*this);
    // The pattern belongs to the unflipped shape, so it is flipped by the same spec to stay in
    // step with the outline.
    if (patternIsOn())
        shape->setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    shape->invalidateBounds();
    shape->bezCreateWithRect(frame);
    // The frame is stored and marked valid directly, so the flipped shape keeps exactly the
    // rectangle worked out above.
    shape->setHiddenBounds(frame);
    shape->setHiddenBoundsValid(true);
    shape->setGraphicDocument(graphicDocument());
    return made;
}

const CLVGraphicClass *CLVRectGraphic::conversionClassForRotation() const
{
    // The outline is drawn from a Rect, which carries no angle, so a turned shape goes on as a
    // plain path. convertToClass below does that conversion.
    return &CLVBezier::staticGraphicClass();
}

CLVGraphic::GraphicList CLVRectGraphic::convertToClass(const CLVGraphicClass &graphicClass)
{
    const CLVGraphicClass &bezier = CLVBezier::staticGraphicClass();
    const CLVGraphicClass &continuous = CLVContinuousBezier::staticGraphicClass();
    // Classes are compared by address, which works because each staticGraphicClass returns one
    // lasting object. Targets other than the two path classes are left to the rectangle.
    if (&graphicClass != &bezier && &graphicClass != &continuous)
        return CLVRectangle::convertToClass(graphicClass);
    // An empty list tells the caller that nothing was converted, here because the graphic already
    // has that class or the class cannot make one.
    if (&this->graphicClass() == &graphicClass || !graphicClass.make)
        return {};
    std::shared_ptr<CLVGraphic> made = graphicClass.make();
    auto *path = pathGraphicOf(made.get());
    if (!path)
        return {};
    path->clvinitWithCLVBez(*this);
    // The outline is set after the attributes have been taken over, so the path with added control
    // points is the one that remains.
    path->setBezPath(addControlsToBezier(this->path()));
    path->setGraphicDocument(graphicDocument());
    path->invalidateBounds();
    return {made};
}

// --- bounds and hit test -----------------------------------------------------------------------------

Rect CLVRectGraphic::generateVisibleBounds()
{
    // The short way below only widens the frame by half the line. Exact bounds and brushes need
    // the rectangle's full calculation.
    if (exactBoundsRequired() || brushIsOn())
        return CLVRectangle::generateVisibleBounds();
    const double halfLine = chartHalfLine(*this);
    Rect bounds = rectInset(hiddenBounds(), -halfLine, -halfLine);
    if (activeCrossOver())
        bounds = rectUnion(bounds, CLVPolygon::generateVisibleBounds());
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    // The path for rubber-band selection is dropped whenever new visible bounds are stored, so
    // that it cannot outlast the old ones.
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVRectGraphic::generateSelectedBounds()
{
    const double handle = graphicController() ? graphicController()->graphicHalfHandleBoundsWidth() : 0;
    const double grow = std::max(handle, chartHalfLine(*this));
    const Rect bounds = adjustBoundsRect(rectInset(visibleBounds(), -grow, -grow));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

bool CLVRectGraphic::graphicHitPoint(Point point, double tolerance)
{
    return outlineHitPoint(point, tolerance);
}

// --- snapping ---------------------------------------------------------------------------------------

Index CLVRectGraphic::guidelinePoints() const
{
    // There is one guide point for each path element and one more for the centre, which takes the
    // last index. A path of 5 elements gives 6 points, with the centre at index 5; without a path
    // the centre is the only one.
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    return snapPath ? snapPath->elementCount() + 1 : 1;
}

Point CLVRectGraphic::guideLinePointWithIndex(Index index, CLVSnap *)
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    if (snapPath && index >= 0 && index < snapPath->elementCount())
        return pointAtBezierIndex(*snapPath, index);
    return nativeCenterGraphic();
}

Index CLVRectGraphic::snapFoundWithIndex(Index index)
{
    // The position decides, not the index, so an outline point that falls on the centre also gives
    // 2. Other points give 1.
    const Point guide = guideLinePointWithIndex(index, nullptr);
    const Point centre = nativeCenterGraphic();
    return std::abs(guide.x - centre.x) <= kChartCentreGuideTolerance
                   && std::abs(guide.y - centre.y) <= kChartCentreGuideTolerance
               ? 2
               : 1;
}

Index CLVRectGraphic::outlineSides() const
{
    // Only the first subpath is counted. Starting at 1 skips its MoveTo, and a curve counts as one
    // side just like a line. MoveTo, three LineTo and ClosePath give 3 sides plus the closing one,
    // 4 in all; a lone point gives 0.
    const BezierPath &outline = path();
    Index sides = 0;
    for (Index i = 1; i < outline.elementCount(); ++i) {
        const PathElement kind = outline.elementAt(i);
        if (kind == PathElement::MoveTo)
            break;
        if (kind != PathElement::ClosePath)
            ++sides;
    }
    // The closing side back to the start.
    return sides > 0 ? sides + 1 : 0;
}

void CLVRectGraphic::outlineSideAtIndex(Index index, Point *a, Point *b) const
{
    const Index sides = outlineSides();
    if (!a || !b || index < 0 || index >= sides)
        return;
    // Side i starts at path element i, which holds because outlineSides counts the elements in
    // order from the start. Of 4 sides, the last joins element 3 to element 0. A curved side is
    // given by its two end points.
    const BezierPath &outline = path();
    *a = pointAtBezierIndex(outline, index);
    *b = pointAtBezierIndex(outline, index + 1 < sides ? index + 1 : 0);
}

// --- the outline convention --------------------------------------------------------------------------

BezierPath &CLVRectGraphic::beginChartOutline()
{
    // The caller fills the returned path and then calls finishChartOutline. The reference should
    // not be used after that, since a reversed outline is stored through setBezPath.
    BezierPath &p = bezPath();
    p.removeAllPoints();
    return p;
}

void CLVRectGraphic::finishChartOutline(const Rect &frame, bool closed)
{
    BezierPath &p = bezPath();
    // The direction is turned while the path is still open, and closing comes last in both
    // branches. An open outline is reversed too but stays open.
    if (reversedPath()) {
        BezierPath reversed = velloran::reversePath(p);
        if (closed)
            reversed.closePath();
        setBezPath(std::move(reversed));
    } else if (closed) {
        p.closePath();
    }
    // The frame is recorded as the defining rectangle even where the outline does not fill it, so
    // the shape is not measured by its drawn points.
    setValidDefiningRect(frame);
}

void CLVRectGraphic::buildChartPolygon(const Rect &frame, std::span<const Point> vertices)
{
    BezierPath &p = beginChartOutline();
    // The first vertex starts the path and the others follow in the given order. An empty span
    // adds no points, yet the frame is still recorded by the call below.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i == 0)
            p.moveTo(vertices[i]);
        else
            p.lineTo(vertices[i]);
    }
    finishChartOutline(frame);
}

// --- the parameter knob ------------------------------------------------------------------------------

Point CLVRectGraphic::pointForKnob(Index knob)
{
    // Knobs up to 8 belong to the frame. Beyond them only kFirstParameterKnob has a place, and
    // only if the family supplies a parameter point; anything else falls back to the frame's
    // origin.
    if (knob <= 8)
        return CLVRectangle::pointForKnob(knob);
    const std::optional<Point> parameter = parameterKnobPoint();
    return parameter && knob == kFirstParameterKnob ? *parameter : hiddenBounds().origin;
}

Index CLVRectGraphic::knobUnderPoint(Point point)
{
    // The parameter knob is tried first, so it can still be grasped where it lies over a frame
    // knob.
    if (const std::optional<Point> parameter = parameterKnobPoint(); parameter && parameterKnobUnderPoint(*parameter, point))
        return kFirstParameterKnob;
    return CLVRectangle::knobUnderPoint(point);
}

void CLVRectGraphic::drawHandlesInView(GraphicViewHost *view)
{
    // The handles stand on the frame itself, without the line width that the visible bounds
    // include. The parameter knob is drawn after them and so lies on top.
    graphicDrawHandlesInView(view, hiddenBounds());
    if (const std::optional<Point> parameter = parameterKnobPoint())
        drawParameterKnob(view, *parameter, kChartParameterKnobThemeColor);
}

void CLVRectGraphic::writeChartFraction(PlistDictionary &propertyList, const char *key, double value,
                                        const ArchiveWriting &writing)
{
    propertyList.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(writing.digits, value)));
}

void CLVRectGraphic::readChartFraction(const PlistDictionary &propertyList, const char *key, double &value)
{
    // The value is changed only when a finite number is found, so the caller passes its field
    // holding the default and keeps it otherwise.
    if (const std::optional<double> stored = finiteStoredNumber(propertyList, key))
        value = *stored;
}

void CLVRectGraphic::drawParameterKnob(GraphicViewHost *view, Point point, Index themeColor)
{
    // Inside a nested matched group the knob is not drawn, though pointForKnob and knobUnderPoint
    // do not ask about the group.
    if (!matchedGroupNested())
        drawHandleAtPoint(point, view, documentServices().theme.color(themeColor, windowIsMain()));
}

} // namespace velloran
