// Reverse and Punch on the selected text areas. Reverse puts each area's colours the other way
// round (the text in the box's colour on a box of the text's colour), keeping its identity and
// place; Punch cuts the reversed text out of its box, leaving a compound path with text-shaped
// holes in the area's place. Both select what they made, in one named step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/GraphicRoles.h"
#include "text/area/CLVTextArea.h"

#include <algorithm>

namespace velloran {

namespace {

std::vector<std::shared_ptr<CLVTextArea>> reverseCommandAreas(const CanvasCommandFrame::GraphicList &graphics)
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (std::shared_ptr<CLVTextArea> area = sharedGraphicOf(graphic, textAreaGraphicOf(graphic.get())))
            areas.push_back(std::move(area));
    }
    return areas;
}

void performReverseText(CLVDocumentView &view, QObject *)
{
    CanvasContext &canvas = canvasContextOf(view);
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const std::vector<std::shared_ptr<CLVTextArea>> areas = reverseCommandAreas(frame.orderedSelection());
    frame.endEditing();
    canvas.selection().deselectAll();
    CanvasCommandFrame::GraphicList replacements;
    for (const std::shared_ptr<CLVTextArea> &area : areas) {
        // An area in no layer has no place to be replaced in.
        if (!area->graphicLayer() || area->graphicLayerIndex() == kNotFound)
            continue;
        const std::shared_ptr<CLVTextArea> reversed = area->reverseText();
        if (!reversed)
            continue;
        canvas.commandServices().replaceGraphic(area, reversed);
        replacements.push_back(reversed);
    }
    canvas.selection().selectGraphics(replacements);
    frame.nameStep("Reverse Text");
}

void performPunchText(CLVDocumentView &view, QObject *)
{
    CanvasContext &canvas = canvasContextOf(view);
    CanvasCommandFrame frame(canvas);
    const CLVGraphicClass *joinClass = graphicClassNamed(QString::fromLatin1(kCLVJoinClassName));
    if (!frame.hasDocument() || !joinClass)
        return;
    const std::vector<std::shared_ptr<CLVTextArea>> areas = reverseCommandAreas(frame.orderedSelection());
    frame.endEditing();
    canvas.selection().deselectAll();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    CanvasCommandFrame::GraphicList inserted;
    for (const std::shared_ptr<CLVTextArea> &area : areas) {
        CLVLayer *layer = area->graphicLayer();
        const Index index = area->graphicLayerIndex();
        if (!layer || index == kNotFound)
            continue;
        const std::shared_ptr<CLVTextArea> reversed = area->reverseText();
        const CLVGraphic::GraphicList punched = reversed ? reversed->convertToClass(*joinClass) : CLVGraphic::GraphicList{};
        // Text that gives no outlines keeps its area.
        if (punched.empty())
            continue;
        frame.activateLayerOf(*area);
        frame.document().removeGraphic(area);
        canvas.commandServices().insertGraphicsAtKeyIndex(punched, index, layer);
        inserted.insert(inserted.end(), punched.begin(), punched.end());
    }
    frame.restoreLayers();
    frame.releaseSyncs();
    canvas.selection().selectGraphics(inserted);
    frame.nameStep("Punch Text");
}

bool textReverseAreaSelected(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return roleOf<TextAreaRole>(graphic.get()) != nullptr; });
}

const CanvasCommandEntry kTextReverseCommands[] = {
    {"reverseText:", performReverseText, textReverseAreaSelected, nullptr},
    {"punchText:", performPunchText, textReverseAreaSelected, nullptr},
};

} // namespace

CanvasCommandSet textReverseCommands()
{
    return kTextReverseCommands;
}

} // namespace velloran
