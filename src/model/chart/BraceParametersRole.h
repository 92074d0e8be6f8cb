// What the details drawer's brace page reads and sets of a brace: its three parameters (0 the
// tip, 1 the side, 2 the radius), the one the page edits, and each one's value (a fraction; an
// index outside 0-2 reads 0) and name (empty outside 0-2).
// Implemented by: CLVBrace (model/chart/CLVBrace.h) and its four orientations.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <QString>

#include <cstdint>

namespace velloran {

class BraceParametersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("BraceParameters");
    [[nodiscard]] virtual std::int64_t currentBraceParameter() const = 0;
    [[nodiscard]] virtual double parameterValueWithIndex(std::int64_t index) const = 0;
    [[nodiscard]] virtual QString parameterNameWithIndex(std::int64_t index) const = 0;

    // --- what the drawer's brace fields set (an index outside 0-2 is ignored): the value is kept
    // within the brace's reach for its frame; the drawer rebuilds the outline from the hidden
    // bounds after each ---
    virtual void setParameterValueWithIndex(double value, std::int64_t index) = 0;
    virtual void setCurrentBraceParameter(std::int64_t index) = 0;

protected:
    ~BraceParametersRole() = default;
};

} // namespace velloran
