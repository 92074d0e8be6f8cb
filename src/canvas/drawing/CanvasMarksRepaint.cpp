/*
 * Maps a document rectangle to the viewport and queues a Qt update there.
 */
#include "canvas/drawing/CanvasMarksRepaint.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"

#include <QWidget>

namespace velloran {

void setMarksNeedDisplayInRect(CanvasContext &context, const Rect &rect)
{
    QWidget *viewport = context.eventWidget();
    if (!context.document() || !viewport)
        return;
    // Clipped to the viewport, a mark scrolled out of view comes out empty and queues nothing.
    const QRect device = context.geometry().alignedDeviceRect(rectInset(rect, -1, -1)).intersected(viewport->rect());
    if (!device.isEmpty())
        viewport->update(device);
}

} // namespace velloran
