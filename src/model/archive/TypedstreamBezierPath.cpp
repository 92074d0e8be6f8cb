// The archived path object, as the old sequential archiver wrote it:
//
//   NSBezierPath   "i" the number of point records; then one "cff" group per record: the
//                  element kind (0 move, 1 line, 2 curve, 3 close) and a point. A curve is three
//                  records of kind 2 (first control, second control, end); a close carries the
//                  start of the subpath it closes, which the path knows already. The groups
//                  after the records (line width, cap, join, winding rule, miter limit,
//                  flatness) hold no geometry: the graphic's style gives those.
#include "model/archive/TypedstreamBezierPath.h"

#include "model/archive/TypedstreamObjects.h"

#include <cmath>

namespace velloran {

namespace {

constexpr std::int64_t kArchivedPathMove = 0;
constexpr std::int64_t kArchivedPathLine = 1;
constexpr std::int64_t kArchivedPathCurve = 2;
constexpr std::int64_t kArchivedPathClose = 3;
constexpr std::size_t kArchivedPathCurvePoints = 3;

struct ArchivedPathRecord {
    std::int64_t kind = 0;
    Point point;
};

// The point record of a group: a kind and two finite reals; none for anything else.
std::optional<ArchivedPathRecord> archivedPathRecord(const TypedstreamGroup &group)
{
    if (group.values.size() != 3 || group.values[0].kind != TypedstreamValue::Kind::Integer
        || group.values[1].kind != TypedstreamValue::Kind::Real || group.values[2].kind != TypedstreamValue::Kind::Real)
        return std::nullopt;
    const Point point{group.values[1].real, group.values[2].real};
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return ArchivedPathRecord{group.values[0].integer, point};
}

std::optional<BezierPath> archivedPathObject(const TypedstreamObject &object, QString *reason)
{
    const std::vector<TypedstreamGroup> &groups = object.groups;
    if (groups.empty() || groups.front().values.size() != 1
        || groups.front().values[0].kind != TypedstreamValue::Kind::Integer) {
        *reason = QStringLiteral("The path object has no point count.");
        return std::nullopt;
    }
    const std::int64_t count = groups.front().values[0].integer;
    if (count < 0 || std::uint64_t(count) >= groups.size()) {
        *reason = QStringLiteral("The path object holds fewer point records than its count of %1.").arg(count);
        return std::nullopt;
    }
    std::vector<ArchivedPathRecord> records;
    records.reserve(std::size_t(count));
    for (std::size_t i = 1; i <= std::size_t(count); ++i) {
        const std::optional<ArchivedPathRecord> record = archivedPathRecord(groups[i]);
        if (!record) {
            *reason = QStringLiteral("Point record %1 of the path object is no kind and finite point.").arg(i);
            return std::nullopt;
        }
        records.push_back(*record);
    }

    BezierPath path;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ArchivedPathRecord &record = records[i];
        if (record.kind != kArchivedPathMove && path.isEmpty()) {
            *reason = QStringLiteral("The path object draws before its first move.");
            return std::nullopt;
        }
        switch (record.kind) {
        case kArchivedPathMove:
            path.moveTo(record.point);
            break;
        case kArchivedPathLine:
            path.lineTo(record.point);
            break;
        case kArchivedPathCurve:
            if (i + kArchivedPathCurvePoints > records.size() || records[i + 1].kind != kArchivedPathCurve
                || records[i + 2].kind != kArchivedPathCurve) {
                *reason = QStringLiteral("A curve of the path object is short of its three points.");
                return std::nullopt;
            }
            path.curveTo(records[i + 2].point, record.point, records[i + 1].point);
            i += kArchivedPathCurvePoints - 1;
            break;
        case kArchivedPathClose:
            path.closePath();
            break;
        default:
            *reason = QStringLiteral("The path object holds an element of unknown kind %1.").arg(record.kind);
            return std::nullopt;
        }
    }
    return path;
}

} // namespace

std::optional<BezierPath> bezierPathFromTypedstream(const QByteArray &data, QString *error)
{
    QString reason;
    std::optional<BezierPath> path;
    const std::optional<std::vector<TypedstreamGroup>> groups = readTypedstreamGroups(data, &reason);
    if (groups) {
        const TypedstreamObject *root = groups->empty() || groups->front().values.size() != 1
            ? nullptr
            : groups->front().values[0].object.get();
        if (root && root->isKindOf("NSBezierPath"))
            path = archivedPathObject(*root, &reason);
        else
            reason = QStringLiteral("The typedstream holds no path object.");
    }
    if (!path && error)
        *error = reason;
    return path;
}

} // namespace velloran
