#include "canvas/clipboard/CanvasTextDrops.h"

#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"


namespace velloran {

namespace {

// A new area from a drop starts this large at the drop point, then fits its text.
constexpr Size kDroppedTextAreaSize{150, 200};
constexpr char kDropTextActionName[] = "Drop Text";

std::shared_ptr<CLVTextArea> textAreaHoldingPoint(const std::shared_ptr<CLVGraphic> &graphic, Point point)
{
    auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic);
    return area && rectContainsPoint(area->drawingBounds(), point) ? area : nullptr;
}

void dropTextAsNewArea(CLVDocumentView &view, CLVDocument &document, const QString &text, Point point)
{
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, canvasContextOf(view).services().text);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(&document);
    area->setGraphicLayer(document.activeLayer());
    document.addGraphic(area);
    area->setHiddenBounds({point, kDroppedTextAreaSize});
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithString(text);
    area->setTextAreaSize();
    canvasContextOf(view).invalidateGraphic(*area);
    document.undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kDropTextActionName)));
}

} // namespace

std::shared_ptr<CLVTextArea> orderedTextUnderPoint(CLVDocumentView &view, Point point)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().orderedSelectedGraphics()) {
        if (std::shared_ptr<CLVTextArea> area = textAreaHoldingPoint(graphic, point))
            return area;
    }
    const CLVDocument *document = canvasContextOf(view).document();
    const CLVLayer *layer = document ? document->activeLayer() : nullptr;
    if (!layer)
        return nullptr;
    const auto &graphics = layer->graphics();
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        if (std::shared_ptr<CLVTextArea> area = textAreaHoldingPoint(*graphic, point))
            return area;
    }
    return nullptr;
}

bool dropTextOnCanvas(CLVDocumentView &view, const QString &text, Point point)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || text.isEmpty())
        return false;
    if (const std::shared_ptr<CLVTextArea> area = orderedTextUnderPoint(view, point)) {
        // Plain text: it takes the style of the character where it lands.
        if (area->clvDropFromDraggingInfo(point, AttributedText{text, {}})) {
            canvasContextOf(view).invalidateGraphic(*area);
            return true;
        }
    }
    // On a graphic that takes text, of any visible layer: the text goes into it.
    if (const std::shared_ptr<CLVGraphic> graphic = textTakingGraphicUnderPoint(canvasContextOf(view), point)) {
        if (insertTextInGraphic(canvasContextOf(view), text, graphic, dropGivesCenteredText(*graphic, point)))
            return true;
    }
    dropTextAsNewArea(view, *document, text, point);
    return true;
}

} // namespace velloran
