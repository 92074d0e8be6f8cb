// The oval's class, its outline, its answers to transforms and its conversions.
#include "model/shapes/ovals/CLVOval.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/CLVAffineTrans.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathSampling.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ShapeLocks.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include <array>
#include <string_view>

namespace velloran {

namespace {

// The registered class of that name made empty, as the type asked for; null while it is not
// registered.
template <class Kind>
std::shared_ptr<Kind> makeRegisteredOvalKind(const char *name)
{
    // The result is also null when the registered class has no make function or makes something
    // that is not a Kind, so callers have to test it before use.
    const CLVGraphicClass *registered = graphicClassNamed(QString::fromLatin1(name));
    return std::dynamic_pointer_cast<Kind>(registered && registered->make ? registered->make() : nullptr);
}

// Builds the oval on the source's untransformed bounds, records them as valid, and only then
// applies the transform, so that it acts once on a complete oval. The const_cast is there because
// hiddenBounds cannot be called on a const graphic.
std::shared_ptr<CLVGraphic> ovalWithGraphicTransform(const CLVGraphic &source, const CLVAffineTrans &transform,
                                                     std::uint32_t properties)
{
    auto oval = std::make_shared<CLVOval>(source);
    const Rect bounds = const_cast<CLVGraphic &>(source).hiddenBounds();
    oval->bezCreateWithRect(CLVRectangle::soundDefiningRect(bounds));
    oval->setHiddenBounds(oval->definingRect());
    oval->setHiddenBoundsValid(true);
    oval->transformGraphicTransformProperties(&transform, properties);
    return oval;
}

// A copy of the graphic's style changed by the function.
template <class Change>
std::shared_ptr<const CLVGraphicStyle> changedOvalStyle(const CLVGraphic &graphic, Change change)
{
    // The change is made on a private copy, so graphics that share the original style object are
    // not affected. A graphic without a style starts from a default one.
    CLVMutableGraphicStyle style = graphic.graphicStyle() ? CLVMutableGraphicStyle(*graphic.graphicStyle())
                                                          : CLVMutableGraphicStyle();
    change(style);
    return std::make_shared<const CLVGraphicStyle>(style);
}

} // namespace

CLVOval::CLVOval()
{
    // Both constructors do this, and the circle's constructors run through them, so circles start
    // with the lock on too.
    turnCenterLockOn(*this);
}

CLVOval::CLVOval(const CLVGraphic &source) : CLVRectangle(source)
{
    // Runs after the rectangle has been set up from the source, so the lock is on whatever the
    // base constructor left.
    turnCenterLockOn(*this);
}

const CLVGraphicClass &CLVOval::staticGraphicClass()
{
    // One object for the whole run, compared by address in the conversions of both the oval and
    // the circle. A second instance with the same name would not match.
    static const CLVGraphicClass graphicClass{
        .name = kCLVOvalClassName,
        .superclass = &CLVRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOval>,
        .menuNameKey = "Oval",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVOval>(source);
        },
        .makeWithGraphicTransform = ovalWithGraphicTransform,
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "Oval",
        .kindFacts = kindFacts(KindFact::CurvedOutline),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOval::graphicClass() const
{
    return staticGraphicClass();
}

void CLVOval::bezCreateWithRect(const Rect &rect)
{
    // The rectangle is used as given, without the squaring or minimum size that the circle's
    // override applies. Path and defining rectangle are set together and must stay in step.
    buildOvalPath(bezPath(), reversedPath(), rect.width(), rect.height(), rect.center(), 0);
    setValidDefiningRect(rect);
}

// --- transforms ------------------------------------------------------------------------------------

const char *CLVOval::classForTransformProperties(std::uint32_t properties) const
{
    // Null means that the oval keeps its class. Uneven scaling is not tested at all, because an
    // ellipse stretched along its axes is still the ellipse of the stretched box.
    if (properties & (kTransformPropertyPureTranslation | kTransformPropertyIdentity))
        return nullptr;
    if (properties & kTransformPropertySkews)
        return kCLVBezierClassName;
    // A quarter turn leaves the box parallel to the axes, so the oval can stay one. A turn of 30
    // degrees cannot be described by such a box and needs the rotated oval.
    if ((properties & kTransformPropertyRotates) && !(properties & kTransformPropertyRightAngle))
        return kCLVRotatedOvalClassName;
    return nullptr;
}

const CLVGraphicClass *CLVOval::conversionClassForRotation() const
{
    return &CLVRotatedOval::staticGraphicClass();
}

// --- conversions -----------------------------------------------------------------------------------

bool CLVOval::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The rectangle's targets are accepted as well; convertToClass passes those it does not handle
    // itself back to the rectangle. A target added to the list below needs its own branch there.
    if (CLVRectangle::acceptsConvertToClass(graphicClass))
        return true;
    for (const CLVGraphicClass *target : {&CLVContinuousBezier::staticGraphicClass(), &CLVBezier::staticGraphicClass(),
                                          &CLVCircle::staticGraphicClass(), &CLVRotatedOval::staticGraphicClass()})
        if (&graphicClass == target)
            return true;
    return false;
}

// Each branch makes the new graphic, takes over this one's properties with clvinitWithCLVBez and
// then sets the geometry; the document and the bounds are dealt with once at the end. The list is
// empty when nothing was converted.
CLVGraphic::GraphicList CLVOval::convertToClass(const CLVGraphicClass &graphicClass)
{
    // graphicClass is virtual, so when a circle's conversion arrives here through its base, the
    // comparison is with the circle's class.
    if (&graphicClass == &this->graphicClass())
        return {};
    std::shared_ptr<CLVBezier> made;
    if (&graphicClass == &CLVRotatedOval::staticGraphicClass()) {
        auto rotated = std::make_shared<CLVRotatedOval>();
        rotated->clvinitWithCLVBez(*this);
        const Rect r = hiddenBounds();
        // Size and centre have to be in place before bezCreate, which takes no arguments and
        // builds from what is stored.
        rotated->setWidthRotatedRect(r.width());
        rotated->setHeightRotatedRect(r.height());
        rotated->setCenterRotatedRect(nativeCenterGraphic());
        rotated->bezCreate();
        made = rotated;
    } else if (&graphicClass == &CLVCircle::staticGraphicClass()) {
        auto circle = std::make_shared<CLVCircle>();
        if (!circle)
            return {};
        circle->clvinitWithCLVBez(*this);
        // The circle's builder evens out the box: an oval of 60 by 40 becomes a circle of diameter
        // 50 about the same centre, so the conversion changes the shape.
        circle->bezCreateWithRect(hiddenBounds());
        made = circle;
    } else if (&graphicClass == &CLVBezier::staticGraphicClass()
               || &graphicClass == &CLVContinuousBezier::staticGraphicClass()) {
        // Made through the registry by name, so one branch serves both path classes and the object
        // has the requested type although it is held as a CLVBezier.
        made = makeRegisteredOvalKind<CLVBezier>(graphicClass.name);
        if (!made)
            return {};
        made->clvinitWithCLVBez(*this);
        // The open outline: everything up to the first close, which is not copied.
        BezierPath copied;
        // The elements are copied one by one because the copy has to stop before the close. A path
        // stores a curve's points as first control, second control, end, whereas curveTo takes the
        // end first; hence the order 2, 0, 1, and 1, 0 for quadratic curves.
        for (Index i = 0; i < path().elementCount(); ++i) {
            const PathElement element = path().elementAt(i);
            if (element == PathElement::ClosePath)
                break;
            const std::span<const Point> points = path().elementPoints(i);
            if (element == PathElement::MoveTo)
                copied.moveTo(points[0]);
            else if (element == PathElement::LineTo)
                copied.lineTo(points[0]);
            else if (element == PathElement::CurveTo)
                copied.curveTo(points[2], points[0], points[1]);
            else
                copied.quadraticCurveTo(points[1], points[0]);
        }
        made->setBezPath(std::move(copied));
    } else if (&graphicClass == &CLVPolygon::staticGraphicClass()) {
        made = std::make_shared<CLVPolygon>();
        made->clvinitWithCLVBez(*this);
    } else {
        // Returns directly, so the shared steps below do not touch what the rectangle made.
        return CLVRectangle::convertToClass(graphicClass);
    }
    made->setGraphicDocument(graphicDocument());
    made->invalidateBounds();
    return {made};
}

bool CLVOval::acceptsConvertToFilledShape() const
{
    // The filled shapes stand for one unbroken band along the whole outline, which a dashed line
    // or one with an arrow is not. Without a style, or with a line that is not drawn, there is no
    // band to convert either.
    if (arrowIsOn() || (dashPattern() && dashPattern()->dash()))
        return false;
    return graphicStyle() && graphicStyle()->drawsLine();
}

// Replaces a stroke by two fills. For a box of 100 by 60 and a line of 10, the outer shape
// measures 110 by 70 and the inner 90 by 50, so the rim that shows between them is as wide as the
// line and centred on the old outline.
void CLVOval::appendFilledShapePair(GraphicList &shapes, const CLVGraphicClass &shapeClass)
{
    const double halfLine = graphicStyle() ? graphicStyle()->lineWidth() / 2 : 0;
    const std::optional<Color> lineColor = graphicStyle() ? graphicStyle()->lineColor() : std::nullopt;
    const Rect r = hiddenBounds();
    // Made through the class record, so ovals and circles share this code; bezCreateWithRect below
    // then calls the builder of the class that was made. If either shape cannot be made, nothing
    // is appended, never half a pair.
    auto outer = std::dynamic_pointer_cast<CLVRectangle>(shapeClass.make ? shapeClass.make() : nullptr);
    auto inner = std::dynamic_pointer_cast<CLVRectangle>(shapeClass.make ? shapeClass.make() : nullptr);
    if (!outer || !inner)
        return;
    outer->clvinitWithCLVBez(*this);
    outer->loadNullProperties();
    outer->bezCreateWithRect(rectInset(r, -halfLine, -halfLine));
    outer->setGraphicStyle(changedOvalStyle(*outer, [&lineColor](CLVMutableGraphicStyle &style) {
        style.setDrawsFill(true);
        style.setFillColor(lineColor);
        style.setDrawsLine(false);
    }));
    inner->clvinitWithCLVBez(*this);
    inner->bezCreateWithRect(rectInset(r, halfLine, halfLine));
    // The inner shape loses only its line and keeps the rest of the style it took over, so the
    // interior goes on looking as before.
    inner->setGraphicStyle(changedOvalStyle(*inner, [](CLVMutableGraphicStyle &style) { style.setDrawsLine(false); }));
    // The outer shape must come first: the inner one has to lie above it, or the line colour would
    // cover the interior.
    for (const std::shared_ptr<CLVRectangle> &shape : {outer, inner}) {
        shape->setGraphicDocument(graphicDocument());
        shape->invalidateBounds();
        shapes.push_back(shape);
    }
}

void CLVOval::convertToFilledShapes(GraphicList &shapes)
{
    const bool keepsInterior = (graphicPattern() && graphicPattern()->patternFill()) || gradientFillIsOn()
                               || (graphicStyle() && graphicStyle()->drawsFill());
    // A pattern fill, a gradient or a drawn fill each count as an interior. With none of them a
    // second shape would have nothing to show, and a ring leaves the middle open to what lies
    // behind.
    if (keepsInterior) {
        appendFilledShapePair(shapes, CLVOval::staticGraphicClass());
        return;
    }
    const double halfLine = graphicStyle() ? graphicStyle()->lineWidth() / 2 : 0;
    const Rect r = hiddenBounds();
    auto ring = std::make_shared<CLVBezier>();
    ring->clvinitWithCLVBez(*this);
    ring->loadNullProperties();
    BezierPath band;
    // Both ellipses go into one path: the outer edge of the stroke half a line width outside the
    // box, the inner edge half a line width inside it.
    band.appendOval(rectInset(r, -halfLine, -halfLine));
    band.appendOval(rectInset(r, halfLine, halfLine));
    ring->setBezPath(std::move(band));
    const std::optional<Color> lineColor = graphicStyle() ? graphicStyle()->lineColor() : std::nullopt;
    ring->setGraphicStyle(changedOvalStyle(*ring, [&lineColor](CLVMutableGraphicStyle &style) {
        style.setDrawsFill(true);
        style.setFillColor(lineColor);
        style.setDrawsLine(false);
        // Even-odd makes the hole whatever way the two ellipses run. A point in the band is inside
        // one of them and is filled, a point in the middle is inside both and stays empty; under
        // the non-zero rule two ellipses running the same way would fill the middle as well.
        style.setCLVWindingRule(WindingRule::EvenOdd);
    }));
    ring->setGraphicDocument(graphicDocument());
    ring->invalidateBounds();
    shapes.push_back(ring);
}

// Gives twice as many curves on the same line, so the 16 segments of a circle become 32. An
// outline without segments gives an empty path.
BezierPath CLVOval::doubledOvalPath(const BezierPath &outline)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(outline);
    BezierPath doubled;
    if (!segments || segments->empty())
        return doubled;
    doubled.moveTo(segments->front()->start());
    for (const CLVBezSegmentPtr &segment : *segments) {
        // Stops at the first segment that is not valid; the curves made before it are kept.
        if (!segment->segValid())
            break;
        // The start and the five inner points that cut the segment into six equal parameter
        // steps; each half is the cubic through its own thirds.
        std::array<Point, 6> sixths;
        segment->divideBy(sixths);
        // The points at 0, 1/6, 1/3 and 1/2 of the segment are the thirds of its first half, and
        // 1/2, 2/3, 5/6 and 1 those of the second. A cubic is fixed by four such points, so the
        // halves retrace the segment and do not merely approximate it.
        const CLVBezSegmentPtr first = CLVBezSegment::bezSegmentForStart(sixths[0], sixths[1], sixths[2], sixths[3]);
        // The array stops at the fifth sixth, so the last point comes from the segment itself.
        // sixths[3] is used in both halves, which joins them exactly.
        const CLVBezSegmentPtr second = CLVBezSegment::bezSegmentForStart(sixths[3], sixths[4], sixths[5], segment->end());
        for (const CLVBezSegmentPtr &half : {first, second})
            doubled.curveTo(half->end(), half->control1(), half->control2());
    }
    return doubled;
}

CLVGraphic::GraphicList CLVOval::doubleVertices()
{
    // Looked up by name and not constructed directly, so the result is an empty list when the
    // class is not available.
    auto doubled = makeRegisteredOvalKind<CLVBezier>(kCLVContinuousBezierClassName);
    if (!doubled)
        return {};
    doubled->clvinitWithCLVBez(*this);
    doubled->setBezPath(doubledOvalPath(path()));
    doubled->setGraphicDocument(graphicDocument());
    doubled->invalidateBounds();
    return {doubled};
}

const CLVGraphicClass &CLVOval::classWithInsert() const
{
    return CLVBezier::staticGraphicClass();
}

} // namespace velloran
