/*
 * Collects the strings a page shows into one held text and places it on the captured graphics when
 * asked. The current state turns bytes into styled text, which is appended to the context's
 * capture, and wide gaps between pieces become spaces in the style of the last held character.
 * Placing does not empty the capture; flushing a line places first and then resets both the line
 * tracking and the capture. All state lives in the context, so the order of these calls decides
 * what is placed together.
 */
#include "formats/pdf/PdfTextShowing.h"

#include "formats/pdf/CLVPDFStringCapture.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfTextMeasure.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/hosts/DocumentControllerHost.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A "TJ" gap is filled with at most this many spaces.
constexpr int kPdfMostGapSpaces = 400;

// The attributes of the last held character; none while nothing is held.
std::shared_ptr<const TextRunAttributes> pdfLastHeldAttributes(const AttributedText &text)
{
    // Both are tested because back() on an empty list of runs is undefined.
    if (text.text.isEmpty() || text.runs.empty())
        return nullptr;
    return text.runs.back().attributes;
}

// The single run covers exactly the one character, so the space carries the given attributes and
// no others.
AttributedText pdfSpaceWith(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    AttributedText space;
    space.text = QStringLiteral(" ");
    space.runs.push_back(TextRun{0, 1, attributes});
    return space;
}

} // namespace

bool selectPdfFont(PdfCaptureContext &context, const QByteArray &fontName, double size)
{
    const PdfObject font = context.currentResources().fontDict().value(fontName.constData());
    // An unknown name returns before the state is touched, so the font selected earlier stays.
    if (!font.isDictionary())
        return false;
    return context.currentState().setFontWithDictionary(font, size, context);
}

void showPdfString(PdfCaptureContext &context, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // Bytes the state cannot turn into text add nothing, and the held text stays as it was.
    if (std::optional<AttributedText> text = context.currentState().attributedText(bytes))
        context.captureTextCapture().appendAttributedString(*text);
}

// Turns a gap into the nearest number of spaces. With an adjustment of -500, a scale of 1, size 12
// and a space 3 wide, the gap is 6: after one space 6 is still beyond 1.5 + 3, after two it is
// within 1.5 + 6, so two are added.
void showPdfTextArrayAdjustment(PdfCaptureContext &context, double adjustment)
{
    CLVPDFStringCapture &capture = context.captureTextCapture();
    const std::shared_ptr<const TextRunAttributes> last = pdfLastHeldAttributes(capture.captureString());
    // With nothing held there is no style to copy, so a gap before the first character adds no
    // space.
    if (!last || !std::isfinite(adjustment))
        return;
    const CLVPDFCaptureState &state = context.currentState();
    const double m = state.textTransformCaptureState().m11;
    const double s = last->font ? last->font->pointSizeF() : state.fontCaptureState().pointSizeF();
    const double gap = (adjustment / -1000.0) * m * s;
    const double sw = context.spaceWidths().widthIn(last.get());
    // Written as a negation so that a gap or width that is not a number also returns here. With a
    // positive scale, a positive adjustment gives a negative gap and adds nothing.
    if (!(gap > sw / 2))
        return;
    // At least a sixth of the font size, so that the loop moves on even when a space has no width:
    // for size 12 and a gap of 6, reached goes 2, 4, 6 and three spaces are added.
    const double step = sw > s / 6 ? sw : s / 6;
    // The held text's width W grows by each space's width, and only its growth since the first
    // space counts: measured from 0, not from the held text's width, which would make a long text
    // object's gaps cost as much as its whole text each.
    double width = 0;
    double reached = 0;
    const AttributedText space = pdfSpaceWith(last);
    for (int n = 0; n < kPdfMostGapSpaces; ++n) {
        capture.appendAttributedString(space);
        width += sw;
        // The summed width is taken while it grows; when it does not, as with a kern that cancels
        // the space, the step is added instead.
        reached = width > reached ? width : reached + step;
        if (gap <= sw / 2 + reached)
            break;
    }
}

bool pdfTextIsHeld(const PdfCaptureContext &context)
{
    // Asks for the capture only if it was made already, so that the question does not create one.
    const CLVPDFStringCapture *capture = context.captureTextCaptureIfMade();
    return capture && !capture->captureString().text.isEmpty();
}

void appendPdfHeldSpace(PdfCaptureContext &context)
{
    CLVPDFStringCapture &capture = context.captureTextCapture();
    // Adds nothing while no text is held, so this never puts a space at the start.
    if (const std::shared_ptr<const TextRunAttributes> last = pdfLastHeldAttributes(capture.captureString()))
        capture.appendAttributedString(pdfSpaceWith(last));
}

void resetPdfTextCapture(PdfCaptureContext &context)
{
    CLVPDFStringCapture &capture = context.captureTextCapture();
    capture.setCaptureString(PdfCaptureContext::captureEmptyText());
    capture.clearTextCharPositions();
    // The new text starts with a single position at the origin in place of the old list.
    capture.pushTextCharPosition(0, 0);
}

// Leaves the held text in the capture; without a reset afterwards it would still be there for the
// next placement.
void placePdfHeldText(PdfCaptureContext &context)
{
    context.currentState().strokeString(context.captureTextCapture(), &context.capturedGraphics(),
                                        context.captureDocument());
}

void flushPdfTextLine(PdfCaptureContext &context, Point at)
{
    CLVPDFCaptureState &state = context.currentState();
    // The earlier value is put back after placing, so that a hold-off set by a caller outlasts the
    // flush.
    const bool holdOff = state.holdOffTextCombine();
    state.setHoldOffTextCombine(true);
    placePdfHeldText(context);
    state.setHoldOffTextCombine(holdOff);
    // Both resets come after placing, which still needs the held text and is done with the old
    // line's tracking.
    resetPdfTextLineTracking(context, at);
    resetPdfTextCapture(context);
}

// Starts a line at the given point with its position, widest extent, average advance and line
// count cleared together, so no figure of the previous line carries over.
void resetPdfTextLineTracking(PdfCaptureContext &context, Point begin)
{
    CLVPDFCaptureState &state = context.currentState();
    state.setTextBeginPositionCaptureState(begin);
    state.setTextPositionCaptureState({});
    state.setFirstLinePositionSet(false);
    state.setWidestTextPosition(0);
    state.setAverageAdvance(0);
    state.setAverageAdvanceCount(0);
    state.setEstimatedLineCount(0);
}

void reportPdfMissingFonts(PdfCaptureContext &context)
{
    const QStringList &missing = context.captureMissingFonts();
    CLVDocument *document = context.captureDocument();
    if (missing.isEmpty() || !document)
        return;
    // The warning needs a controller, but the font maps are saved without one too.
    if (DocumentControllerHost *controller = document->graphicController())
        controller->warnSomeFontsNotFound(missing);
    // The names were recorded in the PDF import map: the set is written and the font map window
    // shows that map.
    document->saveFontMapsAfterRead(context.settings().fontMapSet, FileTypeCode::PDF);
}

} // namespace velloran
