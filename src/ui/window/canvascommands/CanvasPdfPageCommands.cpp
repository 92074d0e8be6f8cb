/*
 * Steps the selected PDF pages forward or back and puts both commands, with one shared enabler,
 * into the table handed to the command dispatcher. After a successful step the command offers its
 * own selector and enabler to the canvas's repeat host, so those strings must stay the same as the
 * ones in the table.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/PdfPageStepping.h"
#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

constexpr char kStepEnabler[] = "pdfPageStepActionEnabled:";

// Each step becomes the Edit menu's Repeat, so that the next page is one key away.
template <PdfPageStep step>
void performStep(CLVDocumentView &view, QObject *)
{
    // A step that returns false ends here, which leaves whatever Repeat offer was standing before.
    if (!stepSelectedPdfPages(canvasContextOf(view), step))
        return;
    if (CanvasRepeatHost *repeat = canvasContextOf(view).repeatHost()) {
        const bool next = step == PdfPageStep::Next;
        repeat->offerCommandRepeat(QString::fromLatin1(next ? "pdfImageStepPage_Plus:" : "pdfImageStepPage_Minus:"),
                                   QString::fromLatin1(kStepEnabler),
                                   clvLocalizedString(QString::fromLatin1(next ? "Next PDF page" : "Previous PDF page")));
    }
}

bool stepEnabled(CLVDocumentView &view, QAction *)
{
    return pdfPageStepActionEnabled(canvasContextOf(view));
}

constexpr CanvasCommandEntry kPdfPageCommands[] = {
    {"pdfImageStepPage_Plus:", performStep<PdfPageStep::Next>, stepEnabled, kStepEnabler},
    {"pdfImageStepPage_Minus:", performStep<PdfPageStep::Previous>, stepEnabled, kStepEnabler},
};

} // namespace

CanvasCommandSet pdfPageCommands()
{
    return kPdfPageCommands;
}

} // namespace velloran
