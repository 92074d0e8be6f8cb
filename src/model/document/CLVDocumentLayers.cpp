// The document's stack of layers: installing, inserting, removing and moving layers with undo,
// and the active layer.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// Keeps the document's list of layers, whose front is the top of the stack, together with the
// pointer to the active layer, which must be a member of that list. Inserting and removing
// register each other as undo steps, while moving a layer and swapping the whole list register
// themselves with the old values. Activation goes through setActiveLayer, which ignores a layer
// outside the list; so a new layer must be in the list before it is activated, and an active one
// must hand over before it is erased.
constexpr char kReorderLayersActionName[] = "Re-order Layers";
constexpr char kLayerNumberSeparator[] = "--";
// Each rename either succeeds or moves to a higher number, so a stack of n layers needs at
// most n + 1 tries; the cap only guarantees an end.
constexpr int kMaxDistinctNameTries = 100000;

// The integer at the start of the text, as a plain C conversion reads it (0 for none).
std::int64_t leadingIntegerOfLayerName(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    // At most 18 digits are taken, so the value, and the value plus one, fit in 64 bits. With no
    // digits the conversion below gives 0.
    while (end < trimmed.size() && end < 18 && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

// Renames the layer, which is not yet in the list, until no layer of the list has its name:
// "Plan" becomes "Plan--1", "Plan--1" becomes "Plan--2". Layers without a name never clash.
void makeLayerNameDistinct(CLVLayer &layer, const CLVDocument::LayerList &layers)
{
    if (layer.layerName().isEmpty())
        return;
    for (int tries = 0; tries < kMaxDistinctNameTries; ++tries) {
        const QString name = layer.layerName();
        const bool taken = std::any_of(layers.begin(), layers.end(), [&](const std::shared_ptr<CLVLayer> &other) {
            // The layer itself is passed over, so one that is already in the list does not clash
            // with its own name.
            return other.get() != &layer && other->layerName() == name;
        });
        if (!taken)
            return;
        const QStringList parts = name.split(QLatin1String(kLayerNumberSeparator));
        const bool numbered = parts.size() >= 2;
        // Only the first two parts count: "Plan--2--x" becomes "Plan--3", and "Plan--old" becomes
        // "Plan--1" because its second part reads as 0.
        const std::int64_t number = numbered ? leadingIntegerOfLayerName(parts[1]) + 1 : 1;
        const QString base = numbered ? parts[0] : name;
        layer.setLayerName(base + QLatin1String(kLayerNumberSeparator) + QString::number(number));
    }
}

void rebuildInspectorRecordsOfDocument(CLVDocument *document, bool clearSelection)
{
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(document))
        inspector->invalidateGRecWithDocument(document, nullptr, static_cast<CLVGraphic *>(nullptr), QString(),
                                              clearSelection);
}

} // namespace

void CLVDocument::insureDistinctNameForLayer(CLVLayer &layer) const
{
    makeLayerNameDistinct(layer, layers_);
}

void CLVDocument::setLayers(LayerList layers)
{
    // Nulls go before the emptiness test, so a list of nothing but nulls is refused as well.
    std::erase(layers, nullptr);
    // A drawing always keeps a layer: an empty list would leave the active layer dangling.
    if (shuttingDown_ || layers.empty())
        return;
    CLVLayer *newActive = nullptr;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        layer->setLayerDocument(this);
        if (layer->layerState() != LayerState::Active)
            continue;
        // The first Active layer in list order wins: On, Active, Active ends as On, Active, On.
        if (newActive)
            layer->setLayerState(LayerState::On);
        else
            newActive = layer.get();
    }
    if (!newActive)
        newActive = layers.front().get();

    // Layers that leave the drawing forget it (an undo record may still hold them).
    for (const std::shared_ptr<CLVLayer> &old : layers_) {
        // A layer that already belongs to another document keeps that link.
        if (std::find(layers.begin(), layers.end(), old) == layers.end() && old->layerDocument() == this)
            old->setLayerDocument(nullptr);
    }
    CLVLayer *oldActive = activeLayer_;
    const LayerState oldState = oldActive ? oldActive->layerState() : LayerState::On;
    // The old list keeps its layers alive to the end: the old active layer is still touched below
    // and may have had no other owner.
    const LayerList previous = std::exchange(layers_, std::move(layers));
    // Cleared so that setActiveLayer does not turn the old active layer On. A layer that leaves
    // the list while Active keeps that state, and when undo puts the old list back it is found as
    // the active one again.
    activeLayer_ = nullptr;
    setActiveLayer(newActive);
    if (oldActive && oldActive != newActive)
        oldActive->setLayerState(oldState);
}

