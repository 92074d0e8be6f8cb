// Document positions, lengths and angles as a graphic's DXF entities write them: through the
// scale of the layer that holds the graphic (a position from the scale's origin, negated on a
// reversed axis, in the scale's units). A graphic in no layer maps as a new layer would.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVGraphic;
class CLVLayer;

class DXFExportMapping {
public:
    explicit DXFExportMapping(const CLVGraphic &graphic);
    explicit DXFExportMapping(const CLVLayer *layer);

    // X(x), Y(y) and L(d).
    [[nodiscard]] double x(double x) const;
    [[nodiscard]] double y(double y) const;
    [[nodiscard]] double length(double length) const;
    [[nodiscard]] Point point(Point p) const { return {x(p.x), y(p.y)}; }
    // A signed vector, each part negated where its axis is reversed.
    [[nodiscard]] double xLength(double dx) const;
    [[nodiscard]] double yLength(double dy) const;
    // Both corners mapped, the size positive.
    [[nodiscard]] Rect rect(const Rect &rect) const;
    // An angle in [0, 2pi) as read under the axis directions, and a turning sense.
    [[nodiscard]] double angle(double radians) const;
    [[nodiscard]] bool clockwise(bool clockwise) const;
    [[nodiscard]] bool plusToRight() const;
    [[nodiscard]] bool plusDown() const;
    [[nodiscard]] const CLVLayer &layer() const { return *layer_; }

private:
    const CLVLayer *layer_;
};

// An angle wrapped into [0, 2pi).
[[nodiscard]] double dxfWrapAngle(double radians);

} // namespace velloran
