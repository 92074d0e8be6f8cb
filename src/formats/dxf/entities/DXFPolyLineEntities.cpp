#include "formats/dxf/entities/DXFPolyLineEntities.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFPolylineBand.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVSquare.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velloran {

namespace {

// The value of a number text the exporter wrote (plain ASCII digits, sign, point, exponent),
// read without the locale's special names that QString::toDouble also tries; 0 for anything else.
double exportNumberValue(const QString &text)
{
    char bytes[64];
    const qsizetype length = text.size();
    if (length == 0 || length >= qsizetype(sizeof bytes))
        return 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            return 0;
        bytes[i] = char(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(bytes, bytes + length, value);
    return error == std::errc() && end == bytes + length && std::isfinite(value) ? value : 0;
}

constexpr double kDXFRectangleTolerance = 0.0001;
constexpr double kDXFRepeatedPointTolerance = 0.01;
constexpr double kDXFEquilateralTolerance = 0.005;
constexpr double kDXFVertexBulgeMinimum = 0.001;
// POLYLINE flags of a 3D polyline (8), a polygon mesh (16) and a polyface mesh (64).
constexpr std::uint64_t kDXFPolylineWorldVerticesFlags = 8 | 16 | 64;
constexpr std::uint64_t kDXFPolygonMeshFlag = 16;
constexpr std::uint64_t kDXFPolygonMeshClosedNFlag = 32;
constexpr std::uint64_t kDXFPolyfaceMeshFlag = 64;
// VERTEX flags: a spline's frame point (16), a polyface mesh's vertex (64) and a face (128).
constexpr std::int64_t kDXFVertexSplineFrameFlag = 16;
constexpr std::int64_t kDXFVertexPolyfaceFlag = 64;
constexpr std::int64_t kDXFVertexFaceFlag = 128;
constexpr double kDXFBulgeArcMinimum = 0.00001;
constexpr std::int32_t kDXFVersionAC1006 = 10;

bool isRecordNamed(const DXFLinePair *pair, const char *name)
{
    return pair->isFileSeparator() && pair->stringLinePair().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A straight piece written as a cubic, as the bulge paths draw their straight segments.
void appendStraightCurve(BezierPath &path, Point p, Point q)
{
    path.curveTo(q, Point{(2 * p.x + q.x) / 3, (2 * p.y + q.y) / 3}, Point{(p.x + 2 * q.x) / 3, (p.y + 2 * q.y) / 3});
}

} // namespace

void appendDXFBulgeArc(BezierPath &path, Point p, Point q, double bulge)
{
    const double h = distanceBetweenPoints(p, q) / 2;
    const double u = angleBetweenPoints(p, q);
    const Point m{p.x + h * std::cos(u), p.y + h * std::sin(u)};
    bool clockwise = true;
    double w = 0;
    if (bulge > 0) {
        w = normalizeAngle(u - kPi / 2);
    } else {
        clockwise = false;
        w = normalizeAngle(u + kPi / 2);
        bulge = -bulge;
    }
    const double d = h * (1 / bulge - bulge) / 2;
    const Point c{m.x + d * std::cos(w), m.y + d * std::sin(w)};
    const double r = distanceBetweenPoints(c, q);
    clvAppendBezierPathWithArcWithCenter(path, c, r, degreesFromRadians(angleBetweenPoints(c, p)),
                                         degreesFromRadians(angleBetweenPoints(c, q)), clockwise);
}

// --- VERTEX ---

DXFVertexEntity::DXFVertexEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    loadInteger(&flagsVertex_, 70, false);
    double width = 0;
    if (loadValue(&width, 40, false))
        startWidthVertex_ = width;
    if (loadValue(&width, 41, false))
        endWidthVertex_ = width;
    if (loadValue(&bulge_, 42, false)) {
        hasBulge_ = std::abs(bulge_) >= kDXFVertexBulgeMinimum;
        if (!hasBulge_)
            bulge_ = 0;
    }
    loadValue(&curveFitTangent_, 50, false);
    for (std::size_t i = 0; i < faceCorners_.size(); ++i)
        loadInteger(&faceCorners_[i], 71 + std::int32_t(i), false);
}

// --- LWPOLYLINE ---

DXFLWPolyLineEntity::DXFLWPolyLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    std::int64_t flags = 0;
    loadInteger(&flags, 70, true);
    flags_ = std::uint64_t(flags);
    std::size_t xCount = 0;
    for (const DXFLinePair *pair : linePairsBase()) {
        if (pair->kind() != DXFPairKind::Float)
            continue;
        switch (pair->codeLinePair()) {
        case 10:
            xPositions_.push_back(pair->floatLinePair());
            ++xCount;
            break;
        case 20:
            yPositions_.push_back(pair->floatLinePair());
            break;
        case 42:
            bulges_.push_back(pair->floatLinePair());
            bulgeIndices_.push_back(xCount);
            break;
        case 40:
        case 41:
            if (xCount > 0) {
                std::vector<double> &widths = pair->codeLinePair() == 40 ? startWidths_ : endWidths_;
                widths.resize(xCount, -1);
                widths[xCount - 1] = pair->floatLinePair();
            }
            break;
        default:
            break;
        }
    }
    // A vertex without its own widths takes the polyline's constant width (43).
    double constant = 0;
    loadValue(&constant, 43, false);
    for (std::vector<double> *widths : {&startWidths_, &endWidths_}) {
        widths->resize(xCount, -1);
        for (double &width : *widths)
            width = std::isfinite(width) && width >= 0 ? width : std::max(constant, 0.0);
    }
    dropWidthsOfNone();
    double elevation = 0;
    loadValue(&elevation, 38, false);
    placeVerticesInDrawingPlane(readExtrusion(), elevation);
}

