/*
 * Loads a document in two stages: make starts the reader, then instantiateLayers cuts the layer
 * list it gave into slots_, where a dictionary, its skeleton and its operation stay together.
 * makeLayerOperation is where an operation enters both its slot, for lookup, and layerOps_, for
 * cancelling and waiting. overlayLayers is meant to be called repeatedly: it places what has
 * finished since the last call and marks it as loaded. Until instantiateLayers has filled the
 * slots, the lookups by name or skeleton find nothing.
 */
#include "model/document/CLVDocDataPacket.h"

#include "model/document/DocReaderRegistry.h"
#include "model/document/CLVInstantiateLayerOperation.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr QStringView kPacketLayerNameKey = u"LayerName";

// None for a missing or non-string name, so a nameless layer stays apart from one named with an
// empty string and matches no name that is searched for.
std::optional<QString> storedLayerName(const PlistDictionary &dictionary)
{
    const PlistValue &name = dictionary.value(kPacketLayerNameKey);
    if (!name.isString())
        return std::nullopt;
    return name.toString();
}

// What the user may have changed on a skeleton while its graphics loaded.
void takeOverSkeletonSettings(CLVLayer &built, const CLVLayer &skeleton)
{
    // overlayLayers skips built layers that carry this mark, so setting it here is what keeps a
    // later call from placing the same layer again.
    built.setLayerLoaded(true);
    built.setLayerName(skeleton.layerName());
    built.setLayerState(skeleton.layerState());
    // A skeleton not yet in the document has none; the built layer keeps the one it was read with.
    if (skeleton.layerDocument())
        built.setLayerDocument(skeleton.layerDocument());
    built.setLayerLock(skeleton.layerLock());
    built.setHideDimensions(skeleton.hideDimensions());
    built.setGuidelinesLayerCloak(skeleton.guidelinesLayerCloak());
    built.setVerticesLayerCloak(skeleton.verticesLayerCloak());
    built.setOutlineLayer(skeleton.outlineLayer());
}

} // namespace

std::unique_ptr<CLVDocDataPacket> CLVDocDataPacket::make(FileTypeCode fileType, DocFileWrapper fileWrapper,
                                                         QString fileURL, QueuePriority priority,
                                                         DocOperationQueue *queue, std::uint32_t nextGraphicTag,
                                                         std::uint64_t applicationPresentationOptions,
                                                         ImageTilingFunctions imageTiling,
                                                         bool makeFontConversionRecords, ForeignReadSettings foreignRead)
{
    // The wrapper, the URL, the tiling functions and the foreign-read settings are moved into the
    // request, so these parameters must not be read below this call.
    std::shared_ptr<CLVDocDictOperation> reader =
        makeDocReaderOperation({fileType, std::move(fileWrapper), std::move(fileURL), nextGraphicTag,
                                applicationPresentationOptions, std::move(imageTiling), makeFontConversionRecords,
                                std::move(foreignRead)});
    if (!reader)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it. From here on docDictOp_
    // is non-null, which the accessors below rely on without testing.
    std::unique_ptr<CLVDocDataPacket> packet(new CLVDocDataPacket);
    packet->docDictOp_ = std::move(reader);
    // Set before the queue receives the operation, since a worker may pick it up as soon as it is
    // added.
    packet->docDictOp_->setQueuePriority(priority);
    if (queue)
        queue->addOperation(packet->docDictOp_);
    return packet;
}

// All cancels come before the first wait, so the operations wind down side by side; waiting after
// each cancel would let the later ones go on working meanwhile.
CLVDocDataPacket::~CLVDocDataPacket()
{
    // Finished operations are left alone: their layers may be in the document by now.
    if (docDictOp_ && !docDictOp_->isFinished())
        docDictOp_->cancel();
    for (const std::shared_ptr<CLVInstantiateLayerOperation> &op : layerOps_) {
        if (!op->isFinished())
            op->cancel();
    }
    // A cancelled operation that no worker has started finishes at once on this thread.
    if (docDictOp_)
        docDictOp_->waitUntilFinished();
    for (const std::shared_ptr<CLVInstantiateLayerOperation> &op : layerOps_)
        op->waitUntilFinished();
}

std::optional<PlistDictionary> CLVDocDataPacket::documentDictionary() const
{
    docDictOp_->waitUntilFinished();
    return docDictOp_->docDict();
}

// Waits for the reader but not for the layers: an unfinished layer operation is passed over, so a
// call that finds no error may be followed by one that does, once more layers have finished.
CLVError CLVDocDataPacket::documentReadError() const
{
    docDictOp_->waitUntilFinished();
    CLVError error = docDictOp_->docDictionaryError();
    // A layer whose graphics could not all be read fails the load, in list order.
    for (const LayerSlot &slot : slots_) {
        if (!error.isNull())
            break;
        if (slot.operation && slot.operation->isFinished())
            error = slot.operation->layerReadError();
    }
    return error;
}

