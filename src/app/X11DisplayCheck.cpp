#include "X11DisplayCheck.h"

#include <QByteArray>

#include <xcb/xcb.h>

namespace velloran {

bool x11DisplayAnswers(const QString &display)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    // A failed connection is still an object to free.
    if (connection)
        xcb_disconnect(connection);
    return answers;
}

} // namespace velloran
