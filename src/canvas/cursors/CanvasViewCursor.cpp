/*
 * Holds one optional cursor and applies it to the viewport while the pointer is over the page
 * area. The cursor is set directly or made from a kind, and cursorRect works out the area afresh
 * from the document's pages each time it is needed. Pointer moves then choose between the held
 * cursor and the viewport's own.
 */
#include "canvas/cursors/CanvasViewCursor.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/Geometry.h"

#include <QWidget>

namespace velloran {

// Clearing takes effect at once, whereas a new cursor appears at the next pointerMovedTo.
void CanvasViewCursor::setGraphicViewCursor(std::optional<QCursor> cursor)
{
    cursor_ = std::move(cursor);
    QWidget *viewport = context_.eventWidget();
    if (!cursor_ && viewport)
        viewport->unsetCursor();
}

void CanvasViewCursor::setDocumentCursor(CursorKind kind)
{
    // Without a maker, or when it yields nothing, the present cursor stays in place.
    std::optional<QCursor> cursor = kindMaker_ ? kindMaker_(kind) : std::nullopt;
    if (!cursor)
        return;
    cursor_ = std::move(cursor);
    // The pointer may rest over the pages while a modifier key changes the cursor.
    QWidget *viewport = context_.eventWidget();
    if (!viewport)
        return;
    const QPoint local = viewport->mapFromGlobal(QCursor::pos());
    const std::optional<Rect> area = cursorRect();
    // The pointer is asked globally because no event supplies it here. The viewport test comes
    // first, since a place outside the viewport could still convert to a document point on a page.
    if (area && viewport->rect().contains(local)
        && rectContainsPoint(*area, context_.geometry().deviceToDocument({double(local.x()), double(local.y())})))
        viewport->setCursor(*cursor_);
}

// A result also guarantees that cursor_ holds a value, which lets callers dereference it after
// testing only the area.
std::optional<Rect> CanvasViewCursor::cursorRect() const
{
    const CLVDocument *document = context_.document();
    if (!cursor_ || !document)
        return std::nullopt;
    const CLVPagesSpec &pages = layerDocumentContextOf(document)->pagesSpec();
    if (pages.pagesAcross() < 1 || pages.pagesDown() < 1)
        return std::nullopt;
    CLVPrintInfo printInfo = viewSettingsOf(document)->clvPrintInfo();
    const Size page = printInfo.pageSize();
    const double margin = pages.canvasMargin();
    // The margin counts on both sides. Two pages across and one down, each 600 by 800 with a
    // margin of 20, give 1240 by 840.
    return Rect{{0, 0},
                {double(pages.pagesAcross()) * page.width + 2 * margin, double(pages.pagesDown()) * page.height + 2 * margin}};
}

void CanvasViewCursor::pointerMovedTo(Point viewportPoint)
{
    QWidget *viewport = context_.eventWidget();
    if (!viewport)
        return;
    const std::optional<Rect> area = cursorRect();
    if (area && rectContainsPoint(*area, context_.geometry().deviceToDocument(viewportPoint)))
        viewport->setCursor(*cursor_);
    else
        viewport->unsetCursor();
}

} // namespace velloran
