// CLVWallPath: the base of wall graphics, an open path along the wall's centre line that owns the
// wall's settings (CLVWallSpec). Never created itself; CLVPathPath is the wall along a free
// polyline centre line.
//
// A wall is a band of its thickness around the centre line. Its left face lies on the side
// reached by turning the wall's direction by -90 degrees (on the canvas, whose y grows downward,
// the left of the direction of travel), at h (sin a, -cos a) from the line of direction a, with h
// half the thickness; the right face on the other side. The outline pieces below build the band
// of one straight segment: the start and end pieces shape the four corners by the settings'
// corner shapes, the faces run between them; each appends to a path it is given, so the polyline
// wall assembles its outlines from them (CLVPathPathOutlines.cpp). The pieces are in
// CLVWallPathOutlines.cpp.
//
// The base also finds the walls whose ends touch this one's ("mates") and hands them to the
// joining of the straight wall (CLVWallLine); it keeps the caches of the two outlines a subclass
// builds (the stroke outline and the closed fill outline), translated on moves and dropped on
// any other change. The outlines serve the automation interface's offset paths as well
// (api/ApiOffsetPath.h).
#pragma once

#include "model/hosts/MoveServiceRoles.h"
#include "model/roles/KnobUndoRole.h"
#include "model/roles/WallGraphicRole.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallSpec.h"

#include <array>
#include <optional>
#include <vector>

namespace velloran {

// The face ends of a wall, as the joining and the handles name them.
enum class MateFocusCorner : std::uint32_t { StartLeft = 8821, EndLeft = 8822, EndRight = 8823, StartRight = 8824 };

class CLVWallPath : public CLVPath, public WallGraphicRole, public WallPathRole, public KnobUndoRole {
public:
    CLVWallPath() = default;
    // A wall made from another path graphic: its attributes, and every setting of its wall when
    // it is one.
    explicit CLVWallPath(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The wall roles; everything else as a path answers.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] CLVWallPath &wallGraphic() override { return *this; }
    [[nodiscard]] const CLVWallPath &wallGraphic() const override { return *this; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] bool acceptsWallSpec() const override { return true; }
    [[nodiscard]] const CLVWallSpec &wallSpec() const { return wallSpec_; }
    [[nodiscard]] CLVWallSpec &mutableWallSpec() { return wallSpec_; }
    // Keeps a copy of the settings; no undo, no redraw.
    void setWallSpec(const CLVWallSpec &spec) { wallSpec_ = spec; }
    // Registers the undo that gives the wall its current settings back, takes the new ones and
    // tells the wall it changed.
    void setWithUndoWallSpec(const CLVWallSpec &spec);
    // Registers the undo that gives the wall these settings back (callers about to change the
    // settings in place hand a copy of them first). Nothing outside a document. The wall's next
    // didChange tells its drawing that its settings changed (kWallSpecDidChangeNotification).
    void registerWallSpecUndo(const CLVWallSpec &spec);
    // The same on the given document's undo manager.
    void registerWallSpecUndoOn(CLVDocument *document, const CLVWallSpec &spec);

    // The centre line's vertices: the end point of each element (a close reaches back to its
    // subpath's start), a vertex closer to the one before than a direction can be taken from
    // left out. The first is the wall's start, the last its end.
    [[nodiscard]] std::vector<Point> wallVertices() const;
    // The first and last vertex; (0, 0) for an empty path.
    [[nodiscard]] Point startWallPoint() const override;
    [[nodiscard]] Point endWallPoint() const override;
    // The vertex after the start and the one before the end, from which the wall's direction at
    // each end is taken; (0, 0) below two elements.
    [[nodiscard]] Point startWallAngleReferencePoint() const;
    [[nodiscard]] Point endWallAngleReferencePoint() const;
    // Ends closer than this touch: half the window's half handle width.
    [[nodiscard]] double wallMatchDistance() const { return halfHandleWidth() * 0.5; }

