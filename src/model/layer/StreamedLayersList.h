// The layers list of a drawing being saved, made a graphic at a time as the writer reaches it
// (platform/PlistStream.h), so that a save never holds the drawing's whole value tree.
//
// The document dictionary writes "ArchiveMatchStore" before "CLVLayersList", and the store is
// only complete once every graphic has been written through it. So the list is made twice: a
// first pass (fill) writes every graphic through the store and throws the dictionaries away,
// counting the objects the binary form will need; the writer's pass then makes each graphic
// again, and the store, already holding every shared value, answers the same indexes. Each
// graphic's dictionary is alive only while it is written. A drawing written flat (no store) and
// not inspected has its objects counted only when the binary writer asks: the JSON and XML
// writers make each graphic once.
//
// The elements are those CLVDocument::fullDictionariesForLayers makes: a loaded layer's
// settings with its "GraphicsList", or the stored dictionary of a layer never read.
#pragma once

#include "platform/PlistStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVLayer;
class SharedPdfDataWriting;

class StreamedLayersList final : public PlistElementSource {
public:
    struct Entry {
        std::shared_ptr<CLVLayer> layer;
        // For a layer whose graphics were never read: what is written in its place.
        std::optional<PlistDictionary> stored;
    };

    // The store, when given, is owned by the list, so that it outlives the writer's pass; none
    // for a drawing written flat.
    // Pages of one PDF name their record while they are written, in both passes, when pdfData is
    // given.
    StreamedLayersList(std::vector<Entry> entries, std::unique_ptr<CLVArchiveStore> store,
                       std::shared_ptr<const SharedPdfDataWriting> pdfData = nullptr);
    ~StreamedLayersList() override;

    // Answers false to stop the first pass.
    using Inspection = std::function<bool(const PlistValue &)>;
    // The first pass; call once before the store is written and before the writer starts. With
    // an inspection, each value the pass makes (a layer's settings or stored dictionary, each of
    // its graphics' dictionaries) is shown to it as it is made; false once it stops the pass,
    // which leaves the list unfit to write.
    bool fill(const Inspection &inspect = {});
    [[nodiscard]] CLVArchiveStore *store() const { return store_.get(); }

    [[nodiscard]] Index count() const override { return Index(entries_.size()); }
    [[nodiscard]] PlistStreamedValue element(Index index) override;
    // The objects the binary form needs; counted here, by the first pass, when fill had nothing
    // to fill or show and left it for a writer that asks.
    [[nodiscard]] std::uint64_t binaryObjectCount() const override;

private:
    bool firstPass(const Inspection &inspect) const;

    std::vector<Entry> entries_;
    std::unique_ptr<CLVArchiveStore> store_;
    std::shared_ptr<const SharedPdfDataWriting> pdfData_;
    // Counted by the first pass, once it has run.
    mutable bool countsPending_ = false;
    mutable std::uint64_t objects_ = 0;
    // Per entry, the objects of its graphics list's elements (0 for a layer written whole).
    mutable std::vector<std::uint64_t> graphicsObjects_;
};

} // namespace velloran
