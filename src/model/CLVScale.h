// A layer's drawing scale as the graphics use it: where the drawing's origin lies on the
// canvas, which way its axes run, and how a length in canvas points becomes a length in the
// drawing's units. All in document points unless said otherwise.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVScale {
public:
    [[nodiscard]] Point origin() const { return origin_; }
    void setOrigin(Point origin) { origin_ = origin; }
    // Real-world units per unit of the drawing.
    [[nodiscard]] double scaleScale() const { return scaleScale_; }
    void setScaleScale(double scale) { scaleScale_ = scale; }
    // The length of one of the scale's units in points (72 for inches, 1 for points).
    [[nodiscard]] double pointsPerUnit() const { return pointsPerUnit_; }
    void setPointsPerUnit(double points) { pointsPerUnit_ = points; }
    [[nodiscard]] bool plusToRight() const { return plusToRight_; }
    void setPlusToRight(bool flag) { plusToRight_ = flag; }
    [[nodiscard]] bool plusDown() const { return plusDown_; }
    void setPlusDown(bool flag) { plusDown_ = flag; }

    // A length in points as a length in the scale's units, times the scale.
    [[nodiscard]] double scaleLengthFromNativeLength(double points) const
    {
        return pointsPerUnit_ > 0 ? points / pointsPerUnit_ * scaleScale_ : 0;
    }

private:
    Point origin_;
    double scaleScale_ = 1;
    double pointsPerUnit_ = 1;
    bool plusToRight_ = true;
    bool plusDown_ = true;
};

} // namespace velloran
