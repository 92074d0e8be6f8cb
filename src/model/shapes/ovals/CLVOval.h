// CLVOval: the ellipse inscribed in an axis-parallel rectangle. It is a rectangle whose outline
// builder draws the 40-segment ellipse of buildOvalPath, so it keeps the rectangle's box
// behaviour (defining rectangle, bounds knobs, creation, "Bounds" and "ReversedPath") and adds
// its own answers to transforms, conversions, measurement, connection points, snapping and SVG.
//
// An oval stays an oval under scaling, flips and quarter turns; any other rotation makes it a
// rotated oval and a skew a plain Bezier path. New ovals resize about their centre: the centre
// lock is on from the start.
//
// The implementation is split by concern: CLVOval.cpp (class, outline, transforms, conversions)
// and CLVOvalMeasure.cpp (hit test, reports, connection points, snapping, SVG).
#pragma once

#include "model/shapes/CLVRectangle.h"

namespace velloran {

class CLVOval : public CLVRectangle {
public:
    CLVOval();
    explicit CLVOval(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // --- the outline ---------------------------------------------------------------------------

    // The 40-cubic ellipse in the rectangle, starting on the major axis: at the right end for a
    // wide rectangle, at the bottom for a tall one.
    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] Rect preciseBounds() const override { return bezierPreciseBounds(); }

    // --- transforms ----------------------------------------------------------------------------

    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override;

    // --- conversions ---------------------------------------------------------------------------

    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    // Two ovals (the line-coloured outer one under the inner one) when there is an interior to
    // keep; otherwise one even-odd ring between the grown and the shrunk ellipse.
    void convertToFilledShapes(GraphicList &shapes) override;
    // The doubled outline is a continuous curve; nothing while that class is not registered.
    [[nodiscard]] GraphicList doubleVertices() override;
    // Every segment of the outline as two cubics through its sixth points, without a close.
    [[nodiscard]] static BezierPath doubledOvalPath(const BezierPath &outline);
    [[nodiscard]] const CLVGraphicClass &classWithInsert() const override;
    [[nodiscard]] bool acceptsKnifeCutPair() const override { return true; }
    // The outline's vertices are its construction, not the user's: the knife never drops them.
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    // A pair of crossings makes two elliptical arcs meeting at them; one crossing the plain
    // path cut (OvalKnifeArcs.cpp).
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;

    // --- capabilities --------------------------------------------------------------------------

    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] GraphicList filletWithRadius(double, int, bool) override { return {}; }
    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // --- hit test, measurement and connection points (CLVOvalMeasure.cpp) ------------------------

    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec) override;
    // 4n points evenly spaced by length along the outline, a quarter of the way round for a
    // tall oval (three quarters when reversed), so that they start at the same place on screen.
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &spec) override;

    // --- snapping and SVG --------------------------------------------------------------------------

    // The centre, then the middles of the top, right, bottom and left edges of the box.
    [[nodiscard]] Index nSnappingPoints() const override { return 5; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override
    {
        return midPointBoundsBestDistanceFromPoint(p, pointFound, watchBox, callingGraphic);
    }
    // The tape: the middles of the box's edges and the centre before the outline (CLVOvalTape.cpp);
    // with Command a point on the outline with its tangent comes first.
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override;
    // The nearest point of the outline with the tangent there, within the box grown by the radius.
    void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags) override;
    // "ellipse" with "cx", "cy", "rx" and "ry"; a path while an arrow is on.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
    [[nodiscard]] CLVXMLElement svgRepresentationOval();

protected:
    // The two filled shapes of a stroke around an interior, made as instances of the class.
    void appendFilledShapePair(GraphicList &shapes, const CLVGraphicClass &shapeClass);
};

} // namespace velloran
