// CLVPolygon: the closed polyline. It is drawn with the polyline's loop and closed when the
// creation ends; a rectangle becomes one under a shear; it is the base of the rectangle family.
//
// The outline: a moveto the first vertex, a lineto per further vertex, a closepath. A lineto
// back to the first vertex before the closepath closes the outline explicitly and adds no vertex
// (the loop leaves one when the user clicked back on the first vertex).
//
// Because its createWithPoint does not feed the mouse trail, the trail's last point stays the
// first vertex for the whole creation: each release appends the new loose vertex on the first
// vertex, and between clicks the loose vertex follows the pointer, so the outline runs from the
// last click to the pointer and back to the first vertex; a first click without a drag shows the
// first edge as the pointer moves away. Three clicked vertices give four elements and are
// refused; clicking back on the first vertex keeps the triangle.
#pragma once

#include "model/shapes/CLVPath.h"

namespace velloran {

class CLVPolygon : public CLVPath {
public:
    CLVPolygon() = default;
    explicit CLVPolygon(const CLVGraphic &source) : CLVPath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The pentagon in the box inset by half the line width; a width of 0 gives 80 by 100.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultPolygonWithBounds(const CLVGraphicClass &graphicClass,
                                                                           const Rect &bounds);
    // The four corners of the source's geometric bounds, each mapped by the transform, clockwise
    // from the origin: how a rectangle becomes a polygon under a shear.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> polygonWithGraphicTransform(const CLVGraphic &source,
                                                                              const CLVAffineTrans &transform);

    // --- creation hooks ---------------------------------------------------------------------------

    // Three corners and the close: a triangle is the least polygon kept. (A box drawn as a
    // rectangle always has its four corners.)
    [[nodiscard]] Index minElementsForCreate() const override { return 4; }
    void createWithPoint(CLVMouseTrail *trail, Point point) override;
    // Where createWithPoint moves the loose vertex; the rectangle spans itself to the point instead.
    void movePointAtIndexForCreate(Index index, Point point) override { movePointAtIndexToPoint(index, point); }
    void lastPointBezInView(BezierCreationHost *view) override;
    [[nodiscard]] bool lastTwoPointsDistinct() const override;
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override { return false; }
    [[nodiscard]] bool loosePointFollowsPointer() const override { return true; }

    // --- knobs and hit testing ----------------------------------------------------------------------

    // With Shift, Option or Command on a vertex knob: a copy with that vertex written twice, so
    // that the drag pulls a new vertex out of it. Option leaves the copy behind the dragged
    // vertex (out of the edge before it), Command and Shift drag the copy (out of the edge
    // after). *knob may grow by one. None otherwise.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *knob,
                                                                                    std::uint64_t modifierFlags) override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    // 2 with the edge arriving at the vertex at the reference point, 1 with the edge leaving it,
    // 0 when there is none: the segment from the neighbouring vertex to the point.
    [[nodiscard]] Index loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint,
                                              Index whichSegment, Point referencePoint) override;

    // --- reports --------------------------------------------------------------------------------------

    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // --- vertex edits and capabilities ----------------------------------------------------------------

    [[nodiscard]] const CLVGraphicClass &classWithDoubleVertices() const override;
    [[nodiscard]] const CLVGraphicClass &classWithInsert() const override;
    // Every edge, the closing one included, becomes two straight edges through its midpoint.
    [[nodiscard]] GraphicList doubleVertices() override;
    // The outline without that vertex; nothing for five elements or fewer.
    [[nodiscard]] GraphicList dropVertex(Index cutVertex);
    // More than 5 elements: the polygon without the knife's vertex; else the path's removal.
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;
    [[nodiscard]] bool acceptsConvertToClosed() const override { return false; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    // Every corner of the closed outline rounded or cut off, the one at its start included.
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] bool acceptsCombine() const override { return true; }
    [[nodiscard]] bool canUnjoin() const override { return false; }
    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }

    // --- snapping -------------------------------------------------------------------------------------

    [[nodiscard]] Index orientSegments() const override;
    [[nodiscard]] Index nSnappingLines() const override { return orientSegments(); }
    [[nodiscard]] Index guidelinePoints() const override;
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index) override { return 3; }

    // --- SVG ------------------------------------------------------------------------------------------

    // "polygon" with "points"; none when the outline holds curves.
    [[nodiscard]] std::optional<CLVXMLElement> svgRepresentationPolygon();
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
};

} // namespace velloran
