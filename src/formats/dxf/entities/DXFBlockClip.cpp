#include "formats/dxf/entities/DXFBlockClip.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFObject.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVCrop.h"
#include "model/path/CLVBezier.h"
#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The handle a pair's text names (hexadecimal), when it parses.
bool handleOfPair(const DXFLinePair &pair, std::uint32_t *handle)
{
    bool ok = false;
    *handle = pair.stringLinePair().trimmed().toUInt(&ok, 16);
    return ok;
}

// The handle of the record's extension dictionary: the 360 pair inside its
// "{ACAD_XDICTIONARY" group.
bool extensionDictionaryHandle(const DXFPairList &pairs, std::uint32_t *handle)
{
    bool inside = false;
    for (const DXFLinePair *pair : pairs) {
        if (pair->codeLinePair() == 102) {
            inside = pair->stringLinePair().compare(QLatin1String("{ACAD_XDICTIONARY"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && pair->codeLinePair() == 360)
            return handleOfPair(*pair, handle);
    }
    return false;
}

// The object a dictionary's entry of the name stands for. Entries are a name (3) then its
// handle: 350 for an entry the dictionary holds softly, 360 for one it owns, as filter
// dictionaries do.
const DXFObject *dictionaryEntry(const DXFObjectSection &objects, std::uint32_t dictionaryHandle, QLatin1String name)
{
    const DXFObject *dictionary = objects.objectWithHandle(dictionaryHandle);
    if (!dictionary)
        return nullptr;
    const DXFPairList &pairs = dictionary->linePairsObject();
    if (pairs.empty() || pairs.front()->stringLinePair().compare(QLatin1String("DICTIONARY"), Qt::CaseInsensitive) != 0)
        return nullptr;
    for (std::size_t i = 1; i + 1 < pairs.size(); ++i) {
        if (pairs[i]->codeLinePair() != 3 || pairs[i]->stringLinePair().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const DXFLinePair &entry = *pairs[i + 1];
        std::uint32_t handle = 0;
        if ((entry.codeLinePair() == 350 || entry.codeLinePair() == 360) && handleOfPair(entry, &handle))
            return objects.objectWithHandle(handle);
        return nullptr;
    }
    return nullptr;
}

// Twice the signed area the polygon encloses.
double doubledArea(const std::vector<Point> &points)
{
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// A point written as a 10 pair followed by its 20 at `i`, kept when both are finite; whether the
// two pairs were a point.
bool takePointAt(const DXFPairList &pairs, std::size_t i, std::vector<Point> &points)
{
    if (pairs[i]->codeLinePair() != 10 || i + 1 >= pairs.size() || pairs[i + 1]->codeLinePair() != 20)
        return false;
    const double x = pairs[i]->floatLinePair();
    const double y = pairs[i + 1]->floatLinePair();
    if (std::isfinite(x) && std::isfinite(y))
        points.push_back(Point{x, y});
    return true;
}

// The points (10, 20) of a record's pairs from the start on, up to the next 102 pair.
std::vector<Point> pointsUpToSection(const DXFPairList &pairs, std::size_t start)
{
    std::vector<Point> points;
    for (std::size_t i = start; i < pairs.size(); ++i) {
        const DXFLinePair &pair = *pairs[i];
        if (pair.codeLinePair() == 102)
            break;
        if (takePointAt(pairs, i, points))
            ++i;
    }
    return points;
}

// For an inverted filter, the polygon of its round-trip record's inverted clip section (which
// may be empty); none for a filter that is not inverted.
std::optional<std::vector<Point>> invertedClipPolygon(const DXFPairList &filterPairs, const DXFObjectSection &objects)
{
    std::uint32_t xdictionary = 0;
    if (!extensionDictionaryHandle(filterPairs, &xdictionary))
        return std::nullopt;
    const DXFObject *record = dictionaryEntry(objects, xdictionary, QLatin1String("ACAD_XREC_ROUNDTRIP"));
    if (!record)
        return std::nullopt;
    const DXFPairList &pairs = record->linePairsObject();
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        if (pairs[i]->codeLinePair() == 102
            && pairs[i]->stringLinePair().trimmed().compare(QLatin1String("ACAD_INVERTEDCLIP_ROUNDTRIP"), Qt::CaseInsensitive) == 0)
            return pointsUpToSection(pairs, i + 1);
    }
    return std::nullopt;
}

// The polygon of a rectangle's two corners, or the polygon as given without a closing point
// that repeats the first; empty when it encloses nothing.
std::vector<Point> closedPolygon(std::vector<Point> points)
{
    if (points.size() == 2) {
        const double minX = std::min(points[0].x, points[1].x);
        const double maxX = std::max(points[0].x, points[1].x);
        const double minY = std::min(points[0].y, points[1].y);
        const double maxY = std::max(points[0].y, points[1].y);
        points = {Point{minX, minY}, Point{maxX, minY}, Point{maxX, maxY}, Point{minX, maxY}};
    }
    if (points.size() > 3 && points.front().x == points.back().x && points.front().y == points.back().y)
        points.pop_back();
    if (points.size() < 3 || std::abs(doubledArea(points)) < 1e-12)
        return {};
    return points;
}

double boxArea(const std::vector<Point> &points)
{
    if (points.empty())
        return 0;
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const Point p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return (maxX - minX) * (maxY - minY);
}

// The polygon cut to the rectangle (Sutherland and Hodgman: against each of its four sides in
// turn, a convex clip, so that a simple polygon stays one polygon).
std::vector<Point> polygonCutToRect(std::vector<Point> polygon, const Rect &rect)
{
    const auto cut = [&polygon](auto inside, auto crossing) {
        std::vector<Point> kept;
        kept.reserve(polygon.size() + 4);
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point from = polygon[(i + polygon.size() - 1) % polygon.size()];
            const Point to = polygon[i];
            if (inside(to)) {
                if (!inside(from))
                    kept.push_back(crossing(from, to));
                kept.push_back(to);
            } else if (inside(from)) {
                kept.push_back(crossing(from, to));
            }
        }
        polygon = std::move(kept);
    };
    const auto atX = [](double x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](double y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    cut([&rect](Point p) { return p.x >= rect.minX(); }, atX(rect.minX()));
    cut([&rect](Point p) { return p.x <= rect.maxX(); }, atX(rect.maxX()));
    cut([&rect](Point p) { return p.y >= rect.minY(); }, atY(rect.minY()));
    cut([&rect](Point p) { return p.y <= rect.maxY(); }, atY(rect.maxY()));
    return polygon;
}

} // namespace

DXFInsertClip dxfInsertClip(const DXFPairList &insertPairs, const DXFObjectSection &objects)
{
    std::uint32_t xdictionary = 0;
    if (!extensionDictionaryHandle(insertPairs, &xdictionary))
        return {};
    const DXFObject *filters = dictionaryEntry(objects, xdictionary, QLatin1String("ACAD_FILTER"));
    const DXFLinePair *filtersHandle = filters ? filters->handleForDXFObject() : nullptr;
    std::uint32_t filtersValue = 0;
    if (!filtersHandle || !handleOfPair(*filtersHandle, &filtersValue))
        return {};
    const DXFObject *filter = dictionaryEntry(objects, filtersValue, QLatin1String("SPATIAL"));
    if (!filter)
        return {};
    const DXFPairList &pairs = filter->linePairsObject();
    if (pairs.empty() || pairs.front()->stringLinePair().compare(QLatin1String("SPATIAL_FILTER"), Qt::CaseInsensitive) != 0)
        return {};
    std::vector<Point> points;
    // The two matrices after the flags (12 values of 40 each, three rows of four): the inverse of
    // the insert's transformation when the clip was made, and the one taking that space into the
    // boundary's; a front clipping plane's distance (72 1) comes first.
    std::vector<double> matrices;
    bool frontDistance = false;
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const DXFLinePair &pair = *pairs[i];
        // Clipping switched off keeps the whole block.
        if (pair.codeLinePair() == 71 && pair.stringLinePair().trimmed().toInt() == 0)
            return {};
        if (pair.codeLinePair() == 72)
            frontDistance = pair.stringLinePair().trimmed().toInt() != 0;
        if (pair.codeLinePair() == 40 && pair.isFloatPair()) {
            if (frontDistance)
                frontDistance = false;
            else
                matrices.push_back(pair.floatLinePair());
            continue;
        }
        if (takePointAt(pairs, i, points))
            ++i;
    }
    // An inverted clip's hole is the smaller of the two polygons it may be written as.
    const std::optional<std::vector<Point>> inverted = invertedClipPolygon(pairs, objects);
    if (inverted) {
        const std::vector<Point> section = closedPolygon(*inverted);
        if (!section.empty() && (closedPolygon(points).empty() || boxArea(section) < boxArea(closedPolygon(points))))
            points = section;
    }
    // The boundary's points into the block's coordinates: out of the boundary's space, then
    // through the inverse of the insert's transformation as it was.
    if (matrices.size() >= 24) {
        const auto affine = [&matrices](std::size_t at) {
            AffineTransform m;
            m.m11 = matrices[at + 0];
            m.m21 = matrices[at + 1];
            m.tX = matrices[at + 3];
            m.m12 = matrices[at + 4];
            m.m22 = matrices[at + 5];
            m.tY = matrices[at + 7];
            return m;
        };
        const AffineTransform toBlock = affine(0);
        const AffineTransform toBoundary = affine(12);
        const std::optional<AffineTransform> fromBoundary = toBoundary.inverted();
        bool finite = fromBoundary.has_value();
        for (const double value : matrices)
            finite = finite && std::isfinite(value);
        if (finite) {
            for (Point &p : points)
                p = toBlock.transformPoint(fromBoundary->transformPoint(p));
        }
    }
    // A rectangle's corners make its polygon only now: the matrices may turn it.
    return DXFInsertClip{closedPolygon(std::move(points)), inverted.has_value()};
}

std::shared_ptr<CLVGraphic> dxfClippedBlockGraphic(std::shared_ptr<CLVGraphic> graphic, const std::vector<Point> &boundary,
                                                   bool inverted)
{
    if (!graphic || boundary.size() < 3)
        return graphic;
    const auto addPolygon = [](BezierPath &path, const std::vector<Point> &polygon) {
        path.moveTo(polygon.front());
        for (std::size_t i = 1; i < polygon.size(); ++i)
            path.lineTo(polygon[i]);
        path.closePath();
    };
    BezierPath outline;
    if (inverted) {
        // What the block draws, its lines' widths included, less the hole: the hole is cut to
        // that frame first, so that the even-odd rule never counts a part of it outside.
        graphic->makeBoundsValid();
        const Rect frame = graphic->visibleBounds();
        if (!(frame.size.width > 0) || !(frame.size.height > 0))
            return graphic;
        const std::vector<Point> hole = polygonCutToRect(boundary, frame);
        if (hole.size() < 3 || std::abs(doubledArea(hole)) < 1e-12)
            return graphic;
        addPolygon(outline, {frame.origin, Point{frame.maxX(), frame.minY()}, Point{frame.maxX(), frame.maxY()},
                             Point{frame.minX(), frame.maxY()}});
        addPolygon(outline, hole);
    } else {
        addPolygon(outline, boundary);
    }
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    clip->setBezPath(std::move(outline));
    // The crop path is never drawn; it only bounds what the block shows.
    CLVMutableGraphicStyle style = clip->graphicStyle() ? CLVMutableGraphicStyle(*clip->graphicStyle())
                                                        : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setCLVWindingRule(inverted ? WindingRule::EvenOdd : WindingRule::NonZero);
    clip->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    clip->invalidateBounds();
    clip->generateAllBounds();
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    build.tagGraphic(*clip);
    if (!isValidGraphicTag(graphic->graphicTag()))
        build.tagGraphic(*graphic);
    graphic->makeBoundsValid();
    return CLVCrop::fixedCrop(graphic, clip, [&build](CLVGraphic &crop) { build.tagGraphic(crop); });
}

} // namespace velloran
