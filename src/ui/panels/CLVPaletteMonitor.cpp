/*
 * Keeps a list of graphic palettes and moves a palette's window when its top-left corner comes
 * near another's bottom-left corner. Palettes enter the list when a monitor is installed or when
 * they announce themselves, and must leave it before they die, because the list holds plain
 * pointers. Each reported move compares window frames and may move the window once more.
 */
#include "ui/panels/CLVPaletteMonitor.h"

#include "ui/panels/CLVGraphicPanel.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

CLVPaletteMonitor *&installedPaletteMonitor()
{
    static CLVPaletteMonitor *monitor = nullptr;
    return monitor;
}

} // namespace

CLVPaletteMonitor::~CLVPaletteMonitor()
{
    // A monitor that was already replaced must not take its successor out when it is destroyed.
    if (installedPaletteMonitor() == this)
        installedPaletteMonitor() = nullptr;
}

CLVPaletteMonitor *CLVPaletteMonitor::installed()
{
    return installedPaletteMonitor();
}

void CLVPaletteMonitor::install(CLVPaletteMonitor *monitor)
{
    installedPaletteMonitor() = monitor;
    if (!monitor)
        return;
    for (CLVPanel *panel : CLVPanel::allParameterPanels()) {
        if (auto *graphic = panel->as<CLVGraphicPanel>())
            monitor->openingGraphicPanel(*graphic);
    }
}

void CLVPaletteMonitor::openingGraphicPanel(CLVGraphicPanel &palette)
{
    // A palette can arrive both through install and by its own call, so a second entry is refused.
    if (std::find(openGraphicPanels_.begin(), openGraphicPanels_.end(), &palette) == openGraphicPanels_.end())
        openGraphicPanels_.push_back(&palette);
}

void CLVPaletteMonitor::closingGraphicPanel(CLVGraphicPanel &palette)
{
    openGraphicPanels_.erase(std::remove(openGraphicPanels_.begin(), openGraphicPanels_.end(), &palette),
                             openGraphicPanels_.end());
}

std::optional<QPoint> CLVPaletteMonitor::snappedTopLeft(const QRect &movedFrame, const std::vector<QRect> &otherFrames)
{
    const QPoint topLeft = movedFrame.topLeft();
    for (const QRect &other : otherFrames) {
        // The point just below the other frame's last row.
        const QPoint bottomLeft(other.left(), other.top() + other.height());
        // For a frame at (100, 100) of height 200 the corner is (100, 300): a window at (103, 304)
        // is 5 away and snaps, one at (106, 308) is exactly 10 away and stays.
        const double distance = std::hypot(double(bottomLeft.x() - topLeft.x()), double(bottomLeft.y() - topLeft.y()));
        if (distance > kSnapMin && distance < kSnapMax)
            return bottomLeft;
    }
    return std::nullopt;
}

void CLVPaletteMonitor::windowMoved(CLVGraphicPanel &palette)
{
    if (openGraphicPanels_.size() < 2 || !palette.windowHasLoaded())
        return;
    QWidget *moved = palette.window();
    std::vector<QRect> others;
    others.reserve(openGraphicPanels_.size());
    for (CLVGraphicPanel *other : openGraphicPanels_) {
        // Only palettes on screen count; a window never made has no corner to meet.
        if (other == &palette || !other->windowHasLoaded() || !other->window()->isVisible())
            continue;
        // QWidget::move also places a window by its frame, so frame corners can be used as they
        // are.
        others.push_back(other->window()->frameGeometry());
    }
    // The move below reports another move, which finds the corners touching and stops.
    if (const std::optional<QPoint> target = snappedTopLeft(moved->frameGeometry(), others))
        moved->move(*target);
}

} // namespace velloran
