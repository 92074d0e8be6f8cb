// The BLOCKS section: its pairs written back unchanged, after the shared "SECTION" and "BLOCKS"
// pairs, and one DXFBlock per "BLOCK" record, found by its exact name.
#pragma once

#include "formats/dxf/DXFSection.h"

#include <memory>
#include <vector>

namespace velloran {

class DXFBlock;

class DXFBlocksSection : public DXFSection {
public:
    DXFBlocksSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFBlocksSection() override;

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Blocks; }
    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::BlocksName)};
    }

    [[nodiscard]] const std::vector<std::unique_ptr<DXFBlock>> &blocks() const { return blocks_; }
    // The first block whose name is exactly the name; none for none or an empty name.
    [[nodiscard]] DXFBlock *blockWithName(const QString &name) const;

private:
    std::vector<std::unique_ptr<DXFBlock>> blocks_;
};

} // namespace velloran
