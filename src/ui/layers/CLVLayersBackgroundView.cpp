/*
 * Paints the layers drawer's backdrop and passes width changes on to the drawer and the window
 * through optional hooks.
 */
#include "ui/layers/CLVLayersBackgroundView.h"

#include "model/page/CLVPagesSpec.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/WidgetTheme.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QPainter>

namespace velloran {

CLVLayersBackgroundView::CLVLayersBackgroundView(QWidget *parent)
    : DrawerEdgeResizeView(kMaximumDrawerWidth, &CLVPagesSpec::setLayersDrawerWidth, parent)
{
    // Qt clears nothing under an opaque widget, so paintEvent must fill the whole area before it
    // draws the line.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLVLayersBackgroundView::drawerWidthChanged()
{
    if (hooks_.resizeDrawer)
        hooks_.resizeDrawer();
    if (hooks_.setViews)
        hooks_.setViews();
}

void CLVLayersBackgroundView::dragEnded()
{
    if (hooks_.docWindowDidResize)
        hooks_.docWindowDidResize();
}

void CLVLayersBackgroundView::paintEvent(QPaintEvent *)
{
    const bool main = windowIsMain();
    QPainter painter(this);
    painter.fillRect(rect(), layersThemeColor(widgetTheme(this), kThemeLayersBackgroundColor, main));
    // Half a point in, the one-point line covers a single pixel column: a drawer 203 wide at the
    // window's left edge draws it at 202.5.
    const double x = atWindowLeftEdge() ? width() - 0.5 : 0.5;
    painter.setPen(QPen(layersThemeColor(widgetTheme(this), kThemeSeparatorColor, true), 1));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace velloran
