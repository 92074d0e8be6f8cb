/*
 * Turns the bytes of a PDF into a document dictionary with one image graphic per page, and
 * registers that reader for PDF files. The operation's main takes the bytes and passes them to
 * pdfDocumentDictionary, which tries them as they are and then, if that fails, with a repaired
 * page tree. Both attempts go through placedPagesDictionary, which builds the dictionary. The
 * outcome ends up in the operation as either a dictionary or a recorded error.
 */
#include "formats/pdf/CLVDocPDFOperation.h"

#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/GeometryDictionaries.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/image/ImageGraphicDictionaries.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/PdfImageRep.h"
#include "platform/PdfReaderModule.h"

#include <new>

namespace velloran {

namespace {

std::optional<PlistDictionary> placedPagesDictionary(const QByteArray &contents, std::uint64_t presentationOptions)
{
    // Kept for the drawing's pages, which place these bytes: the PDF is parsed once.
    const std::shared_ptr<const PdfImageRep> pdf = PdfImageRep::sharedImageRepWithData(contents, true);
    // A file refused here makes no pages: what was kept for them goes (asked again, not kept).
    const auto refused = [&contents] {
        (void)PdfImageRep::sharedImageRepWithData(contents, false);
        return std::nullopt;
    };
    if (!pdf)
        return std::nullopt;
    if (pdf->pageCount() < 1)
        return refused();
    const Index pages = pdf->pageCount();
    const Size page = pdf->pageBounds(0).size;
    // Written as "not greater than" so that a NaN size is refused along with zero and negative
    // ones.
    if (!(page.width > 0) || !(page.height > 0))
        return refused();

    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kPrintInfoKey), printInfoPropertyListForPaperSize(page.width, page.height));
    // One page across and as many down as the PDF has, matching the single column the graphics are
    // laid out in below.
    const PlistDictionary pagesSpec =
        exportPagesSpecPropertyList(1, pages, false, false, std::nullopt, 0, presentationOptions);
    dictionary.insert(QString::fromLatin1(kPagesSpecKey), pagesSpec);
    // The margin is read back from the spec just built, so the graphics follow whatever margin it
    // holds; without the key it is 0.
    const PlistValue &marginValue = pagesSpec.value(QStringLiteral("CanvasMargin"));
    const double margin = marginValue.isNone() ? 0 : plistDoubleValue(marginValue);

    // Page i lies at (0, i × h) in its own space, moved by the margin. Our page drawing is upright
    // in the drawing's y-down space, so the placement needs no flip.
    const AffineTransform placement = AffineTransform::translation(margin, margin);
    PlistArray graphics;
    for (Index index = 0; index < pages; ++index) {
        PlistDictionary graphic;
        // The step is the first page's height whatever the size of the later pages: with a first
        // page 800 high, index 2 lies at y = 1600, before the margin is added. Each graphic is
        // given the whole PDF and its own page index.
        loadPDFImageGraphicDictionary(&graphic, index, contents, &placement, 0, double(index) * page.height);
        graphics.append(graphic);
    }
    PlistArray layers;
    layers.append(paperLayerDictionaryWithGraphics(graphics));
    dictionary.insert(QString::fromLatin1(kLayersListKey), layers);
    return dictionary;
}

} // namespace

std::optional<PlistDictionary> pdfDocumentDictionary(const QByteArray &contents, std::uint64_t presentationOptions,
                                                     bool *needsPassword)
{
    // Cleared before the first attempt, so a caller's old value does not survive an early return.
    if (needsPassword)
        *needsPassword = false;
    if (std::optional<PlistDictionary> dictionary = placedPagesDictionary(contents, presentationOptions))
        return dictionary;
    // Reached only when the bytes as given made no dictionary. Empty contents skip the library
    // altogether.
    PdfReaderLibrary *library = contents.isEmpty() ? nullptr : pdfReaderLibrary();
    if (!library)
        return std::nullopt;
    bool locked = false;
    const QByteArray repaired = library->repairedPageTree(contents, &locked);
    if (needsPassword)
        *needsPassword = locked;
    // An empty result means there is nothing to try again. Repaired bytes get one attempt, and if
    // they fail too the answer is none.
    return repaired.isEmpty() ? std::nullopt : placedPagesDictionary(repaired, presentationOptions);
}

CLVDocPDFOperation::CLVDocPDFOperation(const DocReaderRequest &request)
    : CLVDocDictOperation(request.fileType, request.fileWrapper, request.fileURL, request.applicationPresentationOptions)
{
}

void CLVDocPDFOperation::main()
{
    // A dictionary already present ends the work before the file is touched.
    if (hasDocDict())
        return;
    try {
        // Fetched before the contents are taken, because the error for an unread file is made from
        // it.
        const DocFileWrapper wrapper = fileWrapper();
        std::optional<QByteArray> contents = takeRegularFileContents();
        if (!contents) {
            recordUnreadFileError(wrapper);
            return;
        }
        setDocFileSize(std::uint64_t(contents->size()));
        bool needsPassword = false;
        std::optional<PlistDictionary> dictionary =
            pdfDocumentDictionary(*contents, applicationPresentationOptions(), &needsPassword);
        // This copy of the bytes is no longer needed once the dictionary has been built or
        // refused, so it is let go before the rest runs.
        contents.reset();
        if (!dictionary) {
            // A file poppler does not read, one locked by a password, or one without pages: refused
            // with that reason; nothing else is touched.
            CLVError error;
            // Fills in the general read error. Its code and description are kept in both cases
            // below; a locked file gets its own reason and advice, other files only their own
            // reason.
            setFileReadError(&error);
            if (needsPassword) {
                // Not damaged: the general advice about corrupt files would mislead.
                recordError(CLVError(error.code(), error.description(),
                                     QStringLiteral("The file is password-protected: the program cannot open a PDF "
                                                    "locked by a password."),
                                     QStringLiteral("Open it in a program that knows its password, save a copy "
                                                    "without one, and open that copy.")));
                return;
            }
            recordError(CLVError(error.code(), error.description(),
                                 QStringLiteral("The file holds no PDF page the program can read."),
                                 error.recoverySuggestion()));
            return;
        }
        setDocDict(std::move(*dictionary));
    } catch (const std::bad_alloc &) {
        // Running out of memory anywhere above, even while building the dictionary, ends here as
        // an error of the operation. Other exceptions are not caught.
        replaceError(readOutOfMemoryError());
    }
}

void registerPdfDocReader(bool install)
{
    // An empty factory takes the place of the registered one.
    if (!install) {
        registerDocReaderFactory(FileTypeCode::PDF, {});
        return;
    }
    // The lambda captures nothing and makes a new operation for each request.
    registerDocReaderFactory(FileTypeCode::PDF, [](const DocReaderRequest &request) -> std::shared_ptr<CLVDocDictOperation> {
        return std::make_shared<CLVDocPDFOperation>(request);
    });
}

} // namespace velloran
