// The menu state over a canvas context of the test's own, with no view: which bits of the flags
// word a preparation writes, and which it leaves to the rest of the canvas.
#include "CanvasTestKinds.h"
#include "TestCanvasContext.h"

#include "canvas/menus/CanvasMenuState.h"
#include "model/group/CLVCrop.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Takes arrows and dashes, and is a crop master.
class ArrowedCropRect : public CanvasTestRect {
public:
    bool acceptsArrow() const override { return true; }
    bool acceptsDashes() const override { return true; }
    bool acceptsCropMaster() const override { return true; }
};

TEST(CanvasMenuState, preparingWritesOnlyTheMenuBitsOfTheSelectionAndKeepsTheCanvasOwnFlags)
{
    TestCanvasContext canvas;
    // The canvas's own state on both sides of the menu bits (21 to 41), and menu bits of an
    // earlier selection.
    for (DocViewFlagBit bit : {kKnobsHiddenBit, kTextEditingBit, kTextAcceptsOverlineBit, kTapeCursorActiveBit,
                               kOnScreenGraphicsValidBit, kPatternAppliesBit, kCanSendSelectionBackwardBit,
                               kSelectionCanCropBit, kAcceptsRemoveInstantAlphaBit})
        canvas.setDocViewFlag(bit, true);
    CanvasMenuState state(canvas);

    const auto plain = makeCanvasGraphic<CanvasTestRect>({{0, 0}, {20, 20}});
    const auto top = makeCanvasGraphic<ArrowedCropRect>({{10, 10}, {20, 20}});
    canvas.selected = {plain, top};
    state.prepareBezierCheck();
    state.prepareImagesMenu();

    // The first selected graphic with any capability answers for all: the plain one's line.
    EXPECT_TRUE(canvas.docViewFlag(kLineWidthAppliesBit));
    EXPECT_FALSE(canvas.docViewFlag(kArrowsApplyBit));
    EXPECT_FALSE(canvas.docViewFlag(kDashesApplyBit));
    EXPECT_FALSE(canvas.docViewFlag(kPatternAppliesBit));
    // A drawing with no layers to move in: nothing can be sent.
    EXPECT_EQ(state.sendFlags(), CanvasSendFlags{});
    // The top one crops the one under it, whose bounds it meets.
    EXPECT_TRUE(state.selectionCanCrop());
    EXPECT_TRUE(canvas.docViewFlag(kSelectionCanCropBit));
    EXPECT_FALSE(canvas.docViewFlag(kAcceptsRemoveInstantAlphaBit));
    for (DocViewFlagBit bit :
         {kKnobsHiddenBit, kTextEditingBit, kTextAcceptsOverlineBit, kTapeCursorActiveBit, kOnScreenGraphicsValidBit})
        EXPECT_TRUE(canvas.docViewFlag(bit)) << "bit " << int(bit);

    canvas.selected = {top};
    state.prepareBezierCheck();
    EXPECT_TRUE(canvas.docViewFlag(kArrowsApplyBit));
    EXPECT_TRUE(canvas.docViewFlag(kDashesApplyBit));

    // Nothing selected: every menu bit goes, the canvas's own stay.
    canvas.selected.clear();
    state.prepareBezierCheck();
    state.prepareImagesMenu();
    for (int bit = kLineWidthAppliesBit; bit <= kAcceptsRemoveInstantAlphaBit; ++bit)
        EXPECT_FALSE(canvas.docViewFlag(DocViewFlagBit(bit))) << "bit " << bit;
    for (DocViewFlagBit bit :
         {kKnobsHiddenBit, kTextEditingBit, kTextAcceptsOverlineBit, kTapeCursorActiveBit, kOnScreenGraphicsValidBit})
        EXPECT_TRUE(canvas.docViewFlag(bit)) << "bit " << int(bit);
}

TEST(CanvasMenuState, aFrameSelectedFirstTakesTheFrameBitACropTheCropBitAndAPlainGroupNeither)
{
    struct Row {
        std::shared_ptr<CLVGraphic> first;
        bool frame;
        bool crop;
    };
    const Row rows[] = {
        {std::make_shared<CLVFrame>(), true, false},
        {std::make_shared<CLVCrop>(), false, true},
        {std::make_shared<CLVGroup>(), false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.first->graphicClass().name);
        TestCanvasContext canvas;
        canvas.selected = {row.first};
        CanvasMenuState state(canvas);
        state.prepareImagesMenu();
        EXPECT_EQ(canvas.docViewFlag(kFirstSelectedIsFrameBit), row.frame);
        EXPECT_EQ(canvas.docViewFlag(kFirstSelectedIsCropBit), row.crop);
    }
}

} // namespace
} // namespace velloran::test
