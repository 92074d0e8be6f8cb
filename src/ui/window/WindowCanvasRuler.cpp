/*
 * Fetches the ruler through the callback at each call; without a callback or ruler, isRulerOn() is
 * false and clearing does nothing.
 */
#include "ui/window/WindowCanvasRuler.h"

#include "ui/context/WindowRoles.h"

namespace velloran {

bool WindowCanvasRuler::isRulerOn() const
{
    const DocumentRulerRole *rulers = rulers_ ? rulers_() : nullptr;
    return rulers && rulers->rulerOn();
}

void WindowCanvasRuler::clearRulerStyleEditing()
{
    if (DocumentRulerRole *rulers = rulers_ ? rulers_() : nullptr)
        rulers->clearRulerStyleEditing();
}

} // namespace velloran
