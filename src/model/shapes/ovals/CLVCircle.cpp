// The circle: its sixteen-segment outline, knob resizing about the centre, transforms,
// conversions, measurement, creation and SVG element.
#include "model/shapes/ovals/CLVCircle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/BezierCreationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Sixteen steps of three: each cubic spans 22.5 degrees and passes through the circle at its
// thirds, 7.5 degrees apart.
constexpr int kCircleSegmentCount = 16;
// About 0.1309 radians. Sixteen segments of three such steps are 48 × 7.5 = 360 degrees, so this
// and the segment count must change together or the last curve no longer ends at the start point.
constexpr double kCircleThirdStep = 7.5 * std::numbers::pi / 180;

// The bounds knobs a circle shows.
constexpr Index kCircleTopKnob = 2;
// The four knob numbers are the bits that knobMask sets: 180 = 4 + 16 + 32 + 128, which is bits 2,
// 4, 5 and 7. A knob added here needs its bit there and a case in both switches of
// resizeByMovingKnob.
constexpr Index kCircleLeftKnob = 4;
constexpr Index kCircleRightKnob = 5;
constexpr Index kCircleBottomKnob = 7;

// Content metrics: the length round and the area inside.
constexpr std::int32_t kCircleMetricLength = 0;
constexpr std::int32_t kCircleMetricArea = 1;

// Builds an untransformed circle on the source's bounds first and then lets the circle's own
// transform move and scale it. A source that is not square is evened out before the transform:
// bounds of 30 by 10 give a circle of diameter 20 about the same centre.
std::shared_ptr<CLVGraphic> circleWithGraphicTransform(const CLVGraphic &source, const CLVAffineTrans &transform,
                                                       std::uint32_t properties)
{
    auto circle = std::make_shared<CLVCircle>(source);
    circle->bezCreateWithRect(CLVRectangle::soundDefiningRect(const_cast<CLVGraphic &>(source).hiddenBounds()));
    // The transform below reads hiddenBounds for its centre and radius, so the squared rectangle
    // has to be stored there and marked valid before it runs.
    circle->setHiddenBounds(circle->definingRect());
    circle->setHiddenBoundsValid(true);
    circle->transformGraphicTransformProperties(&transform, properties);
    return circle;
}

} // namespace

