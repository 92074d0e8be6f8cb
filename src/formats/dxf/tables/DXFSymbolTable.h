// The BLOCK_RECORD table, read so that dimension styles can turn the block-record handles of
// their arrow blocks into block names; it is written back unchanged.
#pragma once

#include "formats/dxf/tables/DXFTable.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

// One BLOCK_RECORD: its pairs after its code-0 pair, its handle (5) and block name (2); when a
// group occurs twice the later value wins.
class DXFSymbolRecord {
public:
    DXFSymbolRecord(const DXFPairList &pairs, std::size_t *index);

    [[nodiscard]] const DXFPairList &linePairsSymbolRecord() const { return pairs_; }
    [[nodiscard]] std::uint32_t handleSymbolRecord() const { return handle_; }
    [[nodiscard]] const QString &symbolBlockName() const { return blockName_; }

private:
    DXFPairList pairs_;
    QString blockName_;
    std::uint32_t handle_ = 0;
};

class DXFSymbolTable : public DXFTable {
public:
    DXFSymbolTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFSymbolTable() override;

    [[nodiscard]] const std::vector<std::unique_ptr<DXFSymbolRecord>> &symbolRecords() const { return records_; }
    // The handle among the table's own head pairs (0 when none).
    [[nodiscard]] std::uint32_t symbolTableHandle() const { return tableHandle_; }
    // The first record of the handle, or none.
    [[nodiscard]] const DXFSymbolRecord *symbolRecordWithHandle(std::uint32_t handle) const;

private:
    std::vector<std::unique_ptr<DXFSymbolRecord>> records_;
    std::uint32_t tableHandle_ = 0;
};

} // namespace velloran
