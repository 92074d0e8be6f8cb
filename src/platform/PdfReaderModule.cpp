#include "platform/PdfReaderModule.h"

#include "platform/PdfImageRep.h"
#include "platform/SharedLibrary.h"

#include <mutex>

namespace velloran {

PdfReaderLibrary *pdfReaderLibrary(QString *why)
{
    static std::once_flag once;
    static PdfReaderLibrary *library = nullptr;
    static QString failure;
    // The same folders as the PDF pages module's: the two are built and installed side by side.
    std::call_once(once, [] {
        library = openProgramModule<PdfReaderLibrary>(QStringLiteral(VELLORAN_PDF_READER_MODULE), PdfImageRep::pdfPagesModuleFolders(),
                                                      kPdfReaderEntryName, kPdfReaderInterfaceVersion, &failure);
    });
    if (!library && why)
        *why = failure;
    return library;
}

} // namespace velloran
