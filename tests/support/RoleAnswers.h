// What a test double's roleFor answers: itself for each of the roles it names, else the fallback
// (its base's answer).
//
//     GraphicRole *roleFor(RoleId role) override
//     {
//         return test::answerRoles<TextContainmentRole, TextContentRole>(this, role, CLVGraphic::roleFor(role));
//     }
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran::test {

template <class... Roles, class Double>
[[nodiscard]] GraphicRole *answerRoles(Double *self, RoleId role, GraphicRole *fallback)
{
    GraphicRole *answer = fallback;
    (void)((role == Roles::kRoleId ? (answer = roleAs<Roles>(self), true) : false) || ...);
    return answer;
}

} // namespace velloran::test
