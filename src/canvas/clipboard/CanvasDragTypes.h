// The kinds of data the canvas takes in drops, as MIME format names. The program's own kinds
// are taken under the MIME names of the pasteboard table (canvas/clipboard/PasteboardTypes.h),
// which its own copies and drags write, and under their identifiers, which older peers and the
// palettes' drags offer; the system's kinds use the standard MIME types that Qt and other
// desktop programs write.
#pragma once

#include "canvas/clipboard/PasteboardTypes.h"

#include <QStringList>

class QMimeData;

namespace velloran {

// Qt's colour drag; file and web addresses both travel as a URI list.
inline constexpr char kColorMimeType[] = "application/x-color";
inline constexpr char kUriListMimeType[] = "text/uri-list";
inline constexpr char kRichTextMimeType[] = "text/rtf";
// Word processors also offer RTF under this name.
inline constexpr char kApplicationRtfMimeType[] = "application/rtf";
inline constexpr char kPlainTextMimeType[] = "text/plain";

// The kinds that pasting accepts, in the copy-and-paste preferences' factory order (PDF, TIFF,
// rich text, plain text); the preferences give the user's order when they land.
[[nodiscard]] QStringList factoryPasteMimeTypes();

// Everything the canvas takes in pastes and drops, in its order of preference (see
// clipboard/CanvasAcceptedType.h): the program's layer, graphics (binary and JSON), pattern,
// hatch, dimension and brush kinds (each under its MIME name, then its identifier), colours, URIs, the Bezier
// path kind, the three drawing formats, the paste kinds in their order, every image format Qt
// reads, rich text and plain text. Each kind once, at its first place.
[[nodiscard]] QStringList canvasDragTypes(const QStringList &pasteTypes);
// The same with the factory paste kinds, made once (the image formats Qt reads do not change
// while the program runs): what the canvas registers and Paste reads.
[[nodiscard]] const QStringList &canvasAcceptedTypes();
// What Edit > Paste takes: the same but the brush kind, which only goes onto a path (dropped on
// it, or by Paste Special > Paste Brush), so that a brush alone on the clipboard leaves Paste off.
[[nodiscard]] const QStringList &canvasPasteTypes();

// Whether the data offers any of the kinds.
[[nodiscard]] bool mimeDataOffersAnyType(const QMimeData &data, const QStringList &types);

} // namespace velloran