void CLVDocument::swapWithUndoNewLayers(const LayerList &newLayers, const LayerList &oldLayers)
{
    // The two lists change places in the undo step, which registers its own opposite when it runs.
    // The captured copies also keep layers alive that are in only one of the lists.
    undoManager_.registerUndo(this, [this, newLayers, oldLayers] { swapWithUndoNewLayers(oldLayers, newLayers); });
    setLayers(newLayers);
    rebuildInspectorRecordsOfDocument(this, true);
    if (controller_)
        controller_->refreshViewMenuAction();
    undoManager_.setActionName(clvLocalizedString(QLatin1String(kReorderLayersActionName)));
}

Index CLVDocument::indexOfLayerWithName(const QString &name) const
{
    // Searches from the back, so of two layers with the same name the lower one in the stack is
    // found. An empty list starts at -1 and falls through to kNotFound.
    for (Index i = Index(layers_.size()) - 1; i >= 0; --i) {
        if (layers_[std::size_t(i)]->layerName() == name)
            return i;
    }
    return kNotFound;
}

CLVLayer *CLVDocument::layerWithName(const QString &name) const
{
    const Index index = indexOfLayerWithName(name);
    return index == kNotFound ? nullptr : layers_[std::size_t(index)].get();
}

// The bare insertion: it registers no undo and checks neither the name nor whether the layer is
// already listed, which insertLayer does before calling it.
void CLVDocument::rawInsertLayer(std::shared_ptr<CLVLayer> layer, Index index)
{
    if (!layer)
        return;
    index = std::clamp<Index>(index, 0, Index(layers_.size()));
    layer->setLayerDocument(this);
    layers_.insert(layers_.begin() + index, std::move(layer));
    rebuildInspectorRecordsOfDocument(this, true);
}

void CLVDocument::insertLayer(std::shared_ptr<CLVLayer> layer, Index index)
{
    if (!layer || indexOfLayer(layer.get()) != kNotFound)
        return;
    // Clamped here as well as in rawInsertLayer because the undo step needs the real position:
    // with 3 layers, index 9 becomes 3, and undo removes the layer at 3.
    index = std::clamp<Index>(index, 0, Index(layers_.size()));
    insureDistinctNameForLayer(*layer);
    undoManager_.registerUndo(this, [this, index] { removeLayerAtIndex(index); });
    rawInsertLayer(std::move(layer), index);
    if (controller_)
        controller_->refreshViewMenuAction();
}

