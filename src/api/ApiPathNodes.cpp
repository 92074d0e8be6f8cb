/*
 * Turns path nodes and waypoints from JSON into Bezier curves, and outline graphics back into
 * nodes. The path builder reads the whole node array first, so one bad node refuses it before a
 * segment is made. The fit clamps each waypoint's settings and derives both handles from its
 * neighbours, giving nodes of the form the builder takes. The read-back walks the path elements,
 * fills in a node's outgoing handle when the next curve arrives, then folds a doubled end node
 * into the first and classifies each join.
 */
#include "api/ApiPathNodes.h"

#include "model/path/CLVBezier.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Floor for a chord length raised to alpha: coincident waypoints give 0 for an alpha above 0, and
// the tangent divides by the result.
constexpr double kNodeMinimumLength = 0.000001;
// A handle no longer than this counts as retracted, which makes its node a corner.
constexpr double kNodeHandleTolerance = 0.0001;
// Largest gap on either axis at which the last node is taken for a repeat of the first.
constexpr double kNodeMergeTolerance = 0.0001;
// Sine of the angle between the handles, about 0.06 degrees; from this value on the node is a
// corner.
constexpr double kNodeCornerSine = 0.001;
// Compared with the difference of the handle lengths over their mean, so the size of the drawing
// does not matter.
constexpr double kNodeSymmetryTolerance = 0.001;
// A continuity from here up to 0 is not reported as a corner.
constexpr double kNodeCornerContinuity = -0.001;

// Needs two finite numbers at the front; further elements are ignored.
std::optional<Point> pointArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() < 2 || !array.at(0).isDouble() || !array.at(1).isDouble())
        return std::nullopt;
    const double x = array.at(0).toDouble();
    const double y = array.at(1).toDouble();
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return Point{x, y};
}

Point pointOr(const QJsonValue &value, Point fallback)
{
    return pointArray(value).value_or(fallback);
}

// Looks at the shape alone: ["a", 1] passes here and then takes the fallback in pointOr. Callers
// can so refuse a missing point and still accept unusable numbers.
bool isPointShaped(const QJsonValue &value)
{
    return value.isArray() && value.toArray().size() >= 2;
}

PlistValue pointValue(Point p)
{
    PlistArray array;
    array.append(PlistValue::real(p.x));
    array.append(PlistValue::real(p.y));
    return PlistValue(std::move(array));
}

double length(Point v)
{
    return std::hypot(v.x, v.y);
}

Point minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

