// The Bezier path data of a drag or a paste on arbitrary bytes: read as a drop reads it; a path
// read twice is the same path, and a finite one put on a path graphic and given to the pasteboard
// again reads back with the same elements and points.
#include "FuzzEntries.h"

#include "model/document/BezierPasteboardData.h"
#include "model/path/CLVBezier.h"

#include <algorithm>
#include <cmath>

namespace velloran::fuzz {

namespace {

bool pathIsFinite(const BezierPath &path)
{
    Point points[3];
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i, points);
        for (int p = 0; p < pathElementPointCount(kind); ++p) {
            if (!std::isfinite(points[p].x) || !std::isfinite(points[p].y))
                return false;
        }
    }
    return true;
}

// The same kinds and points, each within the archive's precision of its size; NaN never matches.
bool samePoints(const BezierPath &a, const BezierPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    Point first[3];
    Point second[3];
    for (Index i = 0; i < a.elementCount(); ++i) {
        const PathElement kind = a.elementAt(i, first);
        if (b.elementAt(i, second) != kind)
            return false;
        for (int p = 0; p < pathElementPointCount(kind); ++p) {
            const double scale = std::max({1.0, std::abs(first[p].x), std::abs(first[p].y)});
            if (!(std::abs(first[p].x - second[p].x) <= 1e-4 * scale) || !(std::abs(first[p].y - second[p].y) <= 1e-4 * scale))
                return false;
        }
    }
    return true;
}

} // namespace

int fuzzBezierPasteboard(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<BezierPath> path = bezierPathFromPasteboardData(bytes);
    const std::optional<BezierPath> again = bezierPathFromPasteboardData(bytes);
    if (path.has_value() != again.has_value() || (path && pathIsFinite(*path) && !samePoints(*path, *again)))
        fuzzFailure("the same data read as two paths", bytes.constData(), size);
    if (!path || path->elementCount() < 2 || !pathIsFinite(*path) || path->elementCount() > 100000)
        return 0;
    auto graphic = std::make_shared<CLVBezier>();
    graphic->setBezPath(*path);
    const std::optional<QByteArray> written = bezierPasteboardDataForGraphics({graphic});
    if (!written)
        return 0;
    const std::optional<BezierPath> reread = bezierPathFromPasteboardData(*written);
    if (!reread || !samePoints(graphic->path(), *reread))
        fuzzFailure("a path given to the pasteboard read back another", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
