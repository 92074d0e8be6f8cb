#include "formats/dxf/DXFEntities.h"

#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFEntityDispatch.h"

#include <QTemporaryFile>

#include <algorithm>
#include <iterator>

namespace velloran {

namespace {

// How much of a spill file is copied into the output at a time.
constexpr std::uint64_t kDXFSpillCopyBytes = std::uint64_t{1} << 20;

} // namespace

DXFRecordsEnd readDXFEntityRecordsEnding(const DXFPairList &pairs, DXFPairArena &arena,
                                         std::vector<std::unique_ptr<DXFLinePairBase>> *entities)
{
    std::size_t i = 0;
    while (i + 2 < pairs.size()) {
        if (!pairs[i]->isFileSeparator())
            return DXFRecordsEnd::Stopped;
        const bool endBlock = pairs[i]->isSeparator(DXFSeparator::EndBlock);
        const std::size_t start = i;
        std::unique_ptr<DXFLinePairBase> record = dxfEntityMakerForType(pairs[i]->stringLinePair())(pairs, &i, arena);
        if (i == start)
            return DXFRecordsEnd::Stopped;
        if (endBlock) {
            // An end of block with nothing after its type is not a record: it ends the reading
            // without making the entities a block's, as written it would not read again.
            if (record->linePairsBase().empty())
                return DXFRecordsEnd::Stopped;
            entities->push_back(std::move(record));
            return DXFRecordsEnd::EndBlock;
        }
        if (!record->linePairsBase().empty())
            entities->push_back(std::move(record));
    }
    return DXFRecordsEnd::Exhausted;
}

bool readDXFEntityRecords(const DXFPairList &pairs, DXFPairArena &arena,
                          std::vector<std::unique_ptr<DXFLinePairBase>> *entities)
{
    return readDXFEntityRecordsEnding(pairs, arena, entities) == DXFRecordsEnd::EndBlock;
}

DXFEntities::DXFEntities(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    // Entities cut short by the end of the file read as the writer writes them, with the
    // section's end: the records read then do not depend on whether its "ENDSEC" was there.
    endSectionCutShort();
    if (linePairsSection().size() < 3)
        return;
    hasEntities_ = true;
    const bool block = readDXFEntityRecords(linePairsSection(), this->arena(), &entities_);
    // The records hold their pairs and write the section: its own list of them is let go.
    DXFPairList().swap(mutableLinePairsSection());
    setNameSection(block ? QStringLiteral("BlockEntities") : QStringLiteral("EntitiesSection"));
}

DXFEntities::DXFEntities(DXFPairArena &arena) : DXFSection(arena) {}

DXFEntities::~DXFEntities() = default;

void DXFEntities::endStreamedSection(bool heldRecords, bool block)
{
    hasEntities_ = heldRecords;
    if (!heldRecords) {
        entities_.clear();
        return;
    }
    setNameSection(block ? QStringLiteral("BlockEntities") : QStringLiteral("EntitiesSection"));
}

void DXFEntities::releaseEntity(std::size_t index)
{
    if (index < entities_.size())
        entities_[index].reset();
}

void DXFEntities::clearEntities()
{
    entities_.clear();
    written_.clear();
    spill_.reset();
    spilledLength_ = 0;
    spillRefused_ = false;
    writeFailed_ = false;
    hasEntities_ = true;
}

void DXFEntities::takeEntitiesOf(DXFEntities &other)
{
    hasEntities_ = true;
    entities_.reserve(entities_.size() + other.entities_.size());
    // A list whose reading an end of block ended keeps that record last, and only one: written
    // before another, the entities after it would end no list when the file is read again, and
    // be lost. The end of block of the list taken here is kept only where this one has none.
    const auto endsInEndBlock = [](const std::vector<std::unique_ptr<DXFLinePairBase>> &list) {
        return !list.empty() && list.back()->typePair() && list.back()->typePair()->isSeparator(DXFSeparator::EndBlock);
    };
    std::unique_ptr<DXFLinePairBase> endBlock;
    if (endsInEndBlock(entities_)) {
        endBlock = std::move(entities_.back());
        entities_.pop_back();
    }
    if (endsInEndBlock(other.entities_)) {
        if (!endBlock)
            endBlock = std::move(other.entities_.back());
        other.entities_.pop_back();
    }
    for (std::unique_ptr<DXFLinePairBase> &entity : other.entities_)
        entities_.push_back(std::move(entity));
    if (endBlock)
        entities_.push_back(std::move(endBlock));
    other.entities_.clear();
}

void DXFEntities::appendEntity(std::unique_ptr<DXFLinePairBase> entity)
{
    hasEntities_ = true;
    entities_.push_back(std::move(entity));
}

void DXFEntities::computeExportContentLength(std::uint64_t *length) const
{
    for (const std::unique_ptr<DXFLinePairBase> &entity : entities_)
        entity->addExportLength(length);
    for (const QByteArray &bytes : written_)
        *length += std::uint64_t(bytes.size());
    *length += spilledLength_;
}

void DXFEntities::exportContent(DXFOutputBuffer &buffer) const
{
    for (const std::unique_ptr<DXFLinePairBase> &entity : entities_)
        entity->exportRecord(buffer);
    for (const QByteArray &bytes : written_)
        buffer.write(bytes);
    if (spill_ && spilledLength_ != 0) {
        // Copied back a piece at a time: the spill never stands in memory whole.
        std::uint64_t copied = 0;
        if (spill_->flush() && spill_->seek(0)) {
            QByteArray piece(qsizetype(kDXFSpillCopyBytes), Qt::Uninitialized);
            while (copied < spilledLength_ && !buffer.failed()) {
                const qint64 wanted = qint64(std::min<std::uint64_t>(kDXFSpillCopyBytes, spilledLength_ - copied));
                const qint64 read = spill_->read(piece.data(), wanted);
                if (read <= 0)
                    break;
                buffer.write(QByteArrayView(piece.constData(), qsizetype(read)));
                copied += std::uint64_t(read);
            }
        }
        if (copied != spilledLength_)
            buffer.failWrite();
    }
    if (writeFailed_)
        buffer.failWrite();
}

} // namespace velloran
