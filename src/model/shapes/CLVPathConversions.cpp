// Vertex doubling and halving, closing, the conversions into connectors and orthogonal paths,
// and splitting into separate lines.
#include "model/shapes/CLVPath.h"

#include "geometry/CLVBezSegment.h"
#include "model/fillet/PathFillet.h"
#include "model/shapes/ShapeClassNames.h"

#include <array>
#include <cmath>
#include <string_view>

namespace velloran {

namespace {

// End points closer than this on one axis lie on one horizontal or vertical line.
constexpr double kOrthogonalAxisTolerance = 0.01;

// The connectors a path is made into: the plain one and those that step across and down. Only a
// class that declares the fact itself is made so; the text link, whose steps come from its
// parent, is made by linking two texts.
bool pathClassIsPlainConnector(const CLVGraphicClass &graphicClass)
{
    return graphicClass.declaresKindFact(KindFact::AttachedEnds);
}

bool pathClassIsOrthogonal(const CLVGraphicClass &graphicClass)
{
    return graphicClass.declaresKindFact(KindFact::OrthogonalSteps);
}

} // namespace

// The common start of the conversions below: the new graphic is first set up from this one, and
// the caller then replaces the path where it must differ and invalidates the bounds. Null when the
// class has no maker or makes a graphic that is not a path, so callers test the result.
std::shared_ptr<CLVBezier> CLVPath::makeFromThis(const CLVGraphicClass &graphicClass) const
{
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto bezier = pathGraphicPointerOf(made);
    if (!bezier)
        return nullptr;
    bezier->clvinitWithCLVBez(*this);
    bezier->setGraphicDocument(graphicDocument());
    return bezier;
}

// doubleVertices asks this for the class of its result; a subclass that does not override it
// doubles into an open polyline.
const CLVGraphicClass &CLVPath::classWithDoubleVertices() const
{
    return CLVPath::staticGraphicClass();
}

const CLVGraphicClass &CLVPath::classWithInsert() const
{
    return CLVPath::staticGraphicClass();
}

CLVGraphic::GraphicList CLVPath::doubleVertices()
{
    std::shared_ptr<CLVBezier> doubled = makeFromThis(classWithDoubleVertices());
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path());
    // A missing segment list and an empty one are both refused here, before front() is read.
    if (!doubled || !segments || segments->empty())
        return {};
    BezierPath result;
    result.moveTo(segments->front()->start());
    for (const CLVBezSegmentPtr &segment : *segments) {
        if (!segment->segValid() || segment->curved())
            continue;
        std::array<Point, 2> halves;
        segment->divideBy(halves);
        // A segment from (0,0) to (10,0) adds lines to (5,0) and (10,0), so each segment that gets
        // here becomes two.
        result.lineTo(halves[1]);
        result.lineTo(segment->end());
    }
    doubled->setBezPath(std::move(result));
    doubled->invalidateBounds();
    return {doubled};
}

std::shared_ptr<CLVGraphic> CLVPath::halveVertices()
{
    std::shared_ptr<CLVBezier> halved = makeFromThis(CLVPath::staticGraphicClass());
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path());
    if (!halved || !segments || segments->empty())
        return nullptr;
    const auto s = static_cast<Index>(segments->size());
    const auto at = [&segments](Index i) { return (*segments)[static_cast<std::size_t>(i)]; };
    BezierPath result;
    result.moveTo(at(0)->start());
    Index i = 0;
    // With five segments through v0 to v5, the loop adds the middles of v1-v2 and v3-v4 and stops
    // with i at the last segment, whose end v5 is added after it. Both ends of the path are kept,
    // and a single segment skips the loop and comes out unchanged.
    if (s % 2 == 1) {
        for (; i < s - 1; i += 2)
            result.lineTo(at(i + 1)->evalAtPercentAlong(0.5));
        result.lineTo(at(i)->end());
    } else {
        // Four segments through v0 to v4 give v0, v2, v4: the end of every second segment, which
        // includes the end of the path.
        for (; i < s - 1; i += 2)
            result.lineTo(at(i + 1)->end());
    }
    halved->setBezPath(std::move(result));
    halved->invalidateBounds();
    return halved;
}

CLVGraphic::GraphicList CLVPath::filletWithRadius(double radius, int type, bool addCircles)
{
    return pathFilletWithRadius(*this, radius, type, addCircles);
}

CLVGraphic::GraphicList CLVPath::convertToClosed()
{
    // Compares the exact class, so a subclass takes the base conversion at the end even though it
    // is also a path.
    if (&graphicClass() == &CLVPath::staticGraphicClass()) {
        if (const CLVGraphicClass *polygonClass = graphicClassNamed(QString::fromLatin1(kCLVPolygonClassName))) {
            std::shared_ptr<CLVBezier> polygon = makeFromThis(*polygonClass);
            if (polygon && path().elementCount() >= 2) {
                BezierPath closed;
                for (Index i = 0; i < path().elementCount(); ++i) {
                    // A curve gives only its end point, so its edge becomes straight. A close
                    // gives the zero point, and the test below keeps that from becoming a vertex.
                    const Point p = pointForPathIndex(i);
                    if (i == 0)
                        closed.moveTo(p);
                    else if (path().elementAt(i) != PathElement::ClosePath)
                        closed.lineTo(p);
                }
                closed.closePath();
                polygon->setBezPath(std::move(closed));
                polygon->invalidateBounds();
                return {polygon};
            }
        }
    }
    // Also reached when the polygon class is not registered or the path has fewer than two
    // elements.
    return CLVBezier::convertToClosed();
}

