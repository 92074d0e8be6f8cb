// One graphic changed from outside the canvas (the automation interface) through the canvas's
// own commands: transformed alone, converted for a rotation, and the selection kept and put back.
#include "canvas/CLVDocumentView.h"

#include "canvas/arrange/CanvasMorph.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

// Applies canvas commands to graphics named by the caller instead of picked by the user. The morph
// and the rotation conversion work on the selection, so both first make the given graphic the
// whole selection and leave it changed. A caller that needs the former selection must keep it
// beforehand and hand it to replaceSelection afterwards. The remaining methods pass their
// arguments on to free functions.
void CLVDocumentView::morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                                std::optional<Point> pivot)
{
    if (!graphic)
        return;
    selection_.clearSelection();
    selection_.selectGraphic(graphic);
    velloran::morphSelectedGraphicsWithMorph(context_, transform, pivot, true);
}

std::shared_ptr<CLVGraphic> CLVDocumentView::convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic)
        return nullptr;
    selection_.clearSelection();
    selection_.selectGraphic(graphic);
    performRequiredRotationConversionsWithGraphics(context_, {graphic});
    // The result is read from the selection, not from the argument, because the conversion may
    // leave another graphic selected in its place. An empty selection gives null.
    return selection_.selectedGraphics().empty() ? nullptr : selection_.selectedGraphics().front();
}

void CLVDocumentView::insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer)
{
    // The namespace is needed: the bare name would find this method instead of the free function.
    velloran::insertGraphicsAtKeyIndex(context_, graphics, keyIndex, layer);
}

void CLVDocumentView::deleteTopLevelGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    velloran::deleteTopLevelGraphic(context_, graphic);
}

std::shared_ptr<CLVGraphic> CLVDocumentView::duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer,
                                                                   Index index, Point offset)
{
    return velloran::duplicateGraphicAbove(context_, graphic, layer, index, offset);
}

bool CLVDocumentView::addGraphicsWithArrayOfPropertyLists(const PlistDictionary &dictionary)
{
    return velloran::addGraphicsWithArrayOfPropertyLists(*this, dictionary);
}

void CLVDocumentView::replaceSelection(const GraphicList &graphics)
{
    selection_.clearSelection();
    if (!graphics.empty())
        selection_.selectGraphics(graphics);
}

} // namespace velloran