void DXFLWPolyLineEntity::placeVerticesInDrawingPlane(const DXFExtrusion &plane, double elevation)
{
    if (plane.isDrawingPlane())
        return;
    const std::size_t count = std::min(xPositions_.size(), yPositions_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Point p = plane.world(xPositions_[i], yPositions_[i], elevation);
        xPositions_[i] = p.x;
        yPositions_[i] = p.y;
    }
    if (plane.mirrors()) {
        for (double &bulge : bulges_)
            bulge = -bulge;
    }
}

DXFLWPolyLineEntity::DXFLWPolyLineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic,
                                         std::vector<QString> xPositions, std::vector<QString> yPositions, bool isClosed)
    : DXFEntity(arena, std::move(graphic), 0, 0), flags_(isClosed ? 1 : 0), exportXTexts_(std::move(xPositions)),
      exportYTexts_(std::move(yPositions))
{
    // The numbers too, for what is built from the entity before it is written (a fill's
    // boundary): read from the texts, so both say the same.
    xPositions_.reserve(exportXTexts_.size());
    yPositions_.reserve(exportYTexts_.size());
    for (const QString &text : exportXTexts_)
        xPositions_.push_back(exportNumberValue(text));
    for (const QString &text : exportYTexts_)
        yPositions_.push_back(exportNumberValue(text));
}

void DXFLWPolyLineEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairList &pairs = mutablePairs();
    DXFPairArena &store = arena();
    static const DXFLinePair subclass = DXFLinePair::string(100, QStringLiteral("AcDbPolyline"));
    pairs.push_back(&subclass);
    const std::size_t count = std::min(exportXTexts_.size(), exportYTexts_.size());
    pairs.push_back(store.add(DXFLinePair::integer(90, std::int64_t(count))));
    if (flags_ != 0)
        pairs.push_back(store.add(DXFLinePair::integer(70, std::int64_t(flags_))));
    for (std::size_t i = 0; i < count; ++i) {
        pairs.push_back(store.add(DXFLinePair::string(10, exportXTexts_[i])));
        pairs.push_back(store.add(DXFLinePair::string(20, exportYTexts_[i])));
    }
}

void DXFLWPolyLineEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    points_.clear();
    if (xPositions_.size() < 2 || xPositions_.size() != yPositions_.size())
        return;
    points_.reserve(xPositions_.size());
    for (std::size_t i = 0; i < xPositions_.size(); ++i)
        points_.push_back(context.clvPoint(xPositions_[i], yPositions_[i]));
    if (context.autoCADVersion == kDXFVersionAC1006
        && distanceBetweenPoints(points_.back(), points_.front()) < kDXFRepeatedPointTolerance)
        flags_ = 1;
    makeBand(context);
}

void DXFLWPolyLineEntity::dropWidthsOfNone()
{
    // Most polylines have no width: they keep no widths, a drawing of many light polylines
    // none of their room.
    const auto none = [](const std::vector<double> &widths) {
        return std::all_of(widths.begin(), widths.end(), [](double w) { return !(w > 0); });
    };
    if (none(startWidths_) && none(endWidths_)) {
        std::vector<double>().swap(startWidths_);
        std::vector<double>().swap(endWidths_);
    }
}

