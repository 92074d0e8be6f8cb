// CLVBiOctagonRect: the rounded rectangle with straight 45-degree cuts for corners, the length
// cut off each corner being the corner radius. Made by filleting a plain rectangle with any
// fillet type but 0. It keeps the rounded rectangle's radii, keys, knobs and limits; only the
// outline builder and its snapping and SVG answers are its own. A corner of (limited) size 0 adds
// no segment, so with radius 0 the outline is the plain rectangle of four sides.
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
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }
};

} // namespace velloran
