// Text-state, text-object, positioning and showing operators, with the text-line tracking that
// decides when held text becomes a graphic of its own. The current state keeps the line's begin
// position, the text position, whether the line's start is set, the widest offset, the sum and
// count of horizontal advances and an estimated line count; the string capture keeps the held
// text with a position for every move. Decoding, fonts and placing the text into graphics are
// the text showing's (PdfTextShowing.h).
#include "formats/pdf/PdfOperatorTable.h"

#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfTextShowing.h"

#include <cmath>

namespace velloran {

namespace {

// A horizontal move by more than this, with text held, starts a new line of its own.
constexpr double kPdfLineFlushMove = 0.01;
// A move wider than this many mean advances (or backwards) is a word or line break, and a move
// back further than kPdfLineBreakFactor mean advances counts one more line.
constexpr double kPdfWordBreakFactor = 1.45;
constexpr double kPdfLineBreakFactor = 2.5;

void resetTextObject(PdfCaptureContext &context)
{
    context.currentState().setTextTransformCaptureState(AffineTransform());
    resetPdfTextLineTracking(context, {});
    resetPdfTextCapture(context);
}

// "Td" and "TD" after their operands: the move to (X, Y), with or without the flush.
void moveTextPosition(PdfCaptureContext &context, double tx, double ty, bool mayFlush)
{
    const Point position = context.currentState().textPositionCaptureState();
    const Point to{position.x + tx, position.y + ty};
    if (mayFlush && std::fabs(tx) > kPdfLineFlushMove && pdfTextIsHeld(context))
        flushPdfTextLine(context, to);
    CLVPDFCaptureState &state = context.currentState();
    CLVPDFStringCapture &capture = context.captureTextCapture();
    if (!state.firstLinePositionSet()) {
        capture.clearTextCharPositions();
        capture.pushTextCharPosition(to.x, to.y);
        state.setTextPositionCaptureState(to);
        state.setTextBeginPositionCaptureState(to);
        state.setFirstLinePositionSet(true);
        state.setAverageAdvance(0);
        state.setAverageAdvanceCount(0);
        return;
    }
    capture.pushTextCharPosition(to.x, to.y);
    state.setTextPositionCaptureState(to);
    const double offset = to.x - state.textBeginPositionCaptureState().x;
    if (offset > state.widestTextPosition())
        state.setWidestTextPosition(offset);
    const std::int64_t count = state.averageAdvanceCount();
    if (count <= 1) {
        state.setAverageAdvanceCount(count + 1);
        state.setAverageAdvance(state.averageAdvance() + tx);
        return;
    }
    const double mean = state.averageAdvance() / double(count);
    if (tx > kPdfWordBreakFactor * mean || tx < 0) {
        if (tx < 0 && -tx > kPdfLineBreakFactor * mean)
            state.setEstimatedLineCount(state.estimatedLineCount() + 1);
        appendPdfHeldSpace(context);
        return;
    }
    state.setAverageAdvanceCount(count + 1);
    state.setAverageAdvance(state.averageAdvance() + tx);
}

// "T*": to the start of the next line, down by the leading.
void nextLine(PdfCaptureContext &context)
{
    CLVPDFCaptureState &state = context.currentState();
    const Point to{state.textBeginPositionCaptureState().x,
                   state.textPositionCaptureState().y - state.leadingCaptureState()};
    context.captureTextCapture().pushTextCharPosition(to.x, to.y);
    state.setTextPositionCaptureState(to);
    context.captureTextCapture().insertNewline();
}

void showString(PdfCaptureContext &context, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        showPdfString(context, bytes);
}

void showTextArray(PdfCaptureContext &context, const PdfObject &array)
{
    const int count = array.count();
    for (int i = 0; i < count; ++i) {
        const PdfObject element = array.at(i);
        if (const auto bytes = element.string())
            showString(context, *bytes);
        else if (const auto adjustment = element.number())
            showPdfTextArrayAdjustment(context, *adjustment);
    }
}

// The double quote: each operand that was read is applied; the line count grows in any case.
void nextLineWithSpacing(PdfCaptureContext &context, PdfContentScanner &s)
{
    const auto bytes = s.popString();
    const auto characterSpacing = s.popNumber();
    const auto wordSpacing = s.popNumber();
    if (wordSpacing)
        context.currentState().setWordSpaceCaptureState(*wordSpacing);
    if (characterSpacing)
        context.captureTextCapture().pushCharacterSpace(*characterSpacing);
    if (bytes) {
        nextLine(context);
        showString(context, *bytes);
    }
    CLVPDFCaptureState &state = context.currentState();
    state.setEstimatedLineCount(state.estimatedLineCount() + 1);
}

} // namespace

void installPdfTextOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;

