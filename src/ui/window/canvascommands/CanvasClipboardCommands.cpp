/*
 * Binds the copy, cut and two paste actions to the canvas's clipboard functions and to the checks
 * that enable them. Copy and cut depend on the selection, while both pastes depend on what the
 * clipboard holds.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velloran {

namespace {

void performCopy(CLVDocumentView &view, QObject *)
{
    copyAction(view);
}

void performCut(CLVDocumentView &view, QObject *)
{
    cutAction(view);
}

void performPaste(CLVDocumentView &view, QObject *)
{
    (void)pasteAction(view);
}

void performPasteInPlace(CLVDocumentView &view, QObject *)
{
    (void)pasteInPlaceAction(view);
}

bool selectionPresent(CLVDocumentView &view, QAction *)
{
    return !canvasContextOf(view).orderedSelectedGraphics().empty();
}

// Stricter than copy: at least one graphic must also be deletable, since cutting removes what it
// copies.
bool cutEnabled(CLVDocumentView &view, QAction *)
{
    const CanvasContext &canvas = canvasContextOf(view);
    return !canvas.orderedSelectedGraphics().empty() && anyGraphicsCanDelete(canvas);
}

// Paste offers itself when the clipboard holds what the canvas reads.
bool pasteEnabled(CLVDocumentView &, QAction *)
{
    // The clipboard may have no data to offer, so the pointer is tested before it is dereferenced.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && firstCanvasPasteType(*data).has_value();
}

constexpr CanvasCommandEntry kClipboardCommands[] = {
    {"copy:", performCopy, selectionPresent, nullptr},
    {"cut:", performCut, cutEnabled, nullptr},
    {"paste:", performPaste, pasteEnabled, nullptr},
    {"pasteSpecialInplace:", performPasteInPlace, pasteEnabled, nullptr},
};

} // namespace

CanvasCommandSet clipboardCommands()
{
    // The span refers to the constant table above, which lasts as long as the program.
    return kClipboardCommands;
}

} // namespace velloran
