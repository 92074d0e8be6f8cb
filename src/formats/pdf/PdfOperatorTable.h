// The operator table of a PDF capture: one function per content-stream operator that the import
// understands, installed on the capture's scanner. Each pops its operands from the scanner (the
// last first), works on the capture's current state, its current path, its text and its graphics,
// and does nothing when an operand is missing or of the wrong type (unless its colour has a
// fallback). Operators without a function (marked content other than "MP", compatibility
// sections, Type 3 glyph metrics, inline images) are skipped with their operands by the scanner.
//
// The table is split by concern: path construction, painting and clipping
// (PdfOperatorTablePath.cpp), the graphics state (PdfOperatorTableState.cpp), colours
// (PdfOperatorTableColor.cpp), XObjects, shadings and marked content (PdfOperatorTableXObject.cpp),
// and the text state and text-line tracking (PdfOperatorTableText.cpp). The same table runs the
// streams of forms and tiling patterns, which are scanned at once where they are used.
#pragma once

#include <optional>
#include <cstdint>

namespace velloran {

class PdfCaptureContext;
class PdfContentScanner;

// Every operator of the table, on the context's scanner.
void installPdfOperatorTable(PdfCaptureContext &context);

// The parts, for the table above.
void installPdfPathOperators(PdfCaptureContext &context);
void installPdfStateOperators(PdfCaptureContext &context);
void installPdfColorOperators(PdfCaptureContext &context);
void installPdfXObjectOperators(PdfCaptureContext &context);
void installPdfTextOperators(PdfCaptureContext &context);

// An integer operand popped; none (and nothing popped) for any other type.
[[nodiscard]] std::optional<std::int64_t> popPdfInteger(PdfContentScanner &scanner);

} // namespace velloran
