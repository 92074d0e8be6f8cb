#include "ui/layers/CLVLayersBackgroundView.h"

#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContextColor.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

CLVLayersBackgroundView::CLVLayersBackgroundView(QWidget *parent)
    : CLVSideBarView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

Rect CLVLayersBackgroundView::edgeResizeRect() const
{
    const double x = atWindowLeftEdge() ? width() - kResizeStripWidth : 0;
    return {{x, 0}, {kResizeStripWidth, double(height())}};
}

double CLVLayersBackgroundView::draggedWidth(double x0, double dragX, double startWidth) const
{
    // On the right, dragging left widens the drawer; on the left, dragging right does.
    const double change = x() > kLeftEdgeLimit ? x0 - dragX : dragX - x0;
    return std::clamp(std::floor(change) + startWidth, kMinimumDrawerWidth, kMaximumDrawerWidth);
}

void CLVLayersBackgroundView::applyDrawerWidth(double width)
{
    CLVDocument *document = graphicDocument();
    if (!document || std::fabs(width - this->width()) <= 1)
        return;
    CLVPagesSpec pages = document->pagesSpec();
    pages.setLayersDrawerWidth(width);
    document->setPagesSpec(pages);
    if (hooks_.resizeDrawer)
        hooks_.resizeDrawer();
    if (hooks_.setViews)
        hooks_.setViews();
}

void CLVLayersBackgroundView::trackResize(Point startInWindow, MouseTrackingSource &source)
{
    const double startWidth = width();
    // A drag the window lost ends as if the button had been released.
    while (std::optional<TrackedMouseEvent> event = source.nextEvent()) {
        if (event->isMouseUp())
            break;
        applyDrawerWidth(draggedWidth(startInWindow.x, event->locationInWindow.x, startWidth));
    }
    if (hooks_.docWindowDidResize)
        hooks_.docWindowDidResize();
}

void CLVLayersBackgroundView::mousePressEvent(QMouseEvent *event)
{
    const QPointF local = event->position();
    if (event->button() != Qt::LeftButton || !toQRectF(edgeResizeRect()).contains(local)) {
        CLVSideBarView::mousePressEvent(event);
        return;
    }
    QWidget *top = window();
    WindowMouseTrackingSource source(this);
    source.setLocationMapper([this, top](Point p) { return fromQPointF(mapTo(top, toQPointF(p))); });
    trackResize(fromQPointF(mapTo(top, local)), source);
}

void CLVLayersBackgroundView::mouseMoveEvent(QMouseEvent *event)
{
    // The edge-resize cursor over the strip.
    if (toQRectF(edgeResizeRect()).contains(event->position()))
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
    CLVSideBarView::mouseMoveEvent(event);
}

void CLVLayersBackgroundView::paintEvent(QPaintEvent *)
{
    const bool main = windowIsMain();
    QPainter painter(this);
    painter.fillRect(rect(), layersThemeColor(kThemeLayersBackgroundColor, kLayersBackgroundColorName, main));
    const double x = atWindowLeftEdge() ? width() - 0.5 : 0.5;
    painter.setPen(QPen(layersThemeColor(kThemeLayersSeparatorColor, kLayersSeparatorColorName, true), 1));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace velloran
