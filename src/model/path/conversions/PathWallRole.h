// What the path conversions ask of a wall graphic. Walls are built by another part of the
// program; a wall class implements this role beside its path graphic, and a conversion to a
// wall class that is not registered (or whose graphics do not take the role) is never offered.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace velloran {

class CLVBezier;
class CLVGraphicStyle;

// The wall's own settings, changed in place.
class PathWallSpecRole {
public:
    virtual ~PathWallSpecRole() = default;
    // Thickness from the line width, join styles from the line join, corner shapes from the cap.
    virtual void loadWallAttributesWithGraphicStyle(const CLVGraphicStyle &style) = 0;
    // The full thickness in document points.
    virtual void setWallThickness(double thickness) = 0;
};

class PathWallRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("PathWall");
    virtual ~PathWallRole() = default;
    [[nodiscard]] virtual PathWallSpecRole &wallSpec() = 0;
    // The points that give the wall's direction at its start and at its end.
    [[nodiscard]] virtual Point startWallAngleReferencePoint() = 0;
    [[nodiscard]] virtual Point endWallAngleReferencePoint() = 0;
    // Joins this wall's end (its end point and direction point) with the other wall's into one
    // corner; selfMaster says which of the two leads.
    virtual void freeMateStartToEnd(CLVBezier &other, Point ourStart, Point ourEnd, Point otherStart, Point otherEnd,
                                    bool selfMaster) = 0;
    // The closed outline of the band of the wall's thickness around its path.
    [[nodiscard]] virtual BezierPath wallFillPath() = 0;
};

} // namespace velloran
