#include "formats/dxf/entities/DXFPolylineBand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Below this a bulge is a straight segment, as the polyline's own path takes it.
constexpr double kBandStraightBulge = 0.00001;
// An arc's band is cut into pieces at most this angle apart.
constexpr double kBandArcStep = std::numbers::pi / 32;
// A mitre reaching further than this many half widths from its vertex is cut square across.
constexpr double kBandMitreLimit = 4;

struct BandSample {
    Point point;
    // Along the centre line, of unit length, and the unit normal to its left.
    Point tangent;
    Point normal;
    double half = 0;
};

Point bandUnit(Point d)
{
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? Point{d.x / length, d.y / length} : Point{0, 0};
}

Point bandLeftOf(Point direction)
{
    return {-direction.y, direction.x};
}

Point bandEdge(const BandSample &s, double side)
{
    return {s.point.x + side * s.half * s.normal.x, s.point.y + side * s.half * s.normal.y};
}

// The centre line of the segment from a vertex to the next, with the half width at each sample.
std::vector<BandSample> bandSegmentSamples(const DXFBandVertex &from, Point to)
{
    const Point p = from.point;
    const double w0 = from.startWidth / 2;
    const double w1 = from.endWidth / 2;
    const double chord = std::hypot(to.x - p.x, to.y - p.y);
    if (!(chord > 0))
        return {};
    if (std::abs(from.bulge) < kBandStraightBulge || !std::isfinite(from.bulge)) {
        const Point t = bandUnit({to.x - p.x, to.y - p.y});
        return {{p, t, bandLeftOf(t), w0}, {to, t, bandLeftOf(t), w1}};
    }
    const double angle = 4 * std::atan(from.bulge);
    const Point along = bandUnit({to.x - p.x, to.y - p.y});
    const Point left = bandLeftOf(along);
    // The centre lies on the chord's bisector, left of it for a counter-clockwise arc of less
    // than half a turn.
    const double toCentre = chord / 2 / std::tan(angle / 2);
    const Point centre{(p.x + to.x) / 2 + toCentre * left.x, (p.y + to.y) / 2 + toCentre * left.y};
    const double radius = std::hypot(p.x - centre.x, p.y - centre.y);
    const double start = std::atan2(p.y - centre.y, p.x - centre.x);
    const int steps = std::max(4, int(std::ceil(std::abs(angle) / kBandArcStep)));
    const double turn = angle > 0 ? 1 : -1;
    std::vector<BandSample> samples;
    samples.reserve(std::size_t(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double a = start + angle * t;
        const Point at = k == steps ? to : Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        const Point tangent{-turn * std::sin(a), turn * std::cos(a)};
        samples.push_back({at, tangent, bandLeftOf(tangent), w0 + (w1 - w0) * t});
    }
    return samples;
}

double bandSignedArea(const std::vector<Point> &outline)
{
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point &a = outline[i];
        const Point &b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

void addBandPiece(std::vector<std::vector<Point>> &pieces, std::vector<Point> outline)
{
    const double area = bandSignedArea(outline);
    if (!(std::abs(area) > 0) || !std::isfinite(area))
        return;
    if (area < 0)
        std::reverse(outline.begin(), outline.end());
    pieces.push_back(std::move(outline));
}

// The outer corner where the band of one segment ends and the next one's begins.
void addBandJoin(std::vector<std::vector<Point>> &pieces, const BandSample &end, const BandSample &start)
{
    if (!(end.half > 0) && !(start.half > 0))
        return;
    const double cross = end.tangent.x * start.tangent.y - end.tangent.y * start.tangent.x;
    if (std::abs(cross) < 1e-12)
        return;
    // A left turn opens the corner on the right.
    const double side = cross > 0 ? -1 : 1;
    const Point a = bandEdge(end, side);
    const Point b = bandEdge(start, side);
    // Where the two outer edges meet: a + s·tangent(end) = b + u·tangent(start).
    const double s = ((b.x - a.x) * start.tangent.y - (b.y - a.y) * start.tangent.x) / cross;
    const Point mitre{a.x + s * end.tangent.x, a.y + s * end.tangent.y};
    const Point vertex = end.point;
    const double reach = std::hypot(mitre.x - vertex.x, mitre.y - vertex.y);
    if (s >= 0 && reach <= kBandMitreLimit * std::max(end.half, start.half))
        addBandPiece(pieces, {vertex, a, mitre, b});
    else
        addBandPiece(pieces, {vertex, a, b});
}

} // namespace

bool dxfPolylineHasWidth(const std::vector<DXFBandVertex> &vertices)
{
    return std::any_of(vertices.begin(), vertices.end(),
                       [](const DXFBandVertex &v) { return v.startWidth > 0 || v.endWidth > 0; });
}

std::vector<std::vector<Point>> dxfPolylineBandPieces(const std::vector<DXFBandVertex> &vertices, bool closed)
{
    std::vector<std::vector<Point>> pieces;
    const std::size_t count = vertices.size();
    if (count < 2 || !dxfPolylineHasWidth(vertices))
        return pieces;
    const std::size_t segments = closed ? count : count - 1;
    std::vector<std::vector<BandSample>> runs;
    runs.reserve(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        std::vector<BandSample> samples = bandSegmentSamples(vertices[i], vertices[(i + 1) % count].point);
        if (samples.empty())
            continue;
        for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
            const BandSample &a = samples[k];
            const BandSample &b = samples[k + 1];
            if (a.half > 0 || b.half > 0)
                addBandPiece(pieces, {bandEdge(a, 1), bandEdge(b, 1), bandEdge(b, -1), bandEdge(a, -1)});
        }
        runs.push_back(std::move(samples));
    }
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        addBandJoin(pieces, runs[i].back(), runs[i + 1].front());
    if (closed && runs.size() > 1)
        addBandJoin(pieces, runs.back().back(), runs.front().front());
    return pieces;
}

} // namespace velloran
