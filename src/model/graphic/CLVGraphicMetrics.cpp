// What a graphic holds and reports without others knowing its kind: content metrics (from its
// ContentMetricsRole), the measurement reports of its bounds, and the connection points spaced
// round them. The base answers come from the geometric bounds.

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/ConnectionPointsRole.h"

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// Distinct metrics that the prevailing count keeps, and the position after which it stops
// asking unless the selection is mixed.
constexpr std::size_t kPrevailingMetricSlots = 6;
// The position counts from zero, so 21 graphics are looked at before the count can stop early.
constexpr std::size_t kPrevailingMetricLastSample = 20;
// With this many distinct metrics found, the selection counts as mixed and is read to its end.
constexpr std::size_t kPrevailingMetricMixedKinds = 3;
// Graphics summed for a selection's metric.
constexpr std::size_t kSummedMetricGraphics = 32;
// Metrics offered after the prevailing one.
constexpr int kOfferedMetricRounds = 5;
// A snapping distance or a nearness at or below this is nothing, or an exact hit.
constexpr double kConnectionSnapEpsilon = 0.0001;

} // namespace

// --- content metrics --------------------------------------------------------------------------

bool graphicHasContent(CLVGraphic &graphic, std::int32_t metric)
{
    auto *metrics = graphic.role<ContentMetricsRole>();
    return metrics && metrics->hasContent(metric);
}

// A graphic without the role answers None, which prevailingContentMetric counts like any other
// metric, so None can win.
std::int32_t graphicPrimaryContentMetric(CLVGraphic &graphic)
{
    auto *metrics = graphic.role<ContentMetricsRole>();
    return metrics ? metrics->primaryContentMetric() : kContentMetricNone;
}

double graphicMetricForContent(CLVGraphic &graphic, std::int32_t metric)
{
    auto *metrics = graphic.role<ContentMetricsRole>();
    return metrics ? metrics->metricForContent(metric) : 0.0;
}

// The role, when there is one, decides alone; the bounds kinds are asked only without it. This
// answer and graphicDimensionReport choose their source in the same way and have to keep doing so.
bool graphicSupportsDimensionReport(CLVGraphic &graphic, std::int32_t kind)
{
    auto *metrics = graphic.role<ContentMetricsRole>();
    return metrics ? metrics->supportsDimensionReport(kind) : CLVGraphic::supportsBoundsReport(kind);
}

// The index and the connector spec matter only to a role; the report from the bounds ignores both.
std::optional<std::vector<CLVReportInfo>> graphicDimensionReport(CLVGraphic &graphic, std::int32_t kind, Index index,
                                                                 const CLVConnectorSpec *connectorSpec)
{
    auto *metrics = graphic.role<ContentMetricsRole>();
    return metrics ? metrics->dimensionReport(kind, index, connectorSpec) : graphic.boundsReport(kind);
}

QString contentMetricName(std::int32_t metric)
{
    switch (metric) {
    case kContentMetricLength:
        return QStringLiteral("Length");
    case kContentMetricArea:
        return QStringLiteral("Area");
    case kContentMetricChars:
        return QStringLiteral("Chars");
    case kContentMetricWords:
        return QStringLiteral("Words");
    case kContentMetricBytes:
        return QStringLiteral("bytes");
    case kContentMetricNone:
        return QStringLiteral("None");
    default:
        return {};
    }
}

// Counts the primary metric of each graphic in a small table and returns the most frequent one.
// The pointers are dereferenced unchecked, so the list must hold no null.
std::int32_t prevailingContentMetric(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    struct Slot {
        std::int32_t metric = kContentMetricNone;
        Index count = 0;
    };
    std::array<Slot, kPrevailingMetricSlots> slots{};
    std::size_t used = 0;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const std::int32_t metric = graphicPrimaryContentMetric(*graphics[i]);
        std::size_t s = 0;
        while (s < used && slots[s].metric != metric)
            ++s;
        if (s < used) {
            // Once all six slots are taken, a seventh distinct metric is dropped, while the six
            // known ones go on counting.
            ++slots[s].count;
        } else if (used < slots.size()) {
            slots[used++] = {metric, 1};
        }
        // For 100 graphics that all answer Length, the loop ends after index 20 with a count of
        // 21. A third metric first met at index 30 is then never seen, but one met at index 20 or
        // earlier keeps the loop going to the end.
        if (i >= kPrevailingMetricLastSample && used < kPrevailingMetricMixedKinds)
            break;
    }
    // Only an empty list gets here, since the first graphic fills a slot whatever it answers.
    if (used == 0)
        return kContentMetricNone;
    std::size_t best = 0;
    // Slots stand in the order first met and the comparison is strict, so a tie goes to the metric
    // met first: Area, Words, Words, Area gives Area.
    for (std::size_t s = 1; s < used; ++s) {
        if (slots[s].count > slots[best].count)
            best = s;
    }
    return slots[best].metric;
}

