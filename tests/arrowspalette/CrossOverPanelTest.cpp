// The crossovers palette: the Percent and Across places, widths typed negative, the styles that
// use a height and a direction, the inactive display, the crossover for new paths, and the
// compact form's control sets.
#include "ArrowPanelFixture.h"

#include "attributes/CLVCrossOver.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "ui/palettes/crossover/CLVCrossOverMini.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds an active crossover with the factory values, lets the caller change it and returns the
// finished attribute. An edit that does nothing gives the plain factory crossover, whose height of
// 8 the width test counts on.
std::shared_ptr<const CLVCrossOver> crossOverWith(const std::function<void(CLVMutableCrossOver &)> &edit)
{
    CLVMutableCrossOver crossOver;
    // Set before the edit runs, so a caller can still switch it off. An inactive crossover would
    // leave the palette's fields disabled and showing zeros.
    crossOver.setActiveCrossOver(true);
    edit(crossOver);
    return crossOver.crossOver();
}

// A template lets the full and the compact palette run over the same drawing. Its base depends on
// the parameter, so inherited members need this-> inside the class; tests built on the two aliases
// below can name them directly.
template <typename Palette>
class CrossOverPaletteTest : public PaletteOverDrawing<Palette, CLVCrossOver> {
protected:
    CrossOverPaletteTest() : PaletteOverDrawing<Palette, CLVCrossOver>(kCrossOverDefaultsKey, setUserDefault<CLVCrossOver>) {}

    // A path from x = 100 to x = 200 with the crossover, selected and shown.
    std::shared_ptr<CLVBezier> showPath(std::shared_ptr<const CLVCrossOver> crossOver)
    {
        // The null argument means the path has no arrow; 100 is the x it starts from.
        auto path = this->addPath(nullptr, 100);
        // The crossover is on the path before the selection is shown, so the palette reads it in
        // that first display. Passing null gives the inactive display.
        path->setCrossOver(std::move(crossOver));
        this->showSelection({path});
        return path;
    }
};

using CrossOverPanelTest = CrossOverPaletteTest<CLVCrossOverPanel>;
using CrossOverMiniTest = CrossOverPaletteTest<CLVCrossOverMini>;

TEST_F(CrossOverPanelTest, aTypedPercentIsHeldInsideThePath)
{
    auto path = showPath(crossOverWith([](CLVMutableCrossOver &) {}));
    // The place is stored as a fraction of the path, so 25 becomes 0.25. Neither end can be
    // reached: 150 stops at 0.9995 and 0 at 0.0005.
    const std::pair<const char *, double> rows[] = {{"150", 0.9995}, {"0", 0.0005}, {"25", 0.25}};
    for (const auto &[typed, along] : rows) {
        type(palette->acrossPositionCrossOverText(), QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(path->crossOver()->alongCrossOver(), along) << typed;
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Position Cross Over"));
    // The same field serves both kinds of place, and its title tells which one is meant: "Along"
    // here, "Across" for a crossover placed across.
    EXPECT_EQ(palette->acrossTitleCrossOverText()->text(), QStringLiteral("Along"));
}

TEST_F(CrossOverPanelTest, anAcrossPlaceNearThePathGoesToItsEdgeAndOneFartherToItsMiddle)
{
    auto path = showPath(crossOverWith([](CLVMutableCrossOver &crossOver) {
        crossOver.setPositionCrossOver(kCrossOverPositionAcross);
        // 120 lies inside the path and equals none of the expected places, so even the first row
        // has to change the value.
        crossOver.setAcrossCrossOver(120);
    }));
    const double left = path->hiddenBounds().minX();
    const double right = path->hiddenBounds().maxX();
    // The rows below are absolute positions that only make sense for bounds of exactly 100 to 200,
    // so the test stops here if the drawing differs.
    ASSERT_DOUBLE_EQ(left, 100);
    ASSERT_DOUBLE_EQ(right, 200);
    EXPECT_EQ(palette->acrossTitleCrossOverText()->text(), QStringLiteral("Across"));
    const CLVLayer &layer = *path->graphicLayer();
    // An entry 5 points outside goes to the nearer edge (95 to 100, 205 to 200), while one 20 or
    // 60 points outside goes to the middle, 150. The switch lies somewhere between 5 and 20
    // points; the rows do not fix where.
    const std::pair<double, double> rows[] = {{95, 100}, {80, 150}, {205, 200}, {260, 150}};
    for (const auto &[entered, placed] : rows) {
        // The rows are in screen positions but the action takes document lengths, so each entry is
        // converted by way of the layer's native position. The result is compared in the same
        // coordinates as the path's bounds.
        const double entry = layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(entered));
        userStep([&] { palette->acrossPositionCrossOverValueAction(entry); });
        EXPECT_DOUBLE_EQ(path->crossOver()->acrossCrossOver(), placed) << entered;
    }
    EXPECT_TRUE(palette->acrossPositionCrossOverSlider()->isEnabled());
}

TEST_F(CrossOverPanelTest, aNegativeWidthCountsAsPositive)
{
    auto path = showPath(crossOverWith([](CLVMutableCrossOver &) {}));
    type(palette->lengthSizeCrossOverText(), QStringLiteral("-12"));
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().width, 12);
    // Each field changes its own side of the size and keeps the other: the height is still 8 after
    // the width is typed, and the width still 12 after the height is.
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().height, 8);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Length Cross Over"));
    type(palette->heightSizeCrossOverText(), QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().height, 3);
    EXPECT_DOUBLE_EQ(path->crossOver()->sizeCrossOver().width, 12);
}

