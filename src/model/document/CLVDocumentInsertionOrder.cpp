// Graphics changing layer or place within their layer, and the delayed removal of texts left
// empty after editing.

#include "model/document/CLVDocument.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerPositions_p.h"
#include "platform/NotificationCenter.h"

#include <QTimer>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velloran {

namespace {

constexpr char kDeleteEmptyTextActionName[] = "Delete Empty Text";
constexpr int kEmptyTextCheckDelayMilliseconds = 2000;
// moveGraphic's index that asks for the front or back by the direction of the move.
constexpr Index kMoveByDirection = -1;

InsertionControllerRole *orderControllerRoleOf(DocumentControllerHost *controller)
{
    return controller ? controller->asInsertionControllerRole() : nullptr;
}

bool isEmptyUnlinkedText(const CLVGraphic &graphic)
{
    const auto *text = graphic.role<TextContentRole>();
    return text && text->clvContentsLength() == 0 && !text->preLinkTextConnector() && !text->postLinkTextConnector();
}

// Puts a graphic that left another layer (or a group) into the layer at the index: with
// independent layer scales it carries the scale it came with, so that the layer rescales it.
void settleGraphicInLayer(CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic, CLVLayer &toLayer,
                          Index index, const CLVLayer *fromLayer)
{
    const bool travels = fromLayer && document.independentLayerScales();
    if (travels)
        graphic->setTravelingScaleDictionary(fromLayer->clvScale().propertyListRepresentation());
    toLayer.insertGraphic(graphic, index);
    // Without a window the graphic keeps its document: there is no controller to take it from.
    if (DocumentControllerHost *controller = document.graphicController())
        graphic->copyControllerTriad(controller, &toLayer);
    if (travels)
        graphic->setTravelingScaleDictionary(std::nullopt);
    graphic->didChange();
    if (InsertionControllerRole *role = orderControllerRoleOf(document.graphicController()))
        role->queueRefreshLayersDrawer();
}

} // namespace

// --- between layers -------------------------------------------------------------------------------

void CLVDocument::moveGraphic(const std::shared_ptr<CLVGraphic> &graphicArgument, CLVLayer *toLayer, Index index)
{
    // A copy: the argument may be the layer's own element, which the removal overwrites.
    const std::shared_ptr<CLVGraphic> graphic = graphicArgument;
    CLVLayer *fromLayer = graphic ? graphic->graphicLayer() : nullptr;
    if (!toLayer || indexOfLayer(toLayer) == kNotFound || !fromLayer || toLayer == fromLayer)
        return;
    const Index oldIndex = layerPositionOfGraphic(*fromLayer, graphic.get());
    if (oldIndex == kNotFound)
        return;
    // The layer owns a shape's text as well: it must outlive the step between the two layers.
    const std::shared_ptr<CLVGraphic> keepText = graphic->textContained();
    undoManager_.registerUndo(graphic.get(), [this, graphic, oldIndex, from = layerHandle(fromLayer)] {
        if (const std::shared_ptr<CLVLayer> layer = from.lock())
            moveGraphic(graphic, layer.get(), oldIndex);
    });
    // By direction: from a layer above to the front, from a layer below to the back.
    const Index destinationCount = Index(toLayer->graphics().size());
    const bool atIndex = index != kMoveByDirection && index >= 0 && index <= destinationCount;
    const Index toIndex = atIndex ? index : indexOfLayer(fromLayer) < indexOfLayer(toLayer) ? destinationCount : 0;

    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->invalidateGraphic(*graphic);
    graphic->setGraphicLayerIndex(oldIndex);
    fromLayer->removeGraphic(*graphic);
    settleGraphicInLayer(*this, graphic, *toLayer, toIndex, fromLayer);
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(this)) {
        inspector->invalidateGRecWithDocument(this, toLayer, static_cast<CLVGraphic *>(nullptr), QString(), true);
        inspector->invalidateGRecWithDocument(this, fromLayer, static_cast<CLVGraphic *>(nullptr), QString(), true);
    }
}

