/*
 * Converts between a window's frame and the stored lower-left origin, and moves windows to stored
 * places. The move settles the window's size, lets the placement rules choose between the stored
 * origin, the fallback and a corrected point, then places the frame accordingly.
 */
#include "ui/menus/palettelist/StoredWindowPlace.h"

#include "ui/context/ScreenList.h"
#include "ui/frame/WindowFrames.h"
#include "ui/frame/WindowPlacement.h"

#include <QGuiApplication>
#include <QWidget>

namespace velloran {

bool platformPlacesPalettes()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Point storedFrameOrigin(const QWidget &window)
{
    return storedOriginOfFrame(windowFrame(window), currentScreens());
}

Point screenTopLeftOfStoredOrigin(const QWidget &window, Point storedOrigin)
{
    const QPoint topLeft = frameAtStoredOrigin(storedOrigin, windowFrame(window).size(), currentScreens()).topLeft();
    return {double(topLeft.x()), double(topLeft.y())};
}

void moveWindowToStoredOrigin(QWidget &window, Point storedOrigin, Point storedFallback)
{
    if (!platformPlacesPalettes())
        return;
    // Must come before the frame is measured, as its size enters both conversions and the
    // placement.
    settleWindowSize(window);
    const ScreenList screens = currentScreens();
    const QSize frameSize = windowFrame(window).size();
    PalettePlacementInput input;
    input.size = {double(frameSize.width()), double(frameSize.height())};
    input.panelOrigin = screenTopLeftOfStoredOrigin(window, storedOrigin);
    input.classOrigin = screenTopLeftOfStoredOrigin(window, storedFallback);
    const Point origin = palettePosition(input, screens);
    // An origin returned unchanged is placed from its stored form; a corrected point goes in as
    // screen coordinates cut to whole pixels.
    if (origin == input.panelOrigin)
        placeWindowFrameAtStoredOrigin(window, storedOrigin);
    else if (origin == input.classOrigin)
        placeWindowFrameAtStoredOrigin(window, storedFallback);
    else
        placeWindowFrame(window, QPoint(int(origin.x), int(origin.y)));
}

} // namespace velloran
