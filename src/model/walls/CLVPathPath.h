// CLVPathPath: a wall whose centre line is a polyline of any number of vertices (the conduits of
// the automation interface are these). Its menu name is "Path Path"; drawing one on the canvas
// comes with the wall tools.
//
// At its two ends it is shaped as a straight wall along its first and last segments (the pieces
// of CLVWallPath); at each inner vertex the faces are joined by the settings' nodes join style:
// mitred up to the miter limit (in half thicknesses from the vertex), rounded about the vertex,
// or bevelled. On the inside of a bend the two face lines are cut where they cross; when that
// point lies beyond either face segment (a segment shorter than the wall is thick) the vertex
// adds no point. The outlines are in CLVPathPathOutlines.cpp.
#pragma once

#include "model/walls/CLVWallPath.h"

namespace velloran {

class CLVPathPath : public CLVWallPath {
public:
    CLVPathPath() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A peaked polyline over the bounds: (x, y + h), (x + w/2, y), (x + w, y + h); a width of
    // exactly 0 takes 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);
    // The same wall, as the wall it is.
    [[nodiscard]] static std::shared_ptr<CLVPathPath> wallWithZone(const Rect &bounds);
    // No thickness handle until the polyline wall shapes its own: the base's would cover the
    // whole wall and take every press on it.
    Rect generateWallThicknessHandleRect() override { return kZeroRect; }

    // The joins of one face at every inner vertex, as lines (and arcs for the round join) to
    // where the face turns: the left face walked from the start, the right face from the end.
    // Nothing for fewer than three vertices.
    void miterLeftWallPath(BezierPath &path, double halfWallThickness) const;
    void roundLeftWallPath(BezierPath &path, double halfWallThickness) const;
    void bevelLeftWallPath(BezierPath &path, double halfWallThickness) const;
    void miterRightWallPath(BezierPath &path, double halfWallThickness) const;
    void roundRightWallPath(BezierPath &path, double halfWallThickness) const;
    void bevelRightWallPath(BezierPath &path, double halfWallThickness) const;

    // The left face through every inner join to the end of the last segment (the given points
    // are replaced by the last segment's); the right face backwards through every inner join to
    // the start corner of the segment given (the first).
    void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;
    void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;

    // One face of the wall with its two end corners, appended to path: the left one from the
    // start corner to the end corner; the right one from the end corner back to the start corner
    // (the stroke outline's right run). Nothing for fewer than two vertices.
    void loadLeftWallPath(BezierPath &path) const;
    void loadRightWallPath(BezierPath &path) const;

private:
    enum class WallWalk { LeftForward, RightBackward };
    void appendNodeJoins(BezierPath &path, double halfWallThickness, std::uint32_t joinStyle, WallWalk walk) const;
    void appendNodeJoinsOfStyle(BezierPath &path, double halfWallThickness, WallWalk walk) const;
};

} // namespace velloran
