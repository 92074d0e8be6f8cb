// The numbers of a soft vector shadow: its edge is a band of copies of the outline converging
// toward the outline's centre, each stroked a little more opaque than the last. How many copies,
// how wide each is stroked and in which colour depend only on the shadow and the path's size, so
// they live with the shadow; the drawing itself is the graphic's (model/path/ShadowDrawing).
#pragma once

#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"
#include "platform/Types.h"

namespace velloran {

class BezierPath;
class CLVShadow;

// An edge fraction of this or more draws a hard vector shadow: one fill or one stroke.
inline constexpr double kHardShadowEdgeFraction = 0.96;
// The thinnest step of the soft edge.
inline constexpr double kMinShadowStepAllowed = 0.005;
// Soft edges of paths with fewer than 100 elements grow with the distance they cover; this many
// copies at most keep a shadow of a huge graphic drawable.
inline constexpr int kMostShadowEdgeLines = 1000;

// The number of copies in a soft edge covering distance d, fewer for paths of more elements:
// b = trunc(1.5 d); under 100 elements 16 when b < 16, else b (halved from 151); 100 to 999
// elements 4, b / 2, b / 4 or 30; 1000 or more b / 2, b / 4 or 6. Never below 1.
[[nodiscard]] int numberOfEdgeLinesForRadiusDelta(double distance, Index elementCount);
// The width each copy is stroked with: overlap x max(|d / steps|, kMinShadowStepAllowed).
[[nodiscard]] double edgeLineWidthForDistance(const CLVShadow &shadow, double distance, int steps);
// The shadow colour with its alpha multiplied by the fraction, at most 1.
[[nodiscard]] GraphicsColor shadowColorForFraction(const CLVShadow &shadow, double fraction);
// spot + t (p - spot).
[[nodiscard]] Point convergePoint(Point p, Point spot, double t);
// Each point of the source's elements converged toward the spot into the destination, which has
// the same elements; nothing when the fraction is not above 0.
void convergeFromBezier(const BezierPath &source, BezierPath &destination, Point spot, double fraction);

} // namespace velloran
