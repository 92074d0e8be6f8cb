// The class table of a modified circle kind: drawn out by a drag from the centre with the
// creation cursor, made from a rectangle by the kind's default, converted to by taking another
// graphic's attributes.
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"

#include <memory>

namespace velloran {

template <class Kind>
[[nodiscard]] CLVGraphicClass modifiedCircleGraphicClass(const char *name, const CLVGraphicClass &superclass,
                                                         const char *menuNameKey,
                                                         std::shared_ptr<CLVGraphic> (*makeDefault)(const Rect &))
{
    return {
        .name = name,
        .superclass = &superclass,
        .make = makeGraphicOfKind<Kind>,
        .menuNameKey = menuNameKey,
        .makeDefault = makeDefault,
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Kind>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
    };
}

} // namespace velloran
