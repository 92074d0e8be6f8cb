// The kind questions the canvas's menus ask of a graphic by class name: of the kind (the class
// or a subclass) or exactly the class.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

[[nodiscard]] inline bool graphicIsKind(const CLVGraphic &graphic, const char *className)
{
    return graphic.isKindOfClassNamed(className);
}

[[nodiscard]] inline bool graphicIsExactly(const CLVGraphic &graphic, const char *className)
{
    return graphic.graphicType() == QLatin1String(className);
}

} // namespace velloran
