/*
 * Turns a run of pairs into table objects and writes them back. readDXFTable picks a class by
 * kind; the DXFTable constructor takes the pairs up to the ENDTAB, and a subclass then splits its
 * records out of that same list. Only afterwards is made() checked, so subclass constructors also
 * run on a table whose end is missing. Length and output both walk the stored pairs and add the
 * ENDTAB that reading left out.
 */
#include "formats/dxf/tables/DXFTable.h"

#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFSection.h"
#include "formats/dxf/entities/DXFDimStyleTable.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFLayerTable.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "formats/dxf/tables/DXFSymbolTable.h"
#include "formats/dxf/tables/DXFVPortTable.h"

namespace velloran {

DXFTableKind dxfTableKindForName(const QString &name)
{
    struct Name {
        QLatin1StringView text;
        DXFTableKind kind;
    };
    static constexpr Name names[] = {
        {QLatin1StringView("LTYPE"), DXFTableKind::LineTypes},     {QLatin1StringView("LAYER"), DXFTableKind::Layers},
        {QLatin1StringView("STYLE"), DXFTableKind::Styles},        {QLatin1StringView("DIMSTYLE"), DXFTableKind::DimStyles},
        {QLatin1StringView("VIEW"), DXFTableKind::Views},          {QLatin1StringView("UCS"), DXFTableKind::UCS},
        {QLatin1StringView("VPORT"), DXFTableKind::ViewPorts},     {QLatin1StringView("DWGMGR"), DXFTableKind::DwgMgr},
        {QLatin1StringView("BLOCK_RECORD"), DXFTableKind::BlockRecords},
    };
    for (const Name &entry : names) {
        if (name.compare(entry.text, Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return DXFTableKind::Other;
}

DXFTable::DXFTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, DXFTableKind kind)
    : arena_(&arena), kind_(kind)
{
    std::size_t i = *index;
    if (i < pairs.size()) {
        // The first two pairs are taken unchecked as the TABLE pair and the name, so the caller
        // must have put *index on a TABLE pair.
        pairs_.push_back(pairs[i++]);
        if (i < pairs.size()) {
            name_ = pairs[i]->stringLinePair();
            pairs_.push_back(pairs[i++]);
        }
    }
    // If the first code-5 pair can't be read as a handle, handle_ stays 0; later ones, which may
    // belong to records, are not tried.
    bool handleSeen = false;
    while (i < pairs.size()) {
        const DXFLinePair *pair = pairs[i++];
        // The end pair is consumed but not stored: for TABLE, name, 70 and ENDTAB, three pairs are
        // kept and *index moves by four.
        if (pair->isSeparator(DXFSeparator::EndOfTable)) {
            made_ = true;
            break;
        }
        if (!handleSeen && pair->codeLinePair() == 5) {
            handleSeen = true;
            std::uint32_t handle = 0;
            if (dxfHandleFromString(&handle, pair->stringLinePair()))
                handle_ = handle;
        }
        pairs_.push_back(pair);
    }
    *index = i;
}

DXFTable::~DXFTable() = default;

// Adds to *length, so the section can sum its tables. It has to cover the same pairs as
// exportContent, and an override of one must keep the other in step.
void DXFTable::computeExportContentLength(std::uint64_t *length) const
{
    addLinePairsExportLength(pairs_, length);
    *length += sharedSeparatorPair(DXFSeparator::EndOfTable).lengthLinePair();
}

void DXFTable::exportContent(DXFOutputBuffer &buffer) const
{
    exportLinePairs(pairs_, buffer);
    sharedSeparatorPair(DXFSeparator::EndOfTable).exportTo(buffer);
}

std::unique_ptr<DXFTable> readDXFTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, DXFTableKind kind)
{
    // The kinds with records of their own make their subclasses here.
    std::unique_ptr<DXFTable> table;
    // DXFTablesSection casts a table by its kind alone, so a kind with a typed getter there must
    // be built as that class here.
    switch (kind) {
    case DXFTableKind::Layers:
        table = std::make_unique<DXFLayerTable>(pairs, index, arena);
        break;
    case DXFTableKind::LineTypes:
        table = std::make_unique<DXFLTypeTable>(pairs, index, arena);
        break;
    case DXFTableKind::Styles:
        table = std::make_unique<DXFStyleTable>(pairs, index, arena);
        break;
    case DXFTableKind::DimStyles:
        table = std::make_unique<DXFDimStyleTable>(pairs, index, arena);
        break;
    case DXFTableKind::BlockRecords:
        table = std::make_unique<DXFSymbolTable>(pairs, index, arena);
        break;
    case DXFTableKind::ViewPorts:
        table = std::make_unique<DXFVPortTable>(pairs, index, arena);
        break;
    default:
        table = std::make_unique<DXFTable>(pairs, index, arena, kind);
        break;
    }
    // The table is dropped, but *index has already run to the end of the pairs.
    if (!table->made())
        return nullptr;
    return table;
}

} // namespace velloran