void CLVDocument::placeGraphic(const std::shared_ptr<CLVGraphic> &graphicArgument, CLVLayer *toLayer, Index index,
                               CLVLayer *fromLayer)
{
    const std::shared_ptr<CLVGraphic> graphic = graphicArgument;
    if (!graphic || !toLayer)
        return;
    index = index == kNotFound ? 0 : std::clamp<Index>(index, 0, Index(toLayer->graphics().size()));
    undoManager_.registerUndo(graphic.get(), [this, graphic] { removeGraphic(graphic); });
    settleGraphicInLayer(*this, graphic, *toLayer, index, fromLayer);
    refreshInspectorRecords(toLayer);
}

// --- painting order -------------------------------------------------------------------------------

void CLVDocument::sendGraphic(const std::shared_ptr<CLVGraphic> &graphicArgument, Index toIndex)
{
    // A copy: the argument may be the layer's own element, which the removal overwrites.
    const std::shared_ptr<CLVGraphic> graphic = graphicArgument;
    CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
    if (!layer || layer->graphics().empty())
        return;
    const CLVLayer::GraphicList &graphics = layer->graphics();
    const Index count = Index(graphics.size());
    const Index current = layerPositionOfGraphic(*layer, graphic.get());
    if (current == kNotFound)
        return;
    const auto containsTextAt = [&graphics, count](Index i) {
        return i >= 0 && i < count && graphics[std::size_t(i)]->graphicContainsText();
    };
    Index wanted = std::clamp<Index>(toIndex, 0, count - 1);
    if (wanted >= current) {
        // In front of a shape means in front of its text too.
        if (containsTextAt(wanted))
            wanted = std::min(wanted + 1, count - 1);
    } else if (wanted != 0 && containsTextAt(wanted - 1)) {
        // Landing on a text means going behind its shape.
        --wanted;
    }

    if (std::shared_ptr<CLVGraphic> text = graphic->textContained()) {
        const ConnectedGraphicPair pair{graphic, text};
        removeConnectedGraphicPair(pair);
        insertConnectedGraphicPairIntoLayer(pair, std::min(wanted, count - 2), layer);
    } else {
        graphic->setGraphicLayerIndex(current);
        undoManager_.registerUndo(graphic.get(), [this, graphic, current] { sendGraphic(graphic, current); });
        layer->removeGraphic(*graphic);
        layer->insertGraphic(graphic, wanted);
    }

    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr) {
        // A change of painting order changes pixels only where the moved graphic (and the text
        // travelling with it) is drawn; repainting every shown graphic made a send to the front
        // of a large selection take seconds.
        view->invalidateGraphic(*graphic);
        if (std::shared_ptr<CLVGraphic> text = graphic->textContained())
            view->invalidateGraphic(*text);
        view->setNeedsDisplayInRect(graphic->selectedBounds());
    }
    announcePaintingOrderChange();
}

