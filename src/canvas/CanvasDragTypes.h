// The kinds of data the canvas takes in drops, as MIME format names. The program's own kinds
// keep their reverse-DNS identifiers as format names; the system's kinds use the standard MIME
// types that Qt and other desktop programs write.
#pragma once

#include <QStringList>

class QMimeData;

namespace velloran {

inline constexpr char kLayerPasteboardType[] = "com.calvorn.velloran.layer.pasteboard";
inline constexpr char kGraphicsCopyPasteboardType[] = "com.calvorn.velloran.copy";
inline constexpr char kGraphicsCopyJSONPasteboardType[] = "com.calvorn.velloran.copy.json";
inline constexpr char kPatternDragType[] = "com.calvorn.dragndrop.pattern";
inline constexpr char kBezierPathDragType[] = "com.calvorn.dragndrop.bezierpath";
inline constexpr char kHatchDragType[] = "com.calvorn.dragndrop.hatch";
// Qt's colour drag; file and web addresses both travel as a URI list.
inline constexpr char kColorMimeType[] = "application/x-color";
inline constexpr char kUriListMimeType[] = "text/uri-list";
inline constexpr char kRichTextMimeType[] = "text/rtf";
inline constexpr char kPlainTextMimeType[] = "text/plain";

// The kinds that pasting accepts, in the copy-and-paste preferences' factory order (PDF, TIFF,
// rich text, plain text); the preferences give the user's order when they land.
[[nodiscard]] QStringList factoryPasteMimeTypes();

// Everything the canvas registers for drops: the paste kinds first, then the program's layer,
// graphics (binary and JSON), pattern, Bezier-path and hatch kinds, colours and URIs, the three
// drawing formats, every image format Qt reads, rich text and plain text. Each kind once, at
// its first place.
[[nodiscard]] QStringList canvasDragTypes(const QStringList &pasteTypes);

// Whether the data offers any of the kinds.
[[nodiscard]] bool mimeDataOffersAnyType(const QMimeData &data, const QStringList &types);

} // namespace velloran
