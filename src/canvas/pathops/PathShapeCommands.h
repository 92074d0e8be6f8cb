// Reshaping the selected paths, each replaced by new graphics: reverse, double or halve the
// vertices, smooth, shape or round. Graphics a command does not take are deselected; only the new
// ones end selected; the step is named and Repeat offered even when nothing was taken.
#pragma once

namespace velloran {

class CLVGraphic;
class CanvasContext;

enum class PathShapeFactor { Smooth, Shape, Round };

// Reverse Path: each path runs the other way ("Reverse Path").
void reversePathMenuAction(CanvasContext &canvas);
// Double Vertices: a vertex more between each two ("Double Vertices").
void doubleVerticesMenuAction(CanvasContext &canvas);
// Halve Vertices: every other vertex goes ("Halve Vertices").
void halveVerticesMenuAction(CanvasContext &canvas);
// Smooth (0.25), Shape (0.125) or Round (0) Path ("Smooth Graphic").
void shapePathMenuAction(CanvasContext &canvas, PathShapeFactor which);
// The shared pass of smooth, shape and round with any factor; offers no Repeat.
void shapePathWithFactor(CanvasContext &canvas, double factor);
// The enablers: the answer of the first selected graphic that accepts doubling its vertices.
[[nodiscard]] bool pathShapeEnabled(const CanvasContext &canvas, bool (*accepts)(const CLVGraphic &graphic));
// Reverse Path's: whether a selected graphic reverses (a group of paths among them), as the
// command reverses every one that does.
[[nodiscard]] bool reversePathEnabled(const CanvasContext &canvas);

} // namespace velloran