Point plus(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point times(Point v, double k)
{
    return {v.x * k, v.y * k};
}

struct Waypoint {
    Point point;
    // 0 leaves the handles at full length, 1 retracts both onto the point.
    double tension = 0;
    // 0 is smooth and -1 a full corner; values between blend the two.
    double continuity = 0;
    // Above 0 lengthens the incoming handle and shortens the outgoing one: 0.5 scales them by 1.5
    // and 0.5.
    double bias = 0;
};

// Settings that are absent or no finite numbers fall back, tension to the fit's own and the others
// to 0. Ranges are not checked here; the caller clamps.
std::optional<Waypoint> readWaypoint(const QJsonValue &value, double fitTension)
{
    Waypoint waypoint{{}, fitTension, 0, 0};
    if (value.isArray()) {
        if (!isPointShaped(value))
            return std::nullopt;
        waypoint.point = pointOr(value, {});
        return waypoint;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue point = object.value(QStringLiteral("point"));
    if (!isPointShaped(point))
        return std::nullopt;
    waypoint.point = pointOr(point, {});
    const auto number = [&object](const char *key, double fallback) {
        const QJsonValue v = object.value(QLatin1String(key));
        return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : fallback;
    };
    waypoint.tension = number("tension", fitTension);
    // A true "corner" wins over a given continuity. Only a JSON boolean counts, so "corner": 1
    // leaves the number in force.
    waypoint.continuity = object.value(QStringLiteral("corner")).toBool(false) ? -1 : number("continuity", 0);
    waypoint.bias = number("bias", 0);
    return waypoint;
}

PlistDictionary nodeDict(Point point, Point in, Point out)
{
    PlistDictionary node;
    node.insert(QStringLiteral("point"), pointValue(point));
    node.insert(QStringLiteral("in"), pointValue(in));
    node.insert(QStringLiteral("out"), pointValue(out));
    return node;
}

// Handles are absolute positions, not offsets; one equal to the point means no handle.
struct ReadNode {
    Point point, in, out;
};

// Compares the two handles as vectors running through the node. With in (0, 0), point (3, 0) and
// out (5, 0) the sine is 0 and the lengths are 3 and 2; 1 / 2.5 = 0.4 is over the symmetry
// tolerance, so the node is smooth.
QString continuityOf(const ReadNode &node)
{
    const Point a = minus(node.point, node.in);
    const Point b = minus(node.out, node.point);
    const double la = length(a);
    const double lb = length(b);
    if (la <= kNodeHandleTolerance || lb <= kNodeHandleTolerance)
        return QStringLiteral("corner");
    const double sine = std::abs(a.x * b.y - a.y * b.x) / (la * lb);
    // The sine is also 0 when both handles leave the node on the same side; the dot product tells
    // that cusp from a smooth join.
    if (sine >= kNodeCornerSine || a.x * b.x + a.y * b.y <= 0)
        return QStringLiteral("corner");
    return std::abs(lb - la) / ((la + lb) * 0.5) < kNodeSymmetryTolerance ? QStringLiteral("symmetric") : QStringLiteral("smooth");
}

} // namespace

std::optional<BezierPath> apiBezierPathFromNodes(const QJsonArray &nodes, bool closed, int *status, QString *message)
{
    const auto refuse = [status, message](const QString &text) -> std::optional<BezierPath> {
        if (status)
            *status = 422;
        if (message)
            *message = text;
        return std::nullopt;
    };
    if (nodes.size() < 2)
        return refuse(QStringLiteral("a path needs at least 2 nodes"));
    if (nodes.size() > kApiMaximumPathEntries)
        return refuse(QStringLiteral("a path has at most %1 nodes").arg(kApiMaximumPathEntries));
    std::vector<ReadNode> read;
    read.reserve(std::size_t(nodes.size()));
    for (const QJsonValue &value : nodes) {
        const QJsonValue point = value.toObject().value(QStringLiteral("point"));
        if (!value.isObject() || !isPointShaped(point))
            return refuse(QStringLiteral("each node needs a \"point\": [x, y]; \"in\"/\"out\" are optional [x, y]"));
        const QJsonObject object = value.toObject();
        const Point p = pointOr(point, {});
        read.push_back({p, pointOr(object.value(QStringLiteral("in")), p), pointOr(object.value(QStringLiteral("out")), p)});
    }
    BezierPath path;
    path.moveTo(read.front().point);
    // Each segment takes the outgoing handle of the node before and the incoming one of its own.
    // On an open path the first node's "in" and the last node's "out" go unused.
    for (std::size_t i = 1; i < read.size(); ++i)
        path.curveTo(read[i].point, read[i - 1].out, read[i].in);
    if (closed) {
        // The closing segment is a curve of its own, since closePath alone would ignore the last
        // and first handles.
        path.curveTo(read.front().point, read.back().out, read.front().in);
        path.closePath();
    }
    if (status)
        *status = 0;
    if (message)
        message->clear();
    return path;
}

std::optional<PlistArray> apiFitNodesForPoints(const QJsonArray &waypoints, bool closed, double alpha, double tension, bool *hasCorner)
{
    if (waypoints.size() < 2 || waypoints.size() > kApiMaximumPathEntries)
        return std::nullopt;
    std::vector<Waypoint> points;
    points.reserve(std::size_t(waypoints.size()));
    for (const QJsonValue &value : waypoints) {
        std::optional<Waypoint> waypoint = readWaypoint(value, tension);
        if (!waypoint)
            return std::nullopt;
        // The fit's own tension is clamped here too, as it arrives through the waypoints that set
        // none.
        waypoint->tension = std::clamp(waypoint->tension, 0.0, 1.0);
        waypoint->continuity = std::clamp(waypoint->continuity, -1.0, 1.0);
        waypoint->bias = std::clamp(waypoint->bias, -1.0, 1.0);
        if (waypoint->continuity < kNodeCornerContinuity && hasCorner)
            *hasCorner = true;
        points.push_back(*waypoint);
    }
    const std::size_t count = points.size();
    PlistArray nodes;
    nodes.reserve(Index(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Waypoint &w = points[i];
        const Point p = w.point;
        const bool hasPrevious = closed || i > 0;
        const bool hasNext = closed || i + 1 < count;
        // At the ends of an open path these indices wrap to the far end; hasPrevious and hasNext
        // keep such a neighbour out of the result.
        const Point previous = points[(i + count - 1) % count].point;
        const Point next = points[(i + 1) % count].point;
        const double outScale = (1 - w.tension) * (1 - w.bias);
        const double inScale = (1 - w.tension) * (1 + w.bias);
        Point in = p;
        Point out = p;
        if (hasPrevious && hasNext) {
            const Point d0 = minus(p, previous);
            const Point d1 = minus(next, p);
            const double l0 = std::max(std::pow(length(d0), alpha), kNodeMinimumLength);
            const double l1 = std::max(std::pow(length(d1), alpha), kNodeMinimumLength);
            // Tangent at p for unequal parameter steps l0 and l1. With alpha 0 both are 1 and it
            // is half of next - previous: for (0, 0), (3, 0), (3, 3) that is (1.5, 1.5), so with
            // neutral settings out is (3.5, 0.5) and in is (2.5, -0.5).
            const Point m = plus(minus(times(d0, 1 / l0), times(minus(next, previous), 1 / (l0 + l1))), times(d1, 1 / l1));
            // Share of the straight chord in the handles: 0 for a continuity of 0 or more, 1 at
            // -1, where each handle points at its neighbour.
            const double k = std::min(1.0, std::max(0.0, -w.continuity));
            // Multiplying by l1 turns the tangent into one over this segment, and a third of that
            // is the cubic's handle. The incoming side does the same with l0.
            const Point outgoing = times(plus(times(m, (1 - k) * l1), times(d1, k)), 1.0 / 3);
            const Point incoming = times(plus(times(m, (1 - k) * l0), times(d0, k)), 1.0 / 3);
            out = plus(p, times(outgoing, outScale));
            in = minus(p, times(incoming, inScale));
        } else if (hasNext) {
            // An open end has no tangent to average, so its one handle lies on the chord, a third
            // of the way before scaling.
            out = plus(p, times(minus(next, p), outScale / 3));
        } else if (hasPrevious) {
            in = minus(p, times(minus(p, previous), inScale / 3));
        }
        nodes.append(PlistValue(nodeDict(p, in, out)));
    }
    return nodes;
}

PlistValue apiPathSpecForGraphic(const CLVGraphic &graphic)
{
    const auto *bezier = graphic.role<PathRole>();
    const std::optional<BezierPath> path = bezier ? std::optional<BezierPath>(bezier->path()) : std::nullopt;
    if (!path || path->isEmpty())
        return PlistValue::string(QStringLiteral("none"));
    std::vector<ReadNode> nodes;
    bool closed = false;
    bool afterClose = false;
    Point last{};
    Point subpathStart{};
    for (Index e = 0; e < path->elementCount(); ++e) {
        Point points[3];
        const PathElement kind = path->elementAt(e, points);
        switch (kind) {
        case PathElement::MoveTo:
            // The move back to the subpath's start that a close leaves is no node of its own.
            if (!(afterClose && points[0] == subpathStart))
                nodes.push_back({points[0], points[0], points[0]});
            // The start is kept so that a move following a close can be compared with it.
            last = subpathStart = points[0];
            break;
        case PathElement::LineTo:
            nodes.push_back({points[0], points[0], points[0]});
            last = points[0];
            break;
        case PathElement::CurveTo:
        case PathElement::QuadraticCurveTo: {
            Point c1 = points[0], c2 = points[1], end = points[2];
            if (kind == PathElement::QuadraticCurveTo) {
                end = points[1];
                // Raises the quadratic to the same curve as a cubic. From (0, 0) with control (3,
                // 3) to (6, 0) the handles become (2, 2) and (4, 2).
                c1 = plus(last, times(minus(points[0], last), 2.0 / 3));
                c2 = plus(end, times(minus(points[0], end), 2.0 / 3));
            }
            // The node before was stored with its handle retracted; only now is its outgoing one
            // known.
            if (!nodes.empty())
                nodes.back().out = c1;
            nodes.push_back({end, c2, end});
            last = end;
            break;
        }
        case PathElement::ClosePath:
            closed = true;
            break;
        }
        afterClose = kind == PathElement::ClosePath;
    }
    // A closed path of A and B made by apiBezierPathFromNodes reads as A, B, A. The last A holds
    // the closing segment's incoming handle, which must move to the first before it is dropped.
    // Below 3 nodes nothing is folded, so a path never shrinks to one node. Ends that meet count
    // as closed even without a ClosePath.
    if (nodes.size() >= 3 && std::abs(nodes.front().point.x - nodes.back().point.x) <= kNodeMergeTolerance
        && std::abs(nodes.front().point.y - nodes.back().point.y) <= kNodeMergeTolerance) {
        nodes.front().in = nodes.back().in;
        nodes.pop_back();
        closed = true;
    }
    PlistArray array;
    array.reserve(Index(nodes.size()));
    for (const ReadNode &node : nodes) {
        PlistDictionary dict = nodeDict(node.point, node.in, node.out);
        dict.insert(QStringLiteral("continuity"), PlistValue::string(continuityOf(node)));
        array.append(PlistValue(std::move(dict)));
    }
    PlistDictionary spec;
    spec.insert(QStringLiteral("closed"), PlistValue::boolean(closed));
    spec.insert(QStringLiteral("nodes"), std::move(array));
    return PlistValue(std::move(spec));
}

} // namespace velloran
