// Duplicating one graphic in place for callers that hold only the document: the copy goes right
// above its original, under identities of its own.
#include "canvas/CLVDocumentView.h"

#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

void collectDuplicateTree(const std::shared_ptr<CLVGraphic> &graphic, std::vector<std::shared_ptr<CLVGraphic>> &tree)
{
    tree.push_back(graphic);
    if (const auto *group = dynamic_cast<const CLVGroup *>(graphic.get())) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            if (member)
                collectDuplicateTree(member, tree);
    }
}

// New tags for the copy and each member; references inside the copy (connections between its
// members) follow them, so the copy never points back at the original.
void giveNewTags(CLVDocument &document, const std::shared_ptr<CLVGraphic> &copy)
{
    std::vector<std::shared_ptr<CLVGraphic>> tree;
    collectDuplicateTree(copy, tree);
    for (const std::shared_ptr<CLVGraphic> &graphic : tree) {
        const QString former = graphic->graphicTagString();
        std::uint32_t tag = 0;
        const QString fresh = buildGraphicTagStringSettingTag(&tag);
        document.setTagStringForGraphic(*graphic, tag, fresh);
        if (!former.isEmpty())
            copy->changeReferencesWithTagString(former, graphic->graphicTag(), graphic->graphicTagString(), graphic);
    }
}

} // namespace

std::shared_ptr<CLVGraphic> CLVDocumentView::duplicateGraphicAbove(const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &layer,
                                                                   Index index, Point offset)
{
    CLVDocument *document = document_;
    if (!document || !graphic || document->indexForLayer(&layer) == kNotFound)
        return nullptr;
    std::shared_ptr<CLVGraphic> copy = graphic->copyWithZone();
    if (!copy)
        return nullptr;
    copy->setSelected(false);
    giveNewTags(*document, copy);
    insertGraphicsAtKeyIndex({copy}, index + 1, &layer);
    if (copy->graphicLayer() != &layer)
        return nullptr;
    document->clvEnforceNamingAndUUIDForNewGraphic(copy.get());
    if (offset.x != 0 || offset.y != 0)
        undoMoveSelectedGraphics(this, {copy}, Point{0, 0}, offset, nullptr);
    return copy;
}

} // namespace velloran
