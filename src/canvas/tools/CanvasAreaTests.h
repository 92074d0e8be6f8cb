// Which graphics an area dragged over the canvas catches. Each graphic is tested by points along
// its rubber-band outline: the inside test wants every point in the area (the graphic lies wholly
// within it), the intersecting test any one (the area touches it). Long straight edges get
// evenly spaced extra points, so that an area crossing the middle of a long line touches it even
// though neither end lies inside.
//
// The lasso's outline (CanvasLassoOutline) is a closed polygon whose points lie apart by at least
// five half-handle widths; moving back along it erases its last stretch.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

enum class CanvasAreaTest { Inside, Intersecting };

using CanvasAreaGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// At most this many points are added along one straight element of an outline.
inline constexpr int kAreaTestMaxIntermediatePoints = 49;

// The points a graphic is tested by: a move to the first point of its rubber-band outline, then
// one line to each further line end, preceded by evenly spaced points along lines longer than
// twice the flatness; the corners of its hidden bounds when the outline is empty. An outline
// that has shrunk to a line or a point is rebuilt the next time it is asked for.
[[nodiscard]] BezierPath targetPathForGraphic(CLVGraphic &graphic, double flatness);

// Appends to dest each candidate that accepts area selection, whose drawing bounds meet the
// area's and that the test catches. Nothing for an empty area.
void graphicsInsidePath(const CanvasAreaGraphicList &candidates, const BezierPath &area, double flatness,
                        CanvasAreaGraphicList &dest);
void graphicsIntersectingPath(const CanvasAreaGraphicList &candidates, const BezierPath &area, double flatness,
                              CanvasAreaGraphicList &dest);
void graphicsCaughtByArea(CanvasAreaTest test, const CanvasAreaGraphicList &candidates, const BezierPath &area,
                          double flatness, CanvasAreaGraphicList &dest);

// Makes dest hold exactly the graphics of source (compared by identity) while the graphics it
// held already keep their places: new ones are appended, missing ones removed.
void addGraphicsConservingOrder(const CanvasAreaGraphicList &source, CanvasAreaGraphicList &dest);

class CanvasLassoOutline {
public:
    // Starts as the press point twice; step is the half-handle width.
    CanvasLassoOutline(Point start, double halfHandleWidth);

    // A point at least 5h from the point before the last is appended; one within 2h of the point
    // before that drops the last two points first; otherwise the last point follows it.
    void growByPoint(Point point);
    [[nodiscard]] const std::vector<Point> &points() const { return points_; }
    // A move to the first point, lines to the others, closed.
    [[nodiscard]] BezierPath path() const;

private:
    std::vector<Point> points_;
    double halfHandleWidth_;
};

} // namespace velloran
