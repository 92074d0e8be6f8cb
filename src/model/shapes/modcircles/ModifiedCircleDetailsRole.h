// What the details drawer's "Cog" and "FlatCircle" pages read and set of a modified circle.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

// The modified circles of technical drawing (cog, key, flat and double flat circles). The centre
// is in canvas coordinates, radii in points, angles in radians. The setters only store, so that
// an undo puts back exactly the value that was there; the drawer rebuilds with bezCreate after
// each. Start and end angles belong to cogs and keys, the flat angle and the major-arc switch to
// flat circles, the second side's radius to double flat circles; the others answer 0 (false) and
// ignore a set.
// Implemented by: CLVModifiedCircle, so the cog, key, flat and double flat circles.
// Which of the four a modified circle is: a key is a cog that names itself so, a double flat
// circle a flat circle with a second flat side.
enum class ModifiedCircleForm : std::uint8_t { Cog, Key, Flat, DoubleFlat };

class ModifiedCircleDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("ModifiedCircleDetails");
    [[nodiscard]] virtual ModifiedCircleForm modifiedCircleForm() const = 0;
    [[nodiscard]] virtual Point centerModifiedCircle() const = 0;
    [[nodiscard]] virtual double mainRadiusModifiedCircle() const = 0;
    virtual void setMainRadiusModifiedCircle(double radius) = 0;
    [[nodiscard]] virtual double secondRadiusModifiedCircle() const = 0;
    virtual void setSecondRadiusModifiedCircle(double radius) = 0;
    [[nodiscard]] virtual bool majorArcModifiedCircle() const = 0;
    virtual void setMajorArcModifiedCircle(bool majorArc) = 0;
    [[nodiscard]] virtual double startAngleModifiedCircle() const = 0;
    virtual void setStartAngleModifiedCircle(double radians) = 0;
    [[nodiscard]] virtual double endAngleModifiedCircle() const = 0;
    virtual void setEndAngleModifiedCircle(double radians) = 0;
    [[nodiscard]] virtual double flatAngleModifiedCircle() const = 0;
    virtual void setFlatAngleModifiedCircle(double radians) = 0;
    [[nodiscard]] virtual double secondRadiusDoubleFlatCircle() const = 0;
    virtual void setSecondRadiusDoubleFlatCircle(double radius) = 0;
    virtual void bezCreate() = 0;

protected:
    ~ModifiedCircleDetailsRole() = default;
};

} // namespace velloran
