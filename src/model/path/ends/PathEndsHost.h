// What trim and extend ask of the canvas: the graphics shown in a rectangle, the graphics shown
// along a ray from a path's end to the edge of the visible area (with that rectangle), and the
// system beep with which a refusal is reported. Document coordinates; the canvas implements it.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

class PathEndsHost {
public:
    virtual ~PathEndsHost() = default;
    virtual void loadOnScreenGraphics(CLVGraphic::GraphicList &graphics, const Rect &rect) = 0;
    // The rectangle from toPoint to the edge of the visible area along the ray from fromPoint
    // through toPoint, as the canvas bounds it; the graphics shown in it are added to the list.
    // An end outside the visible area finds nothing.
    [[nodiscard]] virtual Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint,
                                                           CLVGraphic::GraphicList &graphics) = 0;
    virtual void beep() = 0;
};

} // namespace velloran
