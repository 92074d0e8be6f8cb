// TickerNumbersRole: the numbers of a row of tick marks along a line, as the details drawer's
// ticker page shows and edits them. Plain reads and writes: no rebuild, no change notification;
// the caller invalidates, rebuilds and tells of the change.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

// Implemented by: CLVTicker (model/guides), so every ticker.
class TickerNumbersRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("TickerNumbers");

    // The tick interval, the ticks' height and offset across the line (points; the offset never
    // positive), and where the first tick starts as a fraction of the interval.
    enum class Number { Interval, Height, Offset, Phase };

    [[nodiscard]] virtual double tickerNumber(Number which) const = 0;
    virtual void setTickerNumber(Number which, double value) = 0;

protected:
    ~TickerNumbersRole() = default;
};

} // namespace velloran
