#include "model/roles/TapeSearch.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/roles/PathRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/TapePlaceRole.h"
#include "model/roles/TapeRole.h"

#include <optional>

namespace velloran {

namespace {

// How finely curves are halved when two found outlines are crossed.
constexpr double kTapeCrossingPrecision = 0.005;
// The crossings are looked for in a square this many radii wide about the pointer.
constexpr double kTapeCrossingBoxRadii = 4;

struct TapeRecord {
    Point point;
    std::int64_t state = kTapeCursorStateNone;
    TapeMarkInfo markInfo;
};

// Asks the graphic with the record; answers whether it found something. The graphic hands the
// place it found apart (TapePlaceRole), or else in the mark's point fields; it becomes the
// record's point.
bool askTape(CLVGraphic &graphic, TapeRecord &record, double radius, std::uint64_t flags)
{
    std::int64_t found = kTapeFoundNothing;
    TapeMarkInfo mark;
    if (TapePlaceRole *places = graphic.role<TapePlaceRole>()) {
        const std::optional<Point> place = places->tapePlace(record.point, &mark, radius, &found, flags);
        if (found == kTapeFoundNothing || !place)
            return false;
        record.point = *place;
        if (!tapeMarkCarriesReferences(found))
            mark.xPoint = mark.yPoint = 0;
        record.markInfo = mark;
        record.state = found;
        return true;
    }
    tapePointOf(graphic, record.point, &mark, radius, &found, flags);
    if (found == kTapeFoundNothing)
        return false;
    record.point = {mark.xPoint, mark.yPoint};
    // The place goes out as the point; the mark keeps only the numbers of its state.
    mark.xPoint = 0;
    mark.yPoint = 0;
    record.markInfo = mark;
    record.state = found;
    return true;
}

TapeSearchResult resultOf(const TapeRecord &record)
{
    return {record.point, record.state, record.markInfo};
}

} // namespace

bool onPathTapeCursorState(std::int64_t state)
{
    switch (state) {
    case 99322:
    case 99327:
    case 99328:
    case 99329:
    case 99331:
    case 99340:
    case 99341:
        return true;
    default:
        return false;
    }
}

TapeSearchResult searchTapePoints(std::span<const std::shared_ptr<CLVGraphic>> graphics, Point pointer, double radius,
                                  std::uint64_t flags)
{
    TapeRecord a{pointer, kTapeCursorStateNone, {}};
    const std::size_t n = graphics.size();
    std::size_t iA = 0;
    bool foundA = false;
    for (; iA < n; ++iA) {
        if (graphics[iA] && askTape(*graphics[iA], a, radius, flags)) {
            foundA = true;
            break;
        }
    }
    if (!foundA || iA + 1 >= n)
        return resultOf(a);
    TapeRecord b{pointer, kTapeCursorStateNone, {}};
    std::size_t iB = iA + 1;
    bool foundB = false;
    for (; iB < n; ++iB) {
        if (graphics[iB] && askTape(*graphics[iB], b, radius, flags)) {
            foundB = true;
            break;
        }
    }
    if (!foundB)
        return resultOf(a);
    // Later graphics are asked with what the earlier ones left, and replace the first find only
    // when nearer to the pointer.
    TapeRecord t{pointer, kTapeCursorStateNone, {}};
    for (std::size_t i = iB + 1; i < n; ++i) {
        if (graphics[i])
            (void)askTape(*graphics[i], t, radius, flags);
        if (t.state != kTapeCursorStateNone
            && distanceBetweenPoints(t.point, pointer) < distanceBetweenPoints(a.point, pointer)) {
            a = t;
            iA = i;
        }
    }
    const bool bWins = distanceBetweenPoints(a.point, pointer) > distanceBetweenPoints(b.point, pointer);
    TapeRecord winner = bWins ? b : a;
    if (onPathTapeCursorState(a.state) && onPathTapeCursorState(b.state) && graphics[iA]->role<PathRole>()
        && graphics[iB]->role<PathRole>()) {
        const std::optional<BezierPath> first = bezPathForSnapping(*graphics[iA]);
        const std::optional<BezierPath> second = bezPathForSnapping(*graphics[iB]);
        if (first && second) {
            const double half = kTapeCrossingBoxRadii * radius / 2;
            const Rect box{{pointer.x - half, pointer.y - half}, {2 * half, 2 * half}};
            CLVIntersectionSpec crossings;
            intersect(*first, *second, box, crossings, kTapeCrossingPrecision);
            std::optional<Point> nearest;
            double best = radius;
            for (Index i = 0; i < crossings.intersectionCount(); ++i) {
                const Point crossing = crossings.intersectionWithIndex(i);
                const double distance = distanceBetweenPoints(crossing, pointer);
                if (distance < best) {
                    best = distance;
                    nearest = crossing;
                }
            }
            if (nearest) {
                winner.point = *nearest;
                winner.state = kTapeFoundPoint;
                winner.markInfo = {};
            }
        }
    }
    return resultOf(winner);
}

} // namespace velloran
