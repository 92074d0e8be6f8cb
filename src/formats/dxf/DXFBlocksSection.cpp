/*
 * Cuts the section's pairs into block records, each built from its opening separator onward, and
 * finds a record by scanning them in file order.
 */
#include "formats/dxf/DXFBlocksSection.h"

#include "formats/dxf/entities/DXFBlock.h"

namespace velloran {

DXFBlocksSection::DXFBlocksSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("BlocksSection"));
    const DXFPairList &own = linePairsSection();
    std::size_t i = 0;
    while (i < own.size()) {
        if (!own[i]->isSeparator(DXFSeparator::Block)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        blocks_.push_back(std::make_unique<DXFBlock>(own, &i, this->arena()));
        // Steps on by one pair when the record left the index where it was, since the same
        // separator would otherwise be met again without end.
        if (i == start)
            ++i;
    }
}

DXFBlocksSection::~DXFBlocksSection() = default;

DXFBlock *DXFBlocksSection::blockWithName(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const std::unique_ptr<DXFBlock> &block : blocks_) {
        if (block->nameBlock() == name)
            return block.get();
    }
    return nullptr;
}

} // namespace velloran
