// Edit > Copy, Cut, Paste and Paste in Place on the canvas, and the pastes they lead to: the
// program's own graphics, library elements placed on the paste point, and text as a new text
// area. The commands that hand the canvas on to the clipboard's promises and the paste dispatch
// (CanvasCopyMimeData, CanvasPasteDispatch, TransferApplication) take the view those expect; the
// others take the canvas context.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <cstdint>

class QByteArray;
class QMimeData;
class QString;

namespace velloran {

class CLVDocumentView;
class CanvasContext;

// Puts the selection (with its contained text) on the clipboard as one item, promising the PDF
// and the picture; an empty selection leaves the clipboard alone. Either way the last click no
// longer places the next paste.
void copyAction(CLVDocumentView &view);
// Copy, then delete, as the step "Cut".
void cutAction(CLVDocumentView &view);
// Pastes the first kind the clipboard offers that the canvas takes; beeps and answers false when
// it offers nothing the canvas takes.
bool pasteAction(CLVDocumentView &view);
// The same, the copied graphics kept where they were copied from.
bool pasteInPlaceAction(CLVDocumentView &view);
// Inserts the graphics the data holds into the active layer with fresh tags, selected and
// cascading from repeated pastes of one copy, as the step "Paste "; false, with nothing changed,
// when it holds none the document reads.
bool pasteGraphicsWithDict(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount);
// Library elements placed on the paste point, cascading, as the step "Paste ".
bool addGraphicsWithArrayOfPropertyLists(CLVDocumentView &view, const PlistDictionary &dictionary);
// Renders every promise the canvas still owes: before the drawing closes, and when the program
// quits.
void providePasteboardPendingData(CanvasContext &canvas);

// A new text area of the text, laid out 250 points wide and centred on the text paste point,
// selected, as the step "Paste Text"; false for empty text.
bool addTextAreaFromString(CanvasContext &canvas, const QString &text);
// A new text area of the RTF, laid out in the view size it records, else at its natural size (250
// by 400 when that is 15 points or less either way), centred on the text paste point or on the
// last click in sight, as the step "Paste rich text"; false for data that does not read.
bool addTextAreaFromRTFData(CanvasContext &canvas, const QByteArray &data);
// Where pasted text is centred: the centre of the visible canvas, one cascade step further for
// each repeated paste of the same clipboard text. Takes the step.
[[nodiscard]] Point textPasteCentre(CanvasContext &canvas);
// Where the next paste lands: the last click while it is valid and visible, else the centre of
// the visible canvas.
[[nodiscard]] Point pasteTargetPoint(CanvasContext &canvas);

} // namespace velloran