void DXFLWPolyLineEntity::makeBand(const DXFCrosslinkContext &context)
{
    bandPieces_.clear();
    thinLines_ = BezierPath();
    const std::size_t count = xPositions_.size();
    if (startWidths_.size() != count || endWidths_.size() != count)
        return;
    std::vector<DXFBandVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i)
        vertices[i] = {{xPositions_[i], yPositions_[i]}, startWidths_[i], endWidths_[i], 0};
    // A bulge belongs to the segment from its vertex (its 1-based number) to the next.
    for (std::size_t b = 0; b < bulges_.size() && b < bulgeIndices_.size(); ++b) {
        if (bulgeIndices_[b] >= 1 && bulgeIndices_[b] <= count)
            vertices[bulgeIndices_[b] - 1].bulge = bulges_[b];
    }
    if (!dxfPolylineHasWidth(vertices))
        return;
    const auto document = [&context](Point p) { return context.clvPoint(p.x, p.y); };
    for (std::vector<Point> piece : dxfPolylineBandPieces(vertices, isClosed())) {
        std::transform(piece.begin(), piece.end(), piece.begin(), document);
        bandPieces_.push_back(std::move(piece));
    }
    // Segments of no width at either end are lines, as CAD programs draw them (a bulged one its
    // arc), each run of them drawn on from where the last ended.
    const std::size_t segments = isClosed() ? count : count - 1;
    bool drawing = false;
    for (std::size_t i = 0; i < segments; ++i) {
        if (vertices[i].startWidth > 0 || vertices[i].endWidth > 0) {
            drawing = false;
            continue;
        }
        const Point &from = points_[i];
        const Point &to = points_[(i + 1) % count];
        if (!drawing)
            thinLines_.moveTo(from);
        drawing = true;
        if (std::abs(vertices[i].bulge) > kDXFBulgeArcMinimum)
            appendDXFBulgeArc(thinLines_, from, to, vertices[i].bulge);
        else
            thinLines_.lineTo(to);
    }
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::bandGraphic()
{
    auto band = std::make_shared<CLVPath>();
    // Filled as a trace or a solid is, in the entity's colour; the pieces overlap where the band
    // turns, and a non-zero fill draws them as one.
    styleBuiltFill(*band, WindingRule::NonZero);
    BezierPath path;
    for (const std::vector<Point> &piece : bandPieces_) {
        path.moveTo(piece.front());
        for (std::size_t i = 1; i < piece.size(); ++i)
            path.lineTo(piece[i]);
        path.closePath();
    }
    band->setBezPath(std::move(path));
    band->invalidateBounds();
    if (thinLines_.isEmpty())
        return band;
    auto lines = std::make_shared<CLVPath>();
    lines->setBezPath(thinLines_);
    styleBuiltGraphic(*lines);
    lines->invalidateBounds();
    return DXFGraphicBuild::current().groupOfBuiltParts({band, lines});
}

