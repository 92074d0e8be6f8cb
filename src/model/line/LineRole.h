// LineRole: the straight line, a path of exactly a move-to and a line-to, and every kind built on
// it (guide lines, tickers, knives). Whoever treats a line apart from other paths (the details
// drawer's line page, the scale palette's known length) asks for it rather than for the class.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class LineRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("Line");
    // The two ends, when the path is a move-to and a line-to.
    [[nodiscard]] virtual bool loadLinePoints(Point *start, Point *end) const = 0;

protected:
    ~LineRole() = default;
};

} // namespace velloran
