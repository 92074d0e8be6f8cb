// The single parameters that a trackpad twist or pinch changes directly on one selected graphic,
// one small role per family: a text's rotation, a turned rectangle's angle, a pivot group's
// angle, an ellipse arc's orientation, and a star's start angle and radii. (An arc's start and
// end angles are ArcRole of model/hosts/SwapRoles.h.) The kinds that have the parameter derive
// from CLVGraphic and from the role and answer it from roleFor; the canvas asks role<R>().
// Angles are radians. The setters only store: the caller rebuilds the outline with bezCreate where the
// family has one, inside the graphic's change protocol.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class TextRotationRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextRotation;
    [[nodiscard]] virtual double rotateRadiansText() const = 0;
    virtual void setRotateRadiansText(double radians) = 0;

protected:
    ~TextRotationRole() = default;
};

// Taken by the turned rectangle and oval.
class RotatedRectAngleRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::RotatedRectAngle;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    // The rectangle's unturned size and its centre, which the turn is about.
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual Point centerRotatedRect() const = 0;
    virtual void setAngleRotatedRect(double radians) = 0;
    virtual void bezCreate() = 0;

protected:
    ~RotatedRectAngleRole() = default;
};

// The pivot group turns as a whole about its pivot point; it has no outline of its own to rebuild.
class PivotAngleRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::PivotAngle;
    [[nodiscard]] virtual double rotationRadians() const = 0;
    virtual void setPivotAngle(double radians) = 0;

protected:
    ~PivotAngleRole() = default;
};

class ArcOrientationRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ArcOrientation;
    // The stretch along the arc's two axes; (1, 1) is a circle, whose orientation shows nothing.
    [[nodiscard]] virtual Point axesArc() const = 0;
    [[nodiscard]] virtual double orientationArc() const = 0;
    virtual void setOrientationArc(double radians) = 0;
    virtual void bezCreate() = 0;

protected:
    ~ArcOrientationRole() = default;
};

class StellateRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("Stellate");
    [[nodiscard]] virtual double startAngleStellate() const = 0;
    virtual void setStartAngleStellate(double radians) = 0;
    [[nodiscard]] virtual double radiusStellate() const = 0;
    virtual void setRadiusStellate(double radius) = 0;
    // Whether the star has an inside radius of its own to change.
    [[nodiscard]] virtual bool acceptsInsideRadius() const = 0;
    [[nodiscard]] virtual double insideRadiusStellate() const = 0;
    virtual void setInsideRadiusStellate(double radius) = 0;
    virtual void bezCreate() = 0;

protected:
    ~StellateRole() = default;
};

} // namespace velloran
