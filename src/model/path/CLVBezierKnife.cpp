// What the knife, the insert picker and the vertex-count commands do to a plain path: cuts into
// path pieces, vertex removal and insertion, and doubling and halving the vertices. Each answers
// new graphics and leaves the receiver as it was.
#include "model/path/CLVBezier.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/PathSegmentRecord.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/KnifeRoles.h"
#include "model/knife/KnifeGraphicCuts.h"

#include <utility>
#include <vector>

namespace velloran {

namespace {

Point bezierMidPoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// A new graphic of the class taking the receiver's attributes and document; null when the class
// makes no path graphic.
std::shared_ptr<CLVBezier> bezierVertexEditResult(const CLVBezier &receiver, const CLVGraphicClass &graphicClass)
{
    auto made = std::dynamic_pointer_cast<CLVBezier>(graphicClass.make ? graphicClass.make() : nullptr);
    if (!made)
        return nullptr;
    made->clvinitWithCLVBez(receiver);
    made->setGraphicDocument(receiver.graphicDocument());
    return made;
}

// A valid record of no kind that closes its subpath: the side the close itself draws.
bool bezierIsClosingSide(const PathSegmentRecord &record)
{
    constexpr std::uint32_t kinds = kPathSegmentLine | kPathSegmentCubic | kPathSegmentQuadratic;
    return (record.flags & kPathSegmentValid) && (record.flags & kPathSegmentCloses) && !(record.flags & kinds);
}

// Splits one record in two halves, the first keeping the subpath start and the second the
// close; false for a record of no kind that is to be copied as it is.
bool bezierHalveRecord(const PathSegmentRecord &record, PathSegmentRecord &first, PathSegmentRecord &second)
{
    const std::uint32_t kept = record.flags & ~(kPathSegmentStartsSubpath | kPathSegmentCloses);
    first = {};
    second = {};
    first.flags = kept | (record.flags & kPathSegmentStartsSubpath);
    second.flags = kept | (record.flags & kPathSegmentCloses);
    if (record.flags & kPathSegmentLine) {
        const Point middle = bezierMidPoint(record.start, record.end);
        first.start = record.start;
        first.end = middle;
        second.start = middle;
        second.end = record.end;
        return true;
    }
    if (record.flags & kPathSegmentCubic) {
        // de Casteljau at t = 0.5: exact halves of the cubic.
        const Point ab = bezierMidPoint(record.start, record.control1);
        const Point bc = bezierMidPoint(record.control1, record.control2);
        const Point cd = bezierMidPoint(record.control2, record.end);
        const Point abc = bezierMidPoint(ab, bc);
        const Point bcd = bezierMidPoint(bc, cd);
        const Point middle = bezierMidPoint(abc, bcd);
        first.start = record.start;
        first.control1 = ab;
        first.control2 = abc;
        first.end = middle;
        second.start = middle;
        second.control1 = bcd;
        second.control2 = cd;
        second.end = record.end;
        return true;
    }
    if (bezierIsClosingSide(record)) {
        // The closing side of a subpath that ends without a line back to its start: a line to
        // its middle, then the close.
        const Point middle = bezierMidPoint(record.start, record.end);
        first.flags = kPathSegmentValid | kPathSegmentLine | (record.flags & kPathSegmentStartsSubpath);
        first.start = record.start;
        first.end = middle;
        second.flags = record.flags & ~kPathSegmentStartsSubpath;
        second.start = middle;
        second.end = record.end;
        return true;
    }
    if (record.flags & kPathSegmentQuadratic) {
        const Point middle = pathSegmentPointAt(record, 0.5);
        setQuadPathSegmentThroughPoints(first, record.start, pathSegmentPointAt(record, 0.25), middle);
        setQuadPathSegmentThroughPoints(second, middle, pathSegmentPointAt(record, 0.75), record.end);
        return true;
    }
    return false;
}

void bezierAppendCubicThrough(BezierPath &path, Point p0, Point p1, Point p2, Point p3)
{
    const CLVBezSegmentPtr cubic = CLVBezSegment::bezSegmentForStart(p0, p1, p2, p3);
    path.curveTo(cubic->end(), cubic->control1(), cubic->control2());
}

// The path alone: what a tool that is no knife leaves.
CLVGraphic::GraphicList pathAlone(CLVBezier &path)
{
    std::shared_ptr<CLVGraphic> self = path.weak_from_this().lock();
    return self ? CLVGraphic::GraphicList{std::move(self)} : CLVGraphic::GraphicList();
}

} // namespace

CLVGraphic::GraphicList CLVBezier::cutWithKnife(CLVGraphic &knife)
{
    const auto *cutter = std::as_const(knife).role<KnifeRole>();
    if (!cutter)
        return pathAlone(*this);
    return cutToHeadClass(CLVBezier::staticGraphicClass(), CLVBezier::staticGraphicClass(), cutter->knifeCut());
}

CLVGraphic::GraphicList CLVBezier::cutToHeadClass(const CLVGraphicClass &headClass, const CLVGraphicClass &tailClass,
                                                  const KnifeCut &cut) const
{
    if (cut.cutVertex != -1)
        return const_cast<CLVBezier *>(this)->dropVertexToClass(headClass, cut);
    return knifeSliceToHeadClass(*this, headClass, tailClass, cut);
}

CLVGraphic::GraphicList CLVBezier::dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut)
{
    return knifeDropVertexToClass(*this, headClass, cut);
}