    // The corner shape an arrow of that form is drawn as, and whether walls take the form.
    [[nodiscard]] static std::uint32_t wallCornerShapeWithArrowForm(int form);
    [[nodiscard]] bool acceptsArrowForm(int form) const override;
    // The arrow's size times the thickness times 0.25 (0 without an arrow); how far its wings
    // reach from the centre line.
    [[nodiscard]] double arrowSize() const;
    // An arrowhead shows at that end; an arrow shape stored without one has no head to draw.
    [[nodiscard]] bool arrowShownAtStart() const;
    [[nodiscard]] bool arrowShownAtEnd() const;
    [[nodiscard]] double arrowWingReach(double halfWallThickness) const;

    // The corner shapes the outlines draw: an arrow shown at an end replaces that end's shapes.
    [[nodiscard]] std::uint32_t drawFormStartLeftWallCornerShape() const;
    [[nodiscard]] std::uint32_t drawFormEndLeftWallCornerShape() const;
    [[nodiscard]] std::uint32_t drawFormEndRightWallCornerShape() const;
    [[nodiscard]] std::uint32_t drawFormStartRightWallCornerShape() const;
    // Closed (Butt and the arrows) ends the outline there; a Joint Relief is a joint; Butt and
    // the arrows do not join automatically.
    [[nodiscard]] static bool closedForWallCornerShape(std::uint32_t shape);
    [[nodiscard]] static bool jointForWallCornerShape(std::uint32_t shape) { return shape == kWallCornerJointRelief; }
    [[nodiscard]] static bool automateAllowedForWallCornerShape(std::uint32_t shape) { return !closedForWallCornerShape(shape); }
    [[nodiscard]] bool closedStartWallPath() const;
    [[nodiscard]] bool closedEndWallPath() const;
    [[nodiscard]] bool closedWallPath() const { return closedStartWallPath() && closedEndWallPath(); }
    [[nodiscard]] bool openSingleWallPath() const { return closedStartWallPath() != closedEndWallPath(); }
    [[nodiscard]] bool jointStartWallPath() const;
    [[nodiscard]] bool jointEndWallPath() const;
    [[nodiscard]] bool automateAllowedForStartWallPath() const;
    [[nodiscard]] bool automateAllowedForEndWallPath() const;
    [[nodiscard]] bool automateAllowedForWallPath() const;

    // --- knobs ------------------------------------------------------------------------------------
    // The wall's own knobs follow its path knobs from 3 x elements + 9: + 1 the thickness
    // handle, + 2 to + 5 the start-left, end-left, end-right and start-right corners, + 6 the
    // node handle; one more knob than the path counts.
    [[nodiscard]] Index knobBase() const { return 3 * path().elementCount() + 9; }
    [[nodiscard]] Index nKnobs() const override { return CLVPath::nKnobs() + 1; }
    [[nodiscard]] Index thicknessKnob() const { return knobBase() + 1; }
    [[nodiscard]] Index cornerKnob(MateFocusCorner corner) const;
    [[nodiscard]] Index nodeKnob() const { return knobBase() + 6; }

