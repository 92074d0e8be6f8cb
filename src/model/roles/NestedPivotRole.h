// NestedPivotRole: the pivot knobs of pivot groups nested in a graphic, which the graphic offers
// as knobs of its own, numbered from 1. Groups take it (CLVGroup and its kinds: a plain group
// hands each knob to the member that holds it, a pivot group adds its own pivot knobs, crops,
// welds and free-transform groups offer none); every other graphic answers none, which reads as
// no nested pivots. A new kind that nests pivot groups derives from CLVGroup or takes the role
// and answers it from roleFor.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>

namespace velloran {

class GraphicViewHost;

class NestedPivotRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::NestedPivots;

    [[nodiscard]] virtual bool anyNestedPivots() const = 0;
    [[nodiscard]] virtual Index numberNestedPivotKnobs() const = 0;
    // The nested knob under the point, 1 to numberNestedPivotKnobs(); 0 for none.
    [[nodiscard]] virtual Index pivotNestedKnobUnderPoint(Point point) = 0;
    // Drags the nested knob by the vector; whether a pivot moved.
    virtual bool resizePivotKnob(Index knob, Point &vector, std::uint64_t modifierFlags) = 0;
    // Where the nested knob's pivot stands; the zero point for a knob that reaches no pivot.
    [[nodiscard]] virtual Point nestedPivotForKnob(Index knob) = 0;
    virtual void drawNestedPivotHandlesInView(GraphicViewHost *view) = 0;

protected:
    ~NestedPivotRole() = default;
};

} // namespace velloran
