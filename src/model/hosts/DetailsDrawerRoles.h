// What the details drawer's pages read of graphic kinds that are not in the program yet: the two
// shape parameters of bounded chart shapes, the three parameters of braces, hexagonal grids, grid
// rectangles and corners. Each role holds what its page shows; the kind takes it when it lands
// and answers it from roleFor. No graphic answers any of them yet, so each is listed in
// missingServices() (src/app/ProgramServices.cpp); until then the page-choice rows of those kinds
// never match, as they go by registered class name.
//
// Implemented by: bounded chart shapes and braces and corners (predefined chart shapes), hexagonal
// grids and grid rectangles (grids), each when it comes.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// A bounded chart shape's parameters A and B, fractions; a shape without one names none.
class BoundedShapeParametersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::BoundedShapeParameters;
    [[nodiscard]] virtual std::optional<QString> aParameterName() const = 0;
    [[nodiscard]] virtual std::optional<QString> bParameterName() const = 0;
    [[nodiscard]] virtual double aParameterValue() const = 0;
    [[nodiscard]] virtual double bParameterValue() const = 0;

protected:
    ~BoundedShapeParametersRole() = default;
};

// A brace's three parameters: the one the page edits (0-2), and each one's value (a fraction;
// an index above 2 reads 0) and name.
class BraceParametersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::BraceParameters;
    [[nodiscard]] virtual std::int64_t currentBraceParameter() const = 0;
    [[nodiscard]] virtual double parameterValueWithIndex(std::int64_t index) const = 0;
    [[nodiscard]] virtual QString parameterNameWithIndex(std::int64_t index) const = 0;

protected:
    ~BraceParametersRole() = default;
};

// A hexagonal grid: its cells' radius (points), phase and extension (fractions) and angle
// (radians).
class HexGridRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::HexGrid;
    [[nodiscard]] virtual double radiusHexGrid() const = 0;
    [[nodiscard]] virtual double phaseHexGrid() const = 0;
    [[nodiscard]] virtual double extendHexGrid() const = 0;
    [[nodiscard]] virtual double angleHexGrid() const = 0;

protected:
    ~HexGridRole() = default;
};

// A grid rectangle: its horizontal and vertical lines, each with an interval (points) and a
// phase (a fraction), and whether it draws them.
class GridRectangleRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::GridRectangle;
    [[nodiscard]] virtual double hIntervalGrid() const = 0;
    [[nodiscard]] virtual double vIntervalGrid() const = 0;
    [[nodiscard]] virtual double hPhaseGrid() const = 0;
    [[nodiscard]] virtual double vPhaseGrid() const = 0;
    [[nodiscard]] virtual bool hasHorizontalGrid() const = 0;
    [[nodiscard]] virtual bool hasVerticalGrid() const = 0;

protected:
    ~GridRectangleRole() = default;
};

// A corner, a math shape in a rotated frame: the start corner (canvas coordinates), the frame's
// width and height (points) and angle (radians), the curvature and its text as the shape
// writes it, and whether the frame is drawn.
class CornerShapeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::CornerShape;
    [[nodiscard]] virtual Point startCornerArc() const = 0;
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    [[nodiscard]] virtual double mathVariable1() const = 0;
    [[nodiscard]] virtual QString mathVariable1Text() const = 0;
    [[nodiscard]] virtual bool frameCorner() const = 0;

protected:
    ~CornerShapeRole() = default;
};

} // namespace velloran
