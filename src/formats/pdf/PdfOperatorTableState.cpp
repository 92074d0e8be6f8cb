// Graphics-state operators: the state stack, the transformation, line attributes, dashes and
// named ExtGStates.
#include "formats/pdf/PdfOperatorTable.h"

#include "formats/pdf/PdfCaptureContext.h"

namespace velloran {

std::optional<std::int64_t> popPdfInteger(PdfContentScanner &scanner)
{
    return scanner.popInteger();  // not an integer: left where it was
}

void installPdfOperatorTable(PdfCaptureContext &context)
{
    installPdfPathOperators(context);
    installPdfStateOperators(context);
    installPdfColorOperators(context);
    installPdfXObjectOperators(context);
    installPdfTextOperators(context);
}

void installPdfStateOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    // The handlers outlive this call and keep this pointer, so the context has to live as long as
    // the scanner may run them. Each asks for the current state when it runs, since "q", "Q" and
    // "gs" can change which state that is.
    PdfCaptureContext *c = &context;

    scanner.setOperator("q", [c](PdfContentScanner &) { c->saveGraphicsState(); });
    scanner.setOperator("Q", [c](PdfContentScanner &) { c->restoreGraphicsState(); });
    scanner.setOperator("cm", [c](PdfContentScanner &s) {
        // The matrix is taken off the scanner before anything is set, so operands that do not read
        // leave transformation, line width and dash as they were.
        const auto matrix = CLVPDFCaptureState::affineTransformFromScanner(s);
        if (!matrix)
            return;
        CLVPDFCaptureState &state = c->currentState();
        // The matrix acts on user-space points before the transformation already in effect.
        AffineTransform transform = *matrix;
        // With a scale by 2 in effect, a "cm" moving by (10, 0) takes (1, 0) to (11, 0), then to
        // (22, 0); appended the other way round it would give (12, 0).
        transform.append(state.transformCaptureState());
        state.setTransformCaptureState(transform);
        // Width and dash take the new matrix alone, as each earlier "cm" has already scaled them:
        // two scalings by 2 give 4, where passing the combined transformation the second time
        // would give 8.
        state.scaleLineWidthWithCatTransform(*matrix);
        state.scaleDashWithCatTransform(*matrix);
    });
    scanner.setOperator("w", [c](PdfContentScanner &s) {
        if (const auto width = s.popNumber())
            c->currentState().setLineWidthCaptureState(*width);
    });
    scanner.setOperator("J", [c](PdfContentScanner &s) {
        if (const auto cap = popPdfInteger(s))
            c->currentState().setLineCapStyleWithPDFInt(*cap);
    });
    scanner.setOperator("j", [c](PdfContentScanner &s) {
        if (const auto join = popPdfInteger(s))
            c->currentState().setLineJoinStyleWithPDFInt(*join);
    });
    scanner.setOperator("M", [c](PdfContentScanner &s) {
        if (const auto limit = s.popNumber())
            c->currentState().setMiterLimitWithPDFReal(*limit);
    });
    scanner.setOperator("d", [c](PdfContentScanner &s) { c->currentState().setDashPatternWithScannerStack(s); });
    scanner.setOperator("ri", [c](PdfContentScanner &s) {
        if (const auto name = s.popName())
            c->currentState().setRenderingIntentCaptureState(CLVPDFCaptureState::renderingIntentWithString(*name));
    });
    scanner.setOperator("i", [c](PdfContentScanner &s) {
        if (const auto flatness = s.popNumber())
            c->currentState().setFlatnessTolerance(*flatness);
    });
    scanner.setOperator("gs", [c](PdfContentScanner &s) {
        // The new state is derived from the current one before it takes its place, so settings
        // must be read from the old state within this call.
        c->replaceCurrentState(c->currentState().graphicStateFromScanner(s, c->currentResources()));
    });
}

} // namespace velloran
