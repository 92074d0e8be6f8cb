// The kind questions the canvas's menus ask of a graphic where no role tells the kinds apart:
// of the kind (the class or a subclass) or exactly the class, by the class the registry holds
// for it, never by its name.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

template <class Kind>
[[nodiscard]] bool graphicIsKind(const CLVGraphic &graphic)
{
    return graphic.graphicClass().isKindOf(Kind::staticGraphicClass());
}

template <class Kind>
[[nodiscard]] bool graphicIsExactly(const CLVGraphic &graphic)
{
    return &graphic.graphicClass() == &Kind::staticGraphicClass();
}

} // namespace velloran
