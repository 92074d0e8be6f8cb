// The stars: CLVStar alternates n points on the outer radius with n notches on the inside
// radius, 2n straight sides in all, and every operation that walks the polygon's vertices walks
// all 2n of them. CLVCrossStar joins the n vertices of the regular polygon with crossing sides,
// in one of three orders (its method), and fills even-odd.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include <vector>

namespace velloran {

// A star asked for fewer points than this gets kStarFewestPoints.
inline constexpr Index kStarLeastAskedPoints = 5;
inline constexpr Index kStarFewestPoints = 4;

class CLVStar : public CLVEquilateralPolygon {
public:
    CLVStar() = default;
    explicit CLVStar(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // A count below 5 becomes 4; others are stored.
    void setSidesStellate(Index sides) override;
    // Star vertex j: even ones on the outer radius, odd ones on the inside radius.
    [[nodiscard]] Point apexEPoly(Index index) const override { return apexStar(index); }
    // Vertex 0, lines to the other 2n - 1, closed; reversed when the path is; empty below 2 points.
    void bezCreate() override;

    // 9 + j is star vertex j.
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() : 0; }

    // The centre, vertex 0 and vertex 1 mapped give the centre, the outer radius and start
    // angle, and the inside radius.
    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }
    // The points become the vertices of a regular polygon of the star's count.
    [[nodiscard]] bool acceptsHalveVertices() const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override { return polygonWithSides(sidesStellate()); }

    // Natural size: the inside radius at half the outer one. The current properties put back the
    // inside radius the star has; overlaying either sets it and rebuilds.
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    // Snapping: its 2n sides as lines (the last from vertex 2n - 1 back to vertex 0), and the
    // vertices and side mid-points with the centre last.
    [[nodiscard]] Index orientSegments() const override { return ringSnappingLines(2 * sidesStellate()); }
    [[nodiscard]] Index nSnappingLines() const override { return orientSegments(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override
    {
        loadRingSnappingLine(index, 2 * sidesStellate(), a, b);
    }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return centerLastSnappingPoint(index); }
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithCenter; }

protected:
    // The dragged point's or notch's radius follows the pointer and the start angle turns with it
    // (not with Control); with Command the other radius keeps its proportion, unless the radius
    // it would scale from is 0, where only the dragged one changes.
    void moveVertexKnobTo(Index knob, Point point, std::uint64_t modifierFlags) override;
};

class CLVCrossStar : public CLVEquilateralPolygon, public CrossStarMethodRole {
public:
    CLVCrossStar();
    explicit CLVCrossStar(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // Ignores a count below 3; an even count is raised to the odd one above it.
    void setSidesStellate(Index sides) override;
    [[nodiscard]] std::int32_t methodCrossStar() const override { return method_; }
    void setMethodCrossStar(std::int32_t method) override { method_ = method; }
    // Across and Alternate step by two, Thirds by one; another method stays.
    [[nodiscard]] Index stepNSidesStellate(Index step) const override;
    // Across and Alternate take odd counts, Thirds counts not divisible by 3, every one at least 5;
    // an unfit request moves one towards the current count's side of it.
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override;
    // The polygon's vertices joined in the method's order, closed; an unknown method leaves the
    // path as it was (so a drawing's stored outline stays).
    void bezCreate() override;
    // The order bezCreate joins the vertices in; empty for an unknown method or fewer than 3.
    [[nodiscard]] std::vector<Index> vertexOrder() const;

    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] bool acceptsTextInsert() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    // SVG: always its points, arrow or not.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return CLVStellate::svgElement(); }

    // Snapping: its sides as lines (the last from the last vertex drawn back to vertex 0), and
    // the vertices and side mid-points with the centre last, as the star.
    [[nodiscard]] Index orientSegments() const override { return ringSnappingLines(drawnVertices()); }
    [[nodiscard]] Index nSnappingLines() const override { return orientSegments(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { loadOrientWithIndex(index, a, b); }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override { loadRingSnappingLine(index, drawnVertices(), a, b); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return centerLastSnappingPoint(index); }
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithCenter; }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    // How many vertices the outline visits: the count, but a third of it for Thirds on a
    // multiple of 3.
    [[nodiscard]] Index drawnVertices() const;
    std::int32_t method_ = kCrossStarAcross;
};

} // namespace velloran
