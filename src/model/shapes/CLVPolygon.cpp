// The polygon: its class, creation hooks, vertex pulling, hit test, tangent check and reports.
#include "model/shapes/CLVPolygon.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathElementAppend.h"
#include "geometry/PathQueries.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/CLVAnnotation.h"
#include "model/shapes/ShapeClassNames.h"
#include "platform/ModifierFlags.h"

#include <string_view>

namespace velloran {

namespace {

// Builds closed outlines, changes them while the user draws or pulls vertices, and answers
// questions about their vertices and edges. During creation the path stays open: createWithPoint
// moves its last, loose element, and lastPointBezInView removes that element and closes the path.
// The factories and the vertex pull fill a local path first, then set it on a new graphic and call
// invalidateBounds, so that no bounds of an earlier outline remain. Indices count path elements,
// not vertices, so the closepath and a trailing moveto have to be handled wherever a vertex is
// looked up.
constexpr Size kPolygonDefaultSize{80, 100};
// A vertex lies at the reference point of a tangent check when closer than this.
constexpr double kPolygonTangentVertexTolerance = 0.9;
// The report kinds of the position report.
constexpr std::int32_t kPolygonReportAuto = 538;
constexpr std::int32_t kPolygonReportPosition = 542;

// Callers ask this before they read point 0 of an element as its vertex; curves and closepaths
// must not take that route.
bool polygonStraightElement(PathElement element)
{
    return element == PathElement::MoveTo || element == PathElement::LineTo;
}

} // namespace

// The record is built on the first call, after the superclass record whose address it takes. The
// lambdas call staticGraphicClass only when they are run later, so the record does not depend on
// itself while it is being built. Designated initialisers must keep the member order of
// CLVGraphicClass.
const CLVGraphicClass &CLVPolygon::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVPolygonClassName,
        .superclass = &CLVPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPolygon>,
        .menuNameKey = "Polygon",
        .makeDefault = [](const Rect &bounds) { return defaultPolygonWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVPolygon>(source);
        },
        .makeWithGraphicTransform = [](const CLVGraphic &source, const CLVAffineTrans &transform,
                                       std::uint32_t) { return polygonWithGraphicTransform(source, transform); },
        .createsByDragging = true,
        .detailsPage = "Polygon",
        .automationEditsPath = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPolygon::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVPolygon::defaultPolygonWithBounds(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *polygon = graphicOfKind<CLVPolygon>(graphic.get());
    if (!polygon)
        return nullptr;
    Rect box = bounds;
    // Only the width decides whether the default size is used; the given origin is kept.
    if (box.width() == 0)
        box.size = kPolygonDefaultSize;
    if (const auto &style = polygon->graphicStyle(); style && style->drawsLine())
        box = rectInset(box, style->lineWidth() / 2, style->lineWidth() / 2);
    const double x = box.minX();
    const double y = box.minY();
    const double w = box.width();
    const double h = box.height();
    BezierPath outline;
    outline.moveTo({x, y + 0.5 * h});
    outline.lineTo({x + 0.5 * w, y});
    outline.lineTo({x + w, y + 0.6 * h});
    outline.lineTo({x + 0.8 * w, y + h});
    outline.lineTo({x + 0.2 * w, y + 0.85 * h});
    outline.closePath();
    polygon->setBezPath(std::move(outline));
    polygon->invalidateBounds();
    return graphic;
}

// The corners are mapped one by one, so the result need not be a rectangle: bounds 0, 0, 100, 60
// under a shear that adds half of y to x give (0, 0), (100, 0), (130, 60), (30, 60). The cast is
// needed because hiddenBounds is not a const method.
std::shared_ptr<CLVGraphic> CLVPolygon::polygonWithGraphicTransform(const CLVGraphic &source,
                                                                   const CLVAffineTrans &transform)
{
    auto polygon = std::make_shared<CLVPolygon>(source);
    const Rect r = const_cast<CLVGraphic &>(source).hiddenBounds();
    BezierPath outline;
    outline.moveTo(transform.transformPoint({r.minX(), r.minY()}));
    outline.lineTo(transform.transformPoint({r.maxX(), r.minY()}));
    outline.lineTo(transform.transformPoint({r.maxX(), r.maxY()}));
    outline.lineTo(transform.transformPoint({r.minX(), r.maxY()}));
    outline.closePath();
    polygon->setBezPath(std::move(outline));
    polygon->invalidateBounds();
    return polygon;
}

// --- creation hooks ----------------------------------------------------------------------------------

void CLVPolygon::createWithPoint(CLVMouseTrail *, Point point)
{
    BezierPath &p = bezPath();
    const Index n = p.elementCount();
    if (n == 0)
        return;
    if (n == 3 && polygonStraightElement(p.elementAt(1)) && polygonStraightElement(p.elementAt(2))) {
        // Without a controller the tolerance is 0, and as no distance is below 0 the edge is then
        // not started afresh.
        const double tolerance = graphicController() ? graphicController()->graphicHalfHandleWidth() : 0;
        const Point first = p.elementPoints(0)[0];
        // A press without a drag left both later points on the first: start the edge afresh.
        if (pointDistance(p.elementPoints(1)[0], first) < tolerance
            && pointDistance(p.elementPoints(2)[0], first) < tolerance) {
            p.removeAllPoints();
            p.moveTo(first);
            p.lineTo(point);
        }
    }
    // The count is read again because a fresh start cuts the path from 3 elements to 2, which puts
    // the loose vertex at index 1 instead of 2.
    movePointAtIndexForCreate(p.elementCount() - 1, point);
}

// Ends the creation in a fixed order: the loose vertex goes, then a doubled corner, then the path
// is closed. Closing earlier would put a closepath at the end, where the corner test expects a
// line. Clicked corners A, B, C, C plus the loose vertex end as A, B, C and the closepath, the 4
// elements that minElementsForCreate asks for.
void CLVPolygon::lastPointBezInView(BezierCreationHost *)
{
    removeLastPoint();
    // The last corner clicked twice (once, then a double click on it) is one corner.
    const BezierPath &p = path();
    const Index n = p.elementCount();
    if (n >= 3 && polygonStraightElement(p.elementAt(n - 1)) && polygonStraightElement(p.elementAt(n - 2))
        && pointDistance(p.elementPoints(n - 1)[0], p.elementPoints(n - 2)[0]) < distinctDistance())
        removeLastPoint();
    closeClBez();
}

// Measures the extent of the whole outline, not the last two points: one side longer than
// distinctDistance is enough. An empty path counts as a zero rectangle and so gives false.
bool CLVPolygon::lastTwoPointsDistinct() const
{
    const Rect bounds = path().isEmpty() ? kZeroRect : path().bounds();
    return bounds.width() > distinctDistance() || bounds.height() > distinctDistance();
}

// --- knobs and hit testing ---------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVPolygon::requireReplaceAndPrepareForTrackingKnob(Index *knob, std::uint64_t modifierFlags)
{
    // Pulling vertex 1 of A, B, C, D, close gives A, B, B, C, D, close with each of the modifiers;
    // the knob decides which B is dragged. With Option it stays on index 1, otherwise it moves to
    // index 2. This graphic keeps its own path, and a null result leaves *knob as it was.
    const BezierPath &old = path();
    const Index n = old.elementCount();
    const bool option = (modifierFlags & kOptionKeyModifierFlag) != 0;
    const bool pulls = (modifierFlags & (kShiftKeyModifierFlag | kOptionKeyModifierFlag | kCommandKeyModifierFlag)) != 0;
    if (!knob || !pulls || n < 2 || *knob < kBezierFirstVertexKnob)
        return nullptr;
    const Index i = *knob - kBezierFirstVertexKnob;
    if (i >= n)
        return nullptr;
    auto pulled = std::make_shared<CLVPolygon>();
    pulled->clvinitWithCLVBez(*this);
    BezierPath result;
    const auto copyElement = [&](Index e) { pathAppendElement(result, old.elementAt(e), old.elementPoints(e)); };
    // The doubled start needs a lineto for its second copy, since a second moveto would begin a
    // new subpath. The knob is left alone, so the start itself is dragged and the copy at index 1
    // stays, with or without Option.
    if (i == 0) {
        const Point p0 = old.elementPoints(0)[0];
        result.moveTo(p0);
        result.lineTo(p0);
        for (Index e = 1; e < n; ++e)
            copyElement(e);
        pulled->setLastTickledVertex(0);
    } else if (i == n - 1) {
        for (Index e = 0; e < n; ++e)
            copyElement(e);
        // Only a line is doubled here: the knob then moves to index n, the new last element. When
        // the last element is a closepath, the copy has the same outline and the knob does not
        // move.
        if (old.elementAt(i) == PathElement::LineTo) {
            copyElement(i);
            *knob += 1;
            pulled->setLastTickledVertex(n);
        }
    } else if (option) {
        for (Index e = 0; e < i; ++e)
            copyElement(e);
        result.lineTo(pointForPathIndex(i));
        result.lineTo(pointForPathIndex(i));
        for (Index e = i + 1; e < n; ++e)
            copyElement(e);
    } else {
        for (Index e = 0; e <= i; ++e)
            copyElement(e);
        result.lineTo(pointForPathIndex(i));
        for (Index e = i + 1; e < n; ++e)
            copyElement(e);
        *knob += 1;
        pulled->setLastTickledVertex(i);
    }
    pulled->clearAllHighlighters();
    pulled->setBezPath(std::move(result));
    pulled->invalidateBounds();
    return pulled;
}

// The tests run from cheap to costly. The selection bounds reject most misses, an annotation makes
// the whole of that box count as a hit, and then the inside of the drawn outline counts without
// asking whether the style draws a fill. What is left goes to the path's own test.
bool CLVPolygon::graphicIsUnderPoint(Point point)
{
    if (!rectContainsPoint(selectionBounds(), point))
        return false;
    if (annotationInUse())
        return true;
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (drawn && clvPathContainsPoint(*drawn, point))
        return true;
    return CLVPath::graphicIsUnderPoint(point);
}

Index CLVPolygon::loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint, Index whichSegment,
                                        Point referencePoint)
{
    const BezierPath &p = path();
    const Index n = p.elementCount();
    if (n < 2)
        return 0;
    const auto near = [&](Point q) { return pointDistance(q, referencePoint) < kPolygonTangentVertexTolerance; };
    // The last vertex: the last element's point, passing over a trailing moveto and closepath.
    Index last = n - 1;
    if (p.elementAt(last) == PathElement::MoveTo && last > 0)
        --last;
    if (p.elementAt(last) == PathElement::ClosePath && n > 2)
        --last;
    const bool lastIsLine = p.elementAt(last) == PathElement::LineTo;

    std::optional<Point> neighbour;
    Index answer = 0;
    // A request for 0 prefers the arriving edge and falls through to the leaving edge below; a
    // request for 1 looks at the leaving edge only, and other values find nothing. In A, B, C, D,
    // close with the reference at C, 0 finds neighbour B and answers 2, while 1 finds D and
    // answers 1.
    if (whichSegment == 0) {
        for (Index i = 1; i < n && !neighbour; ++i)
            if (p.elementAt(i) == PathElement::LineTo && near(p.elementPoints(i)[0])) {
                neighbour = pointForPathIndex(i - 1);
                answer = 2;
            }
        // The edge arriving at the first vertex is the closing one, which has no lineto of its
        // own, so the neighbour is the last vertex. An explicit line back to the start has already
        // been found by the loop.
        if (!neighbour && near(pointForPathIndex(0)) && lastIsLine) {
            neighbour = pointForPathIndex(last);
            answer = 2;
        }
    }
    if (!neighbour && (whichSegment == 1 || whichSegment == 0)) {
        for (Index j = 0; j + 1 < n && !neighbour; ++j)
            if (p.elementAt(j) != PathElement::ClosePath && near(pointForPathIndex(j))
                && p.elementAt(j + 1) == PathElement::LineTo) {
                neighbour = pointForPathIndex(j + 1);
                answer = 1;
            }
        // The edge leaving the last vertex is again the closing one, and it leads to the first
        // vertex.
        if (!neighbour && lastIsLine && near(pointForPathIndex(last))) {
            neighbour = pointForPathIndex(0);
            answer = 1;
        }
    }
    if (!neighbour)
        return 0;
    if (angle)
        *angle = angleBetweenPoints(*neighbour, toPoint);
    if (segment) {
        // The segment is an output in spite of its const type, so the caller must pass an object
        // that was not itself defined const. It is written only when a neighbour was found; on the
        // answer 0 both outputs keep their old values.
        auto *loaded = const_cast<CLVBezSegment *>(segment);
        loaded->setStart(*neighbour);
        loaded->setEnd(toPoint);
        loaded->setLinearControls();
        loaded->setSegValid(true);
        loaded->setCurved(false);
        loaded->setLineSeg(true);
        loaded->setCloseSeg(false);
    }
    return answer;
}

