/*
 * Turns the bytes of a DXF file into sections, resolves its entities against the tables and
 * blocks, and writes the sections back out. Reading feeds pairs through a sink into one arena and
 * list, which is then cut at its section markers; the sections' entities, layers and line types
 * are what later calls look up. The crosslink must follow the read and come before graphics are
 * built, since it gives inserts their blocks and settles the layer records. Export measures the
 * sections first, then writes them in the same order into a buffer of that length.
 */
#include "formats/dxf/DXFDrawing.h"


#include "formats/dxf/DXFBlocksSection.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/DXFReadStream.h"
#include "formats/dxf/DXFTextReader.h"
#include "formats/dxf/entities/DXFBlock.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFInsertEntity.h"
#include "formats/dxf/tables/DXFClassesSection.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFLayerTable.h"
#include "formats/dxf/tables/DXFSymbolTable.h"
#include "formats/dxf/tables/DXFTablesSection.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlaneGeometry.h"

#include <QSet>

#include <algorithm>

namespace velloran {

namespace {

// The names of the layers entities use, in the order they first appear: each entity's own, and
// those of the entities of the block it inserts (once the insert knows its block). A set keeps a
// drawing of many layer names linear.
class LayerNamesInUse {
public:
    // An insert that has no block yet adds only its own layer name, so a caller wanting the
    // block's layers counted must resolve the insert first.
    void note(const DXFEntity &entity)
    {
        noteName(entity.entityLayerName());
        if (const auto *insert = dynamic_cast<const DXFInsertEntity *>(&entity); insert && insert->insertBlock()) {
            // The scratch list is emptied so that an earlier insert's names are not gone through
            // again; keeping it as a member reuses its storage.
            blockNames_.clear();
            insert->insertBlock()->dxfLayerNames(&blockNames_);
            for (const QString &name : blockNames_)
                noteName(name);
        }
    }
    [[nodiscard]] const std::vector<QString> &names() const { return names_; }

private:
    void noteName(const QString &name)
    {
        // Comparing with the last name first spares a hash lookup where neighbouring entities
        // repeat the layer just added. The names A, A, B, A leave A and B: the second A stops at
        // that comparison, the last one at the set. Empty names are dropped, so they never lead to
        // a record.
        if (!name.isEmpty() && (names_.empty() || names_.back() != name) && !seen_.contains(name)) {
            seen_.insert(name);
            names_.push_back(name);
        }
    }

