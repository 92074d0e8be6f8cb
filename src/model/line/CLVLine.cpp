// The line: its class, default lines, creation, snapping and tangent answers, reports and SVG.
#include "model/line/CLVLine.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/ShapeLocks.h"

#include <cmath>

namespace velloran {

namespace {

// Builds lines and answers snapping, tangent, extension, report and SVG requests from the first
// two elements of the path. The tangent and extension answers go through loadLinePoints, which
// insists on a move-to and a line-to; the snapping answers read the path meant for snapping and
// check only that it has two elements. Creation is a pair of calls: willBeginPolylineCreation
// records centre-out drawing in a flag, and didEndPolylineCreation turns that flag into a centre
// lock and clears it.
constexpr Size kLineDefaultSize{140, 75};
constexpr std::uint64_t kLineOptionFlag = 0x80000;
// The report kinds a line answers: Auto, Free, Length, Delta X, Delta Y, Delta X-Y, Slope, Center.
constexpr std::int32_t kLineReportKinds[] = {538, 539, 540, 545, 546, 547, 548, 550};

// A unit vector for an angle in radians, so that a length times it is a displacement of that
// length.
Point lineDirection(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// On false the outputs are left untouched, so callers must supply their own fallback. The buffer
// has three slots because a curve element has three points; only the first is taken.
bool lineSnappingPoints(const CLVLine &line, Point *a, Point *b)
{
    const std::optional<BezierPath> path = line.bezPathForSnapping();
    if (!path || path->elementCount() < 2)
        return false;
    Point points[3];
    path->elementAt(0, points);
    *a = points[0];
    path->elementAt(1, points);
    *b = points[0];
    return true;
}

} // namespace

const CLVGraphicClass &CLVLine::staticGraphicClass()
{
    // Built once, on the first call, and kept for the life of the program, so the reference handed
    // out stays valid and subclasses can point to it as their superclass.
    static const CLVGraphicClass graphicClass{
        .name = kCLVLineClassName,
        .superclass = &CLVPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVLine>,
        .menuNameKey = "Line",
        .makeDefault = [](const Rect &bounds) { return defaultLineWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVLine>(source);
        },
        .creationCursor = &CLVLine::creationCursorWithModifierFlags,
        .createsByDragging = true,
        .kindFacts = kindFacts(KindFact::StraightLine),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVLine::graphicClass() const
{
    return staticGraphicClass();
}

CursorKind CLVLine::creationCursorWithModifierFlags(const DocumentServices &services, std::uint64_t modifierFlags)
{
    // The same test that willBeginPolylineCreation makes, so the cursor and the creation that
    // follows agree for the same flags.
    if (createsFromCenterWithFlags(services, modifierFlags))
        return CursorKind::LineCenterCreate;
    return CLVPath::staticGraphicClass().creationCursorWithModifierFlags(services, modifierFlags);
}

std::shared_ptr<CLVGraphic> CLVLine::defaultLineWithStart(const CLVGraphicClass &graphicClass, Point start, Point end)
{
    // The line is made through the class handed in, so a subclass gets its own kind; a class with
    // no maker, or one whose graphic is not a path, gives null.
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto line = pathGraphicPointerOf(made);
    if (!line)
        return nullptr;
    line->bezPath().moveTo(start);
    line->bezPath().lineTo(end);
    line->setGraphicStyle(line->graphicStyle());
    return line;
}

std::shared_ptr<CLVGraphic> CLVLine::defaultLineWithBounds(const CLVGraphicClass &graphicClass, const Rect &bounds)
{
    Rect box = bounds;
    // Only the width is tested: a box of zero width takes the default height too, while a flat box
    // with some width is kept and gives a level line.
    if (box.size.width == 0)
        box.size = kLineDefaultSize;
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto line = pathGraphicPointerOf(made);
    if (!line)
        return nullptr;
    const std::shared_ptr<const CLVGraphicStyle> style = line->graphicStyle();
    // Half the stroke lies on each side of the line, so the ends move in by that much. A box at
    // (0, 0) of 100 by 50 with a line width of 4 has an inset of 2 and gives a line from (2, 48)
    // to (98, 2).
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    const Rect inner{{box.origin.x + inset, box.origin.y + inset},
                     {box.size.width - 2 * inset, box.size.height - 2 * inset}};
    line->bezPath().moveTo({inner.origin.x, inner.origin.y + inner.size.height});
    line->bezPath().lineTo({inner.origin.x + inner.size.width, inner.origin.y});
    return line;
}

std::shared_ptr<CLVLine> CLVLine::propertyHolderLineWithSize(Size size)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    // The height is negated here, so the default sample of 40 by -15 runs from (0, 15) to (40, 0).
    path.moveTo({0, -size.height});
    path.lineTo({size.width, 0});
    line->setBezPath(std::move(path));
    line->loadNullProperties();
    const std::shared_ptr<const CLVGraphicStyle> style = line->graphicStyle();
    // The line's style is shared and const, so the change is made on a copy; a line without a
    // style starts from a default one. Stroke on and fill off make the sample show as a line
    // whatever the style said.
    CLVMutableGraphicStyle drawn = style ? CLVMutableGraphicStyle(*style) : CLVMutableGraphicStyle();
    drawn.setDrawsLine(true);
    drawn.setDrawsFill(false);
    line->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(drawn));
    return line;
}

// Use the points only when the answer is true: the start is already written when the second
// element proves not to be a line-to. Elements after the second are not looked at.
bool CLVLine::loadLinePoints(Point *start, Point *end) const
{
    if (path().elementCount() < 2)
        return false;
    Point points[3];
    if (path().elementAt(0, points) != PathElement::MoveTo)
        return false;
    *start = points[0];
    if (path().elementAt(1, points) != PathElement::LineTo)
        return false;
    *end = points[0];
    return true;
}

// --- creation ------------------------------------------------------------------------------------

bool CLVLine::createsFromCenterWithFlags(const DocumentServices &services, std::uint64_t modifierFlags)
{
    // Option moves the one mode that draws from end to end up by one. In BoxCreate a plain drag
    // runs from end to end and Option makes it centre-out; in the mode numbered one higher the two
    // are swapped; with other values both are centre-out.
    const std::int32_t option = (modifierFlags & kLineOptionFlag) ? 1 : 0;
    return shapeCircleAndSquareCreate(services) != static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate) + option;
}

void CLVLine::willBeginPolylineCreation(std::uint64_t modifierFlags)
{
    // Written for both answers, so a flag left set earlier cannot carry over. While it is set,
    // pathConstraint answers 3 instead of 2.
    setFlag(kBezierFlagCenterCreate, createsFromCenterWithFlags(documentServices(), modifierFlags));
}

void CLVLine::didEndPolylineCreation()
{
    // The flag is what tells that this line was drawn from its centre, so it is read before it is
    // cleared.
    if (testFlag(kBezierFlagCenterCreate))
        turnCenterLockOn(*this);
    setFlag(kBezierFlagCenterCreate, false);
}

// --- snapping and tangents ------------------------------------------------------------------------

Point CLVLine::snappingPointAtIndex(Index index) const
{
    // Index 0 is the start, 1 the middle and 2 the end; other values give the start. Without two
    // elements the origin of the bounds stands in.
    Point a, b;
    if (!lineSnappingPoints(*this, &a, &b))
        return const_cast<CLVLine *>(this)->hiddenBounds().origin;
    if (index == 1)
        return 0.5 * (a + b);
    return index == 2 ? b : a;
}

void CLVLine::loadOrientWithIndex(Index, Point *a, Point *b)
{
    // Without two elements the caller's points keep their values. snappingLineAtIndex answers
    // through this method as well.
    Point start, end;
    if (!lineSnappingPoints(*this, &start, &end))
        return;
    *a = start;
    *b = end;
}

Point CLVLine::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // Here index 1 is the end, not the middle as in snappingPointAtIndex.
    Point a, b;
    if (index > 1 || !lineSnappingPoints(*this, &a, &b))
        return hiddenBounds().origin;
    return index == 1 ? b : a;
}