// Appends the prevailing metric and then up to five others by falling count, without clearing what
// the vector already holds. Unlike the prevailing count, this one reads every graphic and counts
// it under each metric it has, not just its primary one.
void contentMetricsOfGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics,
                              std::vector<std::int32_t> &metrics)
{
    // Indexed by metric code. The loop below stops short of None, whose entry stays zero, so None
    // can be offered only as the prevailing metric.
    std::array<Index, kContentMetricNone + 1> counts{};
    for (const auto &graphic : graphics) {
        for (std::int32_t code = kContentMetricLength; code < kContentMetricNone; ++code) {
            if (graphicHasContent(*graphic, code))
                ++counts[std::size_t(code)];
        }
    }
    const std::int32_t prevailing = prevailingContentMetric(graphics);
    metrics.push_back(prevailing);
    // A kind may answer a primary metric outside the table; it has no count to clear.
    if (prevailing >= 0 && std::size_t(prevailing) < counts.size())
        counts[std::size_t(prevailing)] = 0;
    // Each round takes the highest count left and zeroes it, so no metric is offered twice. Equal
    // counts go to the lower code: 3, 7 and 7 in rising code order are offered as second, third,
    // first.
    for (int round = 0; round < kOfferedMetricRounds; ++round) {
        std::size_t best = 0;
        for (std::size_t code = 1; code < counts.size(); ++code) {
            if (counts[code] > counts[best])
                best = code;
        }
        if (counts[best] == 0)
            return;
        metrics.push_back(std::int32_t(best));
        counts[best] = 0;
    }
}

// Only the first 32 graphics enter the sum, so of 40 the last eight add nothing. A graphic without
// the role adds zero.
double sumMetricForContent(std::span<const std::shared_ptr<CLVGraphic>> graphics, std::int32_t metric)
{
    double sum = 0;
    const std::size_t count = std::min(graphics.size(), kSummedMetricGraphics);
    for (std::size_t i = 0; i < count; ++i)
        sum += graphicMetricForContent(*graphics[i], metric);
    return sum;
}

// --- measurement reports ----------------------------------------------------------------------

bool CLVGraphic::supportsBoundsReport(std::int32_t kind)
{
    // These are the kinds boundsReport has a case for. A kind added to one of the two switches has
    // to be added to the other, or a supported report comes back empty.
    switch (kind) {
    case kReportPositionAndSize:
    case kReportCenter:
    case kReportPair:
    case kReportArea:
    case kReportPerimeter:
        return true;
    default:
        return false;
    }
}

// An unsupported kind gives nullopt rather than an empty list, so callers can tell the two apart.
std::optional<std::vector<CLVReportInfo>> CLVGraphic::boundsReport(std::int32_t kind)
{
    switch (kind) {
    case kReportPositionAndSize: {
        const Rect r = hiddenBounds();
        return std::vector<CLVReportInfo>{
            CLVReportInfo::reportWithXValue(r.minX()), CLVReportInfo::reportWithYValue(r.minY()),
            CLVReportInfo::reportWithWidth(r.width()), CLVReportInfo::reportWithHeight(r.height())};
    }
    case kReportCenter: {
        // This is the same point that boundsPointForConnectionIndex returns for the centre, so the
        // reported centre and the one connectors attach to agree.
        const Point c = nativeCenterGraphic();
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithCenterX(c.x), CLVReportInfo::reportWithCenterY(c.y)};
    }
    case kReportPair: {
        const Point c = nativeCenterGraphic();
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPairX(c.x), CLVReportInfo::reportWithPairY(c.y)};
    }
    case kReportArea: {
        const Rect r = hiddenBounds();
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithArea(r.width() * r.height())};
    }
    case kReportPerimeter: {
        const Rect r = hiddenBounds();
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPerimeter(2 * (r.width() + r.height()))};
    }
    default:
        return std::nullopt;
    }
}

// --- connection points ------------------------------------------------------------------------

Index CLVGraphic::maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec)
{
    // A role replaces the count, the point and the nearest search separately. Its numbering has to
    // match across all of them, because an index found by one is passed to another.
    if (ConnectionPointsRole *points = role<ConnectionPointsRole>())
        return points->maxConnectionsForConnectorSpec(connectorSpec);
    return boundsMaxConnectionsForConnectorSpec(connectorSpec);
}

Point CLVGraphic::pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    if (ConnectionPointsRole *points = role<ConnectionPointsRole>())
        return points->pointForConnectionIndex(index, connectorSpec);
    return boundsPointForConnectionIndex(index, connectorSpec);
}

