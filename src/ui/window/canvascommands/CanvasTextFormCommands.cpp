/*
 * Pastes the tabs or the paragraph form held on the clipboard into the canvas, handing the paste
 * function the matching panel controller, or null when the canvas has no clipboard services. The
 * menu check and the command each read the clipboard anew, so its contents may differ between the
 * two.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/TextFormPaste.h"
#include "canvas/commands/CanvasClipboardServices.h"
#include "foundation/TextPasteboardTypes.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velloran {

namespace {

// The clipboard owns this data and may replace it at its next change, so use the pointer at once
// and don't keep it.
const QMimeData *textFormClipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

void performPasteTabs(CLVDocumentView &view, QObject *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    (void)pasteTabs(canvasContextOf(view), textFormClipboardData(), services ? services->tabPanelController() : nullptr);
}

void performPasteParagraph(CLVDocumentView &view, QObject *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    (void)pasteParagraphForm(canvasContextOf(view), textFormClipboardData(), services ? services->paragraphPanelController() : nullptr);
}

template <const char *type>
bool clipboardOffers(CLVDocumentView &view, QAction *)
{
    const QMimeData *data = textFormClipboardData();
    return canvasClipboardServices(canvasContextOf(view)) && data && hasPasteboardData(*data, type);
}

constexpr CanvasCommandEntry kTextFormCommands[] = {
    {"pasteTabs:", performPasteTabs, clipboardOffers<kTabsPasteboardType>},
    {"pasteParagraphForm:", performPasteParagraph, clipboardOffers<kParagraphPasteboardType>},
};

} // namespace

CanvasCommandSet textFormPasteCommands()
{
    return kTextFormCommands;
}

} // namespace velloran
