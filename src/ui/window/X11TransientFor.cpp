/*
 * Sets or removes a native window's WM_TRANSIENT_FOR property through Qt's own xcb connection.
 */
#include "ui/window/X11TransientFor.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace velloran {

void setX11TransientFor(QWidget &window, const QWidget *owner)
{
    // Null on platforms other than X11, which ends in the early return below.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const auto id = xcb_window_t(window.internalWinId());
    if (!connection || id == 0)
        return;
    // internalWinId reads the id without creating a native window, as winId would.
    const auto ownerId = owner ? xcb_window_t(owner->internalWinId()) : xcb_window_t(0);
    if (ownerId != 0)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    else
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    // Sends the buffered request now.
    xcb_flush(connection);
}

} // namespace velloran
