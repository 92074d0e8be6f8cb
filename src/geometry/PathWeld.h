// Operations on whole paths that walls, text along paths, dimensions, welds and joins of
// graphics, gradient bursts and PDF import share: welding two open paths at their nearest ends,
// appending, reversing, opening closed paths, blending two paths of one structure, splitting into
// subpaths, translated copies, and equality within a tolerance.
//
// New paths keep the stroke settings and winding rule of the path they are made from. A path
// operation that "answers the receiver" answers a copy of it, which costs nothing.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"

#include <vector>

namespace velloran {

// Which ends of two paths lie nearest: the receiver's end named first.
enum class PathEndMatch : int {
    TooShort = 1, // either path has fewer than 2 elements
    FirstFirst = 2,
    LastFirst = 3,
    FirstLast = 4,
    LastLast = 5,
};

// On equal distances the higher code wins.
[[nodiscard]] PathEndMatch matchEnds(const BezierPath &path, const BezierPath &other);

// The two paths joined at their nearest ends into one continuous path: `other` (reversed when
// that brings its nearer end first) appended to `path`, or `path` appended to `other`, with a
// line across any gap. Either path without elements gives the other one.
[[nodiscard]] BezierPath weldPath(const BezierPath &path, const BezierPath &other);
// Every element of `other` appended to `path` as it is; its move-tos start new subpaths.
[[nodiscard]] BezierPath joinPath(const BezierPath &path, const BezierPath &other);
// The path run backwards as one subpath: close-paths and later subpath starts become lines.
[[nodiscard]] BezierPath reversePath(const BezierPath &path);
// The same elements run in the opposite direction, subpath by subpath from the last: each
// subpath starts at the end of its last drawing element, and a closed one stays closed.
[[nodiscard]] BezierPath reversePathBySubpaths(const BezierPath &path);

// The path up to its first close-path, ending with a line back to the subpath start where the
// close-path drew one; an open path as it is.
[[nodiscard]] BezierPath openBezierPath(const BezierPath &path);
// The path opened as above and, when it has curves, flattened.
[[nodiscard]] BezierPath openFlattenedPath(const BezierPath &path);

// `path` becomes the blend of a and b at the fraction (clamped to [0, 1]): every point
// (1 - t) a + t b. Empty when the two differ in element count or in the kind of some element.
void blendPath(BezierPath &path, const BezierPath &a, const BezierPath &b, double fraction);
// Crossing two paths is not offered: `path` is left as it is.
void crossPath(BezierPath &path, const BezierPath &a, const BezierPath &b, double fraction);

// `path` becomes a copy of `source` moved by the vector.
void copeeFromPathAndMove(BezierPath &path, const BezierPath &source, Point vector);
// `path` becomes a copy of `source`. With `explicitlyClose`, the copy ends at the first
// close-path, which is followed by a line back to the last subpath start and a second
// close-path; without any close-path, it ends with that line and a close-path.
void copeeFromPathAndExplicitlyClose(BezierPath &path, const BezierPath &source, bool explicitlyClose);
void movePathWithVector(BezierPath &path, Point vector);

// One new path per subpath; a path of fewer than 4 elements gives a copy of itself.
[[nodiscard]] std::vector<BezierPath> breakAppartMoveTos(const BezierPath &path);

// The same elements within kPathEqualityTolerance; a path also equals itself with a final
// close-path (and the move-to that follows it).
[[nodiscard]] bool isEqualToPath(const BezierPath &path, const BezierPath &other);

} // namespace velloran
