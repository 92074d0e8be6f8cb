// Combining two shapes: the lower shape's outline with the upper one's, as one new path in the
// lower one's place ("Union", "Difference", "Intersection"). The commands take exactly two
// selected graphics that accept a combination, their bounds overlapping.
#pragma once

namespace velloran {

class CanvasContext;

// Two combinable graphics are selected whose outlines cross.
[[nodiscard]] bool canCombine(const CanvasContext &canvas);
// Two combinable graphics are selected and the upper one's outline cuts something off the lower.
[[nodiscard]] bool canDifference(const CanvasContext &canvas);
// The combination keeping what lies inside the one, the other or both; names no step.
void combineKeepInside(CanvasContext &canvas, bool keepInsideA, bool keepInsideB);
// Union: everything either shape covers ("Union"); offers itself to Repeat.
void combineUnion(CanvasContext &canvas);
// Difference: the lower shape without the upper ("Difference"); offers itself to Repeat.
void combineDifference(CanvasContext &canvas);
// Intersection: what both shapes cover ("Intersection"); offers itself to Repeat.
void combineIntersection(CanvasContext &canvas);

} // namespace velloran
