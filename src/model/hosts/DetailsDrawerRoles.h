// What the details drawer's pages read of the kinds built into the core: the radial shapes'
// numbers (equilateral polygons now), the arcs' and the turned rectangles'. Each role holds what
// its page shows and edits; the kind answers it from roleFor. The roles the pages read of kinds
// still to come wait beside the pages (ui/details/DetailsPageRoles.h) and move into the kind's
// room when it lands.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

// The radial shapes (equilateral polygons and their variants, stars, cross stars, the other
// stellates) as the details drawer's radial pages show and edit them. Counts follow each class's
// own sequence; the setters only store, and the drawer rebuilds with bezCreate after each.
// Angles are radians, the centre is in canvas coordinates, lengths are points.
// Implemented by: CLVStellate (model/shapes/stellate), so every radial shape.
class StellateDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::StellateDetails;
    [[nodiscard]] virtual Index sidesStellate() const = 0;
    // Counts the class cannot take are ignored (a polygon keeps its count below 3).
    virtual void setSidesStellate(Index sides) = 0;
    // The count one allowed step up (positive step) or down from the current one.
    [[nodiscard]] virtual Index stepNSidesStellate(Index step) const = 0;
    // The nearest count the class allows for a requested one.
    [[nodiscard]] virtual Index allowedNSidesForRequestedNSides(Index requested) const = 0;
    [[nodiscard]] virtual double radiusStellate() const = 0;
    virtual void setRadiusStellate(double radius) = 0;
    // Whether the shape draws an inside radius of its own (stars and the other stellates).
    [[nodiscard]] virtual bool acceptsInsideRadius() const = 0;
    [[nodiscard]] virtual double insideRadiusStellate() const = 0;
    virtual void setInsideRadiusStellate(double radius) = 0;
    [[nodiscard]] virtual Point centerStellate() const = 0;
    virtual void setCenterStellate(Point center) = 0;
    [[nodiscard]] virtual double startAngleStellate() const = 0;
    virtual void setStartAngleStellate(double radians) = 0;
    // The side of the polygon the radius gives (2 r sin(pi / sides)), and the radius set from one.
    [[nodiscard]] virtual double sideLengthEPoly() const = 0;
    virtual void setRadiusFromSideLength(double side) = 0;
    // The named parameters the class publishes, in its own unit each.
    [[nodiscard]] virtual QStringList stellateParameterNameStrings() const = 0;
    [[nodiscard]] virtual bool acceptsParameter(const QString &name) const = 0;
    [[nodiscard]] virtual double valueWithParameter(const QString &name) const = 0;
    // The value the parameter takes for a requested one (limited by the shape).
    [[nodiscard]] virtual double verifyValue(double value, const QString &name) const = 0;
    virtual void setValue(double value, const QString &name) = 0;
    virtual void bezCreate() = 0;

protected:
    ~StellateDetailsRole() = default;
};

// A cross star's way of joining its points, by the code stored and shown for it. Each method
// allows its own counts (StellateDetailsRole::allowedNSidesForRequestedNSides).
inline constexpr std::int32_t kCrossStarAcross = 987;
inline constexpr std::int32_t kCrossStarAlternate = 988;
inline constexpr std::int32_t kCrossStarThirds = 989;

// The method's name ("Across", "Alternate", "Thirds"), localised when asked; empty for another code.
[[nodiscard]] QString methodCrossStarName(std::int32_t method, bool localize);
// The method of that name (localised or not, as asked); 0 for a name of no method.
[[nodiscard]] std::int32_t methodCrossStarFromString(const QString &name, bool localize);
// The three localised names in code order, as the details drawer lists them.
[[nodiscard]] QStringList methodCrossStarNameStrings();

// Implemented by: CLVCrossStar (model/shapes/stellate).
class CrossStarMethodRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("CrossStarMethod");
    [[nodiscard]] virtual std::int32_t methodCrossStar() const = 0;
    // Stores only; the caller rebuilds.
    virtual void setMethodCrossStar(std::int32_t method) = 0;

protected:
    ~CrossStarMethodRole() = default;
};

// An elliptical arc (and the pies and spirals built on it) as the details drawer's arc, pie and
// spiral pages show and edit it: a circle of radiusArc about centerArc (canvas coordinates), from
// startAngleArc to endAngleArc (radians; through increasing angles when clockwiseArc is set,
// decreasing ones otherwise), stretched by axesArc ((1, 1) is a circle) and turned by
// orientationArc. The setters only store; the drawer rebuilds with bezCreate after each.
// arcLength is measured along the stretched arc, chord between its two ends, middleAngleArc
// halves the sweep. Solving an arc for a given length or chord comes with the arc kinds.
// Implemented by: CLVArc (model/shapes/arcs) now; pies and spirals when they come.
class ArcDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ArcDetails;
    [[nodiscard]] virtual Point centerArc() const = 0;
    virtual void setCenterArc(Point center) = 0;
    [[nodiscard]] virtual double radiusArc() const = 0;
    virtual void setRadiusArc(double radius) = 0;
    [[nodiscard]] virtual double arcLength() const = 0;
    [[nodiscard]] virtual double chord() const = 0;
    // Move the end angle alone until the arc measures the length or chord; rebuild.
    virtual void setArcLength(double length) = 0;
    virtual void setChord(double chord) = 0;
    [[nodiscard]] virtual double middleAngleArc() const = 0;
    [[nodiscard]] virtual double startAngleArc() const = 0;
    virtual void setStartAngleArc(double radians) = 0;
    [[nodiscard]] virtual double endAngleArc() const = 0;
    virtual void setEndAngleArc(double radians) = 0;
    [[nodiscard]] virtual bool clockwiseArc() const = 0;
    virtual void setClockwiseArc(bool flag) = 0;
    [[nodiscard]] virtual Point axesArc() const = 0;
    virtual void setAxesArc(Point axes) = 0;
    [[nodiscard]] virtual double orientationArc() const = 0;
    virtual void setOrientationArc(double radians) = 0;
    virtual void bezCreate() = 0;

protected:
    ~ArcDetailsRole() = default;
};

// A rectangle kept as its centre (canvas coordinates), width and height (points) and angle
// (radians): plain stores, so that an undo puts back exactly what was there; bezCreate rebuilds
// the outline from them, and knob 1 is the outline's first corner, the one at (-width/2,
// -height/2) before the turn.
// Implemented by: CLVRotatedRect (model/shapes/CLVRotatedRect.h), the math shapes among its kinds.
class RotatedRectDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::RotatedRectDetails;
    [[nodiscard]] virtual Point centerRotatedRect() const = 0;
    virtual void setCenterRotatedRect(Point center) = 0;
    [[nodiscard]] virtual double widthRotatedRect() const = 0;
    virtual void setWidthRotatedRect(double width) = 0;
    [[nodiscard]] virtual double heightRotatedRect() const = 0;
    virtual void setHeightRotatedRect(double height) = 0;
    [[nodiscard]] virtual double angleRotatedRect() const = 0;
    virtual void setAngleRotatedRect(double radians) = 0;
    virtual void bezCreate() = 0;
    [[nodiscard]] virtual Point pointForKnob(Index knob) = 0;

protected:
    ~RotatedRectDetailsRole() = default;
};

} // namespace velloran
