// Vertex-level editing of a Bezier path, as the canvas and the details drawer offer it: the type
// of the segment that ends at a vertex (with the names of the segment pop-up), dropping,
// deleting, removing and halving vertices, replacing one segment, promoting lines to curves and
// back, and splitting a path at a vertex.
//
// Element k (k >= 1) ends the segment with segment index k - 1, which starts at the end point of
// element k - 1 (for a close-path: the start of its subpath). Every edit that takes an element
// index leaves the path unchanged for index 0 (dropElementAtIndex excepted) and for an index not
// below the element count; edits rebuild the path element by element in the platform's form.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velloran {

class CLVBezSegment;

// The type of the segment that ends at an element, as the segment pop-up shows it.
enum class BezSegType : int {
    Start = 0,             // the move-to at element 0
    Join = 1,              // a later move-to, or an index outside the path
    Line = 2,
    Curve = 3,             // a cubic that is not straight
    Quadratic = 4,         // a quadratic that is not straight
    Close = 5,
    Linear = 6,            // a straight cubic or quadratic
    StutterQuadratic = 7,  // a quadratic whose control sits on its end
    Stutter = 8,           // a cubic whose second control sits on its end
    ZeroLine = 9,
    ZeroQuadratic = 10,
    ZeroCurve = 11,
};

[[nodiscard]] BezSegType bezSegTypeAtIndex(const BezierPath &path, Index index);
// Whether a drop at the index can only remove whole pieces (a subpath start, the first or the
// last element).
[[nodiscard]] bool dropOnlyAtIndex(const BezierPath &path, Index index);

// Leaves the segment ending at the element out, so that the next one starts at the vertex
// before; at a move-to (or index 0) the subpath starts at the following vertex instead.
void dropElementAtIndex(BezierPath &path, Index index);
// Joins two curves into one by dropping the vertex between them; a line is left out.
void deleteElementAtIndex(BezierPath &path, Index index);
// Replaces the two segments meeting at the vertex by one cubic through the points at a third
// and two thirds of their joint length.
void removeElementAtIndex(BezierPath &path, Index index);
// Inserts a vertex in the middle of the segment that ends at the element.
void halveElementAtIndex(BezierPath &path, Index index);
// Replaces the segment with the given segment index by `segment` (which writes itself as its
// kind; a closing segment without a kind becomes a close-path). Swapping back the segment taken
// from the path restores it exactly. A drawing segment in place of the move-to that follows a
// close-path changes nothing.
void swapBezSeg(BezierPath &path, const CLVBezSegment &segment, Index segmentIndex);

// A new path in which every line is a straight cubic.
[[nodiscard]] BezierPath promoteToCurved(const BezierPath &path);
// Some cubic or quadratic is straight.
[[nodiscard]] bool isHybrid(const BezierPath &path);
// Some element other than the first and the last is a line-to.
[[nodiscard]] bool anyLineToElements(const BezierPath &path);
// Every straight cubic becomes a line to its end.
void makeHybrid(BezierPath &path);

// Two new paths: elements 0 to vertex, then a move-to the vertex's end point and the elements
// after it without close-paths. The orders are 2 when a path holds a cubic, else 1 when it holds
// a quadratic, else 0. Empty for paths of at most 2 elements or a vertex outside the path.
[[nodiscard]] std::vector<BezierPath> splitAtVertex(const BezierPath &path, Index vertex, unsigned *highestOrderA,
                                                    unsigned *highestOrderB);

// The pop-up title of a type code (translated when `localize` is set); a null string for a
// code outside 0 to 11.
[[nodiscard]] QString bSegTypeName(int code, bool localize);
// The type whose pop-up title (translated when `localize` is set) equals `title`; Join for any
// other title, "Stutter Quadratic" included.
[[nodiscard]] BezSegType bSegTypeFromName(const QString &title, bool localize);
// The pop-up's eleven translated titles in menu order, built once ("Stutter Quadratic" has no
// entry of its own).
[[nodiscard]] const QStringList &bSegTypeNames();

} // namespace velloran
