#include "canvas/clipboard/TextFormPalettes.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/area/CLVTextArea.h"
#include "text/tabs/CLVTabs.h"

#include <vector>

namespace velloran {

namespace {

GraphicViewHost *canvasOf(const std::shared_ptr<CLVDocument> &document)
{
    DocumentControllerHost *controller = document ? document->graphicController() : nullptr;
    return controller ? controller->graphicView() : nullptr;
}

// The selected text areas of the drawing's canvas, in selection order.
std::vector<std::shared_ptr<CLVTextArea>> selectedTextAreas(const std::shared_ptr<CLVDocument> &document)
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    GraphicViewHost *view = canvasOf(document);
    if (!view)
        return areas;
    for (const std::shared_ptr<CLVGraphic> &graphic : view->selectedGraphics()) {
        if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic))
            areas.push_back(std::move(area));
    }
    return areas;
}

// Before and after a change, so that text that shrinks leaves nothing behind.
void redisplay(CLVTextArea &area)
{
    if (GraphicViewHost *view = area.graphicView())
        view->invalidateGraphic(area);
}

} // namespace

void SelectionTabPalette::applyTab(const CLVTabs &tabs)
{
    const auto areas = selectedTextAreas(inspectingDocument());
    if (areas.empty()) {
        userDefaultTabs() = tabs;
        return;
    }
    for (const std::shared_ptr<CLVTextArea> &area : areas) {
        redisplay(*area);
        area->setGraphicTabs(tabs);
        area->invalidateBounds();
        redisplay(*area);
    }
}

void SelectionParagraphPalette::applyParagraph(const CLVParagraph &paragraph)
{
    const auto areas = selectedTextAreas(inspectingDocument());
    if (areas.empty()) {
        copyParagraphSettings(userDefaultParagraph(), paragraph);
        return;
    }
    for (const std::shared_ptr<CLVTextArea> &area : areas) {
        // The area sets its form silently; the change is then made again as one undoable swap
        // of the whole text, so that undo gives back exactly the text it had.
        redisplay(*area);
        AttributedText before;
        area->clvAttributedContents(before);
        area->setRespectingTabsGraphicParagraph(paragraph);
        AttributedText after;
        area->clvAttributedContents(after);
        area->setCLVContents(before);
        area->swapOldTextContents(before, after);
        area->invalidateBounds();
        redisplay(*area);
    }
}

} // namespace velloran
