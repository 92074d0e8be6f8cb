/*
 * Paints the details drawer's background and passes a drag of its edge on to the drawer and the
 * window. Each change of width lays out the drawer first and then has the host set its views; the
 * end of a drag reaches the host as a window resize. Without a host only the drawer follows.
 */
#include "ui/details/CLVGDetailsBackgroundView.h"

#include "canvas/CLVDocumentController.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/context/WindowThemeColors.h"
#include "ui/frame/CLVDrawer.h"

#include <QPainter>
#include <QScrollArea>

namespace velloran {

CLVGDetailsBackgroundView::CLVGDetailsBackgroundView(CLVDrawer &drawer, QWidget *parent)
    : DrawerEdgeResizeView(kMaximumDrawerWidth, &CLVPagesSpec::setDetailsDrawerWidth, parent), drawer_(drawer)
{
    // Qt no longer clears the widget before a paint, so paintEvent has to cover all of it, as its
    // fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLVGDetailsBackgroundView::drawerWidthChanged()
{
    drawer_.clvResizeDrawer();
    if (host_)
        host_->setViews();
}

void CLVGDetailsBackgroundView::dragEnded()
{
    if (host_)
        host_->docWindowDidResize();
}

void CLVGDetailsBackgroundView::paintEvent(QPaintEvent *)
{
    const bool main = windowIsMain();
    if (QScrollArea *scroll = drawer_.clvDrawerScrollView()) {
        QPalette palette = scroll->palette();
        palette.setColor(QPalette::Window, toQColor(widgetTheme(this).color(kThemeSideBarContentColor, main)));
        scroll->setPalette(palette);
    }
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(widgetTheme(this).color(kThemeSideBarColor, main)));
    const double x = atWindowLeftEdge() ? width() - 0.5 : 3.5;
    painter.setPen(QPen(toQColor(widgetTheme(this).color(kThemeSideBarSeparatorColor, main)), 1));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace velloran
