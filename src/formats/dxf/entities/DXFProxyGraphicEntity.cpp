/*
 * Decodes the binary graphics stored with a custom DXF entity into flat lists of points and builds
 * document graphics from them. The constructor joins the hexadecimal chunks and dxfProxyOutlines
 * walks the sized records, so outlines_ holds DXF coordinates from then on. crosslink converts
 * each outline into documentOutlines_ at the same index, and clvGraphicWithZone pairs the two
 * lists again, taking the points from one and the closed and filled flags from the other. So
 * crosslink has to run before a graphic is built, while dxfBounds needs only outlines_.
 */
#include "formats/dxf/entities/DXFProxyGraphicEntity.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFExtrusion.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velloran {

namespace {

// The record types read (the others are skipped by their size).
constexpr std::int32_t kProxyCircle = 2;
constexpr std::int32_t kProxyCircularArc = 4;
constexpr std::int32_t kProxyPolyline = 6;
constexpr std::int32_t kProxyPolygon = 7;
constexpr std::int32_t kProxyFill = 20;
constexpr std::int32_t kProxyPolylineWithNormals = 32;
// Pieces a full turn is drawn in.
constexpr int kProxyArcSteps = 72;
// More vertices than this in one record come from damaged bytes.
constexpr std::int32_t kProxyMostVertices = 1 << 20;
// The kinds a modeller would be needed to draw.
constexpr const char *kSolidKinds[] = {"3DSOLID", "REGION", "BODY", "SURFACE"};

// A cursor over bytes it does not own, which must outlive it. integer, real and point check no
// bounds: has, or an equal check by the caller, must first cover the whole length about to be
// read.
class ProxyBytes {
public:
    ProxyBytes(const char *data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool has(std::size_t bytes) const { return at_ + bytes <= size_; }
    std::int32_t integer()
    {
        // Copied out rather than read through a cast pointer, since a value may start at any byte
        // offset.
        std::int32_t value = 0;
        std::memcpy(&value, data_ + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    double real()
    {
        double value = 0;
        std::memcpy(&value, data_ + at_, sizeof value);
        at_ += sizeof value;
        // A NaN or an infinity becomes 0, so that none reaches the bounds or the paths.
        return std::isfinite(value) ? value : 0.0;
    }
    void point(double p[3])
    {
        for (int i = 0; i < 3; ++i)
            p[i] = real();
    }

private:
    const char *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The arc about the centre from the start direction through the sweep (radians), turning about
// the normal, seen from above.
std::vector<Point> arcPoints(const double centre[3], double radius, const double normal[3], const double start[3], double sweep)
{
    double n[3] = {normal[0], normal[1], normal[2]};
    double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A normal of no length counts as straight up. nl becomes 1 with it, because the division
    // below still runs.
    if (!(nl > 0)) {
        n[0] = n[1] = 0;
        n[2] = nl = 1;
    }
    for (double &c : n)
        c /= nl;
    double u[3] = {start[0], start[1], start[2]};
    const double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (!(ul > 0))
        return {};
    for (double &c : u)
        c /= ul;
    // The cross product of normal and start direction, a quarter turn on from u. With n (0, 0, 1)
    // and u (1, 0, 0) it is (0, 1, 0), counter-clockwise from above; with n (0, 0, -1) it is (0,
    // -1, 0), clockwise.
    const double v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    // A quarter turn takes 72 / 4 = 18 steps and so 19 points, both ends included. Even a sweep of
    // 0 takes two steps and gives three points.
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (2 * std::numbers::pi) * kProxyArcSteps)));
    std::vector<Point> points;
    points.reserve(std::size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = sweep * i / steps;
        const double c = std::cos(t) * radius;
        const double s = std::sin(t) * radius;
        // The z is dropped, so an arc in a tilted plane comes out foreshortened.
        points.push_back(Point{centre[0] + c * u[0] + s * v[0], centre[1] + c * u[1] + s * v[1]});
    }
    return points;
}

} // namespace

std::vector<DXFProxyOutline> dxfProxyOutlines(const QByteArray &bytes)
{
    std::vector<DXFProxyOutline> outlines;
    ProxyBytes header(bytes.constData(), std::size_t(bytes.size()));
    if (!header.has(8))
        return outlines;
    header.integer();
    const std::int32_t count = header.integer();
    std::size_t offset = 8;
    // Carried from record to record: a fill record sets it for the circles and polygons that
    // follow, until the next fill record.
    bool filled = false;
    for (std::int32_t record = 0; record < count; ++record) {
        if (offset + 8 > std::size_t(bytes.size()))
            break;
        ProxyBytes head(bytes.constData() + offset, 8);
        const std::int32_t size = head.integer();
        const std::int32_t type = head.integer();
        // The size counts the record's own 8 byte head. A smaller one would make the subtraction
        // below wrap round, and a size of 0 would leave the offset standing still.
        if (size < 8 || offset + std::size_t(size) > std::size_t(bytes.size()))
            break;
        ProxyBytes in(bytes.constData() + offset + 8, std::size_t(size) - 8);
        // Moved on before the record is decoded, so a type that is skipped, or a record too short
        // for its type, still leaves the offset at the next one.
        offset += std::size_t(size);
        switch (type) {
        case kProxyFill:
            if (in.has(4))
                filled = in.integer() != 0;
            break;
        case kProxyCircle: {
            if (!in.has(7 * 8))
                break;
            double centre[3], normal[3];
            in.point(centre);
            const double radius = std::abs(in.real());
            in.point(normal);
            const DXFExtrusion plane(normal[0], normal[1], normal[2]);
            // Only the start direction comes from the circle's plane; the turn itself is about
            // straight up, so the circle is drawn round whatever its normal.
            const Point x = plane.world(1, 0);
            DXFProxyOutline circle;
            const double start[3] = {x.x, x.y, 0};
            const double up[3] = {0, 0, 1};
            circle.points = arcPoints(centre, radius, up, start, 2 * std::numbers::pi);
            circle.closed = true;
            circle.filled = filled;
            if (radius > 0 && !circle.points.empty())
                outlines.push_back(std::move(circle));
            break;
        }
        case kProxyCircularArc: {
            if (!in.has(11 * 8))
                break;
            double centre[3], normal[3], start[3];
            in.point(centre);
            const double radius = std::abs(in.real());
            in.point(normal);
            in.point(start);
            const double sweep = in.real();
            DXFProxyOutline arc;
            // Held to one full turn either way, which also bounds the number of points. The arc
            // keeps its defaults, open and unfilled, whatever the fill state.
            arc.points = arcPoints(centre, radius, normal, start, std::clamp(sweep, -2 * std::numbers::pi, 2 * std::numbers::pi));
            if (radius > 0 && arc.points.size() >= 2)
                outlines.push_back(std::move(arc));
            break;
        }
        case kProxyPolyline:
        case kProxyPolygon:
        case kProxyPolylineWithNormals: {
            if (!in.has(4))
                break;
            const std::int32_t vertices = in.integer();
            // The count is held to its range before it is multiplied, so a negative one never
            // becomes a huge unsigned size. A vertex is three reals, 24 bytes; what follows the
            // vertices in the record is left unread.
            if (vertices < 2 || vertices > kProxyMostVertices || !in.has(std::size_t(vertices) * 24))
                break;
            DXFProxyOutline line;
            line.points.reserve(std::size_t(vertices));
            for (std::int32_t i = 0; i < vertices; ++i) {
                double p[3];
                in.point(p);
                line.points.push_back(Point{p[0], p[1]});
            }
            line.closed = type == kProxyPolygon;
            line.filled = type == kProxyPolygon && filled;
            outlines.push_back(std::move(line));
            break;
        }
        default:
            break;
        }
    }
    return outlines;
}

DXFProxyGraphicEntity::DXFProxyGraphicEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    for (const char *solid : kSolidKinds) {
        if (nameEntity().compare(QLatin1String(solid), Qt::CaseInsensitive) == 0)
            return;
    }
    // The proxy's bytes: the 310 chunks after its 92 count, in order.
    QByteArray hex;
    // Chunks of code 310 count only once a 92 or 160 has been seen. After the first chunk, any
    // pair that is neither a count nor another chunk ends the data.
    bool counted = false;
    for (const DXFLinePair *pair : linePairsBase()) {
        if (pair->codeLinePair() == 92 || pair->codeLinePair() == 160)
            counted = true;
        else if (counted && pair->codeLinePair() == 310)
            hex += pair->stringLinePair().trimmed().toLatin1();
        else if (counted && !hex.isEmpty())
            break;
    }
    if (!hex.isEmpty())
        outlines_ = dxfProxyOutlines(QByteArray::fromHex(hex));
}

void DXFProxyGraphicEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    // Cleared first, so that a second crosslink does not append to the first one's outlines and
    // break the match by index.
    documentOutlines_.clear();
    for (const DXFProxyOutline &outline : outlines_) {
        std::vector<Point> points;
        points.reserve(outline.points.size());
        for (const Point p : outline.points)
            points.push_back(context.clvPoint(p.x, p.y));
        documentOutlines_.push_back(std::move(points));
    }
}

std::shared_ptr<CLVGraphic> DXFProxyGraphicEntity::clvGraphicWithZone()
{
    if (documentOutlines_.empty())
        return keepBuiltGraphic(nullptr);
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    std::vector<std::shared_ptr<CLVGraphic>> parts;
    for (std::size_t i = 0; i < documentOutlines_.size() && i < outlines_.size(); ++i) {
        const std::vector<Point> &points = documentOutlines_[i];
        BezierPath path;
        // front needs a point to be there: dxfProxyOutlines keeps no outline of fewer than two.
        path.moveTo(points.front());
        for (std::size_t p = 1; p < points.size(); ++p)
            path.lineTo(points[p]);
        if (outlines_[i].closed)
            path.closePath();
        std::shared_ptr<CLVGraphic> part;
        if (outlines_[i].filled) {
            auto shape = std::make_shared<CLVPolygon>();
            styleBuiltFill(*shape);
            shape->setBezPath(std::move(path));
            part = shape;
        } else {
            auto line = std::make_shared<CLVBezier>();
            line->setBezPath(std::move(path));
            styleBuiltGraphic(*line);
            part = line;
        }
        part->invalidateBounds();
        parts.push_back(std::move(part));
    }
    // A single outline stands for the entity itself; only two or more are grouped.
    if (parts.size() == 1)
        return keepBuiltGraphic(std::move(parts.front()));
    return keepBuiltGraphic(build.groupOfBuiltParts(parts));
}

Rect DXFProxyGraphicEntity::dxfBounds() const
{
    // The first point seeds all four limits. Starting from the zeros instead would stretch the box
    // to the origin: points (10, 10) and (20, 30) give a box at (10, 10) of 10 by 20.
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DXFProxyOutline &outline : outlines_) {
        for (const Point p : outline.points) {
            minX = any ? std::min(minX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxX = any ? std::max(maxX, p.x) : p.x;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    if (!any)
        return DXFEntity::dxfBounds();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace velloran
