/*
 * Runs undoable changes to one graphic. Each swap looks up the role that can make its change and
 * hands performDocumentSwap two closures, one that makes the change and one that calls the same
 * swap to reverse it. A graphic without the role is left alone and no undo is registered. The undo
 * closures share ownership of the graphic but hold the document by reference, so the document must
 * outlive them.
 */
#include "model/document/undo/DocumentSwaps.h"

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SwapRoles.h"

namespace velloran {

namespace {

void swapRedisplay(CLVDocument &document, CLVGraphic &graphic)
{
    // Without a controller or a view there is nothing to redraw, yet the change and its undo still
    // go ahead.
    DocumentControllerHost *controller = documentContextOf(document).graphicController();
    if (GraphicViewHost *view = controller ? controller->graphicView() : nullptr)
        view->invalidateGraphic(graphic);
}

} // namespace

// Every swap redisplays the graphic before its change as well as after, so that a change that
// shrinks the graphic leaves nothing of it behind.
void performDocumentSwap(CLVDocument &document, CLVGraphic &graphic, const std::function<void()> &change,
                         std::function<void()> undo)
{
    swapRedisplay(document, graphic);
    change();
    // Registered after the change has returned, so a change that throws leaves no undo entry
    // behind.
    documentContextOf(document).undoManager().registerUndo(&document, std::move(undo));
    swapRedisplay(document, graphic);
    if (DocumentControllerHost *controller = documentContextOf(document).graphicController())
        controller->syncGDetailsDrawer();
}

// The old page number is taken from the caller, not read from the graphic, so it must be the page
// shown now or the undo goes to the wrong one. Going from page 2 to page 5 is called with (5, 2);
// its undo calls (2, 5), which in turn registers (5, 2).
void swapWithUndoCLVPDFImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                             std::int64_t newPageNumber, std::int64_t oldPageNumber)
{
    auto *role = roleOf<PdfPageRole>(image.get());
    if (!role)
        return;
    // The change may hold the bare role pointer because it runs within this call. The undo runs
    // later, so it holds the graphic and looks the role up again.
    performDocumentSwap(
        document, *image, [role, newPageNumber] { role->setPageNumber(newPageNumber); },
        [&document, image, newPageNumber, oldPageNumber] {
            swapWithUndoCLVPDFImage(document, image, oldPageNumber, newPageNumber);
        });
}

void swapWithUndoResampledImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                                const QByteArray &newImageData, const QByteArray &oldImageData)
{
    auto *role = roleOf<ImageDataRole>(image.get());
    if (!role)
        return;
    // QByteArray shares its data implicitly, so keeping both images in the undo closure does not
    // duplicate their bytes.
    performDocumentSwap(
        document, *image, [role, newImageData] { role->buildResampledImageWithNewData(newImageData); },
        [&document, image, newImageData, oldImageData] {
            swapWithUndoResampledImage(document, image, oldImageData, newImageData);
        });
}

void swapWithUndoCLVImage(CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                          const QByteArray &newImageData, const QByteArray &oldImageData)
{
    auto *role = roleOf<ImageDataRole>(image.get());
    if (!role)
        return;
    performDocumentSwap(
        document, *image, [role, newImageData] { role->buildImageWithNewData(newImageData); },
        [&document, image, newImageData, oldImageData] {
            swapWithUndoCLVImage(document, image, oldImageData, newImageData);
        });
}

void swapWithUndoCLVArc(CLVDocument &document, const std::shared_ptr<CLVGraphic> &arc, double newStartAngle,
                        double newEndAngle)
{
    auto *role = roleOf<ArcRole>(arc.get());
    if (!role)
        return;
    // Read before the change, because the setters overwrite them. Changing 0 to 90 into 30 to 120
    // registers an undo with 0 and 90, and when that runs it reads 30 and 120 for its own undo.
    const double oldStart = role->startAngleArc();
    const double oldEnd = role->endAngleArc();
    performDocumentSwap(
        document, *arc,
        [role, newStartAngle, newEndAngle] {
            role->setStartAngleArc(newStartAngle);
            role->setEndAngleArc(newEndAngle);
            // Called once both angles are set, never between the two, when a new start would be
            // paired with the old end.
            role->bezCreate();
        },
        [&document, arc, oldStart, oldEnd] { swapWithUndoCLVArc(document, arc, oldStart, oldEnd); });
}

} // namespace velloran
