// What the details drawer's corner page and the DXF export read of a frame corner
// (model/math/CLVCorner.h).
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

namespace velloran {

// A corner, a math shape in a rotated frame: the start corner (canvas coordinates), the frame's
// width and height (points) and angle (radians), the curvature and its text as the shape
// writes it, and whether the frame is drawn.
class CornerShapeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("CornerShape");
    [[nodiscard]] virtual Point startCornerArc() const = 0;
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    [[nodiscard]] virtual double mathVariable1() const = 0;
    [[nodiscard]] virtual QString mathVariable1Text() const = 0;
    [[nodiscard]] virtual bool frameCorner() const = 0;

protected:
    ~CornerShapeRole() = default;

    // --- what the drawer's corner page sets: the start point moves the whole shape so that knob 1
    // lands on it; the frame flag and the smoothness (variable 1, kept within kCornerMinYShift
    // and kCornerMaxYShift) are plain stores. The drawer rebuilds with bezCreate after each.
    // A corner draws one cubic segment: setCubicSegments stores 1 whatever it is given. ---
public:
    static constexpr double kCornerMinYShift = 0.5;
    static constexpr double kCornerMaxYShift = 1;
    virtual void setStartCornerArc(Point start) = 0;
    virtual void setFrameCorner(bool frame) = 0;
    virtual void setMathVariable1(double smoothness) = 0;
    [[nodiscard]] virtual Index cubicSegments() const = 0;
    virtual void setCubicSegments(Index segments) = 0;
    virtual void bezCreate() = 0;
};

// A corner for the DXF export: a function curve in a turned box (the graphic is a path graphic)
// whose smoothness of 1 makes it an exact quarter ellipse.
class DxfCornerExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfCornerExport");
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    // Knob 3: the corner of the box the quarter ellipse is centred on.
    [[nodiscard]] virtual Point cornerKnobPoint() const = 0;
    [[nodiscard]] virtual double yShiftExpMath() const = 0;
    // Drawn framed, as a closed outline.
    [[nodiscard]] virtual bool frameCorner() const = 0;

protected:
    ~DxfCornerExportRole() = default;
};

} // namespace velloran