std::optional<BezierPath> CLVPath::orthogonalThreeSegmentPath() const
{
    const Index n = path().elementCount();
    if (n < 2)
        return std::nullopt;
    // Closes carry no point of their own, so the search steps back over them; otherwise the far
    // end would be read as the zero point.
    Index last = n - 1;
    while (last > 0 && path().elementAt(last) == PathElement::ClosePath)
        --last;
    const Point p0 = pointForPathIndex(0);
    const Point pn = pointForPathIndex(last);
    BezierPath result;
    result.moveTo(p0);
    // From (0,0) to (10,4) the x span is larger, so the path runs (0,0), (5,0), (5,4), (10,4).
    // Equal spans take the other branch, which leaves vertically and crosses at the middle height.
    if (std::abs(pn.x - p0.x) > std::abs(pn.y - p0.y)) {
        const double mx = (p0.x + pn.x) / 2;
        result.lineTo({mx, p0.y});
        result.lineTo({mx, pn.y});
    } else {
        const double my = (p0.y + pn.y) / 2;
        result.lineTo({p0.x, my});
        result.lineTo({pn.x, my});
    }
    result.lineTo(pn);
    return result;
}

bool CLVPath::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    if (CLVBezier::acceptsConvertToClass(graphicClass) || pathClassIsPlainConnector(graphicClass))
        return true;
    if (!pathClassIsOrthogonal(graphicClass))
        return false;
    const Index n = path().elementCount();
    if (n < 2)
        return false;
    const Point p0 = pointForPathIndex(0);
    const Point pn = pointForPathIndex(n - 1);
    // Ends at (0,0) and (50,0.005) are refused: they differ by less than 0.01 in y, so the three
    // segments would fall practically on one line and show no step.
    return !(std::abs(pn.y - p0.y) < kOrthogonalAxisTolerance || std::abs(pn.x - p0.x) < kOrthogonalAxisTolerance);
}

CLVGraphic::GraphicList CLVPath::convertToClass(const CLVGraphicClass &graphicClass)
{
    const bool connector = pathClassIsPlainConnector(graphicClass);
    const bool orthogonal = pathClassIsOrthogonal(graphicClass);
    // A receiver that already is of the target class, or of a subclass of it, goes to the base
    // conversion, as does a target that is no kind of connector. A plain connector keeps the path
    // given by makeFromThis; only an orthogonal one gets a new path.
    if (this->graphicClass().isKindOf(graphicClass) || (!connector && !orthogonal))
        return CLVBezier::convertToClass(graphicClass);
    std::shared_ptr<CLVBezier> converted = makeFromThis(graphicClass);
    if (converted && orthogonal) {
        // The new graphic takes the three-segment path; the receiver keeps its own throughout.
        const std::optional<BezierPath> threeSegments = orthogonalThreeSegmentPath();
        // With fewer than two elements there are no steps to build, so the graphic just made is
        // dropped and the base conversion answers.
        if (!threeSegments)
            return CLVBezier::convertToClass(graphicClass);
        converted->setBezPath(*threeSegments);
    }
    if (!converted)
        return CLVBezier::convertToClass(graphicClass);
    converted->invalidateBounds();
    return {converted};
}

std::optional<CLVGraphic::GraphicList> CLVPath::linesForBorder()
{
    const CLVGraphicClass *lineClass = graphicClassNamed(QString::fromLatin1(kCLVLineClassName));
    if (!lineClass || !lineClass->make)
        return std::nullopt;
    const Rect r = hiddenBounds();
    // The edges run round the rectangle, each starting where the one before it ends, and the
    // fourth returns to the first corner.
    const std::array<std::pair<Point, Point>, 4> edges = {{
        {{r.minX(), r.minY()}, {r.maxX(), r.minY()}},
        {{r.maxX(), r.minY()}, {r.maxX(), r.maxY()}},
        {{r.maxX(), r.maxY()}, {r.minX(), r.maxY()}},
        {{r.minX(), r.maxY()}, {r.minX(), r.minY()}},
    }};
    GraphicList lines;
    for (const auto &[from, to] : edges) {
        // These lines come straight from the class's maker, not through makeFromThis, so they are
        // not set up from this graphic. If one can't be made, those already built are dropped and
        // the result is none.
        auto line = pathGraphicPointerOf(lineClass->make());
        if (!line)
            return std::nullopt;
        BezierPath edge;
        edge.moveTo(from);
        edge.lineTo(to);
        line->setBezPath(std::move(edge));
        line->invalidateBounds();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<CLVGraphic::GraphicList> CLVPath::individualLinesWithBezier(const BezierPath &source)
{
    if (source.isEmpty())
        return std::nullopt;
    const CLVGraphicClass *lineClass = graphicClassNamed(QString::fromLatin1(kCLVLineClassName));
    if (!lineClass)
        return std::nullopt;
    GraphicList lines;
    const Index n = source.elementCount();
    Index i = 0;
    while (i + 1 < n) {
        // A matched pair uses up both elements. For move, line, line, move, line the pairs at 0
        // and 3 each give a line, while the line at 2 follows no move and is passed over.
        if (source.elementAt(i) == PathElement::MoveTo && source.elementAt(i + 1) == PathElement::LineTo) {
            std::shared_ptr<CLVBezier> line = makeFromThis(*lineClass);
            if (!line)
                return std::nullopt;
            BezierPath piece;
            piece.moveTo(source.elementPoints(i)[0]);
            piece.lineTo(source.elementPoints(i + 1)[0]);
            line->setBezPath(std::move(piece));
            line->invalidateBounds();
            lines.push_back(std::move(line));
            i += 2;
        } else {
            i += 1;
        }
    }
    // The list can be empty: a path that has elements but no such pair, for instance a move and a
    // curve, gives an empty list and not none.
    return lines;
}

} // namespace velloran
