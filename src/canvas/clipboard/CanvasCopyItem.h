// The one item a copy of graphics puts on the clipboard (Copy, Cut, the drag out of a window and
// the inspector's copy build the same one). What is written at once, in this order: the native
// copy; with exactly one graphic, each attribute it carries under its own kind (style, annotation,
// transform, arrow, brush, dashes, crossover, gradient fill, pattern, hatch, shadow, its Bezier
// data when it is a path, paragraph and tabs); rich text, then plain text, of the first graphic
// that holds text, as the copy preferences include them; and, for a typeset equation copied
// alone, its PDF with the equation's source in it, in which case nothing is promised. What is
// promised otherwise, rendered only when a reader asks (CanvasCopyMimeData): the PDF and the
// bitmap in the preferences' copy order, the bitmap as TIFF with PNG beside it, since desktop
// programs paste pictures as PNG; and the icon images the libraries show, when some copied
// graphic needs one.
#pragma once

#include "canvas/clipboard/CanvasClipboard.h"

#include <QString>
#include <QStringList>

class QMimeData;

namespace velloran {

class CLVCopyPastePref;

// The copied string and attributed text: those of the first graphic that has a text target; a
// group gives its string only.
struct CopiedText {
    QString plain;
    QByteArray rtf;
};
[[nodiscard]] CopiedText copiedTextOfGraphics(const ClipboardGraphics &graphics);

// The graphics a copy takes: each contained text follows its shape when not selected, and linked
// text paths whose two ends are not both copied are left out.
[[nodiscard]] ClipboardGraphics expandToIncludeContainedTextForCopy(const ClipboardGraphics &graphics);

// Writes the immediate kinds into the data and answers the MIME names of the promised kinds in
// their order. Nothing is written and nothing promised when there are no graphics or the
// document cannot make its native copy.
QStringList loadCopyPasteboardItem(CLVDocument &document, const ClipboardGraphics &graphics,
                                   const CLVCopyPastePref &preferences, QMimeData &data);

} // namespace velloran
