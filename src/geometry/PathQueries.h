// Small whole-path questions and repairs that nearly every graphic uses: whether a path is
// closed (by a close-path element, or because its end comes back near its start), whether it
// is curved, where a close-path leads back to, the end point of an element, hit and distance
// tests against a point, and clean-ups that drop a trailing move-to, interior move-tos,
// vertices on straight runs and repeated points.
//
// Elements are numbered as the path numbers them. The end point of an element is its point for
// a move-to or line-to, its last point for a curve, and for a close-path the subpath start it
// leads back to. Remember that closePath() appends a close-path and a move-to back to the
// subpath's start, so a closed path ends with those two elements.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <optional>

namespace velloran {

class CLVBezSegment;

// What the nearest-point searches answer when there is nothing to measure.
inline constexpr double kNoDistance = 1000000;

// --- closure -------------------------------------------------------------------------------------

// Some element is a close-path.
[[nodiscard]] bool pathIsActuallyClosed(const BezierPath &path);
// At least two elements and some close-path.
[[nodiscard]] bool pathIsExplicitlyClosed(const BezierPath &path);
// Some close-path, or (more than one element, none of them a close-path) the end of the last
// element lies closer than the distance to element 0's point; a distance that is not positive
// allows only close-paths.
[[nodiscard]] bool pathIsClosedWithAllowedDistance(const BezierPath &path, double distance);
// Some close-path, or the end lies closer than kPathVirtuallyClosedDistance to the start.
[[nodiscard]] bool pathIsClosed(const BezierPath &path);
// Some element is a cubic or a quadratic.
[[nodiscard]] bool pathIsCurved(const BezierPath &path);
// Closes a path of at least four elements that starts with a move-to and whose last element is
// a line or curve ending within kPathFormalCloseDistance of that move-to, provided its last
// subpath starts there too.
void formallyCloseIfVirtuallyClosed(BezierPath &path);

// --- close-paths and end points ------------------------------------------------------------------

// The nearest move-to or close-path before element index; kNotFound for index 0, an index not
// above 0, or a path of at most one element.
[[nodiscard]] Index closeIndexBackFromIndex(const BezierPath &path, Index index);
// For a move-to at index: the first close-path after it, kNotFound when none follows (or the
// element is not a move-to, or the path has at most one element). beginning receives the
// move-to's point; closure receives the end point of the element just before the close-path.
[[nodiscard]] Index closeIndexFromIndex(const BezierPath &path, Index index, Point *beginning = nullptr,
                                        Point *closure = nullptr);
// For a close-path: the point of the nearest move-to before it; the zero point otherwise.
[[nodiscard]] Point closePointFromIndex(const BezierPath &path, Index index);
// The end point of the last element; the zero point for an empty path.
[[nodiscard]] Point endPoint(const BezierPath &path);
// The end point of element index; the zero point for an index outside the path.
[[nodiscard]] Point pointAtBezierIndex(const BezierPath &path, Index index);

// --- point queries -------------------------------------------------------------------------------

// Under the path's winding rule; never for a point with a NaN or infinite coordinate.
[[nodiscard]] bool clvPathContainsPoint(const BezierPath &path, Point point);
// The least distance from the point to the drawn segments of the path (jumps between subpaths
// are not drawn and not measured), to within kPathDistanceResolution; kNoDistance for a path
// of fewer than two elements, without drawn segments, or a point that is not finite. The
// segment is scratch space and is overwritten.
[[nodiscard]] double minimumDistanceToPoint(const BezierPath &path, Point point, CLVBezSegment &scratch);
// The largest width or height of the path's bounds over 32 turns of pi / 128: an estimate of
// its diameter. 0 for an empty path.
[[nodiscard]] double obtainBoundsDimension(const BezierPath &path);

// --- clean-ups (each answers a new path and leaves the receiver alone) ---------------------------

// Without a trailing move-to; the path itself for at most two elements, when it does not end
// with a move-to, or when that move-to is the one closePath() puts after a close-path.
[[nodiscard]] BezierPath cleanMoveToTail(const BezierPath &path);
// One polyline: a move-to element 0's point, then a line to the end point of every later
// element that is not a move-to (a close-path to the point it leads back to). Interior subpath
// starts thus become plain vertices. The path itself below three elements.
[[nodiscard]] BezierPath cleanMoveTos(const BezierPath &path);
// The polyline through the elements' end points without the middle one of any three successive
// points on one line (linearPoints). The move-to that closePath() adds after a close-path adds
// no vertex of its own. The path itself below three elements.
[[nodiscard]] BezierPath cleanStraightLegs(const BezierPath &path);
// Without pieces that repeat the previous end point (a line ending within
// kPathRepeatedPointDistance of it, a curve whose controls and end all do); close-paths and the
// element after each are always kept. Nothing below three elements.
[[nodiscard]] std::optional<BezierPath> cleanRedundantPoints(const BezierPath &path);
// Whether cleanRedundantPoints would drop anything; no for a path that does not start with a
// move-to or has fewer than two elements.
[[nodiscard]] bool anyRedundantPoints(const BezierPath &path);
// Whether b lies on the line through a and c, comparing coordinates and slopes to
// kLinearPointsTolerance.
[[nodiscard]] bool linearPoints(Point a, Point b, Point c);

} // namespace velloran
