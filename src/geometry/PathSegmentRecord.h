// A flat record of one path segment, for the whole-path computations that run over plain
// arrays rather than over the path object element by element: exact stroke bounds,
// rounded-rectangle recognition, stroke outlines, vertex doubling, blends, NURBS conversion and
// the deletion of selected nodes. Here: the record, the builders that turn a path into records
// and the writer that appends records back, the evaluation of one record, the curves through
// given points, and the one-dimensional extremum bounds of the stroke-bounds computation.
//
// The platform's Quartz paths are the same BezierPath values here; the "CG" builder reads a
// path with the rules the Quartz element visitor had (its own closing tolerance, a buffer cut to
// the record count).
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// Flag bits of a record. Bits 24 to 31 belong to the users of an array (the canvas keeps its
// node marks there); nothing here reads or changes them.
inline constexpr std::uint32_t kPathSegmentValid = 0x1;         // a drawable segment
inline constexpr std::uint32_t kPathSegmentStartsSubpath = 0x2; // a move-to its start comes first
inline constexpr std::uint32_t kPathSegmentLine = 0x10;
inline constexpr std::uint32_t kPathSegmentCubic = 0x20;
inline constexpr std::uint32_t kPathSegmentQuadratic = 0x40;    // control1 is its control point
inline constexpr std::uint32_t kPathSegmentCloses = 0x100;      // a close-path follows the segment
inline constexpr std::uint32_t kPathSegmentUserBits = 0xFF000000;

// Closing tolerances of the two builders: a close-path after a segment that already ends this
// near the subpath start only marks that segment as closing.
inline constexpr double kPathSegmentBezierCloseDistance = 0.005;
inline constexpr double kPathSegmentCGCloseDistance = 0.01;

// A valid record with the closes flag and none of the kind flags is the closing line of its
// subpath (from its start back to the subpath's start, its end). A record that only starts a
// subpath and is not valid is a lone move-to.
struct PathSegmentRecord {
    Point start;
    Point control1; // a cubic's first control, a quadratic's only one; zero for lines
    Point control2; // a cubic's second control; zero otherwise
    Point end;
    std::uint32_t flags = 0;

    friend constexpr bool operator==(const PathSegmentRecord &, const PathSegmentRecord &) = default;
};

// A copy of the path's elements in a new path without stroke settings (the form the Quartz
// consumers take); nothing for a path without elements.
[[nodiscard]] std::optional<BezierPath> cgPathFromBezierPath(const BezierPath &path);

// Writes the path's records from buffer[0] on and answers their count: 0 for a path without
// elements. The buffer is grown to at least element count + 1 records and never shrunk; every
// record written starts out all zero.
Index pathSegmentsFromBezierPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path);
// The same, also answering for each element of the path the record it belongs to: a segment's
// or close's element the record it ends (or marks closing), a move-to the record it starts;
// kNotFound for the move-to a close-path leaves behind, which has no record.
Index pathSegmentsFromBezierPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path,
                                 std::vector<Index> &recordOfElement);
// The same with the Quartz visitor's closing tolerance; the buffer is cut to exactly the count.
// A path without elements gives one all-zero record.
Index pathSegmentsFromCGPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path);

// Appends the records: a move-to where a record starts a subpath, then its line or curve, then a
// close-path where it closes its subpath. The valid flag is not consulted.
void appendPathSegmentsToBezierPath(BezierPath &path, std::span<const PathSegmentRecord> records);

// The point at t: a cubic (tested first), a quadratic, or else the chord.
[[nodiscard]] Point pathSegmentPointAt(const PathSegmentRecord &record, double t);
// The cubic through p0, p1, p2, p3 at t = 0, 1/3, 2/3, 1; adds cubic and valid, keeps the other
// flags.
void setCubicPathSegmentThroughPoints(PathSegmentRecord &record, Point p0, Point p1, Point p2, Point p3);
// The quadratic through p0, p1, p2 at t = 0, 1/2, 1; adds quadratic and valid.
void setQuadPathSegmentThroughPoints(PathSegmentRecord &record, Point p0, Point p1, Point p2);

// Extremum bounds of one coordinate of a curve, given by its Bernstein values (a, b, c, d for
// a cubic, a, b, c for a quadratic). The bound comes in at or below (above, for the upper
// bounds) both end values and is moved to at most `tolerance` below the curve's minimum (above
// its maximum), never past the true extremum on the inside. Halvings are capped; where the
// cap stops the search, the bound falls back to the control values, which the curve never
// passes.
void cubicLowerBound(double &bound, double a, double b, double c, double d, double tolerance);
void cubicUpperBound(double &bound, double a, double b, double c, double d, double tolerance);
void quadraticLowerBound(double &bound, double a, double b, double c, double tolerance);
void quadraticUpperBound(double &bound, double a, double b, double c, double tolerance);

} // namespace velloran