std::uint64_t CLVDocDataPacket::docFileSize() const
{
    return docDictOp_->docFileSize();
}

FileTypeCode CLVDocDataPacket::clvFileType() const
{
    return docDictOp_->opFileType();
}

QString CLVDocDataPacket::opFileURL() const
{
    return docDictOp_->opFileURL();
}

// Asks without blocking, unlike documentDictionary: before the reader has finished the answer is
// none, and the caller has to ask again.
std::shared_ptr<CLVBoundsAnalysis> CLVDocDataPacket::dxfBoundsAnalysis() const
{
    if (!docDictOp_->isFinished())
        return nullptr;
    return docDictOp_->dxfBoundsAnalysis();
}

std::shared_ptr<CLVFontMapSet> CLVDocDataPacket::fontMapSetRead() const
{
    if (!docDictOp_->isFinished())
        return nullptr;
    return docDictOp_->fontMapSetRead();
}

std::shared_ptr<CLVInstantiateLayerOperation> CLVDocDataPacket::makeLayerOperation(LayerSlot &slot,
                                                                                   CLVDocument *document,
                                                                                   QueuePriority priority)
{
    // The operation gets the bare document pointer, so the document has to outlive it; the
    // destructor's wait ensures that as long as the packet is destroyed before the document.
    slot.operation = std::make_shared<CLVInstantiateLayerOperation>(slot.dictionary, document);
    slot.operation->setQueuePriority(priority);
    // layerOps_ is not emptied when instantiateLayers rebuilds the slots, so operations of an
    // earlier list are still cancelled and waited for.
    layerOps_.push_back(slot.operation);
    layerOpsMade_ = true;
    return slot.operation;
}

void CLVDocDataPacket::instantiateLayers(const PlistArray &layerDicts, const LayerList &skeletons,
                                         CLVDocument *document, DocOperationQueue *queue,
                                         const std::optional<std::vector<Index>> &visiblePositions)
{
    // Returns before slots_ is cleared, so an empty list leaves the earlier slots in place.
    if (layerDicts.isEmpty())
        return;
    slots_.clear();
    slots_.reserve(std::size_t(layerDicts.count()));
    for (Index i = 0; i < layerDicts.count(); ++i) {
        LayerSlot slot;
        slot.dictionary = layerDicts.at(i).toDictionary();
        // A position beyond the skeletons, or with a null one, still gets its slot, so that slot
        // indexes equal list positions; overlayLayers finds the place of such a layer by its
        // stored name.
        if (i < Index(skeletons.size()) && skeletons[std::size_t(i)]) {
            slot.skeleton = skeletons[std::size_t(i)];
            slot.hasSkeleton = true;
        }
        slots_.push_back(std::move(slot));
    }
    // Collected first and handed to the queue in one call, after all slots of this round have
    // their operation.
    std::vector<std::shared_ptr<DocOperation>> made;
    if (!visiblePositions || visiblePositions->empty()) {
        for (LayerSlot &slot : slots_)
            made.push_back(makeLayerOperation(slot, document, QueuePriority::Normal));
    } else {
        // The position itself is compared with half the count, not its place in the list. For
        // positions 0 to 4, half is 2: the operations are made in the order 4, 3, 2, 1, 0, with 4
        // and 3 high, 2 and 1 normal and 0 very high.
        const auto half = Index(visiblePositions->size()) / 2;
        for (auto it = visiblePositions->rbegin(); it != visiblePositions->rend(); ++it) {
            const Index position = *it;
            // Positions outside the list are ignored, and one that occurs twice is skipped the
            // second time because its slot already has an operation.
            if (position < 0 || position >= Index(slots_.size()) || slots_[std::size_t(position)].operation)
                continue;
            const QueuePriority priority = position == 0 ? QueuePriority::VeryHigh
                : position > half                        ? QueuePriority::High
                                                         : QueuePriority::Normal;
            made.push_back(makeLayerOperation(slots_[std::size_t(position)], document, priority));
        }
    }
    if (queue)
        queue->addOperations(made);
}

void CLVDocDataPacket::instantiateRemainingLayers(CLVDocument *document, DocOperationQueue *queue,
                                                  QueuePriority priority)
{
    // Does nothing until a first layer operation has been made; after that it fills in the slots
    // that instantiateLayers left without one.
    if (!layerOpsMade_)
        return;
    for (LayerSlot &slot : slots_) {
        if (slot.operation)
            continue;
        std::shared_ptr<CLVInstantiateLayerOperation> op = makeLayerOperation(slot, document, priority);
        if (queue)
            queue->addOperation(op);
    }
}

