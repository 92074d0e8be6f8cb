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
#include "model/roles/WallGraphicRole.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallSpec.h"

#include <optional>
#include <vector>

namespace velloran {

class CLVWallPath : public CLVPath, public WallGraphicRole, public WallPathRole {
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
    // settings in place hand a copy of them first). Nothing outside a document.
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
    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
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

private:
    // A new wall starts from the shared default for new walls, never joined.
    CLVWallSpec wallSpec_ = CLVWallSpec::newWallSpec();
};

} // namespace velloran
