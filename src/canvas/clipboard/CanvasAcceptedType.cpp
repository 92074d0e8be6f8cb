/*
 * Picks the one format under which a paste or drop is read, and says what kind of content it is.
 * The public functions differ only in the ordered format list they hand to one shared search. That
 * search walks the list, not the data, so the canvas's preference decides and not the order in
 * which the source offers its formats.
 */
#include "canvas/clipboard/CanvasAcceptedType.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "model/archive/FileTypes.h"

#include <QMimeData>
#include <QUrl>

namespace velloran {

namespace {

// Matches a type under its own name or its mapped MIME name, ignoring case, because an ordered
// list may hold either form.
bool acceptedFormatIs(const QString &format, const char *type)
{
    const QString name = QString::fromLatin1(type);
    return format.compare(name, Qt::CaseInsensitive) == 0
           || format.compare(mimeTypeForPasteboardType(name), Qt::CaseInsensitive) == 0;
}

bool acceptedFormatIsFileType(const QString &format, FileTypeCode code)
{
    return format.compare(mimeTypeForFileType(code), Qt::CaseInsensitive) == 0;
}

// Expects a format from one of the canvas's ordered lists: whatever no test recognises, such as
// "image/png", falls through to Image, and so would a foreign format. The URI list must therefore
// be dealt with before this is called.
CanvasAcceptedKind acceptedKindOfFormat(const QString &format)
{
    struct OwnKind {
        const char *type;
        CanvasAcceptedKind kind;
    };
    static constexpr OwnKind kOwnKinds[] = {
        {kLayerPasteboardType, CanvasAcceptedKind::Layers},     {kCopyPasteboardType, CanvasAcceptedKind::Copy},
        {kCopyJSONPasteboardType, CanvasAcceptedKind::CopyJSON}, {kPatternPasteboardType, CanvasAcceptedKind::Pattern},
        {kHatchPasteboardType, CanvasAcceptedKind::Hatch},       {kBezierPathPasteboardType, CanvasAcceptedKind::BezierPath},
        {kDimensionPasteboardType, CanvasAcceptedKind::Dimension}, {kBrushPasteboardType, CanvasAcceptedKind::Brush},
    };
    for (const OwnKind &own : kOwnKinds) {
        if (acceptedFormatIs(format, own.type))
            return own.kind;
    }
    if (acceptedFormatIs(format, kColorMimeType))
        return CanvasAcceptedKind::Color;
    if (acceptedFormatIsFileType(format, FileTypeCode::NativeXML))
        return CanvasAcceptedKind::DrawingXML;
    if (acceptedFormatIsFileType(format, FileTypeCode::NativeBinary))
        return CanvasAcceptedKind::DrawingBinary;
    if (acceptedFormatIsFileType(format, FileTypeCode::NativeJSON))
        return CanvasAcceptedKind::DrawingJSON;
    if (acceptedFormatIsFileType(format, FileTypeCode::PDF))
        return CanvasAcceptedKind::PDF;
    if (acceptedFormatIsFileType(format, FileTypeCode::TIFF))
        return CanvasAcceptedKind::TIFF;
    if (acceptedFormatIs(format, kRichTextMimeType) || acceptedFormatIs(format, kApplicationRtfMimeType))
        return CanvasAcceptedKind::RichText;
    if (acceptedFormatIs(format, kPlainTextMimeType))
        return CanvasAcceptedKind::PlainText;
    return CanvasAcceptedKind::Image;
}

} // namespace

// Addresses that are not local are left out, so a list of one file and one web address gives one
// path.
QStringList localFilesOfMimeData(const QMimeData &data)
{
    QStringList files;
    if (!data.hasUrls())
        return files;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

namespace {

std::optional<CanvasAcceptedType> firstAcceptedTypeAmong(const QMimeData &data, const QStringList &orderedTypes)
{
    const QString uriList = QString::fromLatin1(kUriListMimeType);
    for (const QString &format : orderedTypes) {
        if (!data.hasFormat(format))
            continue;
        // A URI list counts as files where it names one; web addresses come last of all.
        if (format == uriList) {
            // One local file is enough to make the whole list count as files. With web addresses
            // only, the search goes on, so plain text offered alongside them wins if the list
            // contains it.
            if (!localFilesOfMimeData(data).isEmpty())
                return CanvasAcceptedType{CanvasAcceptedKind::FileURL, format};
            continue;
        }
        return CanvasAcceptedType{acceptedKindOfFormat(format), format};
    }
    // Reached only when no listed format matched, which is what puts web addresses last wherever
    // the URI list stands in the order.
    if (data.hasFormat(uriList) && data.hasUrls())
        return CanvasAcceptedType{CanvasAcceptedKind::URL, uriList};
    return std::nullopt;
}

} // namespace

std::optional<CanvasAcceptedType> firstCanvasAcceptedType(const QMimeData &data, const QStringList &pasteTypes)
{
    return firstAcceptedTypeAmong(data, canvasDragTypes(pasteTypes));
}

std::optional<CanvasAcceptedType> firstCanvasAcceptedType(const QMimeData &data)
{
    return firstAcceptedTypeAmong(data, canvasAcceptedTypes());
}

std::optional<CanvasAcceptedType> firstCanvasPasteType(const QMimeData &data)
{
    return firstAcceptedTypeAmong(data, canvasPasteTypes());
}

} // namespace velloran
