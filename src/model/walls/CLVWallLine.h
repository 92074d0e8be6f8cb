// CLVWallLine: the straight wall, a two-point centre line (a move to the start, a line to the
// end) drawn as a band of the wall's thickness with shaped corners. Its menu name is "Straight
// Wall"; a drag with the Wall tool draws one, and an end dropped on another wall's end joins
// them: with one other wall a mate (both corners of the junction shaped), with more a joint
// (each wall joined with its neighbour around the junction). Moving, transforming or dragging a
// vertex frees the joined ends first and joins them again where they land; deleting a wall frees
// the walls at both its ends.
//
// The outlines (CLVWallLineOutlines.cpp) are built from the pieces of CLVWallPath and cached:
// the stroke outline, what the line style strokes, one or two runs; the fill outline, the closed
// band that fills, patterns, gradients and the conversions take. Joining is in
// CLVWallLineJoints.cpp, the conversions, cuts, doubling and reversal in CLVWallLineEdits.cpp,
// the thickness handle and the corner sliders a selected wall shows in CLVWallLineHandles.cpp.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "model/roles/SvgWritingRole.h"
#include "model/walls/CLVWallPath.h"

#include <memory>

namespace velloran {

class CLVWallLine : public CLVWallPath, public GradientWallRole, public SvgWallForm {
public:
    CLVWallLine();
    // A wall converted from another path graphic, which keeps its attributes (and its settings
    // when it is a wall).
    explicit CLVWallLine(const CLVGraphic &source);
    ~CLVWallLine() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // A horizontal wall across the middle of the bounds; a width of exactly 0 takes 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    // --- outlines (CLVWallLineOutlines.cpp) --------------------------------------------------------
    // The stroke outline: the six pieces in order, or for a wall shorter than a tenth of its
    // thickness a square 0.4 half thicknesses wide about the start. Cached until a change.
    [[nodiscard]] const BezierPath &wallStrokePath();
    // The fill outline: the band closed by the fill forms. Cached until a change.
    [[nodiscard]] const BezierPath &wallFillPath();
    // Appends the stroke outline's pieces to the path.
    virtual void buildWallStrokePath(BezierPath &outline) const;
    // Appends the fill outline's pieces to the path (nothing for an empty centre line).
    virtual void buildWallFillPath(BezierPath &outline) const;
    // Whether the stroke outline is kept between requests; a kind whose outline reads settings
    // that change without notice builds it at every request.
    [[nodiscard]] virtual bool keepsWallStrokePath() const { return true; }
    [[nodiscard]] BezierPath strokeOutlineForGuidelines() const override;
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override { return wallStrokePath(); }
    [[nodiscard]] std::optional<BezierPath> bezPathForGradientFill() override { return wallFillPath(); }
    // The corners of the faces, without shapes (raw) and as the drawn shapes place them.
    [[nodiscard]] Point rawStartLeftWallPathPoint() const;
    [[nodiscard]] Point rawEndLeftWallPathPoint() const;
    [[nodiscard]] Point rawEndRightWallPathPoint() const;
    [[nodiscard]] Point rawStartRightWallPathPoint() const;
    [[nodiscard]] Point startLeftWallPathPoint() const;
    [[nodiscard]] Point endLeftWallPathPoint() const;
    [[nodiscard]] Point endRightWallPathPoint() const;
    [[nodiscard]] Point startRightWallPathPoint() const;
    // The width across which a gradient is laid, and its two guides along the faces.
    [[nodiscard]] double gradientHeight() const override;
    void constructGradientPaths(BezierPath &left, BezierPath &right) const override;
    // Walls take only the gradients laid across them: any other kind is stored as a vertical one.
    [[nodiscard]] bool acceptsGradient(const CLVGradientFill &gradient) const override;
    void setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill) override;

    // --- bounds, drawing and hits ------------------------------------------------------------------
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    // Whether a corner's stored shape reaches past the band by the line (open, forward, folded,
    // round, the joined bevel, round and miter, the arrows).
    [[nodiscard]] static bool extendedBoundsWithWallCornerShape(std::uint32_t shape);
    [[nodiscard]] bool boundsExtended() const;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    // The triangle at the start pointing along the wall, drawn after the vertex knobs (not for a
    // wall locked against moving or with its vertices cloaked).
    void overlayStartHandle() override;
    // The start marker: tip 3.38 half handle widths along the wall from the start, base 1.04
    // behind it, 3.12 wide.
    [[nodiscard]] BezierPath startHandlePath(double halfHandleWidth) const;
    // SVG: the wall form, its band as drawn (the fill and stroke outlines, the dashed centre
    // line); the centre line alone, as a polyline of its points, where a path's element is asked.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] BezierPath svgWallFillOutline() override { return wallFillPath(); }
    [[nodiscard]] BezierPath svgWallStrokeOutline() override { return wallStrokePath(); }
    [[nodiscard]] BezierPath svgWallCentreLine() const override { return path(); }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

