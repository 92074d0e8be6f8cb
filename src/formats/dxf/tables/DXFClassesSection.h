// The CLASSES section: kept as read and written back unchanged.
#pragma once

#include "formats/dxf/DXFSection.h"

namespace velloran {

class DXFClassesSection final : public DXFSection {
public:
    using DXFSection::DXFSection;

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Classes; }
    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::ClassesName)};
    }
};

} // namespace velloran
