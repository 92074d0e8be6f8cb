// What the filled-shape conversion asks of a wall graphic that the caller built from a path
// (the function-curve shapes hand one in): the settings that make its band follow the path's
// stroke, and the band's outline.
#pragma once

#include "platform/BezierPath.h"

#include <cstdint>

namespace velloran {

enum class WallJoinStyle : std::int32_t { Bevel = 76220, Round = 76221, Miter = 76222 };
enum class WallCornerShape : std::int32_t { Extend = 66227, Round = 66229, Butt = 66230 };

// The band of a wall built from a path. Still to come: no shape hands one in yet, so a
// function-curve shape makes no filled wall band.
class WallBandGenerator {
public:
    virtual ~WallBandGenerator() = default;
    virtual void setWallThickness(double thickness) = 0;
    virtual void setNodesWallJoinStyle(WallJoinStyle join) = 0;
    virtual void setMiterLimit(double limit) = 0;
    virtual void setAutoMate(bool flag) = 0;
    // The shape of all four corners at the two ends.
    virtual void setAllWallCornerShapes(WallCornerShape shape) = 0;
    [[nodiscard]] virtual BezierPath wallFillPath() = 0;
};

} // namespace velloran
