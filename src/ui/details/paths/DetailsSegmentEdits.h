// The segment-type pop-up of the curve pages and the five segment edits it offers on the focus
// path at its tickled vertex: Drop, Split, Halve, Remove and Delete. Each edit is one step of
// Edit > Undo ("Change Bezier Segment"; a split takes the canvas's own step, which removes the
// path and inserts its two parts at its place, so that undo brings the path back there).
//
// Used by the "Bez" and "Quad" pages (DetailsCurvePages.cpp).
#pragma once

#include "platform/Types.h"

class QComboBox;

namespace velloran {

class BezierPath;
class CLVGDetailsDrawer;

// The tags of the edit items in the pop-up: Drop, Split, Halve and Remove carry the first,
// Delete the second.
inline constexpr int kSegmentEditItemTag = 1022;
inline constexpr int kSegmentDeleteItemTag = 1023;

enum class SegmentEdit { Drop, Split, Halve, Remove, Delete };

// Rebuilds the pop-up for element `index` of the path: the edit items of the last preparation
// and their separator go, every type item is disabled, then the types the segment may become
// are enabled and the edits it allows appended (none for a close in the middle of a path), and
// the element's own type is enabled and chosen. The item data of an edit item is its edit.
void enableTypeBezPath(const BezierPath &path, Index index, QComboBox &popup);
// The edit of a pop-up item, when it is one.
[[nodiscard]] bool segmentEditOfItem(const QComboBox &popup, int item, SegmentEdit &edit);

// Applies the edit to the focus path at its tickled vertex; nothing (and no undo step) without a
// focus path or with the vertex outside the range the edit takes.
void performSegmentEdit(CLVGDetailsDrawer &drawer, SegmentEdit edit);
void dropSeg(CLVGDetailsDrawer &drawer);
void splitSeg(CLVGDetailsDrawer &drawer);
void halveSeg(CLVGDetailsDrawer &drawer);
void removeSeg(CLVGDetailsDrawer &drawer);
void deleteSeg(CLVGDetailsDrawer &drawer);

// A path page's stepper: the focus path's tickled vertex becomes `vertex`, and the page shows it.
void tickleDetailsVertex(CLVGDetailsDrawer &drawer, Index vertex);

} // namespace velloran
