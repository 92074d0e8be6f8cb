// InteractiveSizingRole: how an interactive group takes a size set from outside (the details
// drawer's width and height): the uniform-scale group keeps its aspect, the frozen group keeps
// its size and takes none. Every interactive group answers it; the other kinds keep neither.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class InteractiveSizingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("InteractiveSizing");
    [[nodiscard]] virtual bool keepsAspect() const = 0;
    [[nodiscard]] virtual bool keepsSize() const = 0;

protected:
    ~InteractiveSizingRole() = default;
};

} // namespace velloran
