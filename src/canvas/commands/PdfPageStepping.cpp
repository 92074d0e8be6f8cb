/*
 * Moves each selected multi-page PDF to a neighbouring page through an undoable swap, then names
 * the resulting step once. Other graphics in the selection are passed over. The enabling test
 * shares the same page-count check but demands a single selected graphic, whereas the stepping
 * itself takes any number.
 */
#include "canvas/commands/PdfPageStepping.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasStepNaming.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/SwapRoles.h"
#include "platform/UndoManager.h"

namespace velloran {

namespace {

const PdfPageRole *multiPagePdf(const CLVGraphic *graphic)
{
    const auto *pdf = roleOf<PdfPageRole>(graphic);
    return pdf && pdf->pageCount() > 1 ? pdf : nullptr;
}

} // namespace

std::int64_t steppedPdfPage(std::int64_t page, std::int64_t pageCount, PdfPageStep step)
{
    // Pages count from 0. With 3 pages, next from 2 finds 3 < 3 false and gives 0, while previous
    // from 0 gives 2.
    if (step == PdfPageStep::Next)
        return page + 1 < pageCount ? page + 1 : 0;
    return page > 0 ? page - 1 : pageCount - 1;
}

bool stepSelectedPdfPages(CanvasContext &canvas, PdfPageStep step)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return false;
    // A copy: the swaps redisplay and resync, which may touch the selection.
    const std::vector<std::shared_ptr<CLVGraphic>> selection(canvas.selectedGraphics().begin(),
                                                             canvas.selectedGraphics().end());
    bool stepped = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        const PdfPageRole *pdf = multiPagePdf(graphic.get());
        if (!pdf)
            continue;
        const std::int64_t page = pdf->pageNumber();
        // The swap takes the new page first and the current one second, so the current page is
        // read before anything changes.
        swapWithUndoCLVPDFImage(*document, graphic, steppedPdfPage(page, pdf->pageCount(), step), page);
        stepped = true;
    }
    // Naming waits until the loop is over, and is skipped when nothing was swapped because there
    // is then no new step to name.
    if (stepped)
        nameRegisteredStep(documentContextOf(document)->undoManager(), clvLocalizedString(QStringLiteral("Change PDF page")));
    return stepped;
}

bool pdfPageStepActionEnabled(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return selection.size() == 1 && multiPagePdf(selection.front().get());
}

} // namespace velloran
