// Deleting selected nodes of a path: vertices and control points, named by knob (9 + i the vertex
// of element i, 9 + n + i its first control point, 9 + 2n + i its second, n the element count).
// The path is broken into segment records; the records at deleted vertices merge into one
// segment whose control points approximate the removed part; deleted control points fall onto
// their own vertex. Knobs reach records through the element-to-record correspondence, so further
// move-tos and closing segments never shift a deletion onto another node.
//
// A subpath whose deletion would leave nothing (all its vertices, all but its first or all but
// its last) stays as it was.
#pragma once

#include "geometry/PathSegmentRecord.h"
#include "platform/BezierPath.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// The path without the nodes; nothing when the nodes change no subpath. The buffer is the
// caller's, sized up front to n × 80 + 4000 bytes and reused.
[[nodiscard]] std::optional<BezierPath> pathDeletingNodes(const BezierPath &path, std::span<const Index> knobs,
                                                          std::vector<PathSegmentRecord> &buffer);

} // namespace velloran
