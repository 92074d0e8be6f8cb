// A DIMASSOC object: links a DIMENSION entity (330, the last one) to the first two objects it
// measures (331).
#pragma once

#include "formats/dxf/DXFObject.h"

#include <optional>

namespace velloran {

class DXFDimAssocObject : public DXFObject {
public:
    DXFDimAssocObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);

    [[nodiscard]] bool hasHandleDim() const { return handleDim_.has_value(); }
    [[nodiscard]] std::uint32_t handleDim() const { return handleDim_.value_or(0); }
    [[nodiscard]] bool hasAssociatedTargetA() const { return targetA_.has_value(); }
    [[nodiscard]] std::uint32_t handleAssociatedTargetA() const { return targetA_.value_or(0); }
    [[nodiscard]] bool hasAssociatedTargetB() const { return targetB_.has_value(); }
    [[nodiscard]] std::uint32_t handleAssociatedTargetB() const { return targetB_.value_or(0); }

private:
    std::optional<std::uint32_t> handleDim_;
    std::optional<std::uint32_t> targetA_;
    std::optional<std::uint32_t> targetB_;
};

} // namespace velloran
