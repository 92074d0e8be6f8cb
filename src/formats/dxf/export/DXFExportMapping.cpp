/*
 * Converts positions, lengths, angles and turning senses by handing each to the layer's scale, so
 * a mapping holds nothing but a pointer to that layer.
 */
#include "formats/dxf/export/DXFExportMapping.h"

#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

const CLVLayer &unplacedGraphicsLayer()
{
    // Read only: a new layer's scale, the same on every thread.
    static const CLVLayer layer;
    return layer;
}

} // namespace

DXFExportMapping::DXFExportMapping(const CLVGraphic &graphic)
    : DXFExportMapping(graphic.graphicLayer())
{
}

// The layer is borrowed and must outlive the mapping. With none, the pointer goes to a static
// layer, so the methods can use it untested.
DXFExportMapping::DXFExportMapping(const CLVLayer *layer)
    : layer_(layer ? layer : &unplacedGraphicsLayer())
{
}

double DXFExportMapping::x(double x) const
{
    // The position is first taken relative to the scale, then converted to its units by the same
    // call length() uses.
    return layer_->docLengthFromNativeLength(layer_->xNativePositionFromXScreenPosition(x));
}

double DXFExportMapping::y(double y) const
{
    return layer_->docLengthFromNativeLength(layer_->yNativePositionFromYScreenPosition(y));
}

double DXFExportMapping::length(double length) const
{
    return layer_->docLengthFromNativeLength(length);
}

double DXFExportMapping::xLength(double dx) const
{
    return layer_->xDocLengthFromNativeLength(dx);
}

double DXFExportMapping::yLength(double dy) const
{
    return layer_->yDocLengthFromNativeLength(dy);
}

Rect DXFExportMapping::rect(const Rect &rect) const
{
    return layer_->docRectFromNativeRect(rect);
}

double DXFExportMapping::angle(double radians) const
{
    return layer_->docAngleFromNativeAngle(radians);
}

bool DXFExportMapping::clockwise(bool clockwise) const
{
    return layer_->docClockwiseFromNativeClockwise(clockwise);
}

bool DXFExportMapping::plusToRight() const
{
    return layer_->clvScale().plusToRight();
}

bool DXFExportMapping::plusDown() const
{
    return layer_->clvScale().plusDown();
}

double dxfWrapAngle(double radians)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    if (!std::isfinite(radians))
        return 0;
    // fmod keeps the sign of its argument, so -pi/2 stays -pi/2 here and becomes 3pi/2 below.
    double wrapped = std::fmod(radians, twoPi);
    if (wrapped < 0)
        wrapped += twoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2pi when 2pi is added, which lies
    // outside the half-open range.
    return wrapped >= twoPi ? 0 : wrapped;
}

} // namespace velloran
