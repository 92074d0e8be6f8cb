// The modifier keys held at the moment of asking. Drawing runs between events, so it cannot read
// them from an event; the keyboard's state is asked directly.
#include "canvas/CLVDocumentView.h"

#include "platform/EventTracking.h"

#include <QGuiApplication>

namespace velloran {

std::uint64_t CLVDocumentView::heldModifierFlags() const
{
    return modifierFlagsFromQtModifiers(QGuiApplication::queryKeyboardModifiers().toInt());
}

} // namespace velloran
