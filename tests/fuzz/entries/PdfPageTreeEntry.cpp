// Bytes as a PDF whose page tree may lead to no page, through the repair that writes them again
// with a tree of the page objects they hold (the route a file cut short where its tree stood
// takes when it is opened). What the repair gives is a PDF whose first page the reader finds; a
// file it leaves alone is empty, and a file locked by a password is never rewritten.
#include "FuzzEntries.h"

#include "formats/pdf/reader/PdfDocument.h"
#include "foundation/CLVError.h"
#include "platform/PdfReaderModule.h"

namespace velloran::fuzz {

int fuzzPdfPageTree(const std::uint8_t *data, std::size_t size)
{
    PdfReaderLibrary *library = pdfReaderLibrary();
    if (!library)
        fuzzFailure("the PDF reader module did not load", nullptr, 0);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool locked = false;
    const QByteArray repaired = library->repairedPageTree(bytes, &locked);
    if (repaired.isEmpty())
        return 0;
    if (locked)
        fuzzFailure("a PDF rewritten although a password locks it", bytes.constData(), size);
    CLVError error;
    const std::unique_ptr<PdfDocument> pdf = PdfDocument::fromBytes(repaired, &error);
    if (!pdf || pdf->pageCount() < 1)
        fuzzFailure("a repaired page tree that leads to no page", bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
