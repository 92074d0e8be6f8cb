/*
 * Converts palette positions between screen coordinates and the stored form, and moves windows to
 * stored origins. Both conversions ask for the current screens at each call, so nothing here
 * remembers an earlier screen arrangement.
 */
#include "ui/palettes/layout/StoredWindowPlace.h"

#include "ui/window/ScreenList.h"
#include "ui/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QWidget>

namespace velloran {

bool platformPlacesPalettes()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Point storedFrameOrigin(const QWidget &window)
{
    return screenRectToStored(fromQRectF(QRectF(window.frameGeometry())), currentScreens()).origin;
}

Point screenTopLeftOfStoredOrigin(const QWidget &window, Point storedOrigin)
{
    // The conversion takes a whole rectangle, so the origin is paired with the window's present
    // frame size.
    const QSize frame = window.frameGeometry().size();
    return storedRectToScreen(Rect{storedOrigin, Size{double(frame.width()), double(frame.height())}}, currentScreens())
        .origin;
}

void moveWindowToStoredOrigin(QWidget &window, Point storedOrigin, Point storedFallback)
{
    // A Wayland client cannot position its own top-level windows, so no place is worked out there.
    if (!platformPlacesPalettes())
        return;
    PalettePlacementInput input;
    input.size = {double(window.width()), double(window.height())};
    input.panelOrigin = screenTopLeftOfStoredOrigin(window, storedOrigin);
    input.classOrigin = screenTopLeftOfStoredOrigin(window, storedFallback);
    const Point origin = palettePosition(input, currentScreens());
    window.move(int(origin.x), int(origin.y));
}

} // namespace velloran
