// The outline work of silhouette accretion: the outlines of the earlier silhouette and of the new
// closed stroke are cut at their crossings, the pieces each keeps are chosen by whether their
// middles lie inside the other outline, and the kept pieces are chained into one path.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"

#include <cstdint>
#include <optional>

namespace velloran {

enum class SilhouetteKeep : std::uint8_t {
    Union,        // no modifier
    OldMinusNew,  // Shift: the new stroke cuts the earlier silhouette
    NewMinusOld,  // Control without Shift
    Intersection, // Option with neither of the above
};

[[nodiscard]] SilhouetteKeep silhouetteKeepForModifiers(std::uint64_t modifierFlags);

// The pieces whose middle (t = 1/2) lies inside `path` when `inside`, outside it otherwise.
[[nodiscard]] CLVBezSegmentList collectSegmentsInsidePath(const CLVBezSegmentList &pieces, const BezierPath &path,
                                                          bool inside);

// Joins pieces end to start (turning a piece round where its end meets the chain) within
// `tolerance`; each chain that comes back to its start is closed.
[[nodiscard]] BezierPath chainSegmentsIntoPath(const CLVBezSegmentList &pieces, double tolerance);

// The merged outline; nothing when either outline has no segments.
[[nodiscard]] std::optional<BezierPath> combineSilhouetteOutlines(const BezierPath &earlier, const BezierPath &added,
                                                                  SilhouetteKeep keep, double chainTolerance);

} // namespace velloran
