// What the details drawer reads and sets of a spiral besides its arc numbers.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <cstdint>

namespace velloran {

// The least a spiral's turns exceed its stop turn by.
inline constexpr double kMinSpiralTurnDelta = 0.875;

// A spiral's turns (at least its stop turn plus kMinSpiralTurnDelta) and stop turn, and its
// control parameters by selection code: 173 "Master Radius" (points), 174 "Inside Radius" (a
// fraction), 175 "Inside Turns", 176 "Outside Radius" (a fraction), 177 "Outside Turns", 178
// "Flatten Factor" (a fraction), 179 "Flatten Axis" (degrees), 180 "Turn Segments". The
// spiral's centre, start angle and direction are its ArcDetailsRole's.
// Implemented by: CLVSpiral.
class SpiralDetailsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("SpiralDetails");
    [[nodiscard]] virtual double turns() const = 0;
    virtual void setTurns(double turns) = 0;
    [[nodiscard]] virtual double stopTurn() const = 0;
    virtual void setStopTurn(double turn) = 0;
    [[nodiscard]] virtual double valueWithParameter(std::int32_t selection) const = 0;
    // The value the parameter takes for a requested one (limited by the spiral).
    [[nodiscard]] virtual double verifyValue(double value, std::int32_t selection) const = 0;
    virtual void setValue(double value, std::int32_t selection) = 0;
    virtual void bezCreate() = 0;

protected:
    ~SpiralDetailsRole() = default;
};

} // namespace velloran
