// The knob numbering of a path, which knob or vertex lies under a point, the vertices a
// rubber band selects, and the highlighters that mark chosen vertices. For a path of n elements
// knob 9 + i is the vertex of element i, 9 + n + i its first control point and 9 + 2n + i the
// second control point of a cubic. A closing vertex that lies within half a handle of its
// subpath's start is stood for by the start's knob.
#include "model/path/CLVBezier.h"

#include "geometry/PathQueries.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/GroupDrawingHosts.h"

#include <algorithm>

namespace velloran {

namespace {

// Whether element i is followed by a close whose subpath start it reaches (within h): its vertex
// then answers no knob.
bool knobVertexStandsForStart(const BezierPath &path, Index i, Point vertex, Point start, double h)
{
    return i + 1 < path.elementCount() && path.elementAt(i + 1) == PathElement::ClosePath && pointDistance(vertex, start) < h;
}

} // namespace

Index CLVBezier::maxKnobIndex() const
{
    return 3 * bezPath_.elementCount() + 8;
}

Index CLVBezier::nKnobs() const
{
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const double h = halfHandleWidth();
    Index knobs = 0;
    Point start;
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        Index contribution = 0;
        Point vertex;
        switch (kind) {
        case PathElement::MoveTo:
            start = points[0];
            knobs += 1;
            continue;
        case PathElement::LineTo:
            contribution = 1;
            vertex = points[0];
            break;
        case PathElement::CurveTo:
            contribution = 3;
            vertex = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            knobs += 2;
            continue;
        case PathElement::ClosePath:
            continue;
        }
        if (i + 1 < n && path.elementAt(i + 1) == PathElement::ClosePath) {
            if (pointDistance(vertex, start) < h)
                contribution = 0;
            ++i; // the close
            // The move back to the start that follows a close stands for nothing new.
            if (i + 1 < n && path.elementAt(i + 1) == PathElement::MoveTo && pointDistance(points[0], start) < h) {
                ++i;
                start = points[0];
            }
        }
        knobs += contribution;
    }
    return knobs;
}

Index CLVBezier::knobUnderPoint(Point point)
{
    if (selectedBoundsValid() && !rectContainsPoint(storedSelectedBounds(), point))
        return kNoKnob;
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const double h = halfHandleWidth();
    const auto hits = [&](Point knobPoint) { return rectContainsPoint(handleHitRectAtPoint(knobPoint), point); };
    Point start;
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        switch (kind) {
        case PathElement::MoveTo:
            start = points[0];
            [[fallthrough]];
        case PathElement::LineTo:
            if (!knobVertexStandsForStart(path, i, points[0], start, h) && hits(points[0]))
                return kBezierFirstVertexKnob + i;
            break;
        case PathElement::CurveTo:
            if (hits(points[0]))
                return kBezierFirstVertexKnob + n + i;
            if (hits(points[1]))
                return kBezierFirstVertexKnob + 2 * n + i;
            if (!knobVertexStandsForStart(path, i, points[2], start, h) && hits(points[2])) {
                // The next curve's first control point over this end point wins: it could not be
                // picked otherwise.
                if (i + 1 < n && path.elementAt(i + 1) == PathElement::CurveTo && hits(path.elementPoints(i + 1)[0]))
                    return kBezierFirstVertexKnob + n + i + 1;
                return kBezierFirstVertexKnob + i;
            }
            break;
        case PathElement::QuadraticCurveTo:
            if (hits(points[0]))
                return kBezierFirstVertexKnob + n + i;
            if (!knobVertexStandsForStart(path, i, points[1], start, h) && hits(points[1]))
                return kBezierFirstVertexKnob + i;
            break;
        case PathElement::ClosePath:
            break;
        }
    }
    return kNoKnob;
}

Index CLVBezier::nodeUnderPoint(Point point)
{
    const BezierPath &path = bezPath_;
    const double h = halfHandleWidth();
    Point start;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const std::span<const Point> points = path.elementPoints(i);
        if (points.empty())
            continue;
        if (path.elementAt(i) == PathElement::MoveTo)
            start = points[0];
        const Point vertex = points.back();
        if (!knobVertexStandsForStart(path, i, vertex, start, h) && rectContainsPoint(handleHitRectAtPoint(vertex), point))
            return kBezierFirstVertexKnob + i;
    }
    return kNoKnob;
}