Index CLVGraphic::connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                              const CLVGraphic *excludingGraphic)
{
    if (ConnectionPointsRole *points = role<ConnectionPointsRole>())
        return points->connectionIndexNearestPoint(point, connectorSpec, excludingGraphic);
    return nearestConnectionIndex(point, connectorSpec, excludingGraphic);
}

CLVGraphic *CLVGraphic::graphicWithConnectionIndex(Index connectionIndex, const CLVConnectorSpec *connectorSettings)
{
    if (ConnectionPointsRole *points = role<ConnectionPointsRole>())
        return points->graphicWithConnectionIndex(connectionIndex, connectorSettings);
    return this;
}

// A divisor of 3 gives 12 side points, or 13 with the centre. Each side owns its starting corner
// but not its end, so no corner is counted twice. A divisor of 0 leaves a single point, which
// boundsPointForConnectionIndex puts at the centre.
Index CLVGraphic::boundsMaxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) const
{
    constexpr Index kSides = 4;
    const std::int32_t resolution = connectorSpec.connectorResolution();
    if (resolution == -2 || resolution == -1)
        return 0;
    const Index divisor = connectorSpec.segmentDivisor();
    const Index sidePoints = divisor == 0 ? 1 : kSides * divisor;
    return sidePoints + (connectorSpec.connectCenter() ? 1 : 0);
}

Point CLVGraphic::boundsPointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    const std::int32_t resolution = connectorSpec.connectorResolution();
    if (resolution == -2 || resolution == -1 || resolution == 0)
        return nativeCenterGraphic();
    if (connectorSpec.connectCenter()) {
        // The graphic's own count: a kind that falls back here may number its points otherwise.
        const Index count = maxConnectionsForConnectorSpec(connectorSpec);
        // The centre takes the last index, after all side points: with a divisor of 3 that is
        // index 12 of 13.
        if (count != 0 && index + 1 == count)
            return nativeCenterGraphic();
    }
    const Index divisor = connectorSpec.segmentDivisor();
    // A negative index (-1 is "no connection") names no side point.
    if (divisor == 0 || index < 0)
        return nativeCenterGraphic();
    // Points run from the top left corner along the top, down the right side, back along the
    // bottom and up the left side. With a divisor of 3, index 4 is side 1, step 1: a third of the
    // way down the right side.
    Index side = index / divisor;
    const Index step = index - side * divisor;
    // Sides beyond the fourth fall back to the top side.
    if (side > 3)
        side = 0;
    const Rect r = hiddenBounds();
    // The first corner is repeated at the end so that the fourth side finds its end at side + 1
    // without wrapping round.
    const std::array<Point, 5> corners{Point{r.minX(), r.minY()}, Point{r.maxX(), r.minY()}, Point{r.maxX(), r.maxY()},
                                       Point{r.minX(), r.maxY()}, Point{r.minX(), r.minY()}};
    const Point start = corners[std::size_t(side)];
    const Point end = corners[std::size_t(side) + 1];
    // The step is below the divisor, so the fraction stays under 1. The casts keep the division
    // from being cut to a whole number.
    const double fraction = double(step) / double(divisor);
    return {start.x + fraction * (end.x - start.x), start.y + fraction * (end.y - start.y)};
}

// Returns the index of the closest point within the snapping distance, or -1. Count and points
// come through the dispatching methods, so a role that falls back to this search still has its own
// points tested.
Index CLVGraphic::nearestConnectionIndex(Point point, const CLVConnectorSpec &connectorSpec,
                                         const CLVGraphic *excludingGraphic)
{
    if (excludingGraphic == this)
        return -1;
    const Index count = maxConnectionsForConnectorSpec(connectorSpec);
    const double halfHandleWidth = graphicController() != nullptr ? graphicController()->graphicHalfHandleWidth() : 0;
    double nearest = connectorSpec.snapDistanceWithHalfHandleWidth(halfHandleWidth);
    // Written as a negated comparison so that a distance that is not a number is turned away too.
    if (count == 0 || !(nearest > kConnectionSnapEpsilon))
        return -1;
    Index found = -1;
    // The walk runs from the last index down and only a strictly smaller distance replaces the
    // find, so a tie goes to the higher index and the centre beats a side point equally far away.
    // Starting from a snapping distance of 8, distances of 9, 5, 5 and 2 keep the second and then
    // the fourth.
    for (Index index = count - 1; index >= 0; --index) {
        const double distance = distanceBetweenPoints(point, pointForConnectionIndex(index, connectorSpec));
        if (nearest > distance) {
            found = index;
            nearest = distance;
        }
        // The distance was above the epsilon before the loop, so this ends the search only after a
        // hit that leaves nothing worth improving.
        if (!(nearest > kConnectionSnapEpsilon))
            break;
    }
    return found;
}

} // namespace velloran
