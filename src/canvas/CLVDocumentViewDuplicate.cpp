// Duplicating: one graphic in place for callers that hold only the document, and Edit >
// Duplicate's copies of the selection, with an offset or in place, across layers and onto other
// layers. Every batch of copies goes in right above its source's key graphic under identities of
// its own.
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/drag/CanvasDragImage.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/roles/ConnectionUpkeepRole.h"

#include <utility>

namespace velloran {

namespace {

// Lists a graphic ahead of its group members, at every nesting depth. The graphic passed in must
// not be null; null members are skipped.
void collectDuplicateTree(const std::shared_ptr<CLVGraphic> &graphic, std::vector<std::shared_ptr<CLVGraphic>> &tree)
{
    tree.push_back(graphic);
    if (const auto *group = CLVGroup::asGroup(graphic.get())) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            if (member)
                collectDuplicateTree(member, tree);
    }
}

// The result does not run parallel to the input: null graphics and failed copies drop out, and one
// source may give several converted graphics. Callers must not match copies to sources by index.
CLVGraphic::GraphicList copiesOf(const CLVGraphic::GraphicList &graphics, bool forRotation)
{
    CLVGraphic::GraphicList copies;
    copies.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        // A graphic that cannot take a rotation but names a conversion class is replaced by what
        // it converts into. Those pieces go in as they come and pass by the steps below.
        if (forRotation && !graphic->acceptsRotationTransform() && graphic->conversionClassForRotation()) {
            for (std::shared_ptr<CLVGraphic> &converted : graphic->convertForRotation())
                if (converted)
                    copies.push_back(std::move(converted));
            continue;
        }
        std::shared_ptr<CLVGraphic> copy = graphic->copyIncludingConnectionsWithZone();
        if (!copy)
            continue;
        copy->setSelected(false);
        copy->setMatched(false);
        // Carried over explicitly, because performLayerDupToLayers sets the dictionary once on the
        // sources and expects it on the copies made for each layer.
        if (graphic->travelingScaleDictionary())
            copy->setTravelingScaleDictionary(graphic->travelingScaleDictionary());
        copy->unlockForDuplicate();
        copies.push_back(std::move(copy));
    }
    return copies;
}

bool duplicateOffsetIsZero(Point v) { return v.x == 0 && v.y == 0; }

} // namespace

CLVDocumentView::GraphicList CLVDocumentView::dupGraphics(const GraphicList &graphics)
{
    return copiesOf(graphics, false);
}

CLVDocumentView::GraphicList CLVDocumentView::dupGraphicsForRotation(const GraphicList &graphics)
{
    return copiesOf(graphics, true);
}

// Gives the index of the contained text when that text is in a layer, so that inserting at key + 1
// does not come between a shape and its text. Returns kNotFound for a graphic without a layer;
// callers must test for that before adding one.
Index CLVDocumentView::keyIndexWithGraphic(const CLVGraphic &graphic)
{
    if (!graphic.graphicLayer())
        return kNotFound;
    if (const std::shared_ptr<CLVGraphic> text = graphic.textContained(); text && text->graphicLayer())
        return text->graphicLayerIndex();
    return graphic.graphicLayerIndex();
}

// Gives each graphic of the batch, group members included, a new tag, then redirects references
// from the old one. With a shape tagged "a" and a connector that refers to "a", the shape gets a
// fresh tag and the copied connector follows it. References to graphics outside the batch stay as
// they are, since their tags are not among those replaced.
void CLVDocumentView::newPasteIDsWithArray(const GraphicList &graphics)
{
    CLVDocument *document = document_;
    if (!document)
        return;
    std::vector<std::shared_ptr<CLVGraphic>> tree;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (graphic)
            collectDuplicateTree(graphic, tree);
    for (const std::shared_ptr<CLVGraphic> &graphic : tree) {
        // Must be read before the new tag is set, as it is the key by which references are found
        // below.
        const QString former = graphic->graphicTagString();
        std::uint32_t tag = 0;
        const QString fresh = buildGraphicTagStringSettingTag(&tag);
        document->setTagStringForGraphic(*graphic, tag, fresh);
        if (former.isEmpty())
            continue;
        // Connections inside the batch follow the new tags, so copied connectors join the copies.
        for (const std::shared_ptr<CLVGraphic> &holder : graphics)
            if (holder)
                holder->changeReferencesWithTagString(former, graphic->graphicTag(), graphic->graphicTagString(), graphic);
    }
}

// Call this once the graphics are inserted and moved: it registers connectors with the layer they
// are in by then, and snaps their ends to the final positions.
void CLVDocumentView::checkAndSnapConnectors(const GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *upkeep = roleOf<ConnectionUpkeepRole>(graphic.get());
        if (!upkeep)
            continue;
        upkeep->registerConnectorWithLayer(graphic->graphicLayer());
        upkeep->snapConnectorEnds();
    }
}

// Puts the copy at index + 1, so index is that of the graphic to go above. Returns null if the
// layer is not of this document, or if copying or inserting fails. The selection is left to the
// caller.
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
    newPasteIDsWithArray({copy});
    insertGraphicsAtKeyIndex({copy}, index + 1, &layer);
    // The insertion returns nothing that is looked at here; the copy's layer tells whether it went
    // in.
    if (copy->graphicLayer() != &layer)
        return nullptr;
    document->clvEnforceNamingAndUUIDForNewGraphic(copy.get());
    if (!duplicateOffsetIsZero(offset))
        undoMoveSelectedGraphics(this, {copy}, Point{0, 0}, offset, nullptr);
    return copy;
}

