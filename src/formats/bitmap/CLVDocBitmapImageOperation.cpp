/*
 * Opens a picture file as a document of one page, the size of the picture, with one layer holding
 * one image graphic. The operation takes the file's bytes, has bitmapDocumentDictionary decode
 * them and build the dictionary, and then keeps either that dictionary or an error. Registration
 * ties the operation to the bitmap file types, so that a reader request for one of them makes a
 * new operation.
 */
#include "formats/bitmap/CLVDocBitmapImageOperation.h"

#include "attributes/images/BitmapDrawnForm.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/GeometryDictionaries.h"
#include "model/archive/ArchivedData.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/image/ImageGraphicDictionaries.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"

#include <new>

namespace velloran {

namespace {

// Installing and removing the readers both walk this list, so a type added here is covered by
// both.
constexpr FileTypeCode kBitmapCodes[] = {FileTypeCode::TIFF, FileTypeCode::JPEG, FileTypeCode::PNG,
                                         FileTypeCode::GIF,  FileTypeCode::BMP,  FileTypeCode::HEIC};

// The picture as it shows, for the kinds whose bytes are not kept: PNG of it upright.
QByteArray uprightPngOfContents(const QByteArray &contents)
{
    // Each step that fails leads to empty bytes, which the caller reports as a picture that could
    // not be stored.
    const std::optional<ImageValue> image = initCLVWithData(contents, false);
    const std::optional<BitmapImageRep> bitmap = image ? bestBitmapImageRep(*image) : std::nullopt;
    return bitmap ? pngDataOfImage(drawnImageOfBitmap(*bitmap)) : QByteArray();
}

} // namespace

std::optional<PlistDictionary> bitmapDocumentDictionary(const QByteArray &contents, FileTypeCode fileType,
                                                        std::uint32_t nextGraphicTag, std::uint64_t presentationOptions,
                                                        QString *reason)
{
    // The size comes from the decoder's own reading of the file, held to its caps.
    const ImageFileDecodeResult decoded = decodeImageFile(contents);
    if (!decoded.image) {
        if (reason)
            *reason = decoded.reason;
        return std::nullopt;
    }
    const double width = decoded.image->bitmap.pixelsWide();
    const double height = decoded.image->bitmap.pixelsHigh();
    // Bytes are kept only when the file type and the decoded kind agree. A PNG file typed as JPEG
    // fails both tests and is stored as a newly made PNG, so the JPEG loader below is never given
    // other data.
    const bool jpeg = fileType == FileTypeCode::JPEG && decoded.image->kind == ImageFileKind::JPEG;
    const bool keepsBytes = jpeg || (fileType == FileTypeCode::PNG && decoded.image->kind == ImageFileKind::PNG);
    const QByteArray data = keepsBytes ? contents : uprightPngOfContents(contents);
    if (data.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("The picture could not be stored as PNG.");
        return std::nullopt;
    }

    PlistDictionary dictionary;
    const PlistDictionary pagesSpec = exportPagesSpecPropertyList(1, 1, false, false, std::nullopt, 0, presentationOptions);
    dictionary.insert(QString::fromLatin1(kPagesSpecKey), pagesSpec);
    // One pixel becomes one unit of the page: a picture of 800 by 600 pixels gets paper of 800 by
    // 600.
    dictionary.insert(QString::fromLatin1(kPrintInfoKey), printInfoPropertyListForPaperSize(width, height));
    // The picture starts at the canvas margin in both directions, or at 0 when the pages
    // specification has none. With a margin of 18, the 800 by 600 picture lies at (18, 18).
    const PlistValue &margin = pagesSpec.value(QStringLiteral("CanvasMargin"));
    const double origin = margin.isNone() ? 0 : plistDoubleValue(margin);

    PlistDictionary graphic;
    // The loaders take the tag by pointer, so they work on a copy; what they leave in it is not
    // passed back.
    std::uint32_t tag = nextGraphicTag;
    const Rect rect{origin, origin, width, height};
    if (jpeg)
        loadJPGImageGraphicDictionary(&graphic, data, rect, &tag);
    else
        loadImageGraphicDictionary(&graphic, data, rect, &tag);
    PlistArray graphics;
    graphics.append(graphic);
    PlistArray layers;
    layers.append(paperLayerDictionaryWithGraphics(graphics));
    dictionary.insert(QString::fromLatin1(kLayersListKey), layers);
    return dictionary;
}

CLVDocBitmapImageOperation::CLVDocBitmapImageOperation(const DocReaderRequest &request)
    : CLVDocDictOperation(request.fileType, request.fileWrapper, request.fileURL, request.applicationPresentationOptions),
      nextGraphicTag_(request.nextGraphicTag)
{
}

void CLVDocBitmapImageOperation::main()
{
    // A dictionary that is already there is kept, and the file is not read again.
    if (hasDocDict())
        return;
    try {
        // Fetched before the contents are taken, so that an unread-file error is recorded from the
        // wrapper as it stood before.
        const DocFileWrapper wrapper = fileWrapper();
        std::optional<QByteArray> contents = takeRegularFileContents();
        if (!contents) {
            recordUnreadFileError(wrapper);
            return;
        }
        setDocFileSize(std::uint64_t(contents->size()));
        QString reason;
        std::optional<PlistDictionary> dictionary =
            bitmapDocumentDictionary(*contents, opFileType(), nextGraphicTag_, applicationPresentationOptions(), &reason);
        // The file's bytes are not needed past this point, and their size has been recorded; this
        // lets go of them before the dictionary is stored.
        contents.reset();
        if (!dictionary) {
            // A file that holds no picture the program reads is refused with the decoder's reason;
            // nothing else is touched.
            CLVError error;
            setFileReadError(&error);
            // The catalogue's own reason is used only when the decoder gave none.
            recordError(CLVError(error.code(), error.description(), reason.isEmpty() ? error.failureReason() : reason,
                                 error.recoverySuggestion()));
            return;
        }
        setDocDict(std::move(*dictionary));
    } catch (const std::bad_alloc &) {
        // Running out of memory replaces an error recorded earlier, and the exception does not
        // leave the operation.
        replaceError(readOutOfMemoryError());
    }
}

void registerBitmapDocReaders(bool install)
{
    for (const FileTypeCode code : kBitmapCodes) {
        if (!install) {
            // An empty factory takes the place of the type's reader.
            registerDocReaderFactory(code, {});
            continue;
        }
        registerDocReaderFactory(code, [](const DocReaderRequest &request) -> std::shared_ptr<CLVDocDictOperation> {
            return std::make_shared<CLVDocBitmapImageOperation>(request);
        });
    }
}

} // namespace velloran
