// The data packet of a document being read: the reader operation that turns the file into the
// document dictionary and the operations that build its layers, and the overlay that moves each
// built layer into a layer list in place of its skeleton.
//
// A built layer replaces the very skeleton it was made for, found by identity, not by name: two
// layers of one name, or layers without a name, each load whole, and a skeleton that the user
// renamed while it loaded still receives its graphics.
//
// Everything here runs on the main thread; the operations run on the document's queue and are
// read only once they report finished. The documentDictionary and documentReadError calls block
// until the reader has finished.
#pragma once

#include "foundation/CLVError.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "model/archive/FileTypes.h"
#include "model/hosts/ForeignReadSettings.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVBoundsAnalysis;
class CLVDocument;
class CLVInstantiateLayerOperation;
class CLVLayer;

class CLVDocDataPacket {
public:
    using LayerList = std::vector<std::shared_ptr<CLVLayer>>;

    // The packet with the reader chosen by the code (DocReaderRegistry.h), at that priority and,
    // when a queue is given, already added to it; none for a code without a reader. The reader
    // stitches tiled pictures with the opening document's functions (none: nothing stitched),
    // makes font conversion records when asked and reads foreign text with its foreign-read
    // settings.
    [[nodiscard]] static std::unique_ptr<CLVDocDataPacket> make(FileTypeCode fileType, DocFileWrapper fileWrapper,
                                                                QString fileURL, QueuePriority priority,
                                                                DocOperationQueue *queue, std::uint32_t nextGraphicTag,
                                                                std::uint64_t applicationPresentationOptions,
                                                                ImageTilingFunctions imageTiling = {},
                                                                bool makeFontConversionRecords = false,
                                                                ForeignReadSettings foreignRead = {});
    // Cancels what has not finished and waits for operations that are running: they refer to
    // the document.
    ~CLVDocDataPacket();
    CLVDocDataPacket(const CLVDocDataPacket &) = delete;
    CLVDocDataPacket &operator=(const CLVDocDataPacket &) = delete;

    // --- the read ---
    [[nodiscard]] std::optional<PlistDictionary> documentDictionary() const;
    // The reader's error, else the first error of a finished layer operation in list order.
    [[nodiscard]] CLVError documentReadError() const;
    [[nodiscard]] std::uint64_t docFileSize() const;
    [[nodiscard]] FileTypeCode clvFileType() const;
    // The reader's URL, which a reader may have moved to the file inside a package.
    [[nodiscard]] QString opFileURL() const;
    // The DXF reader's analysis once the reader has finished; none otherwise.
    [[nodiscard]] std::shared_ptr<CLVBoundsAnalysis> dxfBoundsAnalysis() const;
    [[nodiscard]] std::shared_ptr<CLVFontMapSet> fontMapSetRead() const;
    [[nodiscard]] const std::shared_ptr<CLVDocDictOperation> &docDictOperation() const { return docDictOp_; }

    // --- the layers ---
    // Makes the layer operations for the full layer list: one per dictionary, each made for the
    // skeleton at the same position of skeletons (which, when it is not shorter, lines up with
    // the list). Without visible positions every layer gets one at normal priority, in list
    // order. With them only those positions get one now, taken from the last to the first: the
    // top of the stack very high, a position beyond half their count high, the others normal.
    // Nothing is made for an empty list.
    void instantiateLayers(const PlistArray &layerDicts, const LayerList &skeletons, CLVDocument *document,
                           DocOperationQueue *queue, const std::optional<std::vector<Index>> &visiblePositions);
    // An operation, at that priority, for every dictionary that has none yet.
    void instantiateRemainingLayers(CLVDocument *document, DocOperationQueue *queue, QueuePriority priority);
    // The operation that builds the layer for this skeleton, made at that priority when there is
    // none yet; none when the packet holds no dictionary for it.
    std::shared_ptr<CLVInstantiateLayerOperation> instantiateLayerForSkeleton(const CLVLayer *skeleton,
                                                                              CLVDocument *document,
                                                                              DocOperationQueue *queue,
                                                                              QueuePriority priority);
    // Whether a dictionary of the packet is meant for this skeleton.
    [[nodiscard]] bool holdsLayer(const CLVLayer *skeleton) const;
    // Whether some layer dictionary of the packet has that "LayerName"; no for none.
    [[nodiscard]] bool hasLayerWithName(const std::optional<QString> &name) const;
    // The stored dictionary of the first layer of that name, or of the layer made for that
    // skeleton: so that a drawing saved while it loads keeps the layers not built yet.
    [[nodiscard]] std::optional<PlistDictionary> layerDictionaryLayerWithName(const QString &name) const;
    [[nodiscard]] std::optional<PlistDictionary> layerDictionaryForLayer(const CLVLayer *skeleton) const;
    // Moves every finished layer into the list in place of its skeleton, when that skeleton is
    // there and not loaded. The built layer takes over what the user changed on the skeleton
    // meanwhile (name, state, document, lock, flags). Without any layer operation yet the flags
    // are left as they were; otherwise allDone tells whether every operation has finished.
    void overlayLayers(LayerList &layers, bool *allDone, bool *anyLoaded);
    [[nodiscard]] bool hasLayerOperations() const { return layerOpsMade_; }
    // Cancels the reader unless it has finished, and every layer operation.
    void cancelDataOperations();

private:
    struct LayerSlot {
        PlistDictionary dictionary;
        std::weak_ptr<CLVLayer> skeleton;
        bool hasSkeleton = false;
        std::shared_ptr<CLVInstantiateLayerOperation> operation;
    };

    CLVDocDataPacket() = default;
    std::shared_ptr<CLVInstantiateLayerOperation> makeLayerOperation(LayerSlot &slot, CLVDocument *document,
                                                                     QueuePriority priority);
    [[nodiscard]] Index slotIndexForSkeleton(const CLVLayer *skeleton) const;

    std::shared_ptr<CLVDocDictOperation> docDictOp_;
    std::vector<LayerSlot> slots_;
    // The layer operations in the order they were made.
    std::vector<std::shared_ptr<CLVInstantiateLayerOperation>> layerOps_;
    bool layerOpsMade_ = false;
};

} // namespace velloran
