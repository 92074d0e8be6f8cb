// InteractiveModeRole: the one fixed way an interactive group answers handle drags, which its
// class decides (see CLVInteractive.h). Those who show or set a group from outside ask it rather
// than the class: the details drawer (a uniform-scale group keeps its aspect when a size is typed,
// a frozen one takes no size) and the attribute bar's interaction segments. Every interactive
// group answers it; other graphics answer none.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <cstdint>

namespace velloran {

enum class InteractiveGroupMode : std::uint8_t {
    Interactive, // the base class itself
    ScaleEdit,
    Scale,
    UniformScale,
    Freeze,
    FreeTransform,
    Pivot,
};

class InteractiveModeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("InteractiveMode");
    [[nodiscard]] virtual InteractiveGroupMode interactiveMode() const = 0;

protected:
    ~InteractiveModeRole() = default;
};

} // namespace velloran
