// CLVBezWall: a curved wall ("Bezier Wall") along a free Bezier path, whose nodes may be
// corners. It is drawn from the smooth wall's pieces, but at each inner node the faces are split
// into legs, one per element: on the outside of a bend a face ends at the corner of its offset
// and joins the next element's face by the wall's nodes join style (bevelled, rounded about the
// node, or mitred up to the miter limit); on the inside it is cut where the two elements' faces
// cross. A node's handles move freely; Command with a node's incoming handle moves the node too.
// A wall of three elements or more shows the node handle, whose tab steps the join style.
#pragma once

#include "model/walls/CLVSmoothWall.h"

namespace velloran {

class CLVBezWall : public CLVSmoothWall {
public:
    CLVBezWall() = default;
    explicit CLVBezWall(const CLVGraphic &source) : CLVSmoothWall(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A pointed arch over the bounds (140 by 75 for a width of 0, inset by half the line width
    // when the wall draws a line), with a corner at its apex.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    [[nodiscard]] std::int32_t pathConstraint() const override { return 6; }
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The node handle, outside the first inner node's bend, across the directions of the handles
    // either side of it.
    void generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle) override;
    // Nodes in the graphic handle colour, each element's handles as a Bezier graphic's (a
    // curve's control line between its two control points).
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] GraphicsColor controlHandleColor() const override { return CLVBezier::controlHandleColor(); }
    void drawCentrePathHandlesInView(GraphicViewHost *view) override { drawElementHandlesInView(view); }
    [[nodiscard]] GraphicsColor wallThicknessHandleColor() const override { return graphicHandleColor(); }

    // The faces by legs, one per element, joined at the inner nodes.
    void leftWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments, CLVWallInteriorSpec *interior,
                                Index startIndex, Index endIndex) const override;
    void rightWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments, CLVWallInteriorSpec *interior,
                                 Index startIndex, Index endIndex) const override;
    // The gradient's guides by legs too, both built forwards at once and kept element for
    // element in step: the outside guide takes the join, the inside one stays at its trim.
    void gradientConnectingLeftPath(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments,
                                    Index startIndex, Index endIndex) const override;

private:
    struct Walk;
    // One leg of the face to the walk's left from traversal index a; the index the next leg
    // starts at.
    Index faceLeg(BezierPath &path, const Walk &walk, CLVWallInteriorSpec *interior, Index a) const;
    void connectWalk(BezierPath &path, const Walk &walk, CLVWallInteriorSpec *interior, Index from, Index to) const;
    // One leg of both guides from piece a; the index the next leg starts at.
    Index gradientLeg(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments, Index a) const;
};

} // namespace velloran
