// The ENTITIES section, and the entities of a block: one record per group-code-0 record, chosen
// by its type name, in file order. Written as each entity's pairs, then a new "ENDSEC".
#pragma once

#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFSection.h"

#include <memory>
#include <vector>

class QTemporaryFile;

namespace velloran {

class CLVGraphic;
class DXFEntity;
class DXFGraphicHandles;
class DXFLTypeTable;
class DXFStyleTable;

class DXFEntities : public DXFSection {
public:
    // Reads the section at its "SECTION" pair.
    DXFEntities(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // A section whose records a streamed read appends as it reads them (DXFReadStream.h); it
    // holds none until then.
    explicit DXFEntities(DXFPairArena &arena);
    ~DXFEntities() override;

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Entities; }
    // Whether the section held records at all (3 pairs or more); one that held fewer keeps no
    // entity list until clearEntities makes one.
    [[nodiscard]] bool hasEntityArray() const { return hasEntities_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFLinePairBase>> &dxfEntities() const { return entities_; }
    // Empties the list (making it when the section had none): the writer's first step.
    void clearEntities();
    // Moves the other section's entities after this one's.
    void takeEntitiesOf(DXFEntities &other);
    // Appends an entity the writer made.
    void appendEntity(std::unique_ptr<DXFLinePairBase> entity);
    // Ends a streamed section as reading its pairs whole ends it: it holds a list of records
    // when it held at least two pairs, and is a block's when an end of block ended its reading.
    void endStreamedSection(bool heldRecords, bool block);
    // Lets the record at the index go (a built record nothing asks for again); its place stays,
    // empty.
    void releaseEntity(std::size_t index);
    // Asks each graphic in order for its entities (then its arrow heads and its annotation),
    // then gives every entity it appended the revision and builds its pairs.
    void exportEntities(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, DXFStyleTable *styleTable,
                        const DXFLTypeTable *lineTypeTable, std::int32_t revision, DXFGraphicHandles &handles);
    // Whether exportEntities writes the entities it makes as it goes, keeping their bytes rather
    // than the records and their pairs (the writer's, which asks nothing of the records after):
    // every few thousand entities, at the end of a graphic, their pairs are made in an arena of
    // their own, written, and let go with the records.
    void setWritesEntitiesAsMade(bool writes) { writesAsMade_ = writes; }
    // Whether the bytes of entities written as made wait in a temporary file rather than in
    // memory until the section is written (copied from it then). A file that cannot be made
    // leaves them in memory; one that cannot be written or read back fails the output.
    void setSpillsWrittenEntities(bool spills) { spillsWritten_ = spills; }

    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::EntitiesName)};
    }
    [[nodiscard]] std::vector<DXFLinePair> exportSuffixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::EndOfSection)};
    }
    void computeExportContentLength(std::uint64_t *length) const override;
    void exportContent(DXFOutputBuffer &buffer) const override;

private:
    using EntityBatch = std::vector<std::unique_ptr<DXFEntity>>;
    // Writes the batch's entities into the written bytes and lets them go.
    void writeEntityBatch(EntityBatch &batch, std::int32_t revision);

    std::vector<std::unique_ptr<DXFLinePairBase>> entities_;
    // The bytes of the entities written as made (after those of entities_), in the order made.
    std::vector<QByteArray> written_;
    // The same bytes in a temporary file (after those of written_), and how many it holds.
    std::unique_ptr<QTemporaryFile> spill_;
    std::uint64_t spilledLength_ = 0;
    bool hasEntities_ = false;
    bool writesAsMade_ = false;
    bool spillsWritten_ = false;
    // The spill file was tried and could not be made: the bytes stay in memory.
    bool spillRefused_ = false;
    // A batch wrote past what it counted: the section fails the output.
    bool writeFailed_ = false;
};

// Reads entity records from pairs (a section's, or a block's contents) into entities, from
// index 0 while at least two pairs follow: each record must start at a code-0 pair (else the
// reading stops); an "ENDBLK" record is read and ends the reading (answering true, so that the
// caller knows its entities were a block's). A record with no pairs after its type pair draws
// nothing and is passed over, so that the entities after it are still read.
bool readDXFEntityRecords(const DXFPairList &pairs, DXFPairArena &arena,
                          std::vector<std::unique_ptr<DXFLinePairBase>> *entities);

// How a reading of entity records ended: its pairs ran out (fewer than three left), it stopped
// at a pair that starts no record (nothing after it is read), or an end of block ended it.
enum class DXFRecordsEnd : std::uint8_t { Exhausted, Stopped, EndBlock };
// readDXFEntityRecords, telling how the reading ended.
DXFRecordsEnd readDXFEntityRecordsEnding(const DXFPairList &pairs, DXFPairArena &arena,
                                         std::vector<std::unique_ptr<DXFLinePairBase>> *entities);

} // namespace velloran
