// CLVRoundedRectangle: the radius rectangle handled with one radius for all four corners. It
// keeps the radius rectangle's model: the four stored radii and their keys, the outline builder
// with its limiting, transforms, flips, conversions, snapping and reports. What changes is what
// the user handles: one radius knob (knob 9, at the centre of corner 0's arc), a radius kept
// within half the shorter side, an SVG "rect" with "rx" and "ry", and vertex doubling.
//
// A file may give a rounded rectangle four different radii; the outline then shows them, and
// the next radius or bounds drag makes all four equal to the radius of corner 0 again.
#pragma once

#include "model/shapes/rounded/CLVRadiusRectangle.h"

namespace velloran {

class CLVRoundedRectangle : public CLVRadiusRectangle {
public:
    CLVRoundedRectangle() = default;
    explicit CLVRoundedRectangle(const CLVGraphic &source) : CLVRadiusRectangle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    // The rounded rectangle the class table makes for a new graphic in the bounds; none when it makes none.
    [[nodiscard]] static std::shared_ptr<CLVRoundedRectangle> defaultGraphicWithZone(const Rect &bounds);
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The radius of corner 0; setting it sets all four corners, without a rebuild.
    [[nodiscard]] double cornerRadius() const { return radiusForCorner(0); }
    void setCornerRadius(double radius) { setCornerRadii(radius); }

    // --- knobs ----------------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return 9; }
    [[nodiscard]] Index maxKnobIndex() const override { return 9; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // Knob 9: the centre of corner 0's arc; (x, y) for any other knob.
    [[nodiscard]] Point roundedRectPointForKnob(Index knob);
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawCornerRadiusHandlesInView(GraphicViewHost *view) override;
    // Bounds knobs resize and keep the radius within half the new shorter side; knob 9 sets the
    // radius of every corner from the mean distance to the top-left corner, whatever modifier.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // A rounded rectangle is never replaced before a knob drag.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return nullptr;
    }

    // --- flips, vertex doubling and SVG ---------------------------------------------------------------

    // A plain mirror of an unpatterned shape changes nothing and is refused.
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int flipSpec) const override;
    // One Bezier graphic of the same shape in which every curve is split at its middle.
    [[nodiscard]] GraphicList doubleVertices() override;
    [[nodiscard]] const CLVGraphicClass &classWithDoubleVertices() const override;
    // "rect" with "rx" and "ry" equal to the corner radius; "path" while an arrow is on.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
    [[nodiscard]] std::optional<CLVXMLElement> svgRepresentationRoundedRect();
};

} // namespace velloran