    // --- text state ---
    scanner.setOperator("Tc", [c](PdfContentScanner &s) {
        if (const auto spacing = s.popNumber())
            c->captureTextCapture().pushCharacterSpace(*spacing);
    });
    scanner.setOperator("Tw", [c](PdfContentScanner &s) {
        if (const auto spacing = s.popNumber())
            c->currentState().setWordSpaceCaptureState(*spacing);
    });
    scanner.setOperator("TL", [c](PdfContentScanner &s) {
        if (const auto leading = s.popNumber())
            c->currentState().setLeadingCaptureState(*leading);
    });
    scanner.setOperator("Tz", [c](PdfContentScanner &s) {
        if (const auto scaling = s.popNumber())
            c->currentState().setHorizontalScalingFractionCaptureState(*scaling * 0.01);
    });
    scanner.setOperator("Ts", [c](PdfContentScanner &s) {
        if (const auto rise = s.popNumber())
            c->currentState().setTextRiseCaptureState(*rise);
    });
    scanner.setOperator("Tr", [c](PdfContentScanner &s) {
        if (const auto mode = popPdfInteger(s))
            c->currentState().setTextPDFRenderingModeCaptureState(int(*mode));
    });
    scanner.setOperator("Tf", [c](PdfContentScanner &s) {
        const auto size = s.popNumber();
        const auto name = s.popName();
        if (size && name)
            (void)selectPdfFont(*c, *name, *size);
    });

    // --- text objects and positioning ---
    scanner.setOperator("BT", [c](PdfContentScanner &) {
        resetTextObject(*c);
        c->setInTextObject(true);
    });
    scanner.setOperator("ET", [c](PdfContentScanner &) {
        placePdfHeldText(*c);
        c->currentState().clipToTextOutlines();
        c->setInTextObject(false);
    });
    scanner.setOperator("Td", [c](PdfContentScanner &s) {
        const auto ty = s.popNumber();
        const auto tx = s.popNumber();
        if (tx && ty)
            moveTextPosition(*c, *tx, *ty, true);
    });
    scanner.setOperator("TD", [c](PdfContentScanner &s) {
        const auto ty = s.popNumber();
        const auto tx = s.popNumber();
        if (!tx || !ty)
            return;
        c->currentState().setLeadingCaptureState(-*ty);
        moveTextPosition(*c, *tx, *ty, false);
    });
    scanner.setOperator("T*", [c](PdfContentScanner &) { nextLine(*c); });
    // The held line goes first: a new matrix starts text of its own.
    scanner.setOperator("Tm", [c](PdfContentScanner &s) {
        if (pdfTextIsHeld(*c))
            flushPdfTextLine(*c, {});
        if (const auto matrix = CLVPDFCaptureState::affineTransformFromScanner(s))
            c->currentState().setTextTransformCaptureState(*matrix);
    });

    // --- showing ---
    scanner.setOperator("Tj", [c](PdfContentScanner &s) {
        if (const auto bytes = s.popString())
            showString(*c, *bytes);
    });
    scanner.setOperator("TJ", [c](PdfContentScanner &s) {
        if (const auto array = s.popArray())
            showTextArray(*c, *array);
    });
    scanner.setOperator("'", [c](PdfContentScanner &s) {
        const auto bytes = s.popString();
        nextLine(*c);
        if (bytes)
            showString(*c, *bytes);
    });
    scanner.setOperator("\"", [c](PdfContentScanner &s) { nextLineWithSpacing(*c, s); });
}

} // namespace velloran