bool CLVLine::acceptsTangentSnapRefine() const
{
    // Refining to a tangent changes the line's direction, so the angle lock alone refuses it; a
    // line with no lock object accepts.
    return !(clvLock() && clvLock()->angleLock());
}

bool CLVLine::acceptsExtendOrTrim() const
{
    // Extending or trimming changes the length but not the direction, so here the length lock
    // decides.
    return !(clvLock() && clvLock()->lengthLock());
}

Index CLVLine::loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint, Index whichSegment,
                                     Point referencePoint)
{
    Point p0, p1;
    if (whichSegment != 0 || !loadLinePoints(&p0, &p1))
        return 0;
    // The end farther from the reference point stays put. For a line from (0, 0) to (10, 0) and a
    // reference at (9, 0) the distances are 9 and 1, so (0, 0) is the pivot; on a tie it is the
    // second end.
    const Point pivot = distanceBetweenPoints(p0, referencePoint) > distanceBetweenPoints(p1, referencePoint) ? p0 : p1;
    if (angle)
        *angle = angleBetweenPoints(pivot, toPoint);
    if (segment) {
        // The engine hands its own scratch segment in to be loaded.
        auto *loaded = const_cast<CLVBezSegment *>(segment);
        // Nothing clears the segment first, so each flag set below replaces whatever an earlier
        // use left in it.
        loaded->setStart(pivot);
        loaded->setEnd(toPoint);
        loaded->setLinearControls();
        loaded->setSegValid(true);
        loaded->setCurved(false);
        loaded->setQuadSeg(false);
        loaded->setLineSeg(true);
        loaded->setCloseSeg(false);
    }
    return 1;
}

