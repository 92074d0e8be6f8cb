// What the filled-shape conversion asks of a wall graphic that the caller built from a path
// (the function-curve shapes hand in a smooth wall made from themselves, the straight-line waves
// a polyline wall): the settings that make its band follow the path's stroke, and the band's
// outline.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"

#include <cstdint>

namespace velloran {

enum class WallJoinStyle : std::int32_t { Bevel = 76220, Round = 76221, Miter = 76222 };
enum class WallCornerShape : std::int32_t { Extend = 66227, Round = 66229, Butt = 66230 };

// The band of a wall built from a path, answered by the polyline wall and the curved walls
// built on it (a function-curve shape's filled band is one of them).
class WallBandGenerator : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("WallBandGenerator");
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
