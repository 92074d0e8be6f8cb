#include "canvas/commands/CanvasTextInsertion.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/knife/CanvasLayerActivation.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GroupMemberRoles.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

namespace {

// The graphic's focus graphic as a shared pointer; none when it is not held by one.
std::shared_ptr<CLVGraphic> textInsertionFocus(CLVGraphic &graphic)
{
    CLVGraphic *focus = graphic.focusGraphic();
    if (!focus)
        return nullptr;
    return focus->shared_from_this();
}

// Puts the new area right above the shape, in the shape's layer, tied to it, selected alone and
// edited, under the undo name.
bool insertAreaIntoShape(CLVDocumentView &view, const std::shared_ptr<CLVTextArea> &area,
                         const std::shared_ptr<CLVGraphic> &shape, const char *undoName)
{
    CLVDocument *document = view.graphicDocument();
    const Index index = shape->graphicLayerIndex();
    if (!document || index == kNotFound)
        return false;
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    area->setGraphicTag(tag);
    area->setGraphicTagString(tagString);
    area->setGraphicDocument(document);
    area->setHiddenBounds(shape->hiddenBounds());
    area->setHiddenBoundsValid(true);

    UndoManager &undo = document->undoManager();
    undo.beginUndoGrouping();
    view.setCreatingGraphic(area);
    {
        // The document inserts into its active layer: the shape's layer is made active for it.
        CanvasLayerActivation layers(*document);
        layers.activateLayerOfGraphic(*shape);
        document->insertGraphic(area, index + 1);
    }
    area->setContainingGraphicO(shape);
    area->setContainingGraphicTagString(shape->graphicTagString());
    shape->registerConnectionFromGraphic(area);
    area->invalidateBounds();
    view.clearSelection();
    view.selectGraphic(area);
    view.setCreatingGraphic(nullptr);
    undo.setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    undo.endUndoGrouping();
    if (area->isGraphicEditable()) {
        view.setEditingGraphic(area);
        area->startEditingWithEvent(nullptr, &view);
    }
    view.invalidateGraphic(*shape);
    syncManagerFlush();
    return true;
}

} // namespace

std::shared_ptr<CLVGraphic> firstGraphicAcceptingText(const CLVDocumentView &view)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : view.orderedSelectedGraphics()) {
        if (graphic && graphic->acceptsTextInsert())
            return graphic;
    }
    return nullptr;
}

bool insertTextIntoSelection(CLVDocumentView &view)
{
    const std::shared_ptr<CLVGraphic> graphic = firstGraphicAcceptingText(view);
    const std::shared_ptr<CLVGraphic> focus = graphic ? textInsertionFocus(*graphic) : nullptr;
    if (!focus)
        return false;
    return insertAreaIntoShape(view, std::make_shared<CLVTextArea>(), focus, kInsertTextString);
}

bool insertCenteredTextIntoSelection(CLVDocumentView &view)
{
    const std::shared_ptr<CLVGraphic> graphic = firstGraphicAcceptingText(view);
    if (!graphic)
        return false;
    return insertAreaIntoShape(view, std::make_shared<CLVCenterText>(), graphic, "Insert Center Text");
}

} // namespace velloran