const CLVGraphicClass &CLVCircle::staticGraphicClass()
{
    // Built once, on the first call. Its address is the identity of the class: the conversions
    // compare classes by address, not by name. The lambdas may call staticGraphicClass because
    // they run only after this initialisation is finished.
    static const CLVGraphicClass graphicClass{
        .name = kCLVCircleClassName,
        .superclass = &CLVOval::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCircle>,
        .menuNameKey = "Circle",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVCircle>(source);
        },
        .makeWithGraphicTransform = circleWithGraphicTransform,
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
        .detailsPage = "Circle",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCircle::graphicClass() const
{
    return staticGraphicClass();
}

void CLVCircle::bezCreateWithRect(const Rect &rect)
{
    // The mean side becomes the diameter, so 30 by 10 gives 20. A mean of zero or below is raised
    // to the minimum diameter, which keeps the sixteen segments from having all their points in
    // one place.
    const double d = std::max((rect.width() + rect.height()) / 2, kCircleMinimumDiameter);
    highPrecisionBezCreateWithRect({rect.midX() - d / 2, rect.midY() - d / 2, d, d});
}

// Replaces the points of the existing path in place. Only the width sets the radius, and the
// centre is placed one radius in from minX and minY, so the caller must pass a square: with 30 by
// 10 the circle would reach 20 below the rectangle that is stored at the end.
void CLVCircle::highPrecisionBezCreateWithRect(const Rect &rect)
{
    const double r = rect.width() / 2;
    const Point c{rect.minX() + r, rect.minY() + r};
    const auto onCircle = [&c, r](double u) { return Point{c.x + r * std::cos(u), c.y + r * std::sin(u)}; };
    BezierPath &p = bezPath();
    p.removeAllPoints();
    // A move, the curves of three points each, and the close with the move back to the start
    // that closing adds: the storage is sized once.
    p.reserveElements(kCircleSegmentCount + 3, 3 * kCircleSegmentCount + 2);
    p.moveTo(onCircle(0));
    // Without reversal the angle falls from 0, so the path leaves the right end towards smaller y
    // and reaches minY after four segments (4 × 22.5 = 90 degrees). Reversal runs the same points
    // the other way round from the same start.
    const double step = reversedPath() ? kCircleThirdStep : -kCircleThirdStep;
    double u = 0;
    for (int i = 0; i < kCircleSegmentCount; ++i) {
        const double u1 = normalizeAngle(u + step);
        const double u2 = normalizeAngle(u1 + step);
        const double u3 = normalizeAngle(u2 + step);
        // The four arguments are points on the curve, not control points. The control points that
        // make the cubic pass through the two inner ones are worked out by the segment and read
        // back from it for curveTo.
        const CLVBezSegmentPtr piece = CLVBezSegment::bezSegmentForStart(onCircle(u), onCircle(u1), onCircle(u2), onCircle(u3));
        p.curveTo(piece->end(), piece->control1(), piece->control2());
        // The next segment starts from the very angle this one ended at, so neighbouring curves
        // share their joint exactly.
        u = u3;
    }
    p.closePath();
    setValidDefiningRect(rect);
}

// Turns a knob drag into a new radius about the unmoved centre. On return, vector holds the
// movement really made, along one axis and after snapping, and the result is the knob to go on
// dragging. With a box from 0 to 100, pulling the top knob by 70 puts it at y 70, past the centre
// at 50: the radius becomes 20, the box runs from 30 to 70, and the bottom knob is held, which now
// lies at 70.
Index CLVCircle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect r = hiddenBounds();
    const Point c = nativeCenterGraphic();
    Point asked;
    switch (knob) {
    case kCircleTopKnob:
        // The top and bottom cases use the corner at maxX, not the middle of the edge. The x
        // matters to the grid snap alone, since the radius below is taken from y.
        asked = {r.maxX(), r.minY()};
        break;
    case kCircleLeftKnob:
        asked = {r.minX(), r.midY()};
        break;
    case kCircleRightKnob:
        asked = {r.maxX(), r.midY()};
        break;
    case kCircleBottomKnob:
        asked = {r.maxX(), r.maxY()};
        break;
    default:
        // A knob the circle does not show changes nothing: vector, outline and bounds stay as they
        // were.
        return knob;
    }
    // Snapping works on a copy, because vector is rewritten below with the movement along the
    // knob's axis. Without a controller or a grid pair the drag is used as it came.
    Point snapped = vector;
    if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
        grid->snapVectorPointer(&snapped, asked, *this, modifierFlags);
    const Point at = asked + snapped;
    double radius = 0;
    Index held = knob;
    switch (knob) {
    case kCircleTopKnob:
        radius = std::abs(c.y - at.y);
        vector = {0, at.y - r.minY()};
        held = at.y > c.y ? kCircleBottomKnob : kCircleTopKnob;
        break;
    case kCircleLeftKnob:
        radius = std::abs(c.x - at.x);
        vector = {at.x - r.minX(), 0};
        held = at.x > c.x ? kCircleRightKnob : kCircleLeftKnob;
        break;
    case kCircleRightKnob:
        radius = std::abs(at.x - c.x);
        vector = {at.x - r.maxX(), 0};
        held = at.x < c.x ? kCircleLeftKnob : kCircleRightKnob;
        break;
    // Can only be the bottom knob, as the first switch has already returned for the others.
    default:
        radius = std::abs(at.y - c.y);
        vector = {0, at.y - r.maxY()};
        held = at.y < c.y ? kCircleTopKnob : kCircleBottomKnob;
        break;
    }
    // A drag that ends exactly on the centre gives radius 0, which bezCreateWithRect raises to the
    // minimum diameter. The bounds are therefore taken from the defining rectangle afterwards and
    // not from the square asked for here.
    bezCreateWithRect({c.x - radius, c.y - radius, 2 * radius, 2 * radius});
    setHiddenBounds(definingRect());
    setHiddenBoundsValid(true);
    didChange();
    return held;
}

// --- transforms -----------------------------------------------------------------------------------

const char *CLVCircle::classForTransformProperties(std::uint32_t properties) const
{
    // Null means that the circle keeps its class. The tests go from the strongest reason to stay
    // to the mildest change, so a skew wins over uneven scaling.
    if (properties & (kTransformPropertyPureTranslation | kTransformPropertyIdentity))
        return nullptr;
    if (properties & kTransformPropertySkews)
        return kCLVBezierClassName;
    // A circle stretched along the axes is an oval; stretched and turned, it is a rotated oval. A
    // turn without uneven scaling falls through to null, since no direction of a circle differs
    // from another.
    if (properties & kTransformPropertyScalesUnevenly)
        return (properties & kTransformPropertyRotates) ? kCLVRotatedOvalClassName : kCLVOvalClassName;
    return nullptr;
}

