/*
 * Adapts the main tools palette to what the quick keys ask of it, forwarding most calls unchanged
 * to panel_. The parts that do more convert a found palette to its quick-key host, click a tool's
 * cell by number, and make sure a cursor is returned even when no image or document is at hand.
 */
#include "ui/palettes/tools/ToolPanelQuickKeys.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/tools/ToolPanelCursors.h"
#include "ui/panels/tools/CLVToolMatrix.h"

namespace velloran {

QuickKeyHostPalette *ToolPanelQuickKeys::toolControllerForClass(const CLVGraphicClass *graphicClass,
                                                                const QString &action, int *row, int *column)
{
    CLVToolController *palette = panel_.toolControllerForClass(graphicClass, action, row, column);
    // row and column go straight to the panel's search. A null result is checked first because
    // quickKeyHost() is called on the palette found.
    return palette ? &palette->quickKeyHost() : nullptr;
}

const CLVGraphicClass *ToolPanelQuickKeys::currentGraphicClass() const
{
    return panel_.currentGraphicClass();
}

void ToolPanelQuickKeys::clearAllToolSelections()
{
    panel_.clearAllToolSelections();
}

void ToolPanelQuickKeys::setToolPaletteToolToArrowSelectTool()
{
    panel_.setToolPaletteToolToArrowSelectTool();
}

void ToolPanelQuickKeys::trapArrowToolToolbarItem()
{
    panel_.trapToolPanelButton(kArrowActionTool);
}

void ToolPanelQuickKeys::clickActionTool(int tool)
{
    (void)panel_.window();
    // The window is requested above for its effect alone, before the matrix is read. With no
    // matrix the click is dropped.
    if (CLVToolMatrix *matrix = panel_.toolMatrix())
        matrix->performClick(CLVToolPanel::rowOfTool(tool), CLVToolPanel::columnOfTool(tool));
}

QCursor ToolPanelQuickKeys::handCursor() const
{
    // When the image is missing this yields the open-hand shape from the hand's own record.
    return CLVToolPanel::handCursor().value_or(QCursor(toolPanelCursorFallback(ToolPanelCursor::Hand)));
}

QCursor ToolPanelQuickKeys::selectionToolCursor() const
{
    const CLVDocumentController *main = panel_.mainDrawingController();
    const CLVDocument *document = main ? main->document() : nullptr;
    const CanvasContext *canvas = main ? main->canvasContext() : nullptr;
    // Each step tolerates a missing predecessor: no main controller means no document, and no
    // document means no cursor. A document without a canvas still gets one, using the factory
    // cursor settings.
    const std::optional<QCursor> cursor
        = document ? panel_.selectionToolCursorForDocument(*document, canvas ? cursorSettingsOf(canvas->services()) : factoryCursorSettings())
                   : std::nullopt;
    // The plain arrow covers both the case without a document and a panel that returned none.
    return cursor.value_or(QCursor(Qt::ArrowCursor));
}

void ToolPanelQuickKeys::postSelectedToolDidChange()
{
    panel_.postSelectedToolDidChange();
}

} // namespace velloran