Index CLVDocDataPacket::slotIndexForSkeleton(const CLVLayer *skeleton) const
{
    // Needed because an expired skeleton locks to null: without this test a null argument would
    // match the slot of a deleted skeleton.
    if (!skeleton)
        return kNotFound;
    const auto found = std::find_if(slots_.begin(), slots_.end(), [skeleton](const LayerSlot &slot) {
        // Locking the weak pointer rather than comparing a stored address keeps a new layer that
        // happens to reuse a deleted skeleton's address from matching. Once a built layer has
        // replaced its skeleton, the slot still refers to the skeleton, so the built layer is not
        // found here.
        return slot.hasSkeleton && slot.skeleton.lock().get() == skeleton;
    });
    return found == slots_.end() ? kNotFound : Index(found - slots_.begin());
}

std::shared_ptr<CLVInstantiateLayerOperation> CLVDocDataPacket::instantiateLayerForSkeleton(
    const CLVLayer *skeleton, CLVDocument *document, DocOperationQueue *queue, QueuePriority priority)
{
    const Index index = slotIndexForSkeleton(skeleton);
    if (index == kNotFound)
        return nullptr;
    LayerSlot &slot = slots_[std::size_t(index)];
    // An operation made earlier is returned as it is; the priority and the queue passed now have
    // no effect on it.
    if (slot.operation)
        return slot.operation;
    std::shared_ptr<CLVInstantiateLayerOperation> op = makeLayerOperation(slot, document, priority);
    if (queue)
        queue->addOperation(op);
    return op;
}

bool CLVDocDataPacket::holdsLayer(const CLVLayer *skeleton) const
{
    return slotIndexForSkeleton(skeleton) != kNotFound;
}

bool CLVDocDataPacket::hasLayerWithName(const std::optional<QString> &name) const
{
    // Two empty optionals compare equal, so without this test a search for no name would match a
    // nameless layer.
    if (!name)
        return false;
    return std::any_of(slots_.begin(), slots_.end(),
                       [&name](const LayerSlot &slot) { return storedLayerName(slot.dictionary) == name; });
}

std::optional<PlistDictionary> CLVDocDataPacket::layerDictionaryLayerWithName(const QString &name) const
{
    for (const LayerSlot &slot : slots_) {
        if (storedLayerName(slot.dictionary) == name)
            return slot.dictionary;
    }
    return std::nullopt;
}

std::optional<PlistDictionary> CLVDocDataPacket::layerDictionaryForLayer(const CLVLayer *skeleton) const
{
    const Index index = slotIndexForSkeleton(skeleton);
    if (index == kNotFound)
        return std::nullopt;
    return slots_[std::size_t(index)].dictionary;
}

// Walks the slots, not the list. Slots without an operation do not hold back allDone, and
// anyLoaded is never set to false, so the caller has to initialise it.
void CLVDocDataPacket::overlayLayers(LayerList &layers, bool *allDone, bool *anyLoaded)
{
    if (!layerOpsMade_)
        return;
    bool done = true;
    for (const LayerSlot &slot : slots_) {
        if (!slot.operation)
            continue;
        if (!slot.operation->isFinished()) {
            done = false;
            continue;
        }
        const std::shared_ptr<CLVLayer> built = slot.operation->layer();
        // An operation may finish without a layer; it counts as done but places nothing.
        if (!built || built->layerLoaded())
            continue;
        auto target = layers.end();
        // hasSkeleton outlives the skeleton itself, so a layer whose skeleton was deleted
        // meanwhile is not put in the place of another layer that shares its name.
        if (slot.hasSkeleton) {
            const std::shared_ptr<CLVLayer> skeleton = slot.skeleton.lock();
            target = std::find(layers.begin(), layers.end(), skeleton);
        } else if (const std::optional<QString> name = storedLayerName(slot.dictionary)) {
            target = std::find_if(layers.begin(), layers.end(),
                                  [&name](const std::shared_ptr<CLVLayer> &layer) { return layer->layerName() == name; });
        }
        // A deleted skeleton locks to null and could match a null entry of the list, hence the
        // test of the entry itself. A layer without a target stays unmarked and is tried again at
        // the next call.
        if (target == layers.end() || !*target || (*target)->layerLoaded())
            continue;
        // Must come before the assignment, which may release the last reference to the skeleton.
        takeOverSkeletonSettings(*built, **target);
        *target = built;
        if (anyLoaded)
            *anyLoaded = true;
    }
    if (allDone)
        *allDone = done;
}

// Does not wait, so operations may still be running on return. A finished reader is spared because
// its cancel would discard the dictionary it has read.
void CLVDocDataPacket::cancelDataOperations()
{
    if (docDictOp_ && !docDictOp_->isFinished())
        docDictOp_->cancel();
    for (const std::shared_ptr<CLVInstantiateLayerOperation> &op : layerOps_)
        op->cancel();
}

} // namespace velloran