void CLVDocument::sendGraphicsToEnd(const GraphicList &graphics, bool front)
{
    std::unordered_map<const CLVLayer *, std::size_t> slotOfLayer;
    std::vector<CLVLayer *> layers;
    std::unordered_set<const CLVGraphic *> moving;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        CLVLayer *layer = graphic ? graphic->graphicLayer() : nullptr;
        if (!layer || layerPositionOfGraphic(*layer, graphic.get()) == kNotFound)
            continue;
        // A shape whose text stands elsewhere than right in front of it is moved as sendGraphic
        // moves it, which brings the two together again.
        if (const std::shared_ptr<CLVGraphic> text = graphic->textContained()) {
            const Index at = graphic->graphicLayerIndex();
            const auto &list = layer->graphics();
            if (at + 1 >= Index(list.size()) || list[std::size_t(at + 1)] != text) {
                const auto sendOne = [this, front](const std::shared_ptr<CLVGraphic> &each) {
                    if (each && each->graphicLayer())
                        sendGraphic(each, front ? Index(each->graphicLayer()->graphics().size()) - 1 : 0);
                };
                if (front)
                    std::for_each(graphics.begin(), graphics.end(), sendOne);
                else
                    std::for_each(graphics.rbegin(), graphics.rend(), sendOne);
                return;
            }
        }
        moving.insert(graphic.get());
        if (slotOfLayer.try_emplace(layer, layers.size()).second)
            layers.push_back(layer);
    }
    if (moving.empty())
        return;
    LayerOrders orders;
    orders.reserve(layers.size());
    for (CLVLayer *layer : layers) {
        const CLVLayer::GraphicList &list = layer->graphics();
        GraphicList staying;
        GraphicList moved;
        staying.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!moving.contains(list[i].get())) {
                staying.push_back(list[i]);
                continue;
            }
            moved.push_back(list[i]);
            // A shape's text travels right in front of it.
            if (list[i]->textContained() && i + 1 < list.size() && list[i + 1] == list[i]->textContained())
                moved.push_back(list[++i]);
        }
        GraphicList order = front ? std::move(staying) : std::move(moved);
        const GraphicList &rest = front ? moved : staying;
        order.insert(order.end(), rest.begin(), rest.end());
        orders.emplace_back(layerHandle(layer), std::move(order));
    }
    applyLayerOrders(orders);
}

void CLVDocument::applyLayerOrders(const LayerOrders &orders)
{
    LayerOrders previous;
    previous.reserve(orders.size());
    GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    for (const auto &[handle, order] : orders) {
        const std::shared_ptr<CLVLayer> layer = handle.lock();
        if (!layer || indexOfLayer(layer.get()) == kNotFound || layer->graphics().size() != order.size())
            continue;
        previous.emplace_back(handle, layer->graphics());
        const CLVLayer::GraphicList &before = layer->graphics();
        // Only the graphics that changed places change pixels.
        if (view) {
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (before[i] != order[i]) {
                    view->invalidateGraphic(*order[i]);
                    view->setNeedsDisplayInRect(order[i]->selectedBounds());
                }
            }
        }
        layer->reorderGraphics(order);
    }
    if (previous.empty())
        return;
    undoManager_.registerUndo(this, [this, previous] { applyLayerOrders(previous); });
    announcePaintingOrderChange();
}

void CLVDocument::announcePaintingOrderChange()
{
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
    // The Arrange palette follows the notice.
    if (controller_)
        controller_->syncGDetailsDrawer();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicPaintingOrderDidChangeNotification),
                                                             this);
}

// --- empty text -----------------------------------------------------------------------------------

void CLVDocument::markEmptyTextForRemoval(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || shuttingDown_)
        return;
    if (std::find(emptyTextCheck_.begin(), emptyTextCheck_.end(), graphic) == emptyTextCheck_.end())
        emptyTextCheck_.push_back(graphic);
    if (checkEmptyTextTimer_)
        return;
    checkEmptyTextTimer_ = std::make_shared<int>(0);
    // The document owns the token: once it (or the document) is gone, the check does not run.
    QTimer::singleShot(kEmptyTextCheckDelayMilliseconds, [this, token = std::weak_ptr<int>(checkEmptyTextTimer_)] {
        if (!token.expired())
            checkForEmptyText();
    });
}

void CLVDocument::checkForEmptyText()
{
    checkEmptyTextTimer_.reset();
    // Removal may end editing elsewhere and mark further texts; each is looked at once.
    for (std::size_t i = 0; i < emptyTextCheck_.size(); ++i) {
        const std::shared_ptr<CLVGraphic> graphic = emptyTextCheck_[i];
        if (!graphic->graphicLayer() || !isEmptyUnlinkedText(*graphic))
            continue;
        removeGraphic(graphic);
        undoManager_.setActionName(clvLocalizedString(QString::fromLatin1(kDeleteEmptyTextActionName)));
    }
    emptyTextCheck_.clear();
}

} // namespace velloran
