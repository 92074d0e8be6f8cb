// What the details drawer reads and sets of a function curve: its turned rectangle, its cubic
// segments and its variables.
#pragma once

#include "foundation/CLVUnits.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>

#include <optional>

namespace velloran {

// A shape drawn from a mathematical function inside a turned rectangle: the rectangle's centre
// (canvas coordinates), width and height (points) and angle (radians); how many cubic segments
// draw it, and whether the user may set that; up to two variables of the function, each with
// its title (none: the function has no such variable) and the formatter its value is written
// with.
// Implemented by: CLVMathRotRect and every function curve built on it.
class MathShapeDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("MathShapeDetails");
    [[nodiscard]] virtual Point centerRotatedRect() const = 0;
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    [[nodiscard]] virtual Index cubicSegments() const = 0;
    [[nodiscard]] virtual bool acceptsCubicSegmentsInput() const = 0;
    [[nodiscard]] virtual std::optional<QString> titleVariable1() const = 0;
    [[nodiscard]] virtual std::optional<QString> titleVariable2() const = 0;
    [[nodiscard]] virtual double mathVariable1() const = 0;
    [[nodiscard]] virtual double mathVariable2() const = 0;
    [[nodiscard]] virtual NumberFormatter variable1Formatter() const = 0;
    [[nodiscard]] virtual NumberFormatter variable2Formatter() const = 0;

protected:
    ~MathShapeDetailsRole() = default;
};

// --- the edits of the math shape and orthogonal path pages ---
// A math shape's two variables (plain numbers whose meaning each kind gives; a kind without one
// answers 0 and ignores a set) and how many cubic segments draw it (a plain store); the drawer
// rebuilds the outline with the shape's bezCreate (RotatedRectDetailsRole) after each set.
// Implemented by: CLVMathRotRect and every function curve built on it.
class MathRotRectEditRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("MathRotRectEdit");
    [[nodiscard]] virtual double mathVariable1() const = 0;
    virtual void setMathVariable1(double value) = 0;
    [[nodiscard]] virtual double mathVariable2() const = 0;
    virtual void setMathVariable2(double value) = 0;
    [[nodiscard]] virtual Index cubicSegments() const = 0;
    virtual void setCubicSegments(Index segments) = 0;

protected:
    ~MathRotRectEditRole() = default;
};

} // namespace velloran
