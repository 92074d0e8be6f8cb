// CLVPathPath: a wall whose centre line is a polyline of any number of vertices (the conduits of
// the automation interface are these). Its menu name is "Path Path"; the Technical palette's
// Double Path cell draws one click by click, and Tools > Convert > Wall makes one of a path of
// more than two points. It is a free wall (CLVWallFreePath.h): its vertices move one by one, its
// ends join other walls as a straight wall's do.
//
// At its two ends it is shaped as a straight wall along its first and last segments (the pieces
// of CLVWallPath); at each inner vertex the faces are joined by the settings' nodes join style:
// mitred up to the miter limit (in half thicknesses from the vertex), rounded about the vertex,
// or bevelled. On the inside of a bend the two face lines are cut where they cross; when that
// point lies beyond either face segment (a segment shorter than the wall is thick) the vertex
// adds no point. The outlines are in CLVPathPathOutlines.cpp; the conversion to paths, fillet,
// chamfer and the end segments' face lines in CLVPathPathEdits.cpp. A selected wall of three
// vertices or more shows a node handle outside its first bend, whose tab steps the nodes join
// style.
//
// Made from another path graphic, it is also the band the filled-shape conversion asks of a
// stroked polyline (WallBandGenerator): its settings take the line's width, join, miter limit and
// caps, and its fill outline is the stroke's outline with the wall's joins. The smooth and Bezier
// walls answer the same role with their curved bands.
#pragma once

#include "model/walls/CLVWallFreePath.h"

#include <memory>

namespace velloran {

class CLVPathPath : public CLVWallFreePath {
public:
    CLVPathPath();
    explicit CLVPathPath(const CLVGraphic &source);
    ~CLVPathPath() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // A peaked polyline over the bounds: (x, y + h), (x + w/2, y), (x + w, y + h); a width of
    // exactly 0 takes 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);
    // The same wall, as the wall it is.
    [[nodiscard]] static std::shared_ptr<CLVPathPath> wallWithZone(const Rect &bounds);
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return true; }
    [[nodiscard]] bool acceptsDoubleVertices() const override { return false; }
    // Whether the nodes join style applies: a wall of more than two elements.
    [[nodiscard]] bool acceptsNodesWallJoinStyle() const { return path().elementCount() > 2; }
    // The last click of a creation: each end joins the walls it was dropped on.
    void lastPointBezInView(BezierCreationHost *view) override;

    // The two outlines along every segment: the start pieces on the first segment, the end
    // pieces on the last, the faces through every inner join; below two elements the straight
    // wall's.
    void buildWallStrokePath(BezierPath &outline) const override;
    void buildWallFillPath(BezierPath &outline) const override;

    // The gradient's guides along the faces at the given signed half height: the straight
    // wall's ends on the first and last segments, and one point at each inner vertex where the
    // two segments' guide lines cross (their midpoint where they do not, or where a bend inside
    // is nearly straight).
    void constructGradientPaths(BezierPath &left, BezierPath &right) const override;
    void gradientWallPath(BezierPath &path, double signedHalfWallThickness) const;

    // The end sliders lie along the last segment.
    void generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double angle) override;
    // The node handle's glyph: the slider of Half Back for Bevel, Folded for Round, Joined Miter
    // for any other style.
    [[nodiscard]] static std::uint32_t nodeHandleWallCornerShapeWithWallJoinStyle(std::uint32_t style);
    // The node handle: the glyph of the nodes join style along the first segment, ending at the
    // first inner vertex, outside the bend there. Nothing below three elements.
    void generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle) override;
    // A drag along the node handle's rail steps the nodes join style (past 0.2 of the rail) and
    // joins the end again; a shorter one gathers.
    void resizeNodeKnobByVector(Point &vector, const Rect &handleRect) override;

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

    // The face line of an end segment for a curved wall cutting its face against this one: the
    // start-left and end-left corners on the left face, the end-right and start-right ones on the
    // right, each a move from the end vertex's face point to the next vertex's (nothing for a
    // corner of the other side); the straight wall's below three elements.
    void loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner corner) override;
    void loadRightMateIntersectPath(BezierPath &path, MateFocusCorner corner) override;

    // --- conversions and corners (CLVPathPathEdits.cpp) ------------------------------------------------
    // One path per run of the stroke outline (lines only), and the fill outline (for a wall that
    // fills or carries an annotation) first for a stroke in front, last otherwise; with exactly
    // one end closed, the straight wall's single path round the band.
    [[nodiscard]] GraphicList convertToPath() override;
    // Closed at both ends, the lines of its band's outline, corners and joins as drawn (the
    // straight wall's rectangle from end to end would cut across its bends).
    [[nodiscard]] GraphicList convertToLinesAllClosed() override;
    // Tools > Combine > Fillet: every inner corner rounded at the radius, a Bezier wall with the
    // same settings (nothing until that kind is registered); any other type is the chamfer,
    // every inner corner cut off, a polyline wall. Ends stay where they are.
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] GraphicList chamferWithRadius(double radius, int type);

private:
    class BandGenerator;
    std::unique_ptr<BandGenerator> bandGenerator_;

    enum class WallWalk { LeftForward, RightBackward };
    void appendNodeJoins(BezierPath &path, double halfWallThickness, std::uint32_t joinStyle, WallWalk walk) const;
    void appendNodeJoinsOfStyle(BezierPath &path, double halfWallThickness, WallWalk walk) const;
};

} // namespace velloran
