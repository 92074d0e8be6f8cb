// CLVPath: the open polyline, a moveto followed by straight linetos, drawn press by press. It is
// the base of the polygon and of every shape drawn in a box, and it brings them the polyline
// creation steps (PathCreationSteps.h): they turn presses, drags, keys and the numeric entry into
// vertices and ask the graphic through small hooks (firstPointBez, createWithPoint,
// addSegmentForTrail and the rest), which the subclasses answer.
//
// Besides the loop: the conversions into connectors and orthogonal paths, the snapping lines and
// orientation segments, the extension line through a vertex, doubling and halving the vertices,
// splitting into separate lines, and the SVG "polyline" element.
//
// The implementation is split by concern: CLVPath.cpp (class, hooks, point access),
// PathCreationSteps.cpp (creation), CLVPathConversions.cpp, CLVPathSnapping.cpp and CLVPathSvg.cpp.
#pragma once

#include "model/path/CLVBezier.h"
#include "foundation/CLVXMLElement.h"

#include <optional>

namespace velloran {

class ShapeCreationHost;
struct KnifeCut;

class CLVPath : public CLVBezier {
public:
    CLVPath() = default;
    explicit CLVPath(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The caret (bottom left, top middle, bottom right) in the box inset by half the line width;
    // a width of 0 gives 140 by 75.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultPathWithBounds(const CLVGraphicClass &graphicClass,
                                                                        const Rect &bounds);

    // The path's bounds; the zero rectangle for an empty path.
    [[nodiscard]] Rect preciseBounds() const override;
    // The element count without the move that closing a path appends after its close: what the
    // counts of outlines (the elements a creation needs, the edges that snap) are measured in.
    [[nodiscard]] static Index drawnElementCount(const BezierPath &path);
    // The on-path point of a moveto or lineto, the end of a curve; the zero point otherwise.
    [[nodiscard]] Point pointForPathIndex(Index index) const { return pathVertex(path(), index); }
    // The same of any path.
    [[nodiscard]] static Point pathVertex(const BezierPath &path, Index index);
    // The direction from vertex 0 to vertex 1.
    [[nodiscard]] double orientationGraphic() const override;
    [[nodiscard]] bool acceptsOrientation() const { return path().elementCount() > 1; }

    // --- creation (PathCreationSteps.cpp) ---------------------------------------------------------

    [[nodiscard]] std::unique_ptr<CLVMouseTrail> firstPointBez(Point point) override;
    [[nodiscard]] std::int32_t pathConstraint() const override { return 2; }
    void addSegmentForTrail(CLVMouseTrail *trail) override;
    void addPointBez() override;
    [[nodiscard]] bool lastTwoPointsDistinct() const override;
    // A dragged point that guideline snapping (without Shift) moved from `unsnapped` to
    // `snapped`: kinds whose creation keeps a shape correct it here; the path takes it as it is.
    [[nodiscard]] virtual Point guidelineCreationPoint(Point, Point, Point snapped) const { return snapped; }
    // The view shows the marks of both corners of the bounds instead of one at the point.
    [[nodiscard]] virtual bool doubleBoundsCursorAtCreate() const { return false; }
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override { return true; }
    // Between clicks, with the button up, the loose vertex follows the pointer (a rubber edge
    // from the last click), so a first click shows its edge at once; kinds whose loose point
    // should wait for the next press keep it where it is.
    [[nodiscard]] virtual bool loosePointFollowsPointer() const { return false; }
    // Around the click-by-click creation: before its first vertex, with the press's modifiers,
    // and once it has ended, kept or not.
    virtual void willBeginPolylineCreation(std::uint64_t modifierFlags) { (void)modifierFlags; }
    virtual void didEndPolylineCreation() {}

    // --- capabilities ----------------------------------------------------------------------------

    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return true; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    // Every inner corner rounded or cut off, the ends kept (model/fillet/PathFillet.h).
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] bool acceptsHalveVertices() const override { return true; }

    // --- vertex edits and conversions (CLVPathConversions.cpp) -----------------------------------

    [[nodiscard]] const CLVGraphicClass &classWithDoubleVertices() const override;
    [[nodiscard]] const CLVGraphicClass &classWithInsert() const override;
    // A straight edge to every segment's midpoint and on to its end.
    [[nodiscard]] GraphicList doubleVertices() override;
    // Every other vertex: the odd vertices go, and for an odd segment count the middle of the
    // even segments stand in for them.
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override;
    // A plain path's closed polygon through the same vertices.
    [[nodiscard]] GraphicList convertToClosed() override;
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // The three-segment path that an orthogonal conversion starts from: through the middle of
    // the larger of the two spans between the first and the last vertex. None without two vertices.
    [[nodiscard]] std::optional<BezierPath> orthogonalThreeSegmentPath() const;
    // Four lines along the edges of the bounds; none while the line class is not registered.
    [[nodiscard]] std::optional<GraphicList> linesForBorder();
    // One line for every moveto followed by a lineto; none for no path.
    [[nodiscard]] std::optional<GraphicList> individualLinesWithBezier(const BezierPath &path);

    // --- the knife (CLVPathKnife.cpp) ---------------------------------------------------------------

    // A knife's crossing slices the path into pieces of this class; one snapped to a vertex
    // drops that vertex. Any other tool than a knife leaves the path whole.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;

    // --- snapping (CLVPathSnapping.cpp) -----------------------------------------------------------

    [[nodiscard]] Index nSnappingPoints() const override { return midPointOpenNSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointOpenSnappingPointAtIndex(index); }
    [[nodiscard]] Index nSnappingLines() const override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override;
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] bool loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint,
                                              double checkDistance) override;
    // Orientation snapping parallel (kind 10) or perpendicular (kind 11) to this path's segments,
    // measured from the dragged graphic's orientation reference.
    void oGuideIntraTest(CLVSnap &snap) override;
    // While this graphic is the one being created, the segment in progress does not orient
    // snapping; the canvas sets it for the length of the creation.
    [[nodiscard]] bool isCreatingGraphic() const { return testFlag(kBezierFlagCreating); }
    void setCreatingGraphic(bool flag) { setFlag(kBezierFlagCreating, flag); }

    // --- SVG (CLVPathSvg.cpp) --------------------------------------------------------------------

    // The element named by the caller, with the graphic's identifier; style attributes come with
    // the SVG writer.
    [[nodiscard]] CLVXMLElement svgRepresentationRoot();
    // "polyline" with "points"; none when the drawn path gives no point list.
    [[nodiscard]] std::optional<CLVXMLElement> svgRepresentationPolyline();
    // "path" with "d".
    [[nodiscard]] std::optional<CLVXMLElement> svgRepresentationBezier();
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;

protected:
    // The new graphic of a class made from this one: its attributes and path, its document.
    [[nodiscard]] std::shared_ptr<CLVBezier> makeFromThis(const CLVGraphicClass &graphicClass) const;
};

} // namespace velloran