void CLVBezier::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const auto offer = [&](Index knob) {
        std::optional<CLVNode> conflict;
        if (editKnobAllowedWithNodes(knob, nodes, &conflict) && !conflict)
            check(nodes, knob);
    };
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        switch (path.elementAt(i, points)) {
        case PathElement::MoveTo:
        case PathElement::LineTo:
            if (rectContainsPoint(rect, points[0]))
                offer(kBezierFirstVertexKnob + i);
            break;
        case PathElement::CurveTo:
            if (rectContainsPoint(rect, points[2]))
                offer(kBezierFirstVertexKnob + i);
            if (rectContainsPoint(rect, points[0]))
                offer(kBezierFirstVertexKnob + n + i);
            if (rectContainsPoint(rect, points[1]))
                offer(kBezierFirstVertexKnob + 2 * n + i);
            break;
        case PathElement::QuadraticCurveTo:
        case PathElement::ClosePath:
            break;
        }
    }
}

Point CLVBezier::pointForKnob(Index knob)
{
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const Index relative = knob - kBezierFirstVertexKnob;
    if (relative < 0 || relative >= 3 * n)
        return {};
    const Index i = relative % n;
    const std::span<const Point> points = path.elementPoints(i);
    if (relative < n)
        return pointAtBezierIndex(path, i);
    if (relative < 2 * n)
        return points.empty() ? Point{} : points[0];
    // Only curves carry a second associated point (a cubic's second control point, a quadratic's
    // end); a move, line or close answers the zero point rather than a point it does not hold.
    return points.size() >= 2 ? points[1] : Point{};
}

void CLVBezier::tickleVertexWithknob(Index knob)
{
    const Index n = bezPath_.elementCount();
    const Index relative = knob - kBezierFirstVertexKnob;
    if (relative < n)
        setLastTickledVertex(relative);
    else if (relative < 2 * n)
        setLastTickledVertex(relative - n);
    else
        setLastTickledVertex(relative - 2 * n);
}

// --- highlighters ----------------------------------------------------------------------------------

void CLVBezier::setHighlightVertices(std::optional<std::vector<CLVHighlighter>> highlighters)
{
    if (bezierRare_ || highlighters)
        bezierRareToChange().highlightVertices = std::move(highlighters);
}

void CLVBezier::clearAllHighlighters()
{
    if (bezierRare_ && bezierRare_->highlightVertices)
        bezierRare_->highlightVertices->clear();
}

void CLVBezier::addHighlighter(const CLVHighlighter &highlighter)
{
    std::optional<std::vector<CLVHighlighter>> &highlighters = bezierRareToChange().highlightVertices;
    if (!highlighters) {
        highlighters.emplace(1, highlighter);
        return;
    }
    auto &list = *highlighters;
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const CLVHighlighter &h) { return h.hIndex == highlighter.hIndex; });
    if (same != list.end())
        list.erase(same);
    list.push_back(highlighter);
}

const CLVHighlighter *CLVBezier::highlighterForVertex(Index index) const
{
    const std::optional<std::vector<CLVHighlighter>> &highlighters = bezierRare().highlightVertices;
    if (!highlighters)
        return nullptr;
    for (const CLVHighlighter &highlighter : *highlighters) {
        if (highlighter.hIndex == index)
            return &highlighter;
    }
    return nullptr;
}

const CLVHighlighter *CLVBezier::highlighterForVertexCheckWithDocument(Index index) const
{
    const CLVDocument *document = graphicDocument();
    const auto &highlightersOn = documentServices().groupDrawing.highlightersOn;
    if (!document || !highlightersOn || !highlightersOn(*document))
        return nullptr;
    return highlighterForVertex(index);
}

bool CLVBezier::anyHighlights() const
{
    return bezierRare().highlightVertices && !bezierRare().highlightVertices->empty();
}

} // namespace velloran
