// The body styles of the selected text areas: Text > Text Box > Make Normal takes away the box's
// fill and line and the characters' outline, stroke and colour; Convert > Text Outline draws the
// characters as outlines. Each area changes its whole text (the selected characters while it is
// edited in place) with its own undo, all of them in one named step.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/GraphicRoles.h"
#include "text/area/CLVTextArea.h"

#include <algorithm>

namespace velloran {

namespace {

// The selected text areas, the one being edited among them.
std::vector<CLVTextArea *> stylizedAreas(const CanvasCommandFrame::GraphicList &graphics)
{
    std::vector<CLVTextArea *> areas;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (CLVTextArea *area = textAreaGraphicOf(graphic.get()))
            areas.push_back(area);
    }
    return areas;
}

template <void (CLVTextArea::*Stylize)()>
void performStylize(CLVDocumentView &view, const char *stepName, bool (*applies)(const CLVTextArea &))
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    const std::vector<CLVTextArea *> areas = stylizedAreas(frame.orderedSelection());
    frame.holdSyncs(CanvasSyncHold::Plain);
    bool changed = false;
    for (CLVTextArea *area : areas) {
        if (!applies(*area))
            continue;
        canvasContextOf(view).invalidateGraphic(*area);
        (area->*Stylize)();
        area->didChange();
        changed = true;
    }
    frame.releaseSyncs();
    if (!changed) {
        canvasBeep();
        return;
    }
    frame.nameStep(stepName);
    canvasContextOf(view).menuState().prepareValidateText();
}

bool isNotNormal(const CLVTextArea &area)
{
    return !area.textStyleNormal();
}

bool anyArea(const CLVTextArea &)
{
    return true;
}

void performNormalStylize(CLVDocumentView &view, QObject *)
{
    performStylize<&CLVTextArea::normalStylizeTextWithUndo>(view, "Stylize Text: Normal", isNotNormal);
}

void performOutlineStylize(CLVDocumentView &view, QObject *)
{
    performStylize<&CLVTextArea::outlineStylizeTextWithUndo>(view, "Stylize Text: Outline", anyArea);
}

void performStrokeStylize(CLVDocumentView &view, QObject *)
{
    performStylize<&CLVTextArea::strokeStylizeTextWithUndo>(view, "Stylize Text: Stroke", anyArea);
}

bool anyAreaNotNormal(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [](const auto &graphic) {
        const CLVTextArea *area = textAreaGraphicOf(graphic.get());
        return area && !area->textStyleNormal();
    });
}

bool anyAreaSelected(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return textAreaGraphicOf(graphic.get()) != nullptr; });
}

const CanvasCommandEntry kTextStylizeCommands[] = {
    {"normalStylizeText:", performNormalStylize, anyAreaNotNormal, nullptr},
    {"outlineStylizeText:", performOutlineStylize, anyAreaSelected, nullptr},
    {"strokeStylizeText:", performStrokeStylize, anyAreaSelected, nullptr},
};

} // namespace

CanvasCommandSet textStylizeCommands()
{
    return kTextStylizeCommands;
}

} // namespace velloran