    std::vector<QString> names_;
    QSet<QString> seen_;
    std::vector<QString> blockNames_;
};

} // namespace

// The arena sits behind a pointer and is the first member declared, so it is destroyed after the
// pairs list, the stream and the sections that were made with it.
DXFDrawing::DXFDrawing() : arena_(std::make_unique<DXFPairArena>()) {}

// Defined here because the header only forward-declares types held by unique_ptr, such as the read
// stream and the layers, and destroying them needs their full definitions.
DXFDrawing::~DXFDrawing() = default;

std::unique_ptr<DXFDrawing> DXFDrawing::read(QByteArrayView data, std::uint64_t offset, CLVError *error,
                                             std::int32_t exportRevision, const DXFReadOptions &options)
{
    // Plain new is used because the constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<DXFDrawing> drawing(new DXFDrawing());
    drawing->offset_ = offset;
    drawing->exportRevision_ = exportRevision;
    drawing->trueColorSpace_ = options.trueColorSpace;
    drawing->dimensionMaker_ = options.dimensionMaker;
    drawing->buildOnly_ = options.buildOnly;
    // Both sinks are given the same arena and pairs list, but just one receives the pairs: the
    // stream in a build-only read, this one otherwise.
    DXFPairListSink listSink(*drawing->arena_, &drawing->pairs_);
    if (options.buildOnly)
        drawing->stream_ = std::make_unique<DXFReadStream>(*drawing->arena_, &drawing->pairs_);
    DXFPairSink &sink = drawing->stream_ ? static_cast<DXFPairSink &>(*drawing->stream_) : listSink;
    // Just the sentinel's 18 text characters decide between binary and text here, not the control
    // bytes that follow them.
    const DXFTextReadResult result = data.startsWith(QByteArrayView(kDXFBinarySentinel))
                                         ? readDXFBinaryPairs(data, options, sink, error)
                                         : readDXFPairs(data, options, sink, error);
    if (result == DXFTextReadResult::Failed)
        return nullptr;
    // The count is taken now because the list may be released later. A build-only read replaces it
    // with the stream's own count.
    drawing->readPairCount_ = drawing->pairs_.size();
    if (drawing->stream_) {
        drawing->stream_->finish();
        drawing->readPairCount_ = drawing->stream_->pairCount();
    }
    // A file cut short keeps every section it holds and every complete record in them.
    drawing->buildSections();
    // The stream may go only now, as buildSections takes the ENTITIES sections from it.
    drawing->stream_.reset();
    drawing->hasSections_ = result == DXFTextReadResult::EndOfFile;
    return drawing;
}

// Swapping with a temporary gives up the list's storage as well as its contents. The count comes
// from the read, so a repeated call answers the same number.
std::size_t DXFDrawing::releaseLinePairs()
{
    DXFPairList().swap(pairs_);
    return readPairCount_;
}

// Cuts the pairs list into sections in file order. The loop itself steps index only over pairs
// that are not a section start; moving it past a section is the work of the constructor that is
// handed &index.
void DXFDrawing::buildSections()
{
    const std::size_t count = pairs_.size();
    // "SECTION", its name and "EOF" already make a file of one (empty) section, as the writer
    // writes it.
    if (count < 3)
        return;
    std::size_t index = 0;
    for (;;) {
        if (index + 2 >= count)
            return;
        // The bound keeps the name pair within the list: with 5 pairs the scan stops at index 3 at
        // the latest, so both index and index + 1 can be read below. The check after the loop
        // tells a section found from a scan that ran out.
        while (index + 2 < count && !pairs_[index]->isSeparator(DXFSeparator::Section))
            ++index;
        if (!pairs_[index]->isSeparator(DXFSeparator::Section))
            return;
        const DXFLinePair *namePair = pairs_[index + 1];
        const QString &name = namePair->stringLinePair();
        const auto is = [&name](const char *known) { return name.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0; };
        std::unique_ptr<DXFSection> section;
        if (is("HEADER")) {
            auto header = std::make_unique<DXFHeaderSection>(pairs_, &index, *arena_);
            // The header's revision replaces the one passed to read, which therefore stands only
            // in a file without a HEADER section.
            exportRevision_ = header->impliedExportRevision();
            section = std::move(header);
        } else if (is("CLASSES")) {
            section = std::make_unique<DXFClassesSection>(pairs_, &index, *arena_);
        } else if (is("TABLES")) {
            section = std::make_unique<DXFTablesSection>(pairs_, &index, *arena_);
        } else if (is("BLOCKS")) {
            section = std::make_unique<DXFBlocksSection>(pairs_, &index, *arena_);
        } else if (is("ENTITIES")) {
            std::unique_ptr<DXFEntities> entities;
            if (stream_) {
                // Made as it was read: its place in the list is passed over as a plain
                // section's would be.
                entities = stream_->takeNextEntities();
                // Built only for its effect on index, and before the test for a missing section,
                // so that the loop moves on in either case.
                const DXFSection passed(pairs_, &index, *arena_);
                if (!entities)
                    continue;
            } else {
                entities = std::make_unique<DXFEntities>(pairs_, &index, *arena_);
            }
            // A second ENTITIES section adds its entities to the first: every entity read is kept.
            if (DXFEntities *first = dxfEntitiesSection(); first && entities->hasEntityArray()) {
                // Merging needs an entity array on both sides. A section without one is appended
                // as a section of its own, and dxfEntitiesSection passes it over.
                first->takeEntitiesOf(*entities);
                continue;
            }
            section = std::move(entities);
        } else if (is("OBJECTS")) {
            section = std::make_unique<DXFObjectSection>(pairs_, &index, *arena_);
        } else {
            // The name is a reference into the pair, so a copy is moved into the section and the
            // pair keeps its text. A section of an unknown name thus stays at its place among the
            // others and is exported with them.
            QString own = name;
            section = std::make_unique<DXFSection>(pairs_, &index, *arena_);
            section->setNameSection(std::move(own));
            section->setNamePair(namePair);
        }
        sections_.push_back(std::move(section));
    }
}

template <typename Section>
Section *DXFDrawing::firstSection(DXFSectionKind kind) const
{
    // The cast is unchecked: the caller must pair each kind with the class that buildSections
    // makes for it.
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() == kind)
            return static_cast<Section *>(section.get());
    }
    return nullptr;
}

DXFHeaderSection &DXFDrawing::dxfHeader()
{
    if (DXFHeaderSection *header = firstSection<DXFHeaderSection>(DXFSectionKind::Header))
        return *header;
    // Made at the first request and then kept, so references to it stay good for the drawing's
    // life. It is not among sections_, so export does not write it.
    if (!emptyHeader_)
        emptyHeader_ = std::make_unique<DXFHeaderSection>(*arena_);
    return *emptyHeader_;
}

