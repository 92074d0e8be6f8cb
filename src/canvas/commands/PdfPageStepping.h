// Stepping placed PDF images to their next or previous page: every selected image of a PDF with
// more than one page moves on by one, wrapping at the ends, through the document's undoable page
// swap, as the step "Change PDF page". Offered to the Edit menu's Repeat as "Next PDF page" or
// "Previous PDF page", which is enabled only while exactly one such image is selected.
#pragma once

#include <cstdint>

namespace velloran {

class CanvasContext;

enum class PdfPageStep { Next, Previous };

// The page after (or before) the page of n, wrapping: n - 1 goes to 0 and 0 to n - 1.
[[nodiscard]] std::int64_t steppedPdfPage(std::int64_t page, std::int64_t pageCount, PdfPageStep step);

// False, nothing changed and no step, when no multi-page PDF image is selected.
bool stepSelectedPdfPages(CanvasContext &canvas, PdfPageStep step);

// Exactly one graphic is selected and it is a PDF image of more than one page.
[[nodiscard]] bool pdfPageStepActionEnabled(const CanvasContext &canvas);

} // namespace velloran
