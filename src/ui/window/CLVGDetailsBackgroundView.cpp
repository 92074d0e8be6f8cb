/*
 * Turns mouse input at the drawer's inner edge into a new drawer width and paints the side bar
 * behind the drawer's content. A left press inside the resize strip starts a tracking loop; each
 * event gives a clamped width, which is written to the drawing's pages spec before the drawer and
 * the window views are laid out again. The view's own x position decides which edge is the inner
 * one, so the strip, the drag direction and the separator line all depend on it.
 */
#include "ui/window/CLVGDetailsBackgroundView.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContextColor.h"
#include "ui/CursorLoader.h"
#include "ui/window/CLVDrawer.h"
#include "ui/window/WindowThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace velloran {

CLVGDetailsBackgroundView::CLVGDetailsBackgroundView(CLVDrawer &drawer, QWidget *parent)
    : CLVSideBarView(parent), drawer_(drawer)
{
    // Qt does not erase an opaque widget before painting, so paintEvent must fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events would come just while a button is down and the resize cursor
    // would not show on hover.
    setMouseTracking(true);
}

Rect CLVGDetailsBackgroundView::edgeResizeRect() const
{
    const double x = atWindowLeftEdge() ? width() - kResizeStripWidth : 0;
    return {{x, 0}, {kResizeStripWidth, double(height())}};
}

double CLVGDetailsBackgroundView::draggedWidth(double x0, double dragX, double startWidth) const
{
    // On the right, dragging left widens the drawer; on the left, dragging right does.
    const double d = x() > kLeftEdgeLimit ? x0 - dragX : dragX - x0;
    // Rounds down before clamping: from a width of 250, a drag of 30.5 gives 280 and one of -30.5
    // gives 219.
    return std::clamp(std::floor(d) + startWidth, kMinimumDrawerWidth, kMaximumDrawerWidth);
}

void CLVGDetailsBackgroundView::applyDrawerWidth(double width)
{
    CLVDocument *document = graphicDocument();
    if (!document || std::fabs(width - this->width()) <= 1)
        return;
    // The spec is a local copy, so the new width reaches the drawing through setPagesSpec.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setDetailsDrawerWidth(width);
    document->setPagesSpec(pages);
    drawer_.clvResizeDrawer();
    if (host_)
        host_->setViews();
}

void CLVGDetailsBackgroundView::trackResize(Point startInWindow, MouseTrackingSource &source)
{
    // Taken once, since width() changes during the drag. Each width is measured from the start of
    // the drag, so small steps that applyDrawerWidth ignores still add up.
    const double startWidth = width();
    // A drag the window lost ends as if the button had been released.
    while (std::optional<TrackedMouseEvent> event = source.nextEvent()) {
        if (event->isMouseUp())
            break;
        applyDrawerWidth(draggedWidth(startInWindow.x, event->locationInWindow.x, startWidth));
    }
    if (host_)
        host_->docWindowDidResize();
}

void CLVGDetailsBackgroundView::mousePressEvent(QMouseEvent *event)
{
    const QPointF local = event->position();
    if (event->button() != Qt::LeftButton || !toQRectF(edgeResizeRect()).contains(local)) {
        CLVSideBarView::mousePressEvent(event);
        return;
    }
    QWidget *top = window();
    const QPointF start = mapTo(top, local);
    WindowMouseTrackingSource source(this);
    // Maps through the view's position at the time of each event, because the view may move while
    // it is being resized.
    source.setLocationMapper([this, top](Point p) { return fromQPointF(mapTo(top, toQPointF(p))); });
    trackResize(fromQPointF(start), source);
}

void CLVGDetailsBackgroundView::mouseMoveEvent(QMouseEvent *event)
{
    const QCursor *edge = edgeResizeCursor();
    if (edge && toQRectF(edgeResizeRect()).contains(event->position()))
        setCursor(*edge);
    else
        unsetCursor();
    CLVSideBarView::mouseMoveEvent(event);
}

void CLVGDetailsBackgroundView::paintEvent(QPaintEvent *)
{
    const bool main = windowIsMain();
    if (QScrollArea *scroll = drawer_.clvDrawerScrollView()) {
        QPalette palette = scroll->palette();
        palette.setColor(QPalette::Window, toQColor(appThemeColor(kThemeSideBarContentColor, main)));
        scroll->setPalette(palette);
    }
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(appThemeColor(kThemeSideBarColor, main)));
    // The half-pixel position centres the one-pixel pen on a pixel column: at width 250 the line
    // at 249.5 covers the last column.
    const double x = atWindowLeftEdge() ? width() - 0.5 : 3.5;
    painter.setPen(QPen(toQColor(appThemeColor(kThemeSideBarSeparatorColor, main)), 1));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace velloran
