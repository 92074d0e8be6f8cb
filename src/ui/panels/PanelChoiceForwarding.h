// The font and colour panels send each choice up the responder chain, with the panel as sender,
// for the front drawing's text being edited to take it: the chain of the shared palettes'
// services (CLVPanelServices::sendUpTheChain).
//
// Main thread only.
#pragma once

#include "ui/panels/layout/PaletteRegistry.h"

#include <QObject>
#include <QScopedValueRollback>
#include <QString>

namespace velloran {

// Connects the panel's choice signal to the action. A text that tells a panel its font or colour
// in turn sends nothing back: a choice made while one is being sent is not sent again.
template <typename Panel, typename Signal>
void sendPanelChoicesUpTheChain(Panel *panel, Signal choiceMade, const char *action)
{
    QObject::connect(panel, choiceMade, panel, [panel, action](const auto &) {
        static bool sending = false;
        if (sending)
            return;
        const QScopedValueRollback<bool> guard(sending, true);
        (void)sendUpTheChainThrough(sharedPaletteServices(), QString::fromLatin1(action), panel);
    });
}

} // namespace velloran
