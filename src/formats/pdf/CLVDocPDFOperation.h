// The document reader of PDF files: a PDF opens as a drawing of its pages, one placed PDF page
// graphic per page, one below the other down a column of pages the first page's size, each
// holding the whole PDF's bytes and showing its own page upright. Runs on the document's
// operation queue and touches nothing shared: poppler parses the bytes there once, for the page
// count and size, and the graphics parse their own copy when they are built.
#pragma once

#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace velloran {

// The document dictionary of a PDF's bytes: pages spec (1 across, a page down for each page) and
// print information for paper of the first page's size, and one page layer holding the page
// graphics at the canvas margin. None for bytes poppler does not read or a PDF without pages.
// A file whose page tree leads to no page while its page objects are there (cut short where the
// tree stood) is read with a tree of those pages (PdfReaderLibrary::repairedPageTree): its pages
// then hold the bytes written again. needsPassword, when given, says whether bytes refused are
// locked by a password.
[[nodiscard]] std::optional<PlistDictionary> pdfDocumentDictionary(const QByteArray &contents,
                                                                   std::uint64_t presentationOptions,
                                                                   bool *needsPassword = nullptr);

class CLVDocPDFOperation final : public CLVDocDictOperation {
public:
    explicit CLVDocPDFOperation(const DocReaderRequest &request);

protected:
    void main() override;
};

// Registers the operation for PDF files; with false, removes it.
void registerPdfDocReader(bool install = true);

} // namespace velloran
