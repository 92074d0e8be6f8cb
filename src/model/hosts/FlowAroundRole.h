// A graphic whose text flows around the graphics in front of it (a text area), or that passes the
// setting on to such members (a group). Kinds take this role beside CLVGraphic; whether a graphic
// offers the setting at all is its acceptsFlowAround().
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class FlowAroundRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::FlowAround;
    [[nodiscard]] virtual bool flowAround() const = 0;
    virtual void setFlowAround(bool flag) = 0;

protected:
    ~FlowAroundRole() = default;
};

} // namespace velloran