// Handles a valid turn with even scaling itself and passes the rest, a null transform included, to
// the oval. Working from the box would be wrong here: a square of side 100 turned by 45 degrees
// has a box about 141 wide, and the circle would grow with each turn.
void CLVCircle::transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t properties)
{
    const bool turnsEvenly = transform && (properties & kTransformPropertyValid) && (properties & kTransformPropertyRotates)
                             && !(properties & (kTransformPropertySkews | kTransformPropertyScalesUnevenly));
    if (!turnsEvenly) {
        CLVOval::transformGraphicTransformProperties(transform, properties);
        return;
    }
    const Rect r = hiddenBounds();
    const Point centre = transform->transformPoint({r.midX(), r.midY()});
    // An even scale with a turn: the determinant is the square of the scale.
    const double scale = std::sqrt(std::abs(transform->m11 * transform->m22 - transform->m12 * transform->m21));
    const double radius = r.width() / 2 * scale;
    // Tested before anything is changed, so a transform that overflows leaves the circle as it
    // was.
    if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    invalidateBounds();
    bezCreateWithRect(soundDefiningRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}));
    setDefiningRectValid(true);
    generateAllBounds();
}

const CLVGraphicClass *CLVCircle::conversionClassForScaling() const
{
    return &CLVOval::staticGraphicClass();
}

const CLVGraphicClass *CLVCircle::conversionClassForFreeTransform() const
{
    return &CLVBezier::staticGraphicClass();
}

// --- conversions ----------------------------------------------------------------------------------

bool CLVCircle::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The circle's own class has to be refused first, because the oval's list of targets contains
    // it. The oval itself is not among the targets the oval names, so it is added here.
    if (&graphicClass == &staticGraphicClass())
        return false;
    return CLVOval::acceptsConvertToClass(graphicClass) || &graphicClass == &CLVOval::staticGraphicClass();
}

CLVGraphic::GraphicList CLVCircle::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    if (&graphicClass == &CLVOval::staticGraphicClass()) {
        // The properties come over first, then the outline is rebuilt on the circle's bounds,
        // because an oval's path has other segments than a circle's.
        auto oval = std::make_shared<CLVOval>();
        oval->clvinitWithCLVBez(*this);
        oval->bezCreateWithRect(hiddenBounds());
        oval->setGraphicDocument(graphicDocument());
        oval->invalidateBounds();
        return {oval};
    }
    return CLVOval::convertToClass(graphicClass);
}

void CLVCircle::convertToFilledShapes(GraphicList &shapes)
{
    const bool keepsInterior = (graphicPattern() && graphicPattern()->patternFill()) || gradientFillIsOn()
                               || (graphicStyle() && graphicStyle()->drawsFill());
    // With an interior to keep, the pair is made of circles: a diameter of 100 with a line of 10
    // becomes one of 110 under one of 90. Otherwise the oval's single ring serves a circle just as
    // well.
    if (keepsInterior)
        appendFilledShapePair(shapes, CLVCircle::staticGraphicClass());
    else
        CLVOval::convertToFilledShapes(shapes);
}

std::shared_ptr<CLVGraphic> CLVCircle::convertForLibrary()
{
    GraphicList converted = convertToClass(CLVOval::staticGraphicClass());
    // An empty result of the conversion is handed on as null, so the caller must test for it.
    return converted.size() == 1 ? converted.front() : nullptr;
}

// --- measurement ----------------------------------------------------------------------------------

double CLVCircle::metricForContent(std::int32_t metric)
{
    // Taken from the defining rectangle, whereas dimensionReport measures the hidden bounds. A
    // diameter of 10 gives a length of about 31.42 and an area of about 78.54; an unknown metric
    // gives 0.
    const double d = definingRect().width();
    if (metric == kCircleMetricLength)
        return std::numbers::pi * d;
    if (metric == kCircleMetricArea)
        return std::numbers::pi * (d / 2) * (d / 2);
    return 0;
}

std::optional<std::vector<CLVReportInfo>> CLVCircle::dimensionReport(std::int32_t kind, Index index,
                                                                     const CLVConnectorSpec *spec)
{
    const double w = hiddenBounds().width();
    switch (kind) {
    // An automatic report on a circle is its diameter. Kinds not listed here are answered by the
    // oval.
    case kReportAuto:
    case kReportDiameter:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDiameter(w)};
    case kReportLength:
    case kReportPerimeter:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPerimeter(std::numbers::pi * w)};
    case kReportRadius:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithRadius(w / 2)};
    case kReportArea:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithArea(std::numbers::pi * w * w / 4)};
    default:
        return CLVOval::dimensionReport(kind, index, spec);
    }
}

// --- creation and SVG -----------------------------------------------------------------------------

std::optional<CLVXMLElement> CLVCircle::svgElement()
{
    // SVG does not draw markers on a circle element, and such an element has no ends, so an arrow
    // needs the outline as a path.
    if (arrowIsOn())
        return svgRepresentationBezier();
    const Rect r = hiddenBounds();
    const int digits = kExportNumberDigits;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("circle"));
    element.appendAttribute(QStringLiteral("cx"), compactNumberString(digits, r.midX()));
    element.appendAttribute(QStringLiteral("cy"), compactNumberString(digits, r.midY()));
    element.appendAttribute(QStringLiteral("r"), compactNumberString(digits, r.width() / 2));
    return element;
}

} // namespace velloran
