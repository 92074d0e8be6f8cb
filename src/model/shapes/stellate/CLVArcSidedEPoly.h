// The arc-sided polygons: regular polygons whose sides are circular arcs. A side arc is the half
// circle on the side itself, bulging out (convex) or in (concave); an outline arc runs along the
// circle through the vertices. The dual-radius family alternates its kinds of side, so it takes 3
// or an even count of sides.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

namespace velloran {

// The kinds of side an arc-sided polygon is drawn with.
enum class EPolySide : std::uint8_t { Outward, Inward, Outline };

class CLVArcSidedEPoly : public CLVEquilateralPolygon {
public:
    CLVArcSidedEPoly() = default;
    explicit CLVArcSidedEPoly(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    // Side i from vertex i to vertex i + 1, each of the kind sideKind gives; closed, reversed
    // when the path is; empty below 3 sides.
    void bezCreate() override;
    [[nodiscard]] virtual EPolySide sideKind(Index side) const = 0;
    // A handle at each vertex, none at the arcs' control points.
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] Rect preciseBounds() const override { return bezierPreciseBounds(); }
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return 0; }
    [[nodiscard]] Point snappingPointAtIndex(Index) const override { return {}; }
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithoutCenter; }
};

class CLVConvexEPoly : public CLVArcSidedEPoly {
public:
    CLVConvexEPoly() = default;
    explicit CLVConvexEPoly(const CLVGraphic &source) : CLVArcSidedEPoly(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] EPolySide sideKind(Index) const override { return EPolySide::Outward; }
    // Its visible bounds, without the handles' margin: the arcs' control points, which stand
    // well outside the bulges, are no handles.
    Rect generateSelectedBounds() override;
};

class CLVConcaveEPoly : public CLVArcSidedEPoly {
public:
    CLVConcaveEPoly() = default;
    explicit CLVConcaveEPoly(const CLVGraphic &source) : CLVArcSidedEPoly(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] EPolySide sideKind(Index) const override { return EPolySide::Inward; }
    [[nodiscard]] Index minCreateNSides() const override { return 8; }
};

// Side 0 inward, side 1 outward, and so on round.
class CLVDualRadiusEPoly : public CLVArcSidedEPoly {
public:
    CLVDualRadiusEPoly() = default;
    explicit CLVDualRadiusEPoly(const CLVGraphic &source) : CLVArcSidedEPoly(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] EPolySide sideKind(Index side) const override
    {
        return side % 2 == 0 ? EPolySide::Inward : EPolySide::Outward;
    }
    [[nodiscard]] Index minCreateNSides() const override { return 8; }
    // 3 and even counts from 4; any other count is refused and the old one stays.
    void setSidesStellate(Index sides) override;
    // A request of 3 or an even count from 4 stands; any other gives the current count.
    [[nodiscard]] Index allowedNSidesForRequestedNSides(Index requested) const override;
    // 3 up to 4 and 4 down to 3, otherwise by two.
    [[nodiscard]] Index stepNSidesStellate(Index step) const override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
};

// Side 0 an inward side arc, side 1 along the outline circle, and so on round.
class CLVAltConcaveEPoly : public CLVDualRadiusEPoly {
public:
    CLVAltConcaveEPoly() = default;
    explicit CLVAltConcaveEPoly(const CLVGraphic &source) : CLVDualRadiusEPoly(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] EPolySide sideKind(Index side) const override
    {
        return side % 2 == 0 ? EPolySide::Inward : EPolySide::Outline;
    }
};

// Side 0 an outward side arc, side 1 along the outline circle, and so on round.
class CLVAltConvexEPoly : public CLVDualRadiusEPoly {
public:
    CLVAltConvexEPoly() = default;
    explicit CLVAltConvexEPoly(const CLVGraphic &source) : CLVDualRadiusEPoly(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] EPolySide sideKind(Index side) const override
    {
        return side % 2 == 0 ? EPolySide::Outward : EPolySide::Outline;
    }
};

} // namespace velloran
