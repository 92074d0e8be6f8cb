// The Scale palette's part in the scale design sheet: finding the drawing window's sheet, opening
// it, and putting the factor it designed on the drawing.
#include "ui/scale/CLVScalePanel.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "ui/context/WindowContext.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/scale/CLVScaleOtherSheet.h"

#include <QMainWindow>

#include <cmath>

namespace velloran {

CLVScaleOtherSheet *CLVScalePanel::scaleOtherSheet(CLVDocument &document)
{
    QWidget *owner = window();
    // The sheet belongs to the drawing's window.
    if (WindowContext *drawingWindow = WindowContext::ofHost(documentContextOf(document).graphicController());
        drawingWindow && drawingWindow->controller().window())
        owner = drawingWindow->controller().window();
    if (auto *sheet = owner->findChild<CLVScaleOtherSheet *>(QString(), Qt::FindDirectChildrenOnly))
        return sheet;
    return new CLVScaleOtherSheet(owner, [this](const std::shared_ptr<CLVDocument> &designed, double factor,
                                                bool rescaleGraphics) {
        applyDesignedFactor(designed, factor, rescaleGraphics);
    }, [this] { beep(); });
}

void CLVScalePanel::runScaleOther()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document)
        return;
    const int printUnits = CLVPInfoPanel::sharedPanelController().fineScale().unitsFineScale().units();
    scaleOtherSheet(*document)->runScaleOther(document, printUnits);
}

void CLVScalePanel::applyDesignedFactor(const std::shared_ptr<CLVDocument> &document, double factor,
                                        bool rescaleGraphics)
{
    if (!document || !editContextOf(document.get())->activeLayer())
        return;
    // The stored form does not read such a factor back: the drawing would reopen at another scale.
    if (!std::isfinite(factor) || factor < kMinimumScaleScale || factor > kMaximumScaleScale) {
        beep();
        return;
    }
    if (document != inspectingDocument())
        setMainWindowDocument(document);
    CLVScale scale = editContextOf(document.get())->activeLayer()->clvScale();
    scale.setScaleScale(factor);
    applyScaleToLayers(scale, rescaleGraphics);
    nameUndoStep(QStringLiteral("Change Scale"));
}

} // namespace velloran