bool CLVBezier::acceptsDropVertex(Index index) const
{
    const Index n = path().elementCount();
    if (n > 2)
        return true;
    // A path of two elements keeps both its vertices; other indexes are not vertex knobs.
    return !(index >= kBezierFirstVertexKnob && index <= kBezierFirstVertexKnob - 1 + n);
}

const CLVGraphicClass &CLVBezier::classWithInsert() const
{
    return CLVBezier::staticGraphicClass();
}

const CLVGraphicClass &CLVBezier::classWithDoubleVertices() const
{
    // A kind that rebuilds its outline from its own parameters would drop the new vertices at
    // its next rebuild: it doubles into a plain path.
    return implementsBezCreate() ? CLVBezier::staticGraphicClass() : graphicClass();
}

CLVGraphic::GraphicList CLVBezier::addVertexWithInsertPicker(CLVGraphic &insertPicker)
{
    const auto *picker = std::as_const(insertPicker).role<KnifeRole>();
    if (!picker)
        return pathAlone(*this);
    return addVertexWithInsertPicker(picker->knifeCut());
}

CLVGraphic::GraphicList CLVBezier::addVertexWithInsertPicker(const KnifeCut &cut)
{
    return knifeAddVertex(*this, classWithInsert(), cut);
}

CLVGraphic::GraphicList CLVBezier::doubleVertices()
{
    std::shared_ptr<CLVBezier> doubled = bezierVertexEditResult(*this, classWithDoubleVertices());
    if (!doubled)
        return {};
    std::vector<PathSegmentRecord> records;
    const Index count = pathSegmentsFromBezierPath(records, path());
    std::vector<PathSegmentRecord> halves;
    halves.reserve(static_cast<std::size_t>(2 * count));
    constexpr std::uint32_t kinds = kPathSegmentLine | kPathSegmentCubic | kPathSegmentQuadratic;
    for (Index i = 0; i < count; ++i) {
        const PathSegmentRecord &record = records[static_cast<std::size_t>(i)];
        if (!bezierIsClosingSide(record) && (!(record.flags & kPathSegmentValid) || !(record.flags & kinds))) {
            // A bare subpath start or close is copied; anything else ends the walk.
            if (record.flags & (kPathSegmentStartsSubpath | kPathSegmentCloses)) {
                halves.push_back(record);
                continue;
            }
            break;
        }
        PathSegmentRecord first;
        PathSegmentRecord second;
        if (bezierHalveRecord(record, first, second)) {
            halves.push_back(first);
            halves.push_back(second);
        }
    }
    BezierPath result;
    appendPathSegmentsToBezierPath(result, halves);
    doubled->setBezPath(std::move(result));
    doubled->invalidateBounds();
    return {doubled};
}

std::shared_ptr<CLVGraphic> CLVBezier::halveVertices()
{
    std::shared_ptr<CLVBezier> halved = bezierVertexEditResult(*this, CLVBezier::staticGraphicClass());
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path());
    if (!halved)
        return nullptr;
    if (!segments || segments->empty()) {
        BezierPath start;
        if (path().elementCount() > 0)
            start.moveTo(path().elementPoints(0).empty() ? Point{} : path().elementPoints(0).front());
        halved->setBezPath(std::move(start));
        halved->invalidateBounds();
        return halved;
    }
    const auto s = static_cast<Index>(segments->size());
    const auto at = [&segments](Index i) -> const CLVBezSegment & { return *(*segments)[static_cast<std::size_t>(i)]; };
    BezierPath result;
    result.moveTo(at(0).start());
    Index i = 0;
    if (s == 1) {
        result.lineTo(at(0).end());
    } else if (s % 2 == 1) {
        // The first three segments become two cubics meeting at the middle of the second; the
        // rest pair up as in the even case, so every curve starts where the last one ended and
        // the path keeps its first and last points.
        const Point middle = at(1).evalAtPercentAlong(0.5);
        bezierAppendCubicThrough(result, at(0).start(), at(0).evalAtPercentAlong(0.5), at(0).end(), middle);
        bezierAppendCubicThrough(result, middle, at(1).end(), at(2).evalAtPercentAlong(0.5), at(2).end());
        i = 3;
    }
    for (; i + 1 < s; i += 2)
        bezierAppendCubicThrough(result, at(i).start(), at(i).evalAtPercentAlong(2.0 / 3.0),
                                 at(i + 1).evalAtPercentAlong(1.0 / 3.0), at(i + 1).end());
    halved->setBezPath(std::move(result));
    halved->invalidateBounds();
    return halved;
}

} // namespace velloran
