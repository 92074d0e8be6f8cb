/*
 * Reads a saved drawing's dictionary and takes the stored preview picture out of it. Both readers
 * load the bytes, parse them into dictionary_ and then call takeQuicklookData(), which sets the
 * picture's bytes and its key together. readForPreview() goes on to decode the picture, while
 * readForThumbnail() works out its type. A step that fails leaves the representation filled only
 * so far, so callers must check the parts they use.
 */
#include "plugins/CLVQLDrawingRep.h"

#include "foundation/ArchivedImage.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "platform/PdfImageRep.h"
#include "plugins/PluginFileBytes.h"

#include <QFileInfo>

#include <new>

namespace velloran {

namespace {

// Running out of memory counts as a form that does not parse, so an oversized drawing gives an
// empty result instead of an exception in the caller.
std::optional<PlistDictionary> qlParsedDictionary(FileTypeCode form, const QByteArray &data)
{
    CLVError ignored;
    try {
        return parseNativeDictionary(form, data, &ignored);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

bool qlExtensionIs(const QString &path, const char *extension)
{
    return QFileInfo(path).suffix().compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

} // namespace

FileTypeCode quicklookPictureType(const QByteArray &data, CLVQLDrawingRep::PictureKey key)
{
    if (data.size() < 9)
        return FileTypeCode::Unrecognized;
    const FileTypeCode type = imageDataType(data);
    // Only a typedstream is read in the light of the key; any other type stands as found, so bytes
    // recognised as a JPEG under the PDF key stay a JPEG.
    if (type == FileTypeCode::Typedstream)
        return key == CLVQLDrawingRep::PictureKey::Pdf ? FileTypeCode::PDF : FileTypeCode::JPEG;
    return type;
}

void CLVQLDrawingRep::takeQuicklookData()
{
    if (!dictionary_)
        return;
    const PlistValue &pdf = dictionary_->value(QString::fromLatin1(kQuicklookPdfKey));
    // The type is tested, not just the presence: a string under the PDF key falls through to the
    // bitmap, while data there wins even when it is empty.
    if (pdf.type() == PlistValue::Type::Data) {
        quicklookData_ = pdf.toData();
        pictureKey_ = PictureKey::Pdf;
        return;
    }
    const PlistValue &bitmap = dictionary_->value(QString::fromLatin1(kQuicklookBitmapKey));
    if (bitmap.type() == PlistValue::Type::Data) {
        quicklookData_ = bitmap.toData();
        pictureKey_ = PictureKey::Bitmap;
    }
}

CLVQLDrawingRep CLVQLDrawingRep::readForPreview(const QString &path)
{
    CLVQLDrawingRep rep;
    rep.url_ = path;
    const std::optional<QByteArray> data = readPluginFileBytes(path, kQLMinimumFileBytes);
    if (!data)
        return rep;
    if (qlExtensionIs(path, kCLDataExtension)) {
        rep.fileIconName_ = QString::fromLatin1(kCLDrawDataIconName);
        rep.fileTypeString_ = clvLocalizedString(QStringLiteral("Binary Format"));
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeBinary, *data);
    }
    // The labels follow the extension, the dictionary whichever form parses. A .vlodata file that
    // holds a property list fails as binary, is read as XML here and keeps the label "Binary
    // Format"; a .vlojson file is tried as XML first, without a label.
    if (!rep.dictionary_) {
        if (qlExtensionIs(path, kCLDrawExtension)) {
            rep.fileIconName_ = QString::fromLatin1(kCLDrawFileIconName);
            rep.fileTypeString_ = clvLocalizedString(QStringLiteral("Text Format"));
        }
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeXML, *data);
    }
    if (!rep.dictionary_) {
        if (qlExtensionIs(path, kCLVJSONExtension)) {
            rep.fileIconName_ = QString::fromLatin1(kCLDrawFileIconName);
            rep.fileTypeString_ = clvLocalizedString(QStringLiteral("JSON Format"));
        }
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeJSON, *data);
    }
    rep.takeQuicklookData();
    if (!rep.quicklookData_)
        return rep;
    // A PDF that makes no representation leaves the page without a picture; the bitmap is not
    // tried in its place.
    if (rep.pictureKey_ == PictureKey::Pdf)
        rep.pdfRep_ = PdfImageRep::imageRepWithData(*rep.quicklookData_);
    else
        rep.bitmapRep_ = decodeImageFileBytes(*rep.quicklookData_);
    return rep;
}

CLVQLDrawingRep CLVQLDrawingRep::readForThumbnail(const QString &path)
{
    CLVQLDrawingRep rep;
    rep.url_ = path;
    const std::optional<QByteArray> data = readPluginFileBytes(path, kQLMinimumFileBytes);
    if (!data)
        return rep;
    // No second form is tried, and an extension other than these three leaves dictionary_ empty.
    if (qlExtensionIs(path, kCLDataExtension))
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeBinary, *data);
    else if (qlExtensionIs(path, kCLDrawExtension))
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeXML, *data);
    else if (qlExtensionIs(path, kCLVJSONExtension))
        rep.dictionary_ = qlParsedDictionary(FileTypeCode::NativeJSON, *data);
    rep.takeQuicklookData();
    // The picture is typed but not decoded, so pdfRep_ and bitmapRep_ stay unset and
    // thumbnailSize() has no picture to measure.
    if (rep.quicklookData_)
        rep.previewFileType_ = quicklookPictureType(*rep.quicklookData_, rep.pictureKey_);
    return rep;
}

QSizeF CLVQLDrawingRep::thumbnailSize() const
{
    if (pdfRep_ && pdfRep_->pageCount() > 0) {
        const Rect bounds = pdfRep_->pageBounds(0);
        return {bounds.size.width, bounds.size.height};
    }
    if (!bitmapRep_.isNull())
        return QSizeF(bitmapRep_.size());
    return {};
}

} // namespace velloran
