// A selected knob of a graphic, named by the graphic's tag so that it survives the graphic
// being replaced by an edit.
#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace velloran {

class CLVNode {
public:
    constexpr CLVNode(std::uint32_t graphicTag, Index knob) : graphicTag_(graphicTag), knob_(knob) {}

    [[nodiscard]] constexpr std::uint32_t graphicTagNode() const { return graphicTag_; }
    [[nodiscard]] constexpr Index knobNode() const { return knob_; }

    friend constexpr bool operator==(const CLVNode &, const CLVNode &) = default;

private:
    std::uint32_t graphicTag_;
    Index knob_;
};

} // namespace velloran
