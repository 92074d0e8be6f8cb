/*
 * Makes PDF data by passing on the document's own multi-page output; the other two exports return
 * none for every document.
 */
#include "converter/DocumentPdfWriter.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"

namespace velloran {

std::optional<QByteArray> DocumentPdfWriter::svgDataForDocument(CLVDocument &document)
{
    (void)document;
    return std::nullopt;
}

std::optional<QByteArray> DocumentPdfWriter::exportDataWithType(CLVDocument &document, FileTypeCode type)
{
    if (type != FileTypeCode::PDF)
        return std::nullopt;
    // The error stays local: the caller learns that no data came, not why.
    CLVError error;
    return document.pdfDataMultiPagination(PdfPagination::MultiplePages, &error);
}

std::optional<FileWrapper> DocumentPdfWriter::keynoteFileWrapper(CLVDocument &document)
{
    (void)document;
    return std::nullopt;
}

} // namespace velloran
