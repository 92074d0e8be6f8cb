// The BLOCKS section: its pairs written back unchanged, after the shared "SECTION" and "BLOCKS"
// pairs.
#pragma once

#include "formats/dxf/DXFSection.h"

namespace velloran {

class DXFBlocksSection : public DXFSection {
public:
    DXFBlocksSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Blocks; }
    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::BlocksName)};
    }
};

} // namespace velloran
