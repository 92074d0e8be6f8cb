// CLVSmoothWall: a curved wall ("Smooth Wall") along a chain of cubic curves whose nodes stay
// smooth while they are edited: dragging a node's handle turns the opposite handle with it
// (Control keeps the dragged handle's direction, Command its length). It is drawn as a band of
// the wall's thickness round its centre path, with the end shapes and joins of the other walls.
//
// The band is built from pieces (CLVWallBezSegment.h): every element of the centre path is cut
// into eighths, an eighth whose faces stray from half the thickness by more than 0.07 % of it,
// or whose speed along the curve varies strongly, into eighths again (at most three levels); a
// run of eighths where the curve has slowed down sevenfold or more (a cusp) becomes one pinch
// piece. Where the faces cross one another (a band overlapping itself) the stroke leaves out
// what runs inside the band narrowed a little; a wall thinner than 0.8 whose faces cross is
// made 0.8 thick first, as an undoable change. The pieces are derived data, rebuilt whenever
// the outline is; the outlines are in CLVSmoothWallOutlines.cpp.
//
// CLVBezWall (CLVBezWall.h) is the same wall with corner nodes allowed.
#pragma once

#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallBezSegment.h"

#include <array>
#include <memory>
#include <optional>

namespace velloran {

class CLVWallInteriorSpec;

class CLVSmoothWall : public CLVPathPath {
public:
    CLVSmoothWall();
    explicit CLVSmoothWall(const CLVGraphic &source);
    ~CLVSmoothWall() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A smooth arch over the bounds (140 by 75 for a width of 0, inset by half the line width
    // when the wall draws a line): nodes at the bottom corners and the top middle, whose tangent
    // is horizontal.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    [[nodiscard]] std::int32_t pathConstraint() const override { return 7; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return true; }

    // --- pieces ------------------------------------------------------------------------------------
    [[nodiscard]] const CLVWallBezSegmentList &smoothWallBezSegments() const { return pieces_->segments; }
    // Rebuilds the pieces; a wall thinner than 0.8 whose faces cross is made 0.8 thick (with
    // undo) and rebuilt once more.
    void rebuildWallSegments();
    // Cuts one piece into eighths, judges each (refined, plain or pinched) and appends them.
    void appendSeg(CLVWallBezSegment &segment, int maxRecursions, double wallThickness, double totalSegLength,
                   std::shared_ptr<CLVWallPinchSegment> &openPinch) const;
    // The crossings of the current pieces' faces; none when they do not cross.
    [[nodiscard]] std::unique_ptr<CLVWallIntersectionSpec> anyIntersections() const;
    // The last rebuild found crossings, and the region inside which faces are left out.
    [[nodiscard]] bool foundIntersections() const { return pieces_->anyIntersections; }
    [[nodiscard]] const BezierPath &fillRegionPath() const { return pieces_->fillRegion; }

    // --- outlines (CLVSmoothWallOutlines.cpp) -------------------------------------------------------
    void buildWallStrokePath(BezierPath &outline) const override;
    void buildWallFillPath(BezierPath &outline) const override;
    // The closed band of the whole wall, overlaps included.
    void generateFillPath(BezierPath &path) const { generateFillPathWithHalfThickness(path, halfThickness()); }
    void generateFillPathWithHalfThickness(BezierPath &path, double halfWallThickness) const;
    // The left face from the start to the end, trimmed where the end shapes begin.
    void leftWallPathWithSegments(BezierPath &path, const CLVWallBezSegmentList &segments,
                                  CLVWallInteriorSpec *interior) const;
    // The right face from the end back to the start; continuing the subpath for the fill.
    void rightWallPathWithSegments(BezierPath &path, const CLVWallBezSegmentList &segments,
                                   CLVWallInteriorSpec *interior, bool fillCall) const;
    // The faces between the trims: the left offsets of pieces a .. b - 1, the right offsets of
    // pieces a down to b + 1. The Bezier wall splits them at its corner nodes.
    virtual void leftWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments,
                                        CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const;
    virtual void rightWallConnectingPath(BezierPath &path, const CLVWallBezSegmentList &segments,
                                         CLVWallInteriorSpec *interior, Index startIndex, Index endIndex) const;
    // The gradient's guides along both faces, the end caps reaching past the ends.
    void constructGradientPaths(BezierPath &left, BezierPath &right) const override;
    virtual void gradientConnectingLeftPath(BezierPath &left, BezierPath &right, const CLVWallBezSegmentList &segments,
                                            Index startIndex, Index endIndex) const;
    // The open face as a path (the end shapes left open), for joining: the whole curved face,
    // whichever corner is asked about.
    void loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner corner) override;
    void loadRightMateIntersectPath(BezierPath &path, MateFocusCorner corner) override;
    // A joined inside corner moves to the crossing of this wall's curved face with the other
    // wall's face nearest the joint point (both walls take it); without one both go back to
    // their plain face points.
    bool refineReliefMateWithWall(CLVWallLine &other, Point focusPoint, MateFocusCorner corner,
                                  MateFocusCorner otherCorner) override;