    // --- handles ------------------------------------------------------------------------------------
    // A selected wall shows, beside its vertex knobs, a thickness handle and a slider at each of
    // its four corners (and polyline walls a node handle). The shapes are a subclass's; the base
    // keeps them, joins them into the selected bounds, hit-tests and draws them, and hands their
    // drags to the subclass.
    // The thickness handle's hit rectangle, made first when the selected bounds are stale.
    [[nodiscard]] Rect wallThicknessHandleRect();
    [[nodiscard]] const Rect &wallEndHandleHitRect(MateFocusCorner corner) const;
    [[nodiscard]] const BezierPath &wallEndHandlePath(MateFocusCorner corner) const;
    [[nodiscard]] const Rect &nodeWallHandleHitRect() const { return nodeHandleRect_; }
    [[nodiscard]] const BezierPath &nodeWallHandlePath() const { return nodeHandlePath_; }
    [[nodiscard]] bool wallHandlesValid() const { return wallHandlesValid_; }
    // The thickness handle's rectangle: the visible bounds unless a subclass shapes one.
    virtual Rect generateWallThicknessHandleRect() { return visibleBounds(); }
    // One corner's slider, given the wall's direction at its start; the base makes none.
    virtual void generateWallEndHandle(MateFocusCorner corner, Rect &hitRect, BezierPath &path, double angle);
    virtual void generateNodeWallHandleRect(Rect &hitRect, BezierPath &path);
    // Makes the four sliders and the node handle anew and marks them current.
    void generateWallEndHandleRects();
    // What each handle's drag changes; the base changes nothing. The vector is the drag's, left
    // holding the movement made (zero lets the drag gather until it steps).
    virtual void resizeWallThicknessByVector(Point &vector);
    virtual void resizeWallEndKnobByVector(MateFocusCorner corner, Point &vector, const Rect &handleRect);
    virtual void resizeNodeKnobByVector(Point &vector, const Rect &handleRect);
    // The gap between a face and its slider: a third of the half handle width.
    [[nodiscard]] static double wallHandleBreakWithHalfHandleWidth(double halfHandleWidth) { return halfHandleWidth / 3; }
    // A hit in the rectangle grown to 1.5 times its size about its centre.
    [[nodiscard]] static bool checkHitWithPoint(Point point, const Rect &rect);
    // Sets the thickness of this wall and spreads it to the walls joined to it; the base does
    // nothing. Walls reached are added to calling; check lists the walls that may be reached.
    virtual void setAndCheckWallThickness(double thickness, GraphicList &calling, const GraphicList &check);
    // Sets the thickness with undo and tells the wall it changed.
    void setWallThickness(double thickness);

    Rect generateSelectedBounds() override;
    void invalidateBounds() override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // A handle's knob drags that handle; a vertex knob moves the vertex and joins both ends
    // where they land.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The handles' drags register the undo of every wall they change themselves.
    [[nodiscard]] bool registersKnobUndo(Index knob) const override { return knob > knobBase() && knob <= nodeKnob(); }
    // The thickness handle, the sliders and node handle in the wall-end colour, the vertex knobs,
    // then the start marker.
    void drawHandlesInView(GraphicViewHost *view) override;
    virtual void drawWallThicknessHandleInView(GraphicViewHost *view);
    // The thickness handle's colour: the graphic handle colour.
    [[nodiscard]] virtual GraphicsColor wallThicknessHandleColor() const { return graphicHandleColor(); }
    // The vertex knobs and control handles of the centre path: the path's own; the curved walls
    // draw theirs in their own colours.
    virtual void drawCentrePathHandlesInView(GraphicViewHost *view) { CLVPath::drawHandlesInView(view); }
    // The triangle at the start pointing along the wall; a subclass draws it.
    virtual void overlayStartHandle() {}

    // --- dimensions ---------------------------------------------------------------------------------
    // The centre line moved half the thickness across the first segment's axis towards the face
    // the settings' dimension names (left for Outside, right for Inside); empty for Center or an
    // empty path.
    [[nodiscard]] BezierPath generateWallDimensionPath() const;
    [[nodiscard]] BezierPath bezPathForDimensions() const override;

    // --- snapping -----------------------------------------------------------------------------------
    // The centre line, and a line across each end vertex reaching the thickness to either side.
    [[nodiscard]] Index nSnappingLines() const override { return 3; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 0; }
    // The first two centre-line points, then the stroke outline's points (a wall snapping to a
    // wall takes its start instead).
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override { return index == 0 || index == 1 ? 8 : 3; }
    void hGuideIntraTest(CLVSnap &) override {}
    void vGuideIntraTest(CLVSnap &) override {}
    void oGuideIntraTest(CLVSnap &) override {}
    [[nodiscard]] std::optional<BezierPath> bezPathForSnapping() const override { return path(); }
    // A wall's band is no curve to snap tangent to, nor a line to extend.
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    void loadPathsForTangentCheck(std::vector<BezierPath> &) const override {}

    // --- what a wall does not take ------------------------------------------------------------------
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return false; }

