// TextLinkKnobRole: the knobs from which the user drags a text link. Taken by CLVTextArea (and so
// by every text kind) and by CLVGroup, which hands each knob to the member text that holds it
// (crops and joins offer none). Every other graphic answers none: no link knobs. A new kind that
// links text derives from the interface and answers RoleId::TextLinkKnobs.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVGraphic;

// The graphic whose own link knob a link knob is, with its number there: the graphic itself, or
// for a group the member text that owns it.
struct LinkKnobOwner {
    std::shared_ptr<CLVGraphic> graphic;
    Index knob = 0;
};

class TextLinkKnobRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextLinkKnobs;

    [[nodiscard]] virtual bool textLinkAllowedToKnob(Index knob) = 0;
    [[nodiscard]] virtual bool isLinkKnob(Index knob) = 0;
    [[nodiscard]] virtual LinkKnobOwner linkKnobOwner(Index knob) = 0;

protected:
    ~TextLinkKnobRole() = default;
};

} // namespace velloran
