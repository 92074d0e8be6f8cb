// The deflate level of the PDF streams Qt's PDF engine writes.
//
// The engine deflates every stream at zlib's default level and offers no setting for it; for a
// drawing of a hundred thousand graphics that deflate was a third of the whole PDF export.
// While a PdfFastDeflateScope is open on a thread, a deflate stream started on that thread
// without a level of its own (zlib's deflateInit, which is how the engine starts its streams)
// takes the fast level instead: the file stays a plain deflated PDF, a sixth larger, written in
// under half the time. Every other deflate in the process, and every one outside a scope, is
// started exactly as zlib starts it. GraphicsContext opens a scope while a PDF context writes
// its pages.
#pragma once

namespace velloran {

// zlib's levels 1 to 3 share its fast match search; 3 keeps the most of the default's size.
inline constexpr int kPdfFastDeflateLevel = 3;

class PdfFastDeflateScope {
public:
    PdfFastDeflateScope();
    ~PdfFastDeflateScope();
    PdfFastDeflateScope(const PdfFastDeflateScope &) = delete;
    PdfFastDeflateScope &operator=(const PdfFastDeflateScope &) = delete;
};

// The level a deflate stream started on this thread with the asked level uses: the fast level
// in place of the default one while a scope is open, else the asked level.
[[nodiscard]] int pdfStreamDeflateLevel(int asked);

} // namespace velloran