// --- reports -----------------------------------------------------------------------------------------

bool CLVPolygon::supportsDimensionReport(std::int32_t kind)
{
    return kind == kPolygonReportPosition || CLVPath::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVPolygon::dimensionReport(std::int32_t kind, Index index,
                                                                      const CLVConnectorSpec *spec)
{
    // The index counts steps along the segments, so dividing by the divisor gives the vertex: with
    // a divisor of 4, index 9 belongs to vertex 2. The test for a positive divisor also keeps the
    // division from dividing by zero.
    if (spec && spec->connectorResolution() != 0 && (kind == kPolygonReportAuto || kind == kPolygonReportPosition)
        && spec->segmentDivisor() > 0) {
        const Point vertex = screenPointAtIndex(index / spec->segmentDivisor());
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithXValue(vertex.x),
                                          CLVReportInfo::reportWithYValue(vertex.y)};
    }
    return CLVPath::dimensionReport(kind, index, spec);
}

// --- snapping ----------------------------------------------------------------------------------------

Index CLVPolygon::orientSegments() const
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    const Index n = snapPath ? drawnElementCount(*snapPath) : 0;
    // A rectangle's 5 elements, a moveto, three lines and the closepath, give 3; fewer than 4
    // elements give 0.
    return n >= 4 ? n - 2 : 0;
}

Index CLVPolygon::guidelinePoints() const
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    return snapPath ? drawnElementCount(*snapPath) : 0;
}

Point CLVPolygon::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // The closepath stands for the first vertex, to which it returns. An index outside the path
    // gives the centre instead of reading past the elements.
    if (index >= 0 && index < path().elementCount()) {
        if (path().elementAt(index) == PathElement::ClosePath)
            return pointForPathIndex(0);
        return pointForPathIndex(index);
    }
    return nativeCenterGraphic();
}

} // namespace velloran