TEST_F(CrossOverPanelTest, dotUsesNeitherHeightNorDirectionAndJumperUsesBoth)
{
    auto path = showPath(crossOverWith([](CLVMutableCrossOver &) {}));
    // Dot comes first so that Jumper must enable the controls again on the same path, not just
    // leave them enabled.
    const std::pair<std::uint32_t, bool> rows[] = {{kCrossOverStyleDot, false}, {kCrossOverStyleJumper, true}};
    for (const auto &[style, both] : rows) {
        // The action identifies a style by its item's text, not by an index, so separators in the
        // list do not shift the choice.
        userStep([&] { palette->styleCrossOverPopupAction(CLVCrossOver::nameFromSyleCrossOver(style, true)); });
        EXPECT_EQ(path->crossOver()->styleCrossOver(), style);
        EXPECT_EQ(palette->heightSizeCrossOverText()->isEnabled(), both);
        EXPECT_EQ(palette->heightSizeCrossOverSlider()->isEnabled(), both);
        EXPECT_EQ(palette->directionCrossOverPopup()->isEnabled(), both);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Style Cross Over"));
    }
    // Separators stand before "Jumper", "Dot" and "Z Break".
    QComboBox *styles = palette->styleCrossOverPopup();
    for (std::uint32_t style : {kCrossOverStyleJumper, kCrossOverStyleDot, kCrossOverStyleZBreak}) {
        const int item = styles->findText(CLVCrossOver::nameFromSyleCrossOver(style, true));
        // findText gives -1 for a missing name, and an item at 0 would have nothing before it to
        // look at.
        ASSERT_GT(item, 0);
        EXPECT_TRUE(styles->itemText(item - 1).isEmpty()) << style;
    }
    // A separator is an item with empty text and counts as one, hence the three on top of the
    // styles.
    EXPECT_EQ(styles->count(), int(kCrossOverStyleCount) + 3);
}

