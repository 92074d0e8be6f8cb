// The bits of the canvas view's flags word. The numbers are fixed: the menu-validation cache of
// the canvas commands keeps its own bits in 7 to 41 and 50 to 63 of the same word.
#pragma once

#include <cstdint>

namespace velloran {

enum DocViewFlagBit : int {
    // The rubber band or lasso being dragged removes graphics from the selection.
    kSelectionSubtractsBit = 0,
    // Handles are not drawn and no graphic counts as selected for drawing.
    kKnobsHiddenBit = 1,
    // The last selecting click's point is where a paste places its graphics.
    kLastFocusClickValidBit = 4,
    kAnySpellHighlightsPossibleBit = 5,
    kAnyFindHighlightsPossibleBit = 6,
    kTapeCursorActiveBit = 42,
    kTapeToolPausedBit = 43,
    // The on-screen lists are current.
    kOnScreenGraphicsValidBit = 44,
    kCrossOversPresentBit = 45,
    kMoveDraggedOffWindowBit = 46,
    kHoldOffColorSyncBit = 47,
    kInspectHighlightShownBit = 48,
    kAbstractFillActiveBit = 49,
};

[[nodiscard]] constexpr std::uint64_t docViewFlagMask(DocViewFlagBit bit)
{
    return std::uint64_t{1} << bit;
}

} // namespace velloran
