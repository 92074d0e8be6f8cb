// One table of the TABLES section: its pairs from its "TABLE" pair up to but not including its
// "ENDTAB", its name and its own handle. The table kinds with records of their own (layers, line
// types, styles...) subclass it and split their records out of these pairs; a table of any
// other name is kept as read and written back with an "ENDTAB".
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velloran {

class DXFOutputBuffer;
class DXFPairArena;

// A table's kind, by its name compared without regard to case.
enum class DXFTableKind : std::uint8_t {
    Other,
    LineTypes,   // LTYPE
    Layers,      // LAYER
    Styles,      // STYLE
    DimStyles,   // DIMSTYLE
    Views,       // VIEW
    UCS,         // UCS
    ViewPorts,   // VPORT
    DwgMgr,      // DWGMGR
    BlockRecords // BLOCK_RECORD
};
[[nodiscard]] DXFTableKind dxfTableKindForName(const QString &name);

class DXFTable {
public:
    // Reads the table at its "TABLE" pair at *index; made() is false when its "ENDTAB" is
    // missing, and the table must then not be used.
    DXFTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, DXFTableKind kind);
    virtual ~DXFTable();
    DXFTable(const DXFTable &) = delete;
    DXFTable &operator=(const DXFTable &) = delete;

    [[nodiscard]] bool made() const { return made_; }
    [[nodiscard]] DXFTableKind tableKind() const { return kind_; }
    [[nodiscard]] const DXFPairList &linePairsTable() const { return pairs_; }
    [[nodiscard]] const QString &nameDXFTable() const { return name_; }
    // The table's own handle (its first code-5 pair), 0 when it has none.
    [[nodiscard]] std::uint32_t tableRecordHandle() const { return handle_; }

    // The table's pairs and one "ENDTAB".
    virtual void computeExportContentLength(std::uint64_t *length) const;
    virtual void exportContent(DXFOutputBuffer &buffer) const;

protected:
    [[nodiscard]] DXFPairList &mutableLinePairsTable() { return pairs_; }
    [[nodiscard]] DXFPairArena &arena() const { return *arena_; }

private:
    DXFPairList pairs_;
    QString name_;
    DXFPairArena *arena_;
    std::uint32_t handle_ = 0;
    DXFTableKind kind_;
    bool made_ = false;
};

// The table of the kind read at *index; none when it is not made (its "ENDTAB" missing).
[[nodiscard]] std::unique_ptr<DXFTable> readDXFTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena,
                                                     DXFTableKind kind);

} // namespace velloran
