/*
 * Builds the ordered lists of format names that say what the canvas takes and which kind it
 * prefers. canvasDragTypes makes the full list from the paste kinds it is given,
 * canvasAcceptedTypes keeps one made with the factory kinds, and canvasPasteTypes narrows that
 * one. Place in the list is rank, so moving an append changes the preference.
 */
#include "canvas/clipboard/CanvasDragTypes.h"

#include "foundation/ArchivedImage.h"
#include "model/archive/FileTypes.h"

#include <QMimeData>

namespace velloran {

namespace {

void appendDragTypeOnce(QStringList &types, const QString &type)
{
    // Case is ignored: a name that differs only in case from an earlier one is dropped, and the
    // earlier place and spelling stay.
    if (!type.isEmpty() && !types.contains(type, Qt::CaseInsensitive))
        types.append(type);
}

} // namespace

QStringList factoryPasteMimeTypes()
{
    return {mimeTypeForFileType(FileTypeCode::PDF), mimeTypeForFileType(FileTypeCode::TIFF),
            QString::fromLatin1(kRichTextMimeType), QString::fromLatin1(kPlainTextMimeType)};
}

QStringList canvasDragTypes(const QStringList &pasteTypes)
{
    QStringList types;
    const auto appendOwn = [&types](const char *type) {
        appendDragTypeOnce(types, mimeTypeForPasteboardType(QString::fromLatin1(type)));
        appendDragTypeOnce(types, QString::fromLatin1(type));
    };
    for (const char *type : {kLayerPasteboardType, kCopyPasteboardType, kCopyJSONPasteboardType, kPatternPasteboardType,
                             kHatchPasteboardType, kDimensionPasteboardType, kBrushPasteboardType})
        appendOwn(type);
    appendDragTypeOnce(types, QString::fromLatin1(kColorMimeType));
    appendDragTypeOnce(types, QString::fromLatin1(kUriListMimeType));
    appendOwn(kBezierPathPasteboardType);
    for (FileTypeCode code : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON})
        appendDragTypeOnce(types, mimeTypeForFileType(code));
    for (const QString &type : pasteTypes)
        appendDragTypeOnce(types, type);
    for (const QByteArray &type : readableImageMimeTypes())
        appendDragTypeOnce(types, QString::fromLatin1(type));
    // With the factory paste kinds, text/rtf and text/plain already stand ahead of the image
    // formats, so of these three only application/rtf is new, and it ends up last. The other two
    // count when pasteTypes leaves them out.
    appendDragTypeOnce(types, QString::fromLatin1(kRichTextMimeType));
    appendDragTypeOnce(types, QString::fromLatin1(kApplicationRtfMimeType));
    appendDragTypeOnce(types, QString::fromLatin1(kPlainTextMimeType));
    return types;
}

const QStringList &canvasAcceptedTypes()
{
    static const QStringList types = canvasDragTypes(factoryPasteMimeTypes());
    return types;
}

const QStringList &canvasPasteTypes()
{
    static const QStringList types = [] {
        QStringList pasted = canvasAcceptedTypes();
        const QString brush = QString::fromLatin1(kBrushPasteboardType);
        // Both names have to go: either one left would let a brush alone match.
        pasted.removeAll(brush);
        pasted.removeAll(mimeTypeForPasteboardType(brush));
        return pasted;
    }();
    return types;
}

bool mimeDataOffersAnyType(const QMimeData &data, const QStringList &types)
{
    // Only names are compared, so asking does not render a promised kind.
    const QStringList offered = data.formats();
    for (const QString &format : offered) {
        if (types.contains(format, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace velloran
