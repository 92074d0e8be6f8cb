/*
 * Gathers the frames of the visible palettes and hands them with the current screens to
 * clearPalettePosition, which picks the corner; no window is moved here.
 */
#include "ui/frame/PaletteRoom.h"

#include "ui/context/ScreenList.h"
#include "ui/frame/WindowFrames.h"
#include "ui/frame/WindowPlacement.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace velloran {

std::vector<Rect> shownPaletteFrames(const QWidget *except)
{
    std::vector<Rect> frames;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A tool window with a parent widget is not counted, nor is the window being placed, which
        // would stand in its own way.
        if (widget == except || !widget->isVisible() || widget->windowType() != Qt::Tool || widget->parentWidget())
            continue;
        const QRect frame = windowFrame(*widget);
        frames.push_back({{double(frame.x()), double(frame.y())}, {double(frame.width()), double(frame.height())}});
    }
    return frames;
}

QPoint frameCornerClearOfPalettes(const QWidget &window, QPoint corner)
{
    const QSize size = windowFrame(window).size();
    const std::vector<Rect> taken = shownPaletteFrames(&window);
    const Point clear = clearPalettePosition({double(size.width()), double(size.height())},
                                             {double(corner.x()), double(corner.y())}, taken, currentScreens());
    // Rounded, not cut: 99.6 becomes 100.
    return {int(std::lround(clear.x)), int(std::lround(clear.y))};
}

} // namespace velloran