    // --- handles (CLVWallLineHandles.cpp) --------------------------------------------------------------
    // The thickness handle, 5 by 2.6 half handle widths on the right face, centred between 11.2
    // and 24.5 half handle widths from the start (half the wall's length when it falls between).
    Rect generateWallThicknessHandleRect() override;
    [[nodiscard]] const BezierPath &wallThicknessHandlePath() const { return thicknessHandlePath_; }
    // A corner's slider: a rail 7 half handle widths long along the wall outside its face, the
    // tab showing the corner's shape (position 1 towards the wall's middle). Reliefs and arrows
    // show none.
    void generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &handle, double angle) override;
    // One slider in its own place: rail along y 0.25 to 1.05, tab up to -1.05 (half handle widths).
    static void generateWallEndHandleRect(Rect &hitRect, BezierPath &handle, std::uint32_t shape, double halfHandleWidth);
    // Where a shape puts the slider's tab, as a share of the rail.
    [[nodiscard]] static double shiftForWallCornerShape(std::uint32_t shape);
    // A slider's rail: its inner edge's start and the vector along it; none below 8 elements.
    static bool fromHandlePath(const BezierPath &handle, Point *referencePoint, Point *referenceVector);
    // One step of a corner shape or a join style for a drag of that share of the rail.
    [[nodiscard]] static std::uint32_t resizeWallCornerShape(std::uint32_t shape, double moveDistance);
    [[nodiscard]] static std::uint32_t resizeWallJoinStyle(std::uint32_t style, double moveDistance);
    // A slider's drag steps its corner's shape, or at a joined end the end's join style (joining
    // again with it); a drag too short to step is gathered.
    void resizeWallEndKnobByVector(MateFocusCorner corner, Point &vector, const Rect &handleRect) override;
    // The thickness handle's drag across the wall: twice the drag across, not below three half
    // handle widths (nor 0.75 of a stroked wall's line), spread to the walls joined to it.
    void resizeWallThicknessByVector(Point &vector) override;
    void setAndCheckWallThickness(double thickness, GraphicList &calling, const GraphicList &check) override;
    // Along an axis the base draws the handle; at any other angle the turned rectangle.
    void drawWallThicknessHandleInView(GraphicViewHost *view) override;
    void moveBoundsWithVector(double dx, double dy) override;

    // --- creation and edits ------------------------------------------------------------------------
    // A drag from the press to the end point; when it ends, the new wall joins the walls its
    // ends touch.
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;
    Index createResizeByMovingKnob(Index knob, Point *vector) override;
    bool endDragCreation() override;
    // A vertex drag keeps the wall parallel to the nearer axis: the other end follows across;
    // with Shift the dragged end moves along the wall's axis only and the other end stays.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // A vertex drag frees the joined ends first (with undo) and joins both ends where they land.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    // A move frees the joined ends (with undo) and joins them again where the wall lands; the
    // walls left behind at a joint join each other again.
    void didMoveWithVector(double dx, double dy) override;
    // Moved with the walls it is joined to: the joins and their corners stay, the corners' match
    // points moved with the wall.
    void didMoveWithDrawing(double dx, double dy) override;
    // An arrow added at a joined end frees it; one taken away joins that end again.
    void setArrow(std::shared_ptr<const CLVArrow> arrow) override;

    // --- connections ---------------------------------------------------------------------------------
    // Frees the walls joined at either end (the wall is going away).
    void removeConnections() override;
    void deleteConnections() override;
    // The other walls with an end at the point lose their join there (with undo); at a joint the
    // walls that remain join each other again.
    void unmateOtherWallsAtPoint(Point point);
    // Frees this wall's joined ends, with one undo of its settings: shapes Open, flags off.
    void detachMatedEnds();

    // --- joining (CLVWallLineJoints.cpp) -------------------------------------------------------------
    bool freeMateWallEnds(CLVWallPath &other, std::optional<Point> keyPoint) override;
    bool jointWallEnds(const std::vector<CLVWallPath *> &walls, std::optional<Point> keyPoint) override;
    [[nodiscard]] bool joinsStartToOwnEnd() const override { return true; }
    bool freeMateStartToEnd(CLVWallPath &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                            bool selfMaster) override;
    bool freeMateStartToStart(CLVWallLine &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd);
    bool freeMateEndToEnd(CLVWallLine &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd);
    // The point where a face of this wall meets the other wall, as the straight wall leaves it;
    // curved walls refine it to where the two faces truly cross (both walls' points), answering
    // whether they did.
    virtual bool refineReliefMateWithWall(CLVWallLine &, Point, MateFocusCorner, MateFocusCorner) { return false; }
    // The face of that corner as a path, for such a refinement: the left or right face line below
    // (a curved wall's curved face).
    void loadReliefMatePath(BezierPath &path, MateFocusCorner corner);
    void setRefinedReliefMatePoint(Point point, MateFocusCorner corner);
    void resetReliefWithMateFocusCorner(MateFocusCorner corner);
    // The line of one face, for a curved wall that cuts its own face against this wall: a move
    // and a line along the left face (start to end) or the right face (end to start) with that
    // side's corners taken as Open (an arrow's shape still applies). The straight wall has one
    // face line a side, whichever corner is asked about; a polyline wall answers its end
    // segment's.
    virtual void loadLeftMateIntersectPath(BezierPath &path, MateFocusCorner corner);
    virtual void loadRightMateIntersectPath(BezierPath &path, MateFocusCorner corner);

    // --- conversions and edits (CLVWallLineEdits.cpp) ---------------------------------------------------
    // The axis-parallel rectangle of the wall's dominant direction, its thickness across.
    [[nodiscard]] Rect rectForConversion() const;
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &target) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &target) override;
    [[nodiscard]] GraphicList convertToLine();
    // A wall closed at both ends as lines: the four sides of its conversion rectangle.
    [[nodiscard]] virtual GraphicList convertToLinesAllClosed();
    // The stroke outline's runs as lines, and the fill outline (when the wall fills or carries
    // an annotation) before them for a stroke in front, after them otherwise; a wall with one end
    // closed is one path of its stroke outline, a wall closed at both ends the rectangle.
    [[nodiscard]] virtual GraphicList convertToPath();
    [[nodiscard]] GraphicList convertToPathAllClosed();
    [[nodiscard]] GraphicList convertToPolygon();
    [[nodiscard]] GraphicList convertToRect();
    [[nodiscard]] GraphicList convertToRotatedRect();
    // The pieces of the cut are walls; the corners at the cut open.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    [[nodiscard]] GraphicList addVertexWithInsertPicker(CLVGraphic &insertPicker) override { return cutWithKnife(insertPicker); }
    // Two walls meeting at the midpoint, their corners open there.
    [[nodiscard]] GraphicList doubleVertices() override;
    [[nodiscard]] bool acceptsDoubleVertices() const override { return true; }
    // A new wall along the reversed line; corners, match points and joined flags go with their
    // ends and sides.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;

    // --- fixed answers ---------------------------------------------------------------------------------
    [[nodiscard]] std::int32_t pathConstraint() const override { return 0; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return false; }
    [[nodiscard]] bool acceptsBrush() const override { return false; }
    [[nodiscard]] bool acceptsCrossOver() const override { return false; }
    [[nodiscard]] Index nSnappingPoints() const override { return 3; }
    // Where the path leaves its start (the first point of element 1) and from where it arrives
    // at its end (the last control point of a curve, else the vertex before); (0, 0) below two
    // elements.
    [[nodiscard]] Point approachToStart() const;
    [[nodiscard]] Point approachToEnd() const;
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

private:
    class PathConversion;
    class DetailsEdits;
    // What the conversion of a path into a wall asks of the new wall, and what the details
    // drawer edits; each made when first asked.
    std::unique_ptr<PathConversion> pathConversion_;
    std::unique_ptr<DetailsEdits> detailsEdits_;
    BezierPath thicknessHandlePath_;
    [[nodiscard]] std::uint32_t drawFormCornerShape(MateFocusCorner corner) const;
    // In its layer's list (a wall being created has its layer but is not in it yet).
    [[nodiscard]] bool placedInLayer() const;
    // The walls with an end at the point, near this wall's bounds or anywhere.
    void unmateWallsAtPoint(Point point, bool nearOwnBounds);
    // Both corners of one end Open and its flag off, freeing the walls joined there first.
    void freeStartEnd();
    void freeEndEnd();
};

} // namespace velloran
