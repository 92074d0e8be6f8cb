/*
 * Splits the TABLES section's pairs into table objects and writes the section back from those
 * objects, not from the pairs. The constructor fills the list once, in file order, and the length
 * pass and write pass both walk it, so anything added to one must be added to the other.
 */
#include "formats/dxf/DXFTablesSection.h"

namespace velloran {

DXFTablesSection::DXFTablesSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("TablesSection"));
    const DXFPairList &own = linePairsSection();
    if (own.size() <= 3)
        return;
    std::size_t i = 0;
    // Relies on readDXFTable to move i past the table it reads. The bound keeps the name pair at i
    // + 1 in range.
    while (i + 2 < own.size() && own[i]->isSeparator(DXFSeparator::Table)) {
        const DXFTableKind kind = dxfTableKindForName(own[i + 1]->stringLinePair());
        std::unique_ptr<DXFTable> table = readDXFTable(own, &i, this->arena(), kind);
        if (!table)
            break;
        tables_.push_back(std::move(table));
    }
}

DXFTablesSection::~DXFTablesSection() = default;

// With several tables of one kind, the first in file order is returned; null when there is none.
DXFTable *DXFTablesSection::tableOfKind(DXFTableKind kind) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_) {
        if (table->tableKind() == kind)
            return table.get();
    }
    return nullptr;
}

void DXFTablesSection::computeExportContentLength(std::uint64_t *length) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_)
        table->computeExportContentLength(length);
    *length += sharedSeparatorPair(DXFSeparator::EndOfSection).lengthLinePair();
}

void DXFTablesSection::exportContent(DXFOutputBuffer &buffer) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_)
        table->exportContent(buffer);
    sharedSeparatorPair(DXFSeparator::EndOfSection).exportTo(buffer);
}

} // namespace velloran
