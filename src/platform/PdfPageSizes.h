// The sizes of a PDF's pages as the library that draws placed pages gives them, read without
// that library: a run that takes pages apart and draws none (PdfPagesWorker::measureWithoutDrawing)
// need not load it only to measure them.
#pragma once

#include <QByteArray>
#include <QSizeF>

#include <optional>
#include <vector>

namespace velloran {

// Every page's size in points, read by the PDF reader module (PdfReaderModule.h): its crop box
// (its media box where it has none) kept within the media box, turned by the page's rotation.
// None when the module is missing, the bytes are no PDF it reads (or need a password), there is
// no page, or a page has no media box or shows nothing: the drawing library is asked then.
[[nodiscard]] std::optional<std::vector<QSizeF>> pdfPageSizesReadWithoutDrawing(const QByteArray &data);

} // namespace velloran
