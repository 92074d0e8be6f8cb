// The class table every function curve of a tool shares: made by a corner-to-corner drag, the
// default graphic upright in its bounds, its segment count charged to a read's budget.
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/math/CLVMathRotRect.h"

namespace velloran {

template <class Kind>
[[nodiscard]] CLVGraphicClass mathCurveGraphicClass(const char *name, const CLVGraphicClass &superclass,
                                                    const char *menuNameKey)
{
    return CLVGraphicClass{
        .name = name,
        .superclass = &superclass,
        .make = makeGraphicOfKind<Kind>,
        .menuNameKey = menuNameKey,
        .makeDefault = [](const Rect &bounds) {
            return CLVRotatedRect::defaultInBounds<Kind>(bounds, CLVMathRotRect::kDefaultAngleDegrees);
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Kind>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
        .storedPathElements = CLVMathRotRect::storedCurveElements,
    };
}

} // namespace velloran
