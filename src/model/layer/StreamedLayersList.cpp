#include "model/layer/StreamedLayersList.h"

#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/SharedPdfDataWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <optional>

namespace velloran {

namespace {

// The graphics of one loaded layer, each written at the layer's precision through the store.
// While the source lives, the layer's graphics write through the store, as a whole layer does
// when it is written at once.
class StreamedLayerGraphics final : public PlistElementSource {
public:
    StreamedLayerGraphics(std::shared_ptr<CLVLayer> layer, CLVArchiveStore *store,
                          std::shared_ptr<const SharedPdfDataWriting> pdfData, std::optional<std::uint64_t> objects)
        : layer_(std::move(layer))
        , store_(store)
        , pdfData_(std::move(pdfData))
        , objects_(objects)
    {
        if (store_)
            layer_->setArchiveStore(store_);
    }
    ~StreamedLayerGraphics() override
    {
        if (store_)
            layer_->setArchiveStore(nullptr);
    }
    StreamedLayerGraphics(const StreamedLayerGraphics &) = delete;
    StreamedLayerGraphics &operator=(const StreamedLayerGraphics &) = delete;

    [[nodiscard]] Index count() const override { return Index(layer_->graphics().size()); }
    [[nodiscard]] PlistStreamedValue element(Index index) override
    {
        return {PlistValue(streamedGraphicDictionary(*layer_, index, pdfData_.get())), {}, nullptr};
    }
    // Counted when first asked, where the list's first pass did not count them.
    [[nodiscard]] std::uint64_t binaryObjectCount() const override
    {
        if (!objects_) {
            std::uint64_t objects = 0;
            for (Index i = 0; i < count(); ++i)
                objects += plistBinaryObjectCount(PlistValue(streamedGraphicDictionary(*layer_, i, pdfData_.get())));
            objects_ = objects;
        }
        return *objects_;
    }

    static PlistDictionary streamedGraphicDictionary(const CLVLayer &layer, Index index, const SharedPdfDataWriting *pdfData)
    {
        const SharedPdfDataScope writingPdfData(pdfData);
        return layer.graphics()[std::size_t(index)]->propertyListWith(layer.clvScale().archiveWriting());
    }

private:
    std::shared_ptr<CLVLayer> layer_;
    CLVArchiveStore *store_;
    std::shared_ptr<const SharedPdfDataWriting> pdfData_;
    mutable std::optional<std::uint64_t> objects_;
};

// The objects of a layer's graphics list once written, each graphic made through the store and
// shown to the inspection; none once the inspection stops.
std::optional<std::uint64_t> streamedGraphicsObjects(const std::shared_ptr<CLVLayer> &layer, CLVArchiveStore *store,
                                                     const std::shared_ptr<const SharedPdfDataWriting> &pdfData,
                                                     const StreamedLayersList::Inspection &inspect)
{
    const StreamedLayerGraphics graphics(layer, store, pdfData, 0);
    std::uint64_t objects = 0;
    for (Index i = 0; i < graphics.count(); ++i) {
        const PlistValue graphic(StreamedLayerGraphics::streamedGraphicDictionary(*layer, i, pdfData.get()));
        if (inspect && !inspect(graphic))
            return std::nullopt;
        objects += plistBinaryObjectCount(graphic);
    }
    return objects;
}

} // namespace

StreamedLayersList::StreamedLayersList(std::vector<Entry> entries, std::unique_ptr<CLVArchiveStore> store,
                                       std::shared_ptr<const SharedPdfDataWriting> pdfData)
    : entries_(std::move(entries))
    , store_(std::move(store))
    , pdfData_(std::move(pdfData))
{
}

StreamedLayersList::~StreamedLayersList() = default;

bool StreamedLayersList::fill(const Inspection &inspect)
{
    // With no store to fill and nothing to show the values to, the pass would only count the
    // binary form's objects: it waits until a writer asks for them, so that a writer that never
    // does (JSON, XML) makes each graphic's dictionary once rather than twice.
    if (!store_ && !inspect) {
        countsPending_ = true;
        return true;
    }
    return firstPass(inspect);
}

std::uint64_t StreamedLayersList::binaryObjectCount() const
{
    if (countsPending_)
        (void)firstPass({});
    return objects_;
}

bool StreamedLayersList::firstPass(const Inspection &inspect) const
{
    countsPending_ = false;
    objects_ = 0;
    graphicsObjects_.assign(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry &entry = entries_[i];
        const PlistValue settings(entry.stored ? *entry.stored : entry.layer->skeletonPropertyListRepresentation());
        if (inspect && !inspect(settings))
            return false;
        objects_ += plistBinaryObjectCount(settings);
        // The graphics list adds its key and its array.
        if (!entry.stored && !entry.layer->graphics().empty()) {
            const std::optional<std::uint64_t> graphics = streamedGraphicsObjects(entry.layer, store_.get(), pdfData_, inspect);
            if (!graphics)
                return false;
            graphicsObjects_[i] = *graphics;
            objects_ += 2 + graphicsObjects_[i];
        }
    }
    return true;
}

PlistStreamedValue StreamedLayersList::element(Index index)
{
    const Entry &entry = entries_[std::size_t(index)];
    if (entry.stored)
        return {PlistValue(*entry.stored), {}, nullptr};
    PlistValue skeleton(entry.layer->skeletonPropertyListRepresentation());
    if (entry.layer->graphics().empty())
        return {std::move(skeleton), {}, nullptr};
    std::optional<std::uint64_t> objects;
    if (!countsPending_)
        objects = std::size_t(index) < graphicsObjects_.size() ? graphicsObjects_[std::size_t(index)] : 0;
    return {std::move(skeleton), QString::fromLatin1(kGraphicsListKey),
            std::make_shared<StreamedLayerGraphics>(entry.layer, store_.get(), pdfData_, objects)};
}

} // namespace velloran
