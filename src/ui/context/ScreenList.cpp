/*
 * Reads the application's Qt screens into plain values and flips rectangles between the stored
 * upward y and Qt's downward y. currentScreens puts the primary screen first, and both conversions
 * rely on that order, since they measure from the bottom edge of the first entry.
 */
#include "ui/context/ScreenList.h"

#include <QGuiApplication>
#include <QScreen>

namespace velloran {

namespace {

double mainScreenBottom(const ScreenList &screens)
{
    return screens.empty() ? 0 : screens.front().frame.maxY();
}

} // namespace

ScreenInfo screenInfoFrom(const QScreen &screen)
{
    ScreenInfo info;
    info.frame = fromQRectF(QRectF(screen.geometry()));
    info.visibleFrame = fromQRectF(QRectF(screen.availableGeometry()));
    info.devicePixelRatio = screen.devicePixelRatio();
    info.physicalSizeMillimetres = {screen.physicalSize().width(), screen.physicalSize().height()};
    info.pixelSize = {screen.geometry().width() * screen.devicePixelRatio(),
                      screen.geometry().height() * screen.devicePixelRatio()};
    return info;
}

ScreenList currentScreens()
{
    ScreenList screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.push_back(screenInfoFrom(*primary));
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens.push_back(screenInfoFrom(*screen));
    }
    return screens;
}

Rect storedRectToScreen(const Rect &stored, const ScreenList &screens)
{
    // The stored top edge becomes Qt's top: with the main screen's bottom at 1080, a stored y of
    // 100 and a height of 200 give 1080 - 300 = 780.
    return {{stored.minX(), mainScreenBottom(screens) - stored.maxY()}, stored.size};
}

Rect screenRectToStored(const Rect &onScreen, const ScreenList &screens)
{
    return {{onScreen.minX(), mainScreenBottom(screens) - onScreen.maxY()}, onScreen.size};
}

} // namespace velloran
