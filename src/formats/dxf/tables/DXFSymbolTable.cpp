/*
 * Splits a table's pairs into BLOCK_RECORD records and finds one of them by handle. The base class
 * gathers the pairs first; the constructor then passes over the table's head and lets each record
 * move a shared index on to the next code-0 pair. Records only point at pairs of the base's list,
 * and that list is what export writes.
 */
#include "formats/dxf/tables/DXFSymbolTable.h"

#include "formats/dxf/DXFHandles.h"

namespace velloran {

namespace {

constexpr std::size_t kDXFSymbolTableHeadPairs = 3;

bool parsedHandle(const DXFLinePair *pair, std::uint32_t *handle)
{
    return dxfHandleFromString(handle, pair->stringLinePair());
}

} // namespace

DXFSymbolRecord::DXFSymbolRecord(const DXFPairList &pairs, std::size_t *index)
{
    // Stepping over the code-0 pair moves the index at least one place per record, so the table's
    // loop ends.
    std::size_t i = *index + 1;
    while (i < pairs.size() && pairs[i]->codeLinePair() != 0) {
        const DXFLinePair *pair = pairs[i++];
        pairs_.push_back(pair);
        std::uint32_t handle = 0;
        // An unreadable handle leaves the earlier value, or 0, in place.
        if (pair->codeLinePair() == 5 && parsedHandle(pair, &handle))
            handle_ = handle;
        else if (pair->codeLinePair() == 2)
            blockName_ = pair->stringLinePair();
    }
    *index = i;
}

DXFSymbolTable::DXFSymbolTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::BlockRecords)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() <= kDXFSymbolTableHeadPairs)
        return;
    std::size_t at = 1;
    if (own[at]->codeLinePair() != 0) {
        while (at < own.size() && own[at]->codeLinePair() != 0) {
            std::uint32_t handle = 0;
            if (own[at]->codeLinePair() == 5 && parsedHandle(own[at], &handle))
                tableHandle_ = handle;
            ++at;
        }
    }
    // Two more pairs must follow the code-0 pair: of 10 pairs, a record starting at 7 is read, one
    // at 8 is not.
    while (at + 2 < own.size()) {
        const DXFLinePair *pair = own[at];
        if (!pair->isStringPair() || pair->stringLinePair().compare(QLatin1String("BLOCK_RECORD"), Qt::CaseInsensitive) != 0)
            break;
        records_.push_back(std::make_unique<DXFSymbolRecord>(own, &at));
    }
}

DXFSymbolTable::~DXFSymbolTable() = default;

const DXFSymbolRecord *DXFSymbolTable::symbolRecordWithHandle(std::uint32_t handle) const
{
    for (const std::unique_ptr<DXFSymbolRecord> &record : records_) {
        if (record->handleSymbolRecord() == handle)
            return record.get();
    }
    return nullptr;
}

} // namespace velloran
