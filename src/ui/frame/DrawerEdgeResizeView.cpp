/*
 * Turns a press on the strip at a drawer's inner edge into a width drag. The press handler runs
 * the whole drag itself: trackResize takes events from the source, draggedWidth turns a pointer
 * position into a limited width, and applyDrawerWidth stores that in the document and tells the
 * subclass, whose new layout sets the width() the next event is compared with.
 */
#include "ui/frame/DrawerEdgeResizeView.h"

#include "model/document/DrawingViewSettings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/EventTracking.h"
#include "ui/CursorLoader.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace velloran {

DrawerEdgeResizeView::DrawerEdgeResizeView(double maximumWidth, WidthSetter setWidth, QWidget *parent)
    : CLVSideBarView(parent), maximumWidth_(maximumWidth), setWidth_(setWidth)
{
    // Without tracking, Qt sends move events only while a button is down, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

void DrawerEdgeResizeView::applyDrawerWidth(double width)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // The spec is a copy, so the change reaches the document only through setPagesSpec.
    CLVPagesSpec pages = layerDocumentContextOf(document)->pagesSpec();
    (pages.*setWidth_)(width);
    viewSettingsOf(document)->setPagesSpec(pages);
    drawerWidthChanged();
}

Rect DrawerEdgeResizeView::edgeResizeRect() const
{
    const double x = atWindowLeftEdge() ? width() - kResizeStripWidth : 0;
    return {{x, 0}, {kResizeStripWidth, double(height())}};
}

double DrawerEdgeResizeView::draggedWidth(double x0, double dragX, double startWidth) const
{
    // On the right, dragging left widens the drawer; on the left, dragging right does.
    const double change = x() > kLeftEdgeLimit ? x0 - dragX : dragX - x0;
    // From 250 wide on the right, a drag from x 800 to 760.4 gives floor(39.6) + 250 = 289.
    return std::clamp(std::floor(change) + startWidth, kMinimumDrawerWidth, maximumWidth_);
}

void DrawerEdgeResizeView::trackResize(Point startInWindow, MouseTrackingSource &source)
{
    // Taken once, as width() changes during the drag while the pointer's change counts from its
    // start.
    const double startWidth = width();
    // A drag the window lost ends as if the button had been released.
    while (std::optional<TrackedMouseEvent> event = source.nextEvent()) {
        if (event->isMouseUp())
            break;
        const double dragged = draggedWidth(startInWindow.x, event->locationInWindow.x, startWidth);
        if (std::fabs(dragged - width()) > 1)
            applyDrawerWidth(dragged);
    }
    dragEnded();
}

void DrawerEdgeResizeView::mousePressEvent(QMouseEvent *event)
{
    const QPointF local = event->position();
    if (event->button() != Qt::LeftButton || !toQRectF(edgeResizeRect()).contains(local)) {
        CLVSideBarView::mousePressEvent(event);
        return;
    }
    QWidget *top = window();
    WindowMouseTrackingSource source(this);
    // Window coordinates hold still during the drag; the view's own would shift as a right-hand
    // drawer's left edge moves.
    source.setLocationMapper([this, top](Point p) { return fromQPointF(mapTo(top, toQPointF(p))); });
    trackResize(fromQPointF(mapTo(top, local)), source);
}

void DrawerEdgeResizeView::mouseMoveEvent(QMouseEvent *event)
{
    // Over the strip the pointer is the program's edge-resize cursor.
    const QCursor *edge = edgeResizeCursor();
    if (edge && toQRectF(edgeResizeRect()).contains(event->position()))
        setCursor(*edge);
    else
        unsetCursor();
    CLVSideBarView::mouseMoveEvent(event);
}

} // namespace velloran