DXFEntities *DXFDrawing::dxfEntitiesSection() const
{
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() == DXFSectionKind::Entities && static_cast<DXFEntities *>(section.get())->hasEntityArray())
            return static_cast<DXFEntities *>(section.get());
    }
    return nullptr;
}

const std::vector<std::unique_ptr<DXFLinePairBase>> *DXFDrawing::dxfEntities() const
{
    const DXFEntities *section = dxfEntitiesSection();
    return section ? &section->dxfEntities() : nullptr;
}

DXFBlocksSection *DXFDrawing::dxfBlocks() const
{
    return firstSection<DXFBlocksSection>(DXFSectionKind::Blocks);
}

DXFTablesSection *DXFDrawing::dxfTables() const
{
    return firstSection<DXFTablesSection>(DXFSectionKind::Tables);
}

DXFObjectSection *DXFDrawing::dxfObjects() const
{
    return firstSection<DXFObjectSection>(DXFSectionKind::Objects);
}

// Works in two rounds: the first gives every insert its block while gathering names and extents,
// the second resolves each entity against a context that needs those results complete.
void DXFDrawing::crosslinkDXFInformation()
{
    // One walk finds the entities among the records and resolves their inserts; the later
    // steps take that list, so a large drawing's records are not read again for each of them.
    // The same walk gathers the names of the layers the entities use and the extent of the
    // records (the header's), each record once its insert knows its block: a walk of its own
    // for each read every record again, which a large drawing no longer holds in the caches.
    std::vector<DXFEntity *> entities;
    // The building of the layers takes the records' entities from this walk too.
    std::vector<DXFEntity *> recordEntities;
    LayerNamesInUse layerNames;
    // The extent of every record, and of every record but the sheet's entities.
    Rect extent;
    Rect modelExtent;
    bool onSheet = false;
    bool inModel = false;
    DXFBlocksSection *blocks = dxfBlocks();
    if (const auto *section = dxfEntities()) {
        entities.reserve(section->size());
        recordEntities.reserve(section->size());
        DXFInsertAttributeLayers attributes;
        for (const std::unique_ptr<DXFLinePairBase> &record : *section) {
            auto *entity = dynamic_cast<DXFEntity *>(record.get());
            // Pushed even when null, so that positions here match those of the section's records.
            recordEntities.push_back(entity);
            if (entity) {
                attributes.meet(*entity);
                onSheet = onSheet || entity->inPaperSpace();
                inModel = inModel || !entity->inPaperSpace();
                // Must come before the layer names and the bounds are taken, since both can depend
                // on the block the insert now knows.
                entity->crosslinkInsertWithBlocks(blocks);
                entities.push_back(entity);
                layerNames.note(*entity);
            }
            const Rect bounds = record->dxfBounds();
            extent = unionRectWithLines(extent, bounds);
            if (!entity || !entity->inPaperSpace())
                modelExtent = unionRectWithLines(modelExtent, bounds);
        }
    }
    recordEntities_ = std::move(recordEntities);
    recordEntitiesOnSheet_ = onSheet;
    // The model's extent is used only when both kinds of entity occur. With sheet entities alone
    // the full extent stands, because the other would then cover no entity.
    DXFHeaderSection &header = dxfHeader();
    // The drawing's place is its model's, as its layers leave the sheet's entities out.
    header.setEntitiesExtent(onSheet && inModel ? modelExtent : extent);
    const std::vector<DXFLType *> lineTypes = dxfLineTypes();
    for (DXFLType *lineType : lineTypes)
        lineType->crosslinkLineTypeWithUnitScale(header.autocadUnitScale());
    DXFCrosslinkContext context;
    context.lineTypes = lineTypes;
    context.lineTypeScale = header.lineTypeScale();
    // The inserts now know their blocks, whose entities' layers count as well.
    layers_ = layersNamedBy(layerNames.names());
    // The same record pointers that dxfLayers answers, so an entity's layer can be matched with a
    // document layer's record by identity.
    context.layers = *layers_;
    context.autoCADVersion = header.autoCADVersion();
    // These functions hold the header by reference; it belongs to the drawing and so outlives the
    // context, which lasts for this call.
    context.documentPoint = [&header](double x, double y) { return header.clvPointWithDXF(x, y); };
    context.documentLength = [&header](double length) { return header.clvLengthWithDXFLength(length); };
    context.blocks = blocks;
    context.objects = dxfObjects();
    if (const DXFTablesSection *tables = dxfTables()) {
        context.styleTable = tables->dxfStyleTable();
        // A missing table, or one of another class, leaves the pointer null.
        context.symbolTable = dynamic_cast<const DXFSymbolTable *>(tables->tableOfKind(DXFTableKind::BlockRecords));
        context.dimStyleTable = dynamic_cast<const DXFDimStyleTable *>(tables->tableOfKind(DXFTableKind::DimStyles));
    }
    context.trueColorSpace = trueColorSpace_;
    context.dimensionMaker = dimensionMaker_;
    for (DXFEntity *entity : entities)
        entity->crosslink(context);
}

