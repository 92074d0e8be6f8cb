// The class tables of the chart shapes. A member of a family is drawn by the rectangle's box drag
// (its creation cursors and session), its default graphic fills the box as a rectangle's does,
// and it is made from another graphic by its conversion constructor. A family's abstract base is
// never created by a tool, nor registered: no drawing names it.
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVRectangle.h"

namespace velloran {

template <class Kind>
[[nodiscard]] CLVGraphicClass chartShapeGraphicClass(const char *name, const CLVGraphicClass &superclass,
                                                     const char *menuNameKey)
{
    return CLVGraphicClass{
        .name = name,
        .superclass = &superclass,
        .make = makeGraphicOfKind<Kind>,
        .menuNameKey = menuNameKey,
        .makeDefault = [](const Rect &bounds) {
            return CLVRectangle::defaultRectangleWithBounds(Kind::staticGraphicClass(), bounds);
        },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<Kind>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .creationCursor = &CLVRectangle::creationCursorWithModifierFlags,
        .createsByDragging = true,
    };
}

template <class Kind>
[[nodiscard]] CLVGraphicClass chartFamilyGraphicClass(const char *name, const CLVGraphicClass &superclass,
                                                      const char *menuNameKey)
{
    return CLVGraphicClass{.name = name, .superclass = &superclass, .make = makeGraphicOfKind<Kind>, .menuNameKey = menuNameKey};
}

// Defines a family member's staticGraphicClass: its stored name is its C++ name.
#define VELLORAN_CHART_MEMBER_CLASS(Kind, Base, MenuName)                                                         \
    const CLVGraphicClass &Kind::staticGraphicClass()                                                            \
    {                                                                                                            \
        static const CLVGraphicClass graphicClass =                                                              \
            chartShapeGraphicClass<Kind>(#Kind, Base::staticGraphicClass(), MenuName);                           \
        return graphicClass;                                                                                     \
    }

} // namespace velloran