TEST_F(CrossOverPanelTest, anInactiveCrossOverShowsEverySliderAtHalfAndEveryFieldZero)
{
    showPath(nullptr);
    EXPECT_FALSE(palette->activeCrossOverCheckbox()->isChecked());
    // The box stays usable while everything else is disabled, since it is the way to switch the
    // crossover on.
    EXPECT_TRUE(palette->activeCrossOverCheckbox()->isEnabled());
    EXPECT_FALSE(palette->positionCrossOverPopup()->isEnabled());
    for (const auto &[slider, field] :
         {std::pair{palette->acrossPositionCrossOverSlider(), palette->acrossPositionCrossOverText()},
          std::pair{palette->lengthSizeCrossOverSlider(), palette->lengthSizeCrossOverText()},
          std::pair{palette->heightSizeCrossOverSlider(), palette->heightSizeCrossOverText()}}) {
        // The values are fixed placeholders, 50 on a scale up to 100 and "0.0", not the numbers of
        // any crossover.
        EXPECT_DOUBLE_EQ(slider->doubleValue(), 50);
        EXPECT_DOUBLE_EQ(slider->maxDoubleValue(), 100);
        EXPECT_EQ(field->text(), QStringLiteral("0.0"));
        EXPECT_FALSE(slider->isEnabled());
        EXPECT_FALSE(field->isEnabled());
    }
    EXPECT_TRUE(palette->propertyDragData().isEmpty()) << "only an active crossover is dragged";
}

TEST_F(CrossOverPanelTest, withNothingSelectedTheBoxSwitchesTheCrossOverForNewPathsWithoutUndo)
{
    select({});
    // The palette must show the empty selection before the click, because a click toggles whatever
    // state the box has at that moment.
    palette->syncPanel();
    userStep([&] { palette->activeCrossOverCheckbox()->click(); });
    EXPECT_TRUE(userDefaultCrossOver()->activeCrossOver());
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(std::make_shared<CLVBezier>()->activeCrossOver()) << "a new path takes it";
    // The automatic place follows the crossings: its field and slider cannot be edited.
    userStep([&] { palette->positionCrossOverPopupAction(CLVCrossOver::nameFromPositionCrossOver(kCrossOverPositionAutomatic, true)); });
    EXPECT_EQ(userDefaultCrossOver()->positionCrossOver(), kCrossOverPositionAutomatic);
    EXPECT_FALSE(palette->acrossPositionCrossOverText()->isEnabled());
    EXPECT_FALSE(palette->acrossPositionCrossOverSlider()->isEnabled());
}

TEST_F(CrossOverMiniTest, theCompactFormHasItsElevenSetsInSlotOrderAndItsDividers)
{
    auto path = showPath(crossOverWith([](CLVMutableCrossOver &) {}));
    const std::vector<CLVControlSet> &sets = palette->controlSets();
    // Listed by slot, not by number: 1200005 stands third, so its slot must be 2. Moving an entry
    // changes the slot expected of it.
    const std::int64_t tags[] = {1200001, 1200002, 1200005, 1200007, 1200003, 1200006,
                                 1200008, 1200009, 1200004, 1200010, 1200011};
    // Stops the test on a different count, since the loop indexes the tags by the palette's own
    // number of sets.
    ASSERT_EQ(sets.size(), std::size(tags));
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i].controlSetTag, tags[i]);
        EXPECT_EQ(sets[i].panelSlotControlSet, std::int64_t(i));
        EXPECT_EQ(sets[i].paletteTag, kCrossOverPanelPaletteTag);
        // Only slots 0 to 3 are included at first, which are the sets before the Rollup divider at
        // 4.
        EXPECT_EQ(sets[i].includeControlSet, i < 4) << tags[i];
        EXPECT_FALSE(nameWithControlSetTag(tags[i]).isEmpty()) << "stored layouts name it";
    }
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Shorten), 6);
    EXPECT_EQ(palette->panelForm(), kPanelFormMini);
    // Addresses are compared, so the other form must be the one shared full palette and not an
    // equal copy.
    EXPECT_EQ(&palette->otherController(), &CLVCrossOverPanel::sharedPanelController());

    // Its controls change the selection as the full form's do.
    userStep([&] { palette->activeCrossOverCheckbox()->click(); });
    EXPECT_FALSE(path->crossOver()->activeCrossOver());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Cross Over"));
}

} // namespace
} // namespace velloran::test
