#include "canvas/clipboard/CanvasPasteDispatch.h"

#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasBezierPaste.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/clipboard/CanvasDrawingFileDrops.h"
#include "canvas/clipboard/CanvasFileInsertion.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/CanvasLayersPaste.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasBeep.h"
#include "model/archive/ArchivedText.h"

#include <QMimeData>

namespace velloran {

namespace {

bool pasteTextArea(CLVDocumentView &view, const QMimeData &data, CanvasAcceptedKind kind, std::int64_t changeCount)
{
    // New text on the clipboard starts a new cascade at the visible centre.
    if (CLVPasteMemory *memory = canvasContextOf(view).clipboardState().pasteMemory();
        memory && memory->pasteboardChangeCount() != changeCount)
        memory->resetPasteMemoryForChangeCount(changeCount);
    if (kind == CanvasAcceptedKind::RichText) {
        for (const char *rich : {kRichTextMimeType, kApplicationRtfMimeType}) {
            const QString format = QString::fromLatin1(rich);
            if (data.hasFormat(format) && addTextAreaFromRTFData(canvasContextOf(view), data.data(format)))
                return true;
        }
    }
    return data.hasText() && addTextAreaFromString(canvasContextOf(view), stringRemovingNulls(data.text()));
}

// One file around the point; several cascade from it.
bool pasteFiles(CLVDocumentView &view, const QStringList &files, Point point)
{
    const bool pasted = insertFilesAtPoint(view, files, point);
    if (pasted) {
        const CanvasCommandFrame frame(view);
        frame.nameStep("Paste from file");
    }
    return pasted;
}

// The chosen kind made into a graphic at the point.
bool pasteOfKind(CLVDocumentView &view, const QMimeData &data, const CanvasAcceptedType &type, Point point)
{
    switch (type.kind) {
    case CanvasAcceptedKind::TIFF:
        return makeNewImageFromData(view, data.data(type.format), point, QString());
    case CanvasAcceptedKind::BezierPath:
        return makeNewBezierFromData(canvasContextOf(view), pasteboardData(data, kBezierPathPasteboardType), point);
    case CanvasAcceptedKind::PDF:
        return placePdfData(view, data.data(type.format), point);
    default:
        return makeNewImageFromPasteboard(view, data, point);
    }
}

} // namespace

bool pasteMimeDataOnCanvas(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount)
{
    CLVDocument *document = canvasContextOf(view).document();
    const std::optional<CanvasAcceptedType> type = firstCanvasPasteType(data);
    if (!document || !type) {
        canvasBeep();
        return false;
    }
    // The frame's end resynchronises the palettes at once, whatever the road.
    CanvasCommandFrame frame(view);
    // Pictures, files and equations land in the middle of what the window shows, as text does,
    // wherever the last click was: the user sees what came in whole.
    const Point point = canvasContextOf(view).commandServices().visibleCentre();
    switch (type->kind) {
    case CanvasAcceptedKind::Layers:
        return pasteLayersOnCanvas(view, data);
    case CanvasAcceptedKind::RichText:
    case CanvasAcceptedKind::PlainText:
        return pasteTextArea(view, data, type->kind, changeCount);
    case CanvasAcceptedKind::Copy:
    case CanvasAcceptedKind::CopyJSON:
        if (pasteGraphicsWithDict(view, data, changeCount))
            return true;
        break;
    case CanvasAcceptedKind::FileURL:
        return pasteFiles(view, localFilesOfMimeData(data), point);
    default:
        break;
    }
    if (loadDrawingsFromMimeData(*document, data))
        return true;
    // Typeset equations win over the PDF their editor offers beside them: only they keep the
    // source. The step keeps no name of its own.
    if (hasPasteboardData(data, kLatexEquationsPasteboardType))
        return pasteLatexitWithPasteboard(view, data, point);
    if (!pasteOfKind(view, data, *type, point))
        return false;
    frame.nameStep("Paste");
    return true;
}

bool pasteMimeDataInPlace(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount)
{
    CanvasCommandServices &services = canvasContextOf(view).commandServices();
    CLVPasteMemory *memory = canvasContextOf(view).clipboardState().pasteMemory();
    if (memory)
        memory->zeroDelta();
    services.forgetLastFocusClick();
    const bool pasted = pasteMimeDataOnCanvas(view, data, changeCount);
    if (memory)
        memory->resetPasteMemoryForChangeCount(0);
    return pasted;
}

} // namespace velloran
