// The bits of the canvas view's flags word. The numbers are fixed: the menu-validation cache of
// the canvas commands keeps its own bits in 7 to 20 and 50 to 63 of the same word.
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
    // The text menu state (menus/CanvasTextMenuState.cpp), rebuilt whole each time.
    // A text is selected or edited, or the drawing holds one.
    kTextPresentBit = 3,
    kAnyHighlightsExistBit = 7,
    kTextAreaSelectedBit = 8,
    // A text target is selected or edited, or nothing is selected.
    kTextAttributesApplyBit = 9,
    kTextTargetSelectedBit = 10,
    kFirstTextAreaHasTabsBit = 11,
    // The traits of the first text target.
    kTextAcceptsBoldBit = 12,
    kTextAcceptsItalicBit = 13,
    kTextIsBoldBit = 14,
    kTextIsItalicBit = 15,
    kTextIsObliqueBit = 16,
    kTextEditingBit = 17,
    kTextAcceptsUnderlineBit = 18,
    kTextHasOverlineBit = 19,
    kTextAcceptsOverlineBit = 20,
    // Written by the menu preparation (menus/CanvasMenuState.cpp) from the selection as it was
    // then; the menus and the painting-order commands read them as they stand.
    // What the first selected graphic with any of these capabilities takes.
    kLineWidthAppliesBit = 21,
    kArrowsApplyBit = 22,
    kDashesApplyBit = 23,
    kFillAppliesBit = 24,
    kStrokeAppliesBit = 25,
    kGradientFillAppliesBit = 26,
    kPatternAppliesBit = 27,
    // One graphic, then the selection as a whole, can move in the painting order.
    kCanSendToFrontBit = 28,
    kCanSendToBackBit = 29,
    kCanSendForwardBit = 30,
    kCanSendBackwardBit = 31,
    kCanSendSelectionFrontBit = 32,
    kCanSendSelectionBackBit = 33,
    kCanSendSelectionForwardBit = 34,
    kCanSendSelectionBackwardBit = 35,
    // The images menu.
    kSelectionCanCropBit = 36,
    kSelectionCanFrameBit = 37,
    kAcceptsInstantAlphaBit = 38,
    kFirstSelectedIsCropBit = 39,
    kFirstSelectedIsFrameBit = 40,
    kAcceptsRemoveInstantAlphaBit = 41,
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
