#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasAcceptedType.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velloran {

namespace {

void performCopy(CLVDocumentView &view, QObject *)
{
    view.copyAction();
}

void performCut(CLVDocumentView &view, QObject *)
{
    view.cutAction();
}

void performPaste(CLVDocumentView &view, QObject *)
{
    (void)view.pasteAction();
}

void performPasteInPlace(CLVDocumentView &view, QObject *)
{
    (void)view.pasteInPlaceAction();
}

bool selectionPresent(CLVDocumentView &view, QAction *)
{
    return !view.selection().orderedSelectedGraphics().empty();
}

bool cutEnabled(CLVDocumentView &view, QAction *)
{
    return !view.selection().orderedSelectedGraphics().empty() && view.anyGraphicsCanDelete();
}

// Paste offers itself when the clipboard holds what the canvas reads.
bool pasteEnabled(CLVDocumentView &, QAction *)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && firstCanvasAcceptedType(*data).has_value();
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
    return kClipboardCommands;
}

} // namespace velloran
