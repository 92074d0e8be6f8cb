// What the details drawer reads and sets of a chart shape drawn in an axis-parallel frame: its two
// shape parameters A and B, fractions of the frame. A shape without one names none, and the drawer
// shows that field disabled with the value 0.
// Implemented by: CLVRectGraphic and every chart shape built on it.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <QString>

#include <optional>

namespace velloran {

class BoundedShapeParametersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("BoundedShapeParameters");
    [[nodiscard]] virtual std::optional<QString> aParameterName() const = 0;
    [[nodiscard]] virtual std::optional<QString> bParameterName() const = 0;
    [[nodiscard]] virtual double aParameterValue() const = 0;
    [[nodiscard]] virtual double bParameterValue() const = 0;

    // --- what the drawer's A and B fields set: plain stores, unchecked; the drawer rebuilds the
    // outline from the hidden bounds after each ---
    virtual void setAParameterValue(double value) = 0;
    virtual void setBParameterValue(double value) = 0;

protected:
    ~BoundedShapeParametersRole() = default;
};

} // namespace velloran