Rect DXFLWPolyLineEntity::dxfBounds() const
{
    if (xPositions_.size() < 2 || xPositions_.size() != yPositions_.size())
        return {};
    const auto [minX, maxX] = std::minmax_element(xPositions_.begin(), xPositions_.end());
    const auto [minY, maxY] = std::minmax_element(yPositions_.begin(), yPositions_.end());
    return Rect(*minX, *minY, *maxX - *minX, *maxY - *minY);
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::clvGraphicWithZone()
{
    std::shared_ptr<CLVGraphic> graphic;
    if (!bandPieces_.empty()) {
        graphic = bandGraphic();
    } else if (isClosed() && bulges_.empty()) {
        graphic = checkRectangle();
        if (!graphic)
            graphic = checkEquilateralPolygon();
        if (!graphic)
            graphic = polygon();
    } else if (!bulges_.empty()) {
        graphic = bulgeBezier();
        if (!graphic)
            graphic = polyPath();
    } else {
        graphic = polyPath();
    }
    if (graphic)
        graphic->invalidateBounds();
    return keepBuiltGraphic(std::move(graphic));
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::checkRectangle() const
{
    const std::vector<Point> &p = points_;
    if (p.size() != 4 && p.size() != 5)
        return nullptr;
    if (p.size() == 5 && distanceBetweenPoints(p[4], p[0]) >= kDXFRepeatedPointTolerance)
        return nullptr;
    const auto near = [](double a, double b) { return std::abs(a - b) < kDXFRectangleTolerance; };
    Rect rect;
    if (near(p[0].y, p[1].y)) {
        if (!near(p[2].y, p[3].y) || !near(p[1].x, p[2].x) || !near(p[0].x, p[3].x))
            return nullptr;
        rect = Rect(std::min(p[0].x, p[1].x), std::min(p[1].y, p[2].y), std::abs(p[1].x - p[0].x), std::abs(p[2].y - p[1].y));
    } else {
        if (!near(p[0].x, p[1].x) || !near(p[2].x, p[3].x) || !near(p[1].y, p[2].y) || !near(p[0].y, p[3].y))
            return nullptr;
        rect = Rect(std::min(p[1].x, p[2].x), std::min(p[0].y, p[1].y), std::abs(p[2].x - p[1].x), std::abs(p[1].y - p[0].y));
    }
    std::shared_ptr<CLVRectangle> shape;
    if (std::abs(distanceBetweenPoints(p[0], p[1]) - distanceBetweenPoints(p[1], p[2])) < kDXFRectangleTolerance)
        shape = std::make_shared<CLVSquare>();
    else
        shape = std::make_shared<CLVRectangle>();
    styleBuiltGraphic(*shape);
    shape->bezCreateWithRect(rect);
    return shape;
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::checkEquilateralPolygon() const
{
    const std::vector<Point> &p = points_;
    const std::size_t n = p.size();
    if (n < 3)
        return nullptr;
    const double side = distanceBetweenPoints(p[0], p[1]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (std::abs(distanceBetweenPoints(p[k], p[k + 1]) - side) > kDXFEquilateralTolerance)
            return nullptr;
    }
    if (!(std::abs(distanceBetweenPoints(p[n - 1], p[0]) - side) < kDXFEquilateralTolerance))
        return nullptr;
    Point centre{0, 0};
    for (const Point &point : p) {
        centre.x += point.x;
        centre.y += point.y;
    }
    centre.x /= double(n);
    centre.y /= double(n);
    const double radius = distanceBetweenPoints(centre, p[0]);
    for (const Point &point : p) {
        if (std::abs(distanceBetweenPoints(centre, point) - radius) > kDXFEquilateralTolerance)
            return nullptr;
    }
    auto shape = std::make_shared<CLVEquilateralPolygon>();
    shape->setCenterStellate(centre);
    shape->setRadiusStellate(radius);
    shape->setSidesStellate(Index(n));
    shape->setStartAngleStellate(angleBetweenPoints(centre, p[0]));
    shape->bezCreate();
    styleBuiltGraphic(*shape);
    return shape;
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::polygon() const
{
    if (points_.size() < 3)
        return nullptr;
    auto shape = std::make_shared<CLVPolygon>();
    BezierPath path;
    path.moveTo(points_[0]);
    for (std::size_t i = 1; i < points_.size(); ++i)
        path.lineTo(points_[i]);
    path.closePath();
    shape->setBezPath(std::move(path));
    styleBuiltGraphic(*shape);
    return shape;
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::polyPath() const
{
    if (points_.size() < 2)
        return nullptr;
    auto shape = std::make_shared<CLVPath>();
    BezierPath path;
    path.moveTo(points_[0]);
    for (std::size_t i = 1; i < points_.size(); ++i)
        path.lineTo(points_[i]);
    if (isClosed())
        path.closePath();
    shape->setBezPath(std::move(path));
    styleBuiltGraphic(*shape);
    return shape;
}

std::shared_ptr<CLVGraphic> DXFLWPolyLineEntity::bulgeBezier() const
{
    const std::vector<Point> &p = points_;
    // Two vertices are enough: CAD programs write an arc as one bulged segment, and a circle as
    // two closed round.
    if (p.size() < 2 || bulges_.empty() || bulges_.size() != bulgeIndices_.size() || bulgeIndices_.front() == 0)
        return nullptr;
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    path.moveTo(p[0]);
    std::size_t current = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (current < bulges_.size() && bulgeIndices_[current] == i) {
            const double b = bulges_[current++];
            if (std::abs(b) > kDXFBulgeArcMinimum) {
                appendDXFBulgeArc(path, p[i - 1], p[i], b);
                continue;
            }
        }
        appendStraightCurve(path, p[i - 1], p[i]);
    }
    if (isClosed()) {
        if (current < bulges_.size() && std::abs(bulges_[current]) > kDXFBulgeArcMinimum)
            appendDXFBulgeArc(path, p.back(), p.front(), bulges_[current]);
        path.closePath();
    }
    bezier->setBezPath(std::move(path));
    styleBuiltGraphic(*bezier);
    return bezier;
}

// --- POLYLINE ---

DXFPolyLineEntity::DXFPolyLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFLWPolyLineEntity(pairs, index, arena)
{
    xPositions_.clear();
    yPositions_.clear();
    bulges_.clear();
    bulgeIndices_.clear();
    startWidths_.clear();
    endWidths_.clear();
    std::int64_t flags = 0;
    loadInteger(&flags, 70, true);
    flags_ = std::uint64_t(flags);
    std::size_t &mark = *index;
    const std::size_t verticesStart = mark;
    // A vertex is read whatever follows it: a count of the pairs left would read the last vertices
    // of a run near the end of a file as the section's, and the same run, written with the few
    // pairs the writer ends a file with, would read back otherwise.
    while (mark < pairs.size()) {
        const DXFLinePair *pair = pairs[mark];
        if (isRecordNamed(pair, "VERTEX")) {
            const std::size_t start = mark;
            vertices_.push_back(std::make_unique<DXFVertexEntity>(pairs, &mark, arena));
            if (mark == start)
                break;
        } else if (isRecordNamed(pair, "SEQEND")) {
            seqEnd_ = std::make_unique<DXFSeqEndEntity>(pairs, &mark, arena);
            break;
        } else {
            // A run without its SEQEND: the record after the vertices is the section's again.
            break;
        }
    }
    if (vertices_.size() <= 1) {
        // Too few vertices for a polyline: the records after it are read again as the section's,
        // so that what is written reads back the same.
        setInformationFound(false);
        vertices_.clear();
        seqEnd_.reset();
        mark = verticesStart;
        return;
    }
    if ((flags_ & kDXFPolyfaceMeshFlag) != 0)
        takePolyfaceMesh();
    else if ((flags_ & kDXFPolygonMeshFlag) != 0)
        takePolygonMesh();
    else
        takeOutlineVertices();
    // A 2D polyline's vertices are in its plane, at the elevation of its own point; a 3D
    // polyline's and a mesh's are the drawing's already.
    if ((flags_ & kDXFPolylineWorldVerticesFlags) == 0)
        placeVerticesInDrawingPlane(readExtrusion(), zPosition());
}

DXFPolyLineEntity::~DXFPolyLineEntity() = default;

void DXFPolyLineEntity::takeOutlineVertices()
{
    // A polyline smoothed into a spline keeps the frame it was fitted to among its vertices;
    // CAD programs draw the curve's vertices and leave the frame out. A polyline of frame points
    // alone draws them.
    const auto isFrame = [](const DXFVertexEntity &vertex) {
        return (vertex.flagsVertex() & kDXFVertexSplineFrameFlag) != 0;
    };
    const bool curveWritten = std::any_of(vertices_.begin(), vertices_.end(),
                                          [&isFrame](const std::unique_ptr<DXFVertexEntity> &v) { return !isFrame(*v); });
    // A vertex without its own widths takes the polyline's (its header's 40 and 41).
    double startWidth = 0;
    double endWidth = 0;
    loadValue(&startWidth, 40, false);
    loadValue(&endWidth, 41, false);
    const auto width = [](std::optional<double> own, double polyline) {
        const double w = own.value_or(polyline);
        return std::isfinite(w) && w > 0 ? w : 0.0;
    };
    for (const std::unique_ptr<DXFVertexEntity> &vertex : vertices_) {
        if (curveWritten && isFrame(*vertex))
            continue;
        xPositions_.push_back(vertex->xPosition());
        yPositions_.push_back(vertex->yPosition());
        startWidths_.push_back(width(vertex->startWidthVertex(), startWidth));
        endWidths_.push_back(width(vertex->endWidthVertex(), endWidth));
        if (vertex->hasBulge()) {
            bulges_.push_back(vertex->bulge());
            bulgeIndices_.push_back(xPositions_.size());
        }
    }
    dropWidthsOfNone();
}

void DXFPolyLineEntity::takePolyfaceMesh()
{
    // Its vertices (flagged 64 and 128) and then its faces (flagged 128 alone), each naming up
    // to four of them; an edge whose corner is negative is invisible.
    std::vector<const DXFVertexEntity *> faces;
    for (const std::unique_ptr<DXFVertexEntity> &vertex : vertices_) {
        const std::int64_t flags = vertex->flagsVertex();
        if ((flags & kDXFVertexPolyfaceFlag) != 0) {
            xPositions_.push_back(vertex->xPosition());
            yPositions_.push_back(vertex->yPosition());
        } else if ((flags & kDXFVertexFaceFlag) != 0) {
            faces.push_back(vertex.get());
        }
    }
    const std::size_t count = xPositions_.size();
    for (const DXFVertexEntity *face : faces) {
        std::vector<std::int64_t> corners;
        for (const std::int64_t corner : face->faceCorners()) {
            if (corner != 0)
                corners.push_back(corner);
        }
        for (std::size_t i = 0; i < corners.size() && corners.size() >= 2; ++i) {
            const std::int64_t from = corners[i];
            const std::uint64_t a = std::uint64_t(std::llabs(from));
            const std::uint64_t b = std::uint64_t(std::llabs(corners[(i + 1) % corners.size()]));
            if (from > 0 && a <= count && b <= count && a != b)
                meshEdges_.emplace_back(std::size_t(a - 1), std::size_t(b - 1));
        }
    }
}

void DXFPolyLineEntity::takePolygonMesh()
{
    // M rows (71) of N vertices (72), each row's vertices joined and each column's, closed round
    // in M by the flag 1 and in N by 32.
    std::int64_t rows = 0;
    std::int64_t columns = 0;
    loadInteger(&rows, 71, false);
    loadInteger(&columns, 72, false);
    for (const std::unique_ptr<DXFVertexEntity> &vertex : vertices_) {
        xPositions_.push_back(vertex->xPosition());
        yPositions_.push_back(vertex->yPosition());
    }
    const std::uint64_t count = xPositions_.size();
    if (rows < 1 || columns < 1 || std::uint64_t(rows) > count || std::uint64_t(columns) > count
        || std::uint64_t(rows) * std::uint64_t(columns) > count)
        return;
    const auto at = [columns](std::int64_t m, std::int64_t n) { return std::size_t(m * columns + n); };
    const bool closedM = (flags_ & 1) != 0;
    const bool closedN = (flags_ & kDXFPolygonMeshClosedNFlag) != 0;
    // Each row, then each column, edge after edge, so that each draws as one line.
    for (std::int64_t m = 0; m < rows; ++m) {
        for (std::int64_t n = 0; n < columns; ++n) {
            if (n + 1 < columns || (closedN && columns > 2))
                meshEdges_.emplace_back(at(m, n), at(m, (n + 1) % columns));
        }
    }
    for (std::int64_t n = 0; n < columns; ++n) {
        for (std::int64_t m = 0; m < rows; ++m) {
            if (m + 1 < rows || (closedM && rows > 2))
                meshEdges_.emplace_back(at(m, n), at((m + 1) % rows, n));
        }
    }
}

std::shared_ptr<CLVGraphic> DXFPolyLineEntity::clvGraphicWithZone()
{
    if ((flags_ & (kDXFPolyfaceMeshFlag | kDXFPolygonMeshFlag)) == 0)
        return DXFLWPolyLineEntity::clvGraphicWithZone();
    const std::vector<Point> &points = pointsPolyLine();
    if (meshEdges_.empty() || points.empty())
        return nullptr;
    // One path of the edges: an edge that starts where the last one ended is drawn on from it,
    // and one that ends where its line began closes it (a face's outline, a closed row).
    BezierPath path;
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::size_t start = none;
    std::size_t end = none;
    for (const auto &[from, to] : meshEdges_) {
        if (from >= points.size() || to >= points.size())
            continue;
        if (end != from) {
            path.moveTo(points[from]);
            start = from;
        }
        if (to == start) {
            path.closePath();
            start = none;
            end = none;
            continue;
        }
        path.lineTo(points[to]);
        end = to;
    }
    if (path.isEmpty())
        return nullptr;
    auto shape = std::make_shared<CLVPath>();
    shape->setBezPath(std::move(path));
    styleBuiltGraphic(*shape);
    shape->invalidateBounds();
    return keepBuiltGraphic(std::move(shape));
}

void DXFPolyLineEntity::addExportLength(std::uint64_t *length) const
{
    DXFLWPolyLineEntity::addExportLength(length);
    for (const std::unique_ptr<DXFVertexEntity> &vertex : vertices_)
        vertex->addExportLength(length);
    if (seqEnd_)
        seqEnd_->addExportLength(length);
}

void DXFPolyLineEntity::exportRecord(DXFOutputBuffer &buffer) const
{
    DXFLWPolyLineEntity::exportRecord(buffer);
    for (const std::unique_ptr<DXFVertexEntity> &vertex : vertices_)
        vertex->exportRecord(buffer);
    if (seqEnd_)
        seqEnd_->exportRecord(buffer);
}

} // namespace velloran
