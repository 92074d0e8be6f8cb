// What a knife does to a path's outline: the slice at a crossing (an open outline gives a head
// and a tail, a closed one a single open outline from the cut round to the cut), the weld of two
// pieces, the removal of a vertex and the insertion of one. Each works on the subpath the edit
// touches as on a whole path (its own open or closed state decides); every other subpath is kept
// whole, with its move-to and close, in the piece that holds it: subpaths before the cut in the
// head, those after it in the tail, all of them in a single result.
#pragma once

#include "model/hosts/KnifeRoles.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <vector>

namespace velloran {

struct SlicedPaths {
    BezierPath head;
    BezierPath tail;
    // The subpath cut was closed: the head and tail are welded into `head` and `tail` is empty.
    bool welded = false;
};

// The slice at the cut's segment, parameter and point.
[[nodiscard]] SlicedPaths slicePathWithKnife(const BezierPath &path, const KnifeCut &cut);
// The second path followed by the first one's elements after its move-to, up to its first
// move-to or close.
[[nodiscard]] BezierPath weldPaths(const BezierPath &first, const BezierPath &second);
// The path without the vertex of element `vertex`; its two segments merge into one (a cubic
// through four of their points when either is curved).
[[nodiscard]] BezierPath dropVertexFromPath(const BezierPath &path, Index vertex);
// The path with a new vertex on the cut's segment: at the cut point on a straight segment, at
// the parameter on a curve (whose two pieces trace it).
[[nodiscard]] BezierPath insertVertexInPath(const BezierPath &path, const KnifeCut &cut);

} // namespace velloran
