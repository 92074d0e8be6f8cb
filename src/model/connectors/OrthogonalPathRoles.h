// The orthogonal paths as the details drawer's "OrthogonalPath" page reads and edits them: how
// their corners turn (49879 "Square", 49880 "Radius", 49881 "Smooth", 49882 "Miter", as
// CLVConnectorSpec names them) and the radius at the corner of an element, in points. A path
// with a radius per corner keeps corner i at list position i - 1 for 1 <= i <= the list's length
// (0 and no effect outside); the plain orthogonal path has one radius for every corner. A vertex
// knob (9 + element) moves a corner through the graphic's resizeByMovingKnob, keeping the
// segments orthogonal. CLVOrthogonalPath and CLVOrthRadiusPath take both.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <cstdint>

namespace velloran {

class OrthogonalPathDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("OrthogonalPathDetails");
    [[nodiscard]] virtual std::int32_t orthogonalJoin() const = 0;
    [[nodiscard]] virtual double radiusForPoint(Index element) const = 0;

protected:
    ~OrthogonalPathDetailsRole() = default;
};

class OrthogonalPathEditRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("OrthogonalPathEdit");
    virtual void setRadiusForPoint(double radius, Index element) = 0;
    virtual void setOrthogonalJoin(std::int32_t join) = 0;

protected:
    ~OrthogonalPathEditRole() = default;
};

} // namespace velloran