bool CLVLine::loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint, double checkDistance)
{
    // Cleared before the path is checked, so a false answer still leaves the caller with an
    // emptied segment.
    segment.cleanSegment();
    Point p0, p1;
    if (!loadLinePoints(&p0, &p1))
        return false;
    const Point nearer = distanceBetweenPoints(p1, fromPoint) > distanceBetweenPoints(p0, fromPoint) ? p0 : p1;
    const double beta = angleBetweenPoints(p1, p0);
    const Point move = moveVector ? *moveVector : Point{};
    const bool angleLocked = clvLock() && clvLock()->angleLock();
    // An angle-locked line may not leave its own direction, so the move lengthens the stretch
    // instead of shifting it. With a distance of 5 and a move of (3, 4), half becomes 10 and the
    // segment is 20 long.
    const double half = angleLocked ? checkDistance + distanceBetweenPoints({0, 0}, move) : checkDistance;
    segment.setStart(nearer + half * lineDirection(beta));
    segment.setEnd(nearer + half * lineDirection(normalizeAngle(beta + M_PI)));
    segment.setLinearControls();
    segment.setSegValid(true);
    segment.setCurved(false);
    segment.setQuadSeg(false);
    segment.setLineSeg(true);
    segment.setCloseSeg(false);
    // Unlocked, the stretch is carried along by the move: centred on (10, 0) with a half of 5 on a
    // level line, a move of (3, 4) makes it run between (8, 4) and (18, 4).
    if (!angleLocked)
        segment.translateSegmentByVector(move);
    return true;
}

// --- reports and SVG ------------------------------------------------------------------------------

bool CLVLine::supportsDimensionReport(std::int32_t kind)
{
    // The kinds have gaps (541 to 544, and 549), so a test of first and last would accept kinds
    // the line does not answer.
    return std::find(std::begin(kLineReportKinds), std::end(kLineReportKinds), kind) != std::end(kLineReportKinds);
}

std::optional<CLVXMLElement> CLVLine::svgElement()
{
    Point p0, p1;
    if (path().elementCount() < 2)
        return std::nullopt;
    Point points[3];
    path().elementAt(0, points);
    p0 = points[0];
    path().elementAt(1, points);
    p1 = points[0];
    const int digits = kExportNumberDigits;
    // The element starts from the shared root and is then renamed; only the two ends are added
    // here.
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("line"));
    element.appendAttribute(QStringLiteral("x1"), compactNumberString(digits, p0.x));
    element.appendAttribute(QStringLiteral("y1"), compactNumberString(digits, p0.y));
    element.appendAttribute(QStringLiteral("x2"), compactNumberString(digits, p1.x));
    element.appendAttribute(QStringLiteral("y2"), compactNumberString(digits, p1.y));
    return element;
}

} // namespace velloran