    // --- mates ------------------------------------------------------------------------------------
    // This wall when its end is within the match distance of the point and may join there;
    // without a point, this wall when it may join at all.
    [[nodiscard]] std::optional<GraphicList> wallMateGraphicsAtPoint(std::optional<Point> point) override;
    // The walls of the document (same layer) that may join at all; those whose thickness
    // differs from the given one by more than 0.5 % of the mean.
    [[nodiscard]] GraphicList allWallMateGraphics() const;
    [[nodiscard]] GraphicList allWallMateGraphicsWithDifferentWallThickness(double thickness) const;
    // Two walls along the same vertices (within the match distance) block each other's joining.
    [[nodiscard]] bool blockMateWithOverlayDuplicate(const CLVWallPath &other) const;
    // Takes the other wall's thickness and corner preference, when this wall joins by itself.
    void mateWallSpecWithWall(CLVWallPath &other);
    // Joins the end placed at the key point (every end without one) to the touching wall ends
    // among the graphics: one wall mates, several make a joint. The graphics default to the
    // document's.
    void checkMateWallEndsWithKeyPoint(std::optional<Point> keyPoint);
    void checkMateWallEndsWithKeyPoint(std::optional<Point> keyPoint, const GraphicList &graphics);
    void checkMateWallEndsWithKeyPoint(Point keyPoint) override { checkMateWallEndsWithKeyPoint(std::optional<Point>(keyPoint)); }
    void freeJoinsOfCopy() override;
    // Each end that may join, at its point.
    void establishWallConnections() override;
    // The joining itself, which the straight wall does; the base joins nothing.
    virtual bool freeMateWallEnds(CLVWallPath &other, std::optional<Point> keyPoint);
    virtual bool jointWallEnds(const std::vector<CLVWallPath *> &walls, std::optional<Point> keyPoint);
    // Joins this wall's start to its own end; only walls that answer it join so.
    [[nodiscard]] virtual bool joinsStartToOwnEnd() const { return false; }
    virtual bool freeMateStartToEnd(CLVWallPath &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                                    bool selfMaster);

    // --- outlines ---------------------------------------------------------------------------------
    // The pieces of the band along start -> end with half thickness h, in the order of its
    // outline: start-left, left face, end-left, end-right, right face, start-right. The left run
    // starts with the start-left piece's move, the right run with the end-right piece's (the
    // arrowheads continue the left run instead, so that a tip is a corner of one line). The fill
    // forms of the right-hand end pieces close the band into one subpath. A corner shape outside
    // the codes appends nothing.
    void startLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    // A line to the end-left corner.
    virtual void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void endLeftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void endRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void fillEndRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    // A line to the start-right corner: the right face runs backwards.
    virtual void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void startRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void fillStartRightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;

    [[nodiscard]] bool cachedWallStrokePathValid() const { return strokeOutlineValid_; }
    [[nodiscard]] bool cachedWallFillPathValid() const { return fillOutlineValid_; }
    // Any change but a move drops both outlines.
    void didChange() override;
    void clearEffects() override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    void moveBoundsWithVector(double dx, double dy) override;

    // The inherited dictionary with the settings under "WallSpecification" (through the archive
    // store in use, which shares equal settings).
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // Stored settings are loaded over the current ones, so keys a file leaves out keep theirs.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // The outline caches a subclass builds into: emptied and marked valid by the subclass.
    BezierPath strokeOutline_;
    BezierPath fillOutline_;
    bool strokeOutlineValid_ = false;
    bool fillOutlineValid_ = false;
    void invalidateWallOutlines()
    {
        strokeOutlineValid_ = false;
        fillOutlineValid_ = false;
    }

    // The stroke outline that guideline points read: the cached one, else as a subclass would
    // build it (the base builds none).
    [[nodiscard]] virtual BezierPath strokeOutlineForGuidelines() const
    {
        return strokeOutlineValid_ ? strokeOutline_ : BezierPath{};
    }

private:
    std::array<Rect, 4> endHandleRects_{};
    std::array<BezierPath, 4> endHandlePaths_;
    Rect nodeHandleRect_{};
    BezierPath nodeHandlePath_;
    Rect thicknessHandleRect_{};
    bool wallHandlesValid_ = false;
    // Settings changed with undo since the last didChange: the change is told then.
    bool wallSpecChangePending_ = false;
    // A new wall starts from the shared default for new walls, never joined.
    CLVWallSpec wallSpec_ = CLVWallSpec::newWallSpec();
};

} // namespace velloran
