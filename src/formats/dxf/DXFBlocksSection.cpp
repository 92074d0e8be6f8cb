#include "formats/dxf/DXFBlocksSection.h"

namespace velloran {

DXFBlocksSection::DXFBlocksSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("BlocksSection"));
}

} // namespace velloran
