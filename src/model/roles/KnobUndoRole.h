// KnobUndoRole: a graphic whose drag of some knobs registers its own undo, because replaying the
// drag backwards would not give the graphic back (a drag that steps a setting once past each
// threshold, or one that changes other graphics as well). The canvas's knob drag registers no
// undo of its own for such a knob. Walls take it for their thickness and corner handles.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

namespace velloran {

class KnobUndoRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("KnobUndo");

    [[nodiscard]] virtual bool registersKnobUndo(Index knob) const = 0;

protected:
    ~KnobUndoRole() = default;
};

} // namespace velloran
