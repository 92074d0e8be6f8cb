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

} // namespace

std::vector<Point> dxfInsertClipBoundary(const DXFPairList &insertPairs, const DXFObjectSection &objects)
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
        if (pair.codeLinePair() != 10 || i + 1 >= pairs.size() || pairs[i + 1]->codeLinePair() != 20)
            continue;
        const double x = pair.floatLinePair();
        const double y = pairs[i + 1]->floatLinePair();
        if (std::isfinite(x) && std::isfinite(y))
            points.push_back(Point{x, y});
        ++i;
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
    if (points.size() == 2) {
        const double minX = std::min(points[0].x, points[1].x);
        const double maxX = std::max(points[0].x, points[1].x);
        const double minY = std::min(points[0].y, points[1].y);
        const double maxY = std::max(points[0].y, points[1].y);
        points = {Point{minX, minY}, Point{maxX, minY}, Point{maxX, maxY}, Point{minX, maxY}};
    }
    // A closing point that repeats the first adds nothing.
    if (points.size() > 3 && points.front().x == points.back().x && points.front().y == points.back().y)
        points.pop_back();
    if (points.size() < 3 || std::abs(doubledArea(points)) < 1e-12)
        return {};
    return points;
}

std::shared_ptr<CLVGraphic> dxfClippedBlockGraphic(std::shared_ptr<CLVGraphic> graphic, const std::vector<Point> &boundary)
{
    if (!graphic || boundary.size() < 3)
        return graphic;
    BezierPath outline;
    outline.moveTo(boundary.front());
    for (std::size_t i = 1; i < boundary.size(); ++i)
        outline.lineTo(boundary[i]);
    outline.closePath();
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    clip->setBezPath(std::move(outline));
    // The crop path is never drawn; it only bounds what the block shows.
    CLVMutableGraphicStyle style = clip->graphicStyle() ? CLVMutableGraphicStyle(*clip->graphicStyle())
                                                        : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setCLVWindingRule(WindingRule::NonZero);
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