    // --- edits ---------------------------------------------------------------------------------------
    void moveBoundsWithVector(double dx, double dy) override;
    // A node moves with both its handles; an end that was joined is freed.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // Nodes move as above; a handle keeps the opposite handle on its line through the node;
    // the wall's own knobs as every wall's.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Joins the ends again after a knob moved the nodes or handles beside them.
    void checkCheckmateWithKnob(Index knob);
    void transformGraphic(const CLVAffineTrans &transform) override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    [[nodiscard]] BezierPath svgWallFillOutline() override;
    [[nodiscard]] BezierPath svgWallStrokeOutline() override;
    // The four end sliders, across the wall's direction at each end.
    void generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double angle) override;
    // The node handle is the Bezier wall's alone.
    void generateNodeWallHandleRect(Rect &hitRect, BezierPath &handle) override;
    // Nodes in the Bezier handle colour, control handles in the smooth control colour, control
    // lines in the control colour: a node's line runs from its incoming to its outgoing handle.
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] GraphicsColor controlHandleColor() const override { return smoothControlHandleColor(); }
    void drawCentrePathHandlesInView(GraphicViewHost *view) override;
    // The thickness handle keeps the other walls' handle colour.
    [[nodiscard]] GraphicsColor wallThicknessHandleColor() const override { return CLVPathPath::graphicHandleColor(); }
    [[nodiscard]] Index nSnappingPoints() const override { return vertexOnlyNSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return vertexOnlySnappingPointAtIndex(index); }

protected:
    // The controls of a new wall's two arch curves, from its box's x, y, width and height.
    using ArchControls = std::array<Point, 4> (*)(double x, double y, double w, double h);
    // Gives a new wall its arch over the bounds (140 by 75 for a width of 0, inset by half the
    // line width when it draws a line): from the bottom left corner to the top middle and on to
    // the bottom right corner, in two curves with the kind's controls.
    static void setDefaultArch(CLVSmoothWall &wall, const Rect &bounds, ArchControls controls);

    // The pieces and what the last rebuild found; derived data, rebuilt by the outlines.
    struct Pieces {
        CLVWallBezSegmentList segments;
        CLVWallBezSegmentList cache;
        std::size_t cacheIndex = 0;
        BezierPath fillRegion;
        std::unique_ptr<CLVWallIntersectionSpec> intersections;
        bool anyIntersections = false;
    };
    // Rebuilds the pieces for the thickness; answers whether the faces cross with a line drawn.
    bool rebuildPieces(double wallThickness) const;
    // The next piece of the previous rebuild, cleaned (a pinch is not taken back), else a new one.
    [[nodiscard]] CLVWallBezSegmentPtr pieceFromCache() const;
    // Rebuilds the pieces unless they were built for the current path and thickness.
    void ensurePieces() const;
    // The centre path's handles element by element, as a Bezier graphic draws them, with the
    // control lines in the control colour.
    void drawElementHandlesInView(GraphicViewHost *view);
    // The half thickness the outlines are built at.
    [[nodiscard]] double halfThickness() const { return wallSpec().wallThickness() * 0.5; }
    std::unique_ptr<Pieces> pieces_;
    // The path and thickness the pieces were built for.
    mutable std::optional<BezierPath> builtPath_;
    mutable double builtThickness_ = 0;
};

} // namespace velloran
