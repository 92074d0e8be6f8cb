// The context menu's node items on the vertex of a free Bezier path under the context menu's hit
// point, and deleting the selected nodes. Remove and Delete act as Drop at the path's ends; Split
// replaces the path by its two parts. Every miss (no single path under the point, another kind of
// graphic, no vertex there) ends the command silently.
#pragma once

#include "platform/Types.h"

#include <memory>

namespace velloran {

class CanvasContext;
class CLVBezier;

// Drops the vertex, its neighbours joined straight ("Drop Bezier Node").
void dropBezierNode(CanvasContext &canvas);
// Halves the segment that ends at the vertex ("Halve Bezier Segment").
void halveBezierNode(CanvasContext &canvas);
// Removes the vertex, keeping the path's course as far as it can ("Change Bezier Segment").
void removeBezierNode(CanvasContext &canvas);
// Deletes the vertex with its segments ("Change Bezier Segment").
void deleteBezierNode(CanvasContext &canvas);
// Splits the path in two at the vertex.
void splitBezierNode(CanvasContext &canvas);
// Splits the path at the element (inside the path, 1 <= element < count) into two parts, each of
// the class that its highest order and the path's own class choose (lines only: a plain path;
// quadratics or cubics: a quadratic or cubic Bezier, continuous when the path is continuous),
// with the path's attributes; they and a copy of the path's contained text take the path's place
// in its layer and are selected. The removal and the insertion are one undo step, which brings
// the path back at its place. False when the path does not split in two there or lies in no
// layer.
bool splitBezierAtElement(CanvasContext &canvas, const std::shared_ptr<CLVBezier> &path, Index element);
// Deletes the selected vertices and control points of the selected paths (while the node tool is
// current, delete: means this). A path that would be left empty stays; the node selection ends
// empty. Beeps and answers false when no selected node can go.
bool deleteSelectedNodes(CanvasContext &canvas);

} // namespace velloran