std::vector<DXFLayer *> DXFDrawing::dxfLayers()
{
    // After the crosslink the kept list is answered as it is; the walk below serves a call that
    // comes before it.
    if (!layers_) {
        LayerNamesInUse layerNames;
        if (const auto *records = dxfEntities()) {
            for (const std::unique_ptr<DXFLinePairBase> &record : *records) {
                if (auto *entity = dynamic_cast<DXFEntity *>(record.get()))
                    layerNames.note(*entity);
            }
        }
        layers_ = layersNamedBy(layerNames.names());
    }
    return *layers_;
}

// Names must hold no duplicates, as LayerNamesInUse ensures: a name given a record here is not
// added to the known set. With table records "0" and "Walls" and the names "Walls", "walls" and
// "Doors", the answer is "0", "Walls", "walls", "Doors".
std::vector<DXFLayer *> DXFDrawing::layersNamedBy(const std::vector<QString> &names)
{
    std::vector<DXFLayer *> layers;
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() != DXFSectionKind::Tables)
            continue;
        const DXFLayerTable *table = static_cast<DXFTablesSection *>(section.get())->dxfLayerTable();
        if (table && table->hasLayerArray()) {
            layers = table->layerRecords();
            break;
        }
    }
    QSet<QString> known;
    for (const DXFLayer *layer : layers)
        known.insert(layer->nameDXFLayer());
    for (const QString &name : names) {
        if (known.contains(name))
            continue;
        auto implicit = std::make_unique<DXFLayer>(*arena_);
        implicit->setNameDXFLayer(name);
        // The list holds bare pointers while implicitLayers_ owns the records; growth of that
        // vector moves the owners, not the records, so the pointers stay valid.
        layers.push_back(implicit.get());
        implicitLayers_.push_back(std::move(implicit));
    }
    return layers;
}

std::vector<DXFLType *> DXFDrawing::dxfLineTypes() const
{
    for (const std::unique_ptr<DXFSection> &section : sections_) {
        if (section->sectionKind() != DXFSectionKind::Tables)
            continue;
        const DXFLTypeTable *table = static_cast<DXFTablesSection *>(section.get())->dxfLineTypeTable();
        // An empty line-type table does not end the search; a later tables section may still
        // supply the records.
        if (table && !table->dxfLineTypes().empty())
            return table->lineTypeRecords();
    }
    return {};
}

// Must count exactly what exportSectionsInto writes, the closing "EOF" included, because the
// buffer is sized from this sum. A change to one pass needs the same change in the other.
std::uint64_t DXFDrawing::exportSectionsLength() const
{
    std::uint64_t length = sharedSeparatorPair(DXFSeparator::EndOfFile).lengthLinePair();
    for (const std::unique_ptr<DXFSection> &section : sections_)
        length += section->exportLength();
    return length;
}

void DXFDrawing::exportSectionsInto(DXFOutputBuffer &buffer) const
{
    for (const std::unique_ptr<DXFSection> &section : sections_)
        section->exportTo(buffer);
    sharedSeparatorPair(DXFSeparator::EndOfFile).exportTo(buffer);
}

std::optional<QByteArray> DXFDrawing::exportSectionsData() const
{
    DXFOutputBuffer buffer(exportSectionsLength());
    exportSectionsInto(buffer);
    if (buffer.failed())
        return std::nullopt;
    return buffer.takeBytes();
}

std::optional<std::uint64_t> DXFDrawing::exportSectionsTo(ByteSink &sink) const
{
    DXFOutputBuffer buffer(exportSectionsLength(), sink);
    exportSectionsInto(buffer);
    // The flush comes before the offset is read, so a total is answered only once the last chunk
    // has been handed over.
    if (!buffer.flush())
        return std::nullopt;
    return buffer.offset();
}

} // namespace velloran