void CLVDocumentView::dupWithOffset(Point offset)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const GraphicList sources = frame.orderedSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : sources) {
        // One source outside the active layer sends the whole selection down the multi-layer path.
        // This is decided before editing ends and syncs are held, because that method does both in
        // a frame of its own. It does not name the step, so that is done here.
        if (graphic->graphicLayer() && graphic->graphicLayer() != document.activeLayer()) {
            multiLayerDupWithOffset(offset);
            frame.nameStep("Duplicate");
            return;
        }
    }
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    if (!sources.empty()) {
        const GraphicList copies = dupGraphics(expandToIncludeContainedText(sources));
        // The key comes from the last source in order: with sources at 2 and 5, the copies go in
        // from 6 up. A source without an index sends them to the top of the active layer.
        const Index key = keyIndexWithGraphic(*sources.back());
        newPasteIDsWithArray(copies);
        insertGraphicsAtKeyIndex(copies, key == kNotFound ? Index(document.activeLayer() ? document.activeLayer()->graphics().size() : 0) : key + 1);
        // The move follows the insertion as an undoable move from zero to offset; duplicating in
        // place adds no move.
        if (!duplicateOffsetIsZero(offset))
            undoMoveSelectedGraphics(this, copies, Point{0, 0}, offset, nullptr);
        checkAndSnapConnectors(copies);
        selection_.clearSelection();
        selection_.selectGraphics(copies);
    }
    frame.releaseSyncs();
    frame.postSelectionDidChange();
    frame.nameStep("Duplicate");
}

// Handles each run of neighbouring sources that share a layer as its own batch, placed above the
// last graphic of that run. Naming the step is left to the caller.
void CLVDocumentView::multiLayerDupWithOffset(Point offset)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    const GraphicList sources = frame.orderedSelection();
    if (sources.empty())
        return;
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    GraphicList allCopies;
    std::size_t start = 0;
    while (start < sources.size()) {
        // A run of graphics of one layer, in painting order.
        std::size_t end = start + 1;
        // Sources on layers A, A, B give the runs [0, 2) and [2, 3).
        while (end < sources.size() && sources[end]->graphicLayer() == sources[start]->graphicLayer())
            ++end;
        const GraphicList run(sources.begin() + std::ptrdiff_t(start), sources.begin() + std::ptrdiff_t(end));
        // The insertion below names no layer, so the run's layer has to be active first;
        // restoreLayers takes this back after the loop.
        frame.activateLayerOf(*run.front());
        const GraphicList copies = dupGraphics(expandToIncludeContainedText(run));
        const Index key = keyIndexWithGraphic(*run.back());
        newPasteIDsWithArray(copies);
        insertGraphicsAtKeyIndex(copies, key == kNotFound ? 0 : key + 1);
        if (!duplicateOffsetIsZero(offset))
            undoMoveSelectedGraphics(this, copies, Point{0, 0}, offset, nullptr);
        checkAndSnapConnectors(copies);
        allCopies.insert(allCopies.end(), copies.begin(), copies.end());
        start = end;
    }
    frame.restoreLayers();
    selection_.clearSelection();
    selection_.selectGraphics(allCopies);
    frame.releaseSyncs();
    frame.postSelectionDidChange();
}

void CLVDocumentView::setTravelingScaleDictionaries(const GraphicList &graphics)
{
    const CLVScale *last = nullptr;
    PlistDictionary dictionary;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->graphicLayer())
            continue;
        const CLVScale &scale = graphic->graphicLayer()->clvScale();
        // Neighbouring graphics with the same scale object share one property list, which is
        // rebuilt only when the scale's address changes.
        if (&scale != last) {
            dictionary = scale.propertyListRepresentation();
            last = &scale;
        }
        graphic->setTravelingScaleDictionary(dictionary);
    }
}

void CLVDocumentView::clearTravelingScaleDictionariesForGraphics(const GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (graphic)
            graphic->setTravelingScaleDictionary(std::nullopt);
}

// Puts a set of copies without offset on top of each given layer and leaves the sources selected,
// along with their contained text.
void CLVDocumentView::performLayerDupToLayers(const std::vector<CLVLayer *> &layers)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const GraphicList sources = expandToIncludeContainedText(frame.orderedSelection());
    if (sources.empty() || layers.empty())
        return;
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    const bool travels = document.independentLayerScales();
    // Has to come before dupGraphics, which hands the dictionary on to the copies.
    if (travels)
        setTravelingScaleDictionaries(sources);
    for (CLVLayer *layer : layers) {
        if (!layer || document.indexForLayer(layer) == kNotFound)
            continue;
        // Each layer needs copies and tags of its own, so both are made inside the loop.
        GraphicList copies = dupGraphics(sources);
        newPasteIDsWithArray(copies);
        insertGraphicsAtKeyIndex(copies, Index(layer->graphics().size()), layer);
        // Cleared only after the insertion, so the copies still carry their source scale while
        // they enter the layer.
        if (travels)
            clearTravelingScaleDictionariesForGraphics(copies);
        checkAndSnapConnectors(copies);
    }
    // The sources carried the dictionary just for this command; left in place, it would pass into
    // later copies of them.
    if (travels)
        clearTravelingScaleDictionariesForGraphics(sources);
    frame.restoreLayers();
    selection_.clearSelection();
    selection_.selectGraphics(sources);
    frame.releaseSyncs();
    frame.postSelectionDidChange();
    frame.nameStep("Duplicate To Layers");
}

} // namespace velloran
