// The field actions of the path segment and polygon side pages, and the three operations they are
// built on (one coordinate of one point, a straight segment's length, its angle), which the curve
// pages use too. Each edit is one step of Edit > Undo, undone by running the same action with the
// value the field showed.
//
// Selection numbers: a path's segment s runs from element s - 1 to element s, and the path keeps
// s as its tickled vertex; a polygon's side k (1 to its element count - 2) runs from element k - 1
// to element k, the last side ending at element 0, and the polygon keeps k - 1. A segment number
// of 0 or less chooses the last segment and one at or past the element count the first; a side
// number clamps into 1 to the side count without wrapping. Changing either is an undoable step.
//
// When the start of a closed subpath moves, the copies of it that close the subpath (the last
// point before its close, the move after it) follow where they lay within 0.05 points of it; a
// polygon's last side, whose end is its first vertex, writes element 0 and the last element too.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "ui/details/DetailsFieldAction.h"

#include <functional>

namespace velloran {

class BezierPath;
class CLVBezier;

enum class DetailsAxis { X, Y };

// One coordinate of point `slot` (0 the element's first point, 1 its second: a curve's controls)
// of element `element` of the focus path, as "Change Curve Point"; unchanged, the page shows the
// stored value again. A close stands for its subpath's start, which moves with the move after the
// close. An element at or past the path's end changes nothing. `callingAction` is re-run by undo.
void pathSetCoordinate(CLVGDetailsDrawer &drawer, DetailsAxis axis, Index element, int slot,
                       const DetailsFieldInput &input, DetailsFieldActionFunction callingAction);
// The segment from element `segment` to the next, a move or line then a line: its end moves along
// its direction to the typed length (at least half the handle's half width), as "Change Segment
// Length", or about its start to the typed angle, as "Change Segment Angle".
void setLengthOfSegment(CLVGDetailsDrawer &drawer, Index segment, const DetailsFieldInput &input,
                        DetailsFieldActionFunction callingAction);
void setAngleOfSegment(CLVGDetailsDrawer &drawer, Index segment, const DetailsFieldInput &input,
                       DetailsFieldActionFunction callingAction);

// The selection numbers a typed number gives (its whole part, as a number field reads it).
[[nodiscard]] Index pathSegmentNumberForEntry(double typed, Index elementCount);
[[nodiscard]] Index polygonSideNumberForEntry(double typed, Index sides);

// The path segment page.
void pSegNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pathIndexStepperAction(CLVGDetailsDrawer &drawer, int value);
void pSegXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pSegYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pSegXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pSegYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pSegLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void pSegAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// The polygon side page. The end, length and angle are applied even when typed within the
// scale's tolerance, as no step of their own.
void polygonSideNumTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideStepperAction(CLVGDetailsDrawer &drawer, int value);
void polygonSideXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideXEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideYEndTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void polygonSideAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);

// The edit of a selection number field: the field shows the path's tickled vertex plus
// `shownOffset`; `vertexFor` gives the vertex a typed number chooses; choosing the vertex in place
// changes nothing. The page is reloaded after the change; `invalidate` redraws the path first.
[[nodiscard]] DetailsFieldEdit detailsSelectionEdit(CLVGDetailsDrawer &drawer, CLVBezier &path, const char *undoName,
                                                    Index shownOffset, std::function<Index(double)> vertexFor,
                                                    bool invalidate = false);

// The number the shown page's selection field shows (its whole part), for the actions that edit
// "the selected" element; `fallback` when the shown page has no such field.
[[nodiscard]] Index detailsSelectionNumber(const CLVGDetailsDrawer &drawer, const char *fieldName, Index fallback);

// The first point of a move or line, the end of a curve or quadratic.
[[nodiscard]] Point detailsElementPoint(const BezierPath &path, Index index);

} // namespace velloran
