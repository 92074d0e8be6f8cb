// PatternTickerRole: what the details drawer's ticker page reads and sets of a pattern ticker.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <cstdint>

namespace velloran {

// A pattern ticker's tick pattern: the style code of CLVTickPattern (model/ruler) it draws.
// Implemented by: CLVPatternTicker.
class PatternTickerRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("PatternTicker");
    [[nodiscard]] virtual std::int32_t tickPatternStyle() const = 0;
    // The tick pattern object takes the style and rebuilds its tick positions and lengths.
    virtual void setTickPatternStyle(std::int32_t style) = 0;

protected:
    ~PatternTickerRole() = default;
};

} // namespace velloran
