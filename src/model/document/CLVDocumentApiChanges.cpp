/*
 * Changes the page set-up by reading the document's present values, registering an undo that calls
 * the same function with them, and only then writing the new ones. Running that undo registers the
 * opposite change, which becomes the redo. Without a controller the change is still made and
 * announced; only the redraw is skipped.
 */
#include "model/document/CLVDocumentApiChanges.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

namespace velloran {

void clvAPIRefreshLayerVisibility(CLVDocument &document)
{
    DocumentControllerHost *controller = document.graphicController();
    if (!controller)
        return;
    if (GraphicViewHost *view = controller->graphicView())
        view->setNeedsDisplay();
    controller->syncLayersDrawer();
}

void clvAPIApplyPrintInfo(CLVDocument &document, const std::optional<CLVPrintInfo> &printInfo,
                          const std::optional<CLVPagesSpec> &pagesSpec)
{
    // Both values are copied before either setter runs, and undo passes both: a call that gives
    // only a page tiling also sets the unchanged print settings again when undone.
    const CLVPrintInfo formerPrintInfo = document.clvPrintInfo();
    const CLVPagesSpec formerPagesSpec = document.pagesSpec();
    CLVDocument *target = &document;
    document.undoManager().registerUndo(target, [target, formerPrintInfo, formerPagesSpec] {
        clvAPIApplyPrintInfo(*target, formerPrintInfo, formerPagesSpec);
    });
    if (printInfo) {
        CLVPrintInfo loaded = *printInfo;
        loaded.loadPaperSize();
        document.setCLVPrintInfo(loaded);
    }
    if (pagesSpec)
        document.setPagesSpec(*pagesSpec);
    if (DocumentControllerHost *controller = document.graphicController()) {
        if (GraphicViewHost *view = controller->graphicView())
            view->setNeedsDisplay();
    }
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kApiPagesSpecDidChangeNotification), &document);
}

} // namespace velloran
