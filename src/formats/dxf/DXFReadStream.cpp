#include "formats/dxf/DXFReadStream.h"

#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFSection.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFEntityDispatch.h"

#include <utility>

namespace velloran {

DXFReadStream::DXFReadStream(DXFPairArena &arena, DXFPairList *pairs) : arena_(arena), pairs_(pairs), store_(arena) {}

DXFReadStream::~DXFReadStream() = default;

const DXFLinePair &DXFReadStream::standInPair()
{
    static const DXFLinePair pair = DXFLinePair::plain(999, QString());
    return pair;
}

DXFPairArena &DXFReadStream::textArena()
{
    // Inside an ENTITIES section every text is made in the scratch arena first: a pair that
    // stays is moved into the drawing's (keep).
    return state_ == State::Entities ? scratch_ : arena_;
}

const DXFLinePair *DXFReadStream::keep(DXFLinePair pair)
{
    if (state_ == State::Entities)
        pair.setStringLinePair(arena_.text(pair.stringLinePair()));
    const DXFLinePair *placed = arena_.add(std::move(pair));
    return placed;
}

const DXFLinePair *DXFReadStream::take(DXFLinePair pair)
{
    ++pairCount_;
    switch (state_) {
    case State::Outside: {
        const bool section = pair.isSeparator(DXFSeparator::Section);
        const DXFLinePair *placed = keep(std::move(pair));
        pairs_->push_back(placed);
        if (section)
            state_ = State::Name;
        return placed;
    }
    case State::Name: {
        const DXFLinePair *placed = keep(std::move(pair));
        pairs_->push_back(placed);
        if (placed->stringLinePair().compare(QLatin1StringView("ENTITIES"), Qt::CaseInsensitive) == 0) {
            state_ = State::Entities;
            entities_ = std::make_unique<DXFEntities>(arena_);
            contentPairs_ = 0;
            stopped_ = false;
            block_ = false;
        } else {
            state_ = State::Section;
        }
        return placed;
    }
    case State::Section: {
        if (pair.isSeparator(DXFSeparator::EndOfSection) || pair.isSeparator(DXFSeparator::EndOfFile))
            state_ = State::Outside;
        const DXFLinePair *placed = keep(std::move(pair));
        pairs_->push_back(placed);
        return placed;
    }
    case State::Entities:
        if (pair.isSeparator(DXFSeparator::EndOfSection) || pair.isSeparator(DXFSeparator::EndOfFile)) {
            endEntities();
            const DXFLinePair *placed = keep(std::move(pair));
            pairs_->push_back(placed);
            state_ = State::Outside;
            return placed;
        }
        takeEntityPair(std::move(pair));
        // The reader asks a pair only whether it ends the section or the file, which this is not.
        return &standInPair();
    }
    return &standInPair();
}

void DXFReadStream::takeEntityPair(DXFLinePair pair)
{
    ++contentPairs_;
    if (!pair.isFileSeparator()) {
        if (stopped_)
            return;
        if (inCompact_)
            compact_.push_back(scratch_.add(std::move(pair)));
        else
            pending_.push_back(keep(std::move(pair)));
        return;
    }
    endCompactRecord(&pair);
    if (dxfEntityTypeKeptCompactly(pair.stringLinePair())) {
        readPendingRecords(&pair, true);
        if (stopped_)
            return;
        inCompact_ = true;
        compact_.push_back(scratch_.add(std::move(pair)));
        return;
    }
    if (!stopped_)
        pending_.push_back(keep(std::move(pair)));
}

void DXFReadStream::endCompactRecord(const DXFLinePair *boundary)
{
    if (!inCompact_)
        return;
    inCompact_ = false;
    compact_.push_back(boundary);
    // As in the whole section's reading: a record is made while two pairs follow its type pair
    // (the boundary one of them), and one with no pairs after its type is passed over.
    if (!stopped_ && compact_.size() >= 3) {
        std::size_t index = 0;
        std::unique_ptr<DXFEntity> record = dxfEntityMakerForType(compact_.front()->stringLinePair())(compact_, &index, scratch_);
        if (!record->linePairsBase().empty()) {
            record->keepCompactly(store_);
            entities_->appendEntity(std::move(record));
        }
    }
    compact_.clear();
    scratch_.recycle();
}

void DXFReadStream::readPendingRecords(const DXFLinePair *boundary, bool recordFollows)
{
    if (pending_.empty())
        return;
    pending_.push_back(boundary);
    // A record's start has at least the section's end after it in the whole section: a pair
    // stands for it, so that the pending records read as they would there.
    if (recordFollows)
        pending_.push_back(&standInPair());
    if (!stopped_) {
        std::vector<std::unique_ptr<DXFLinePairBase>> records;
        const DXFRecordsEnd end = readDXFEntityRecordsEnding(pending_, arena_, &records);
        for (std::unique_ptr<DXFLinePairBase> &record : records)
            entities_->appendEntity(std::move(record));
        if (end != DXFRecordsEnd::Exhausted) {
            stopped_ = true;
            block_ = end == DXFRecordsEnd::EndBlock;
        }
    }
    DXFPairList().swap(pending_);
}

void DXFReadStream::endEntities()
{
    const DXFLinePair *end = &sharedSeparatorPair(DXFSeparator::EndOfSection);
    endCompactRecord(end);
    readPendingRecords(end, false);
    entities_->endStreamedSection(contentPairs_ >= 2, block_);
    for (std::size_t i = 0; i < contentPairs_ && i < 2; ++i)
        pairs_->push_back(&standInPair());
    done_.push_back(std::move(entities_));
}

void DXFReadStream::finish()
{
    if (state_ != State::Entities)
        return;
    endEntities();
    state_ = State::Outside;
}

std::unique_ptr<DXFEntities> DXFReadStream::takeNextEntities()
{
    if (done_.empty())
        return nullptr;
    std::unique_ptr<DXFEntities> next = std::move(done_.front());
    done_.pop_front();
    return next;
}

} // namespace velloran