void CLVDocument::addLayer(std::shared_ptr<CLVLayer> layer)
{
    if (!layer)
        return;
    // activeLayer_ does not change here, so a layer arriving as Active would make a second one.
    if (layer->layerState() == LayerState::Active)
        layer->setLayerState(LayerState::On);
    insertLayer(std::move(layer), Index(layers_.size()));
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

void CLVDocument::addLayers(const LayerList &layers)
{
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        addLayer(layer);
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->queueUpdateOnScreenGraphics();
}

std::shared_ptr<CLVLayer> CLVDocument::removeLayerAtIndex(Index index)
{
    // The last remaining layer is not removed. A null result means that nothing was changed.
    if (index < 0 || index >= Index(layers_.size()) || layers_.size() < 2)
        return nullptr;
    std::shared_ptr<CLVLayer> layer = layers_[std::size_t(index)];
    if (layer->layerName() == QLatin1String(kPaperLayerName))
        return nullptr;
    if (layer->isGuidesLayer()) {
        // The grid pair's flag has to go off with the layer, or the next syncGuidesLayer would
        // make a new one.
        if (gridPair_)
            gridPair_->setGuidesLayer(false);
        if (DocumentApplicationHost *application = services_->application)
            application->syncGridPanel();
    }
    // Must come before the erase, while both layers are listed and the index still fits: removing
    // 2 activates 1, removing 0 activates 1. It also turns the leaving layer On, so undo does not
    // bring back a second Active layer.
    if (layer.get() == activeLayer_)
        setActiveLayer(layers_[std::size_t(index == 0 ? 1 : index - 1)].get());
    layers_.erase(layers_.begin() + index);
    layer->setLayerDocument(nullptr);
    // The step shares ownership of the removed layer, which may have no other owner now. Inserting
    // at the same index restores the old order.
    undoManager_.registerUndo(this, [this, layer, index] { insertLayer(layer, index); });
    if (controller_)
        controller_->refreshViewMenuAction();
    rebuildInspectorRecordsOfDocument(this, false);
    return layer;
}

void CLVDocument::removeLayer(const CLVLayer *layer)
{
    const Index index = indexOfLayer(layer);
    if (index != kNotFound)
        removeLayerAtIndex(index);
}

void CLVDocument::moveLayer(const CLVLayer *layer, Index index)
{
    const Index from = indexOfLayer(layer);
    if (from == kNotFound)
        return;
    // The upper limit is size - 1, not size as for an insertion, because the layer leaves its old
    // place first.
    index = std::clamp<Index>(index, 0, Index(layers_.size()) - 1);
    if (index == from)
        return;
    std::shared_ptr<CLVLayer> moving = layers_[std::size_t(from)];
    // Captures its copy of the pointer before the move below empties it.
    undoManager_.registerUndo(this, [this, moving, from] { moveLayer(moving.get(), from); });
    layers_.erase(layers_.begin() + from);
    // The index is the final position and needs no correction after the erase: moving A to 2 in A,
    // B, C, D gives B, C, A, D, and moving it back to 0 restores the list.
    layers_.insert(layers_.begin() + index, std::move(moving));
    if (controller_)
        controller_->refreshViewMenuAction();
}

CLVDocument::LayerList CLVDocument::onLayers() const
{
    LayerList on;
    // The Active layer counts as on, so a layer is in either this list or that of offLayers.
    std::copy_if(layers_.begin(), layers_.end(), std::back_inserter(on),
                 [](const std::shared_ptr<CLVLayer> &layer) { return layer->layerState() != LayerState::Off; });
    return on;
}

CLVDocument::LayerList CLVDocument::offLayers() const
{
    LayerList off;
    std::copy_if(layers_.begin(), layers_.end(), std::back_inserter(off),
                 [](const std::shared_ptr<CLVLayer> &layer) { return layer->layerState() == LayerState::Off; });
    return off;
}

void CLVDocument::setActiveLayer(CLVLayer *layer)
{
    if (!layer || shuttingDown_ || indexOfLayer(layer) == kNotFound)
        return;
    if (activeLayer_ && activeLayer_ != layer)
        activeLayer_->setLayerState(LayerState::On);
    activeLayer_ = layer;
    layer->setLayerState(LayerState::Active);
    // The lengths form must suit the units the drawing is now measured in.
    checkDisplayDetailsSettings();

    // This also runs when the layer was already active, so activating it again still clears the
    // selection.
    if (controller_) {
        controller_->clearSelection();
        if (GraphicViewHost *view = controller_->graphicView())
            view->queueUpdateOnScreenGraphics();
        controller_->syncLayersMenu();
    }
    // With one scale for the whole drawing, a change of layer leaves the scale as it was, and
    // nothing below needs to follow.
    if (!independentLayerScales_)
        return;
    // Each layer has its own scale: everything that shows the scale follows the new layer.
    scalePanelLayerName_.clear();
    if (DocumentApplicationHost *application = services_->application)
        application->syncScalePanel();
    NotificationCenter::defaultCenter().postNotificationName(QLatin1String(kCLVScaleChangedNotification));
    if (controller_ && controller_->isRulerOn())
        controller_->invalidateGraphicRulers();
}

} // namespace velloran
