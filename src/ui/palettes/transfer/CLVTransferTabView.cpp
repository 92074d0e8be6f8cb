/*
 * Marks a switched-off tab by painting a band over its label; the tab view installs the bar that
 * does this, and the bar repaints when a tab's state changes.
 */
#include "ui/palettes/transfer/CLVTransferTabView.h"

#include <QPainter>

namespace velloran {

CLVEnableTabBar::CLVEnableTabBar(QWidget *parent) : QTabBar(parent) {}

void CLVEnableTabBar::setEnabledTabViewItem(int index, bool enabled)
{
    if (index < 0 || index >= count() || isTabEnabled(index) == enabled)
        return;
    setTabEnabled(index, enabled);
    update();
}

QRectF CLVEnableTabBar::disabledBand(const QRectF &label)
{
    return {label.x(), label.y() + 0.2 * label.height(), label.width(), label.height() - 0.4 * label.height()};
}

void CLVEnableTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    QPainter painter(this);
    for (int index = 0; index < count(); ++index) {
        if (!isTabEnabled(index))
            painter.fillRect(disabledBand(QRectF(tabRect(index))), disableColor_);
    }
}

CLVTransferTabView::CLVTransferTabView(QWidget *parent) : QTabWidget(parent), bar_(new CLVEnableTabBar(this))
{
    // Qt wants a custom bar set before the first tab is added, hence the constructor.
    setTabBar(bar_);
}

} // namespace velloran
