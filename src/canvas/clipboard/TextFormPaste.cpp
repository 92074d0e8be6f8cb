/*
 * Turns clipboard data into a tabs or paragraph object and has a palette apply it to the canvas's
 * drawing. Drawing, palette and data are checked before the palette is touched, so a refused paste
 * leaves it as it was. The palette must be pointed at the drawing before it applies, since it
 * finds its targets through the drawing it inspects; the undo step is named after that.
 */
#include "canvas/clipboard/TextFormPaste.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/TextFormPalettes.h"
#include "canvas/commands/CanvasStepNaming.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/TextPasteboardTypes.h"
#include "model/archive/CLVParagraph.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "text/tabs/CLVTabs.h"

#include <QMimeData>

#include <optional>

namespace velloran {

namespace {

// The kind's data as a dictionary; none when it is missing or reads as anything else.
std::optional<PlistValue> clipboardDictionary(const QMimeData *data, const char *type)
{
    if (!data || !hasPasteboardData(*data, type))
        return std::nullopt;
    PlistValue list = plistFromData(pasteboardData(*data, type));
    if (!list.isDictionary())
        return std::nullopt;
    return list;
}

// The palettes share ownership of a drawing, so the plain pointer is turned into a shared one. It
// is null for a drawing that no shared pointer owns.
std::shared_ptr<CLVDocument> drawingOf(const CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    return document ? document->weak_from_this().lock() : nullptr;
}

void nameStep(CLVDocument &document, const char *name)
{
    nameRegisteredStep(document.undoManager(), clvLocalizedString(QString::fromLatin1(name)));
}

} // namespace

bool pasteTabs(CanvasContext &canvas, const QMimeData *data, TabPalette *palette)
{
    const std::shared_ptr<CLVDocument> document = drawingOf(canvas);
    const std::optional<PlistValue> list = clipboardDictionary(data, kTabsPasteboardType);
    if (!document || !palette || !list)
        return false;
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    tabs.loadPropertyListRepresentation(*list);
    palette->setInspectingDocument(document);
    palette->applyTab(tabs);
    nameStep(*document, "Paste Tabs");
    return true;
}

bool pasteParagraphForm(CanvasContext &canvas, const QMimeData *data, ParagraphPalette *palette)
{
    const std::shared_ptr<CLVDocument> document = drawingOf(canvas);
    const std::optional<PlistValue> list = clipboardDictionary(data, kParagraphPasteboardType);
    if (!document || !palette || !list)
        return false;
    CLVParagraph paragraph;
    if (!paragraph.loadPropertyListRepresentation(*list))
        return false;
    // Read before the palette is pointed elsewhere; the shared pointer also keeps that drawing
    // alive until it is handed back.
    const std::shared_ptr<CLVDocument> shown = palette->inspectingDocument();
    palette->setInspectingDocument(document);
    palette->applyParagraph(paragraph);
    nameStep(*document, "Paste Paragraph Form");
    palette->setInspectingDocument(shown);
    return true;
}

} // namespace velloran
