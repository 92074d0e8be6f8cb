// CLVBiOctagonRect: the rounded rectangle with straight 45-degree cuts for corners, the length
// cut off each corner being the corner radius. Made by filleting a plain rectangle with any
// fillet type but 0, and drawn from the chart palette. It keeps the rounded rectangle's radii,
// keys, knobs and limits; only the outline builder and its snapping, fillet and SVG answers are
// its own. A corner of (limited) size 0 adds no segment, so with radius 0 the outline is the
// plain rectangle of four sides. Its four cuts are its orientation segments; its snapping lines
// are its four sides between the cuts, then the cuts, from the stored radius.
#pragma once

#include "model/shapes/rounded/CLVRoundedRectangle.h"

namespace velloran {

class CLVBiOctagonRect : public CLVRoundedRectangle {
public:
    CLVBiOctagonRect() = default;
    explicit CLVBiOctagonRect(const CLVGraphic &source) : CLVRoundedRectangle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    void bezCreateWithRect(const Rect &rect) override;

    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    // Filleted as a closed path.
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override
    {
        return &CLVBezier::staticGraphicClass();
    }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }
    [[nodiscard]] Index orientSegments() const override { return 4; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingLines() const override { return 8; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }
};

} // namespace velloran
