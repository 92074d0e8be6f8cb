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

// The attributes by the names of the desktop search's shared vocabulary (the Nepomuk information
// element, file and contact ontologies that Tracker and the freedesktop indexers use): the
// gathered text, the font families in it, the page count and printable page size in points, and
// the document properties.
inline constexpr char kMetadataTextContent[] = "nie:plainTextContent";
inline constexpr char kMetadataFonts[] = "nfo:fontFamily";
inline constexpr char kMetadataPageCount[] = "nfo:pageCount";
inline constexpr char kMetadataPageWidth[] = "nfo:width";
inline constexpr char kMetadataPageHeight[] = "nfo:height";
inline constexpr char kMetadataTitle[] = "nie:title";
inline constexpr char kMetadataDescription[] = "nie:description";
inline constexpr char kMetadataComment[] = "nie:comment";
inline constexpr char kMetadataCopyright[] = "nie:copyright";
inline constexpr char kMetadataVersion[] = "nie:version";
inline constexpr char kMetadataAuthors[] = "nco:creator";
inline constexpr char kMetadataKeywords[] = "nie:keyword";
inline constexpr char kMetadataOrganizations[] = "nco:publisher";
inline constexpr char kMetadataProjects[] = "nie:subject";
// The vocabulary has no word for a drawing's layers: the program's own name, as for the counts.
inline constexpr char kMetadataLayerNames[] = "com_Calvorn_Velloran_LayerNames";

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

// Fills attributes (kMetadataTextContent, kMetadataLayerNames, ... and the count attributes) for
// the file of the content type; false (attributes left as they were) when the file is unreadable,
// shorter than kMetadataMinimumFileBytes, of another type, or not parsed.
[[nodiscard]] bool metadataForFile(const QString &path, const QString &contentType, QJsonObject &attributes);

// The attributes as an HTML page for indexers that read HTML: the title, author, keywords and
// description in its head, the text in its body.
[[nodiscard]] QByteArray metadataHtmlPage(const QJsonObject &attributes);

} // namespace velloran
