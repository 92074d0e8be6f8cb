// What the details drawer's pages read of graphic kinds that are not in the program yet: the three
// parameters of braces, corners, the modified
// circles, spirals, math shapes, label texts and walls (the orthogonal paths', the grids', the
// pattern ticker's, the label text's, the cross star's and the framed chart shapes' roles came with their kinds). Each role holds what its page shows; it waits here,
// beside the pages that read it, and moves into the kind's room when the kind lands and answers it
// from roleFor. Each names its own id (roleIdNamed), so none is in the core's RoleId. A role no
// graphic answers yet says so above its declaration ("Still to come:", which the whole-program
// test reads); until one does, the page-choice rows of those kinds never match.
//
// Implemented by: braces and corners (predefined chart shapes), and the
// others as each says, each when it comes.
#pragma once

#include "foundation/CLVUnits.h"
#include "model/chart/BoundedShapeParametersRole.h"
#include "model/connectors/OrthogonalPathRoles.h"
#include "model/shapes/arcs/SpiralDetailsRole.h"
#include "model/shapes/modcircles/ModifiedCircleDetailsRole.h"
#include "model/walls/WallDetailsRole.h"
#include "model/gridshapes/GridRectangleRole.h"
#include "model/gridshapes/HexGridRole.h"
#include "model/guides/PatternTickerRole.h"
#include "model/math/MathShapeRoles.h"
#include "model/properties/LabelTextDetailsRole.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVLabelSequence;
class CLVWallSpec;

// A brace's three parameters: the one the page edits (0-2), and each one's value (a fraction;
// an index above 2 reads 0) and name. Still to come: no graphic is a brace yet, so the drawer
// shows no brace's parameters.
class BraceParametersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("BraceParameters");
    [[nodiscard]] virtual std::int64_t currentBraceParameter() const = 0;
    [[nodiscard]] virtual double parameterValueWithIndex(std::int64_t index) const = 0;
    [[nodiscard]] virtual QString parameterNameWithIndex(std::int64_t index) const = 0;

protected:
    ~BraceParametersRole() = default;

    // --- what the drawer's brace fields set: plain stores (an index outside 0-2 is ignored); the
    // drawer rebuilds the outline from the hidden bounds after each ---
public:
    virtual void setParameterValueWithIndex(double value, std::int64_t index) = 0;
    virtual void setCurrentBraceParameter(std::int64_t index) = 0;
};

// A corner, a math shape in a rotated frame: the start corner (canvas coordinates), the frame's
// width and height (points) and angle (radians), the curvature and its text as the shape
// writes it, and whether the frame is drawn. Still to come: no graphic is a corner yet, so the
// drawer shows no corner's frame and curvature.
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

// --- the modified circles' numbers the drawer's "Cog" and "FlatCircle" pages show and edit ---
// The role (ModifiedCircleDetailsRole, ModifiedCircleForm) lives with the modified circles:
// model/shapes/modcircles/ModifiedCircleDetailsRole.h.

// --- arcs, pies, spirals and math shapes ---

// The smallest ratio of an arc's axis to its radius.
inline constexpr double kMinAxesArcLimit = 0.03;
// The spiral's role (SpiralDetailsRole, kMinSpiralTurnDelta) lives with the spiral:
// model/shapes/arcs/SpiralDetailsRole.h.

} // namespace velloran
