// What desktop search learns of a drawing or library file: its text, fonts, layer names, page
// count and printable size, document properties and a count of its graphics. The file is read
// afresh, once, by the model's readers (never built into a drawing), and never changed.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velloran {

// The content types of the program's files.
inline constexpr char kGraphicContentType[] = "com.calvorn.velloran.graphic";
inline constexpr char kBinaryContentType[] = "com.calvorn.velloran.binary";
inline constexpr char kLibTextContentType[] = "com.calvorn.velloran.libtext";
inline constexpr char kLibBinaryContentType[] = "com.calvorn.velloran.libbinary";
inline constexpr char kJSONContentType[] = "com.calvorn.velloran.json";
inline constexpr char kLibJSONContentType[] = "com.calvorn.velloran.libjson";

// The program's own count attributes, beside the desktop's standard names.
inline constexpr char kGraphicCountAttribute[] = "com_Calvorn_Velloran_Graphic_CountOfGraphics";
inline constexpr char kBinaryCountAttribute[] = "com_Calvorn_Velloran_Binary_CountOfGraphics";

// Files shorter than this are not read.
inline constexpr qint64 kMetadataMinimumFileBytes = 51;
// No further graphic is read once the gathered text has this many characters.
inline constexpr qsizetype kMetadataTextCap = 16384;

// The content type of a file name by the globs of the program's MIME types
// (resources/mime/velloran.xml); empty for a name none matches.
[[nodiscard]] QString contentTypeForFileName(const QString &path);

// Fills attributes ("kMDItemTextContent", "kMDItemLayerNames", ... and the count attributes) for
// the file of the content type; false (attributes left as they were) when the file is unreadable,
// shorter than kMetadataMinimumFileBytes, of another type, or not parsed.
[[nodiscard]] bool metadataForFile(const QString &path, const QString &contentType, QJsonObject &attributes);

// The attributes as an HTML page for indexers that read HTML: the title, author, keywords and
// description in its head, the text in its body.
[[nodiscard]] QByteArray metadataHtmlPage(const QJsonObject &attributes);

} // namespace velloran
