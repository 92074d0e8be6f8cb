// The arrows palette: one setting on each of several paths, the whole arrow on one, the show
// flag, "None", the form choice with custom shapes, the commands' formulas and the fields'
// clamps, the arrow for new paths and the user defaults, and the drag data.
#include "ArrowPanelFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PanelSync.h"
#include "foundation/WordCodes.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/panels/CLVDoubleSlider.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Works a CLVArrowPanel over a small drawing: a test adds paths, selects them with showSelection,
// which also syncs the palette, and then acts through a widget or one of the palette's actions.
// Those edits run inside userStep, so that they form one undo group whose name can be checked;
// type() brings its own userStep. What comes out is read from the arrows of the paths, the undo
// name and the widgets. The size of the selection matters throughout: several paths take just the
// changed setting, a single path takes the palette's whole arrow, and with none selected the arrow
// for new paths changes.
constexpr std::uint64_t kCommand = kPanelCommandKeyMask;

// Sets the form and the two end flags and leaves the rest at its initial values, among them the
// size of 8 and the pitch of 160 degrees that later expectations start from. With both flags false
// the arrow shows nothing, which several tests use as their starting point.
std::shared_ptr<const CLVArrow> endArrow(std::int32_t form, bool front = false, bool back = true)
{
    return arrowWith([&](CLVMutableArrow &arrow) {
        arrow.setArrowForm(form);
        arrow.setArrowAtFrontEnd(front);
        arrow.setArrowAtBackEnd(back);
    });
}

// A closed triangle with its tip at the origin, 4 long and 4 high. The flag is separate from
// having a shape: one that is off stays stored in the arrow but is not in use, so tests check
// has_value() and onArrowShape() separately.
CLVArrowShape customShape(bool on)
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({4, 2});
    outline.lineTo({4, -2});
    outline.closePath();
    CLVArrowShape shape(outline, QString(), false);
    shape.setOnArrowShape(on);
    return shape;
}

// Hands the base the key and the installer of the arrow for new paths. The base removes the key
// and installs the factory arrow before each test, then removes the key and installs null
// afterwards, so a default changed in one test does not reach the next.
class ArrowPanelTest : public PaletteOverDrawing<CLVArrowPanel, CLVArrow> {
protected:
    ArrowPanelTest() : PaletteOverDrawing(kArrowDefaultsKey, setUserDefault<CLVArrow>) {}
};

TEST_F(ArrowPanelTest, aTypedSizeSetsOnlyTheSizeOfEachOfSeveralPathsAsOneStep)
{
    // The two paths differ in form and in the front end, so copying one whole arrow to both would
    // show up in the checks below.
    auto solid = addPath(endArrow(kArrowFormSolid));
    auto open = addPath(endArrow(kArrowFormOpen, true, true));
    showSelection({solid, open});
    type(palette->arrowSizeTextField(), QStringLiteral("12"));
    EXPECT_EQ(solid->arrow()->arrowForm(), kArrowFormSolid);
    EXPECT_EQ(open->arrow()->arrowForm(), kArrowFormOpen);
    EXPECT_TRUE(open->arrow()->arrowAtFrontEnd()) << "the other settings stay each path's own";
    EXPECT_FALSE(solid->arrow()->arrowAtFrontEnd());
    EXPECT_DOUBLE_EQ(solid->arrow()->arrowSize(), 12);
    EXPECT_DOUBLE_EQ(open->arrow()->arrowSize(), 12);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Size"));
    // A single undo has to bring both paths back to 8, which shows that the edit of several paths
    // was one step.
    undo().undo();
    EXPECT_DOUBLE_EQ(solid->arrow()->arrowSize(), 8);
    EXPECT_DOUBLE_EQ(open->arrow()->arrowSize(), 8);

    // One path alone takes the palette's whole arrow: the shown arrow with the new size.
    showSelection({open});
    type(palette->arrowSizeTextField(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(open->arrow()->arrowSize(), 12);
    EXPECT_EQ(open->arrow()->arrowForm(), kArrowFormOpen);
    // Lengths are shown with two decimals, in points because the fixture set that unit.
    EXPECT_EQ(palette->arrowSizeTextField()->text(), QStringLiteral("12.00"));
}

TEST_F(ArrowPanelTest, aPathThatShowsNoArrowIsLeftByTheSizeButSwitchedOnByAnEndBox)
{
    auto shown = addPath(endArrow(kArrowFormSolid));
    // Has a form but neither end on, so it shows no arrow and the size edit passes it by: its size
    // stays 8 while the other goes to 20.
    auto plain = addPath(endArrow(kArrowFormOpen, false, false));
    showSelection({shown, plain});
    type(palette->arrowSizeTextField(), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(shown->arrow()->arrowSize(), 20);
    EXPECT_DOUBLE_EQ(plain->arrow()->arrowSize(), 8);

    // Unlike the size, an end flag can itself make an arrow visible, so this edit also applies to
    // the path that shows nothing. A click has no step of its own and needs the userStep around
    // it.
    userStep([&] { palette->arrowAtStartCheckbox()->click(); });
    EXPECT_TRUE(plain->arrow()->arrowAtFrontEnd()) << "the end box shows what showed nothing";
    EXPECT_EQ(plain->arrow()->arrowForm(), kArrowFormOpen);
    EXPECT_TRUE(shown->arrow()->arrowAtFrontEnd());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow At Start"));
}

TEST_F(ArrowPanelTest, noneSwitchesEachChangeOnlyWhereTheArrowStillShowsSomething)
{
    // Both shapes are on whatever the ends are, so the checks can tell switching off an end from
    // switching off a shape.
    const auto withShapes = [](bool front, bool back) {
        return arrowWith([&](CLVMutableArrow &arrow) {
            arrow.setArrowAtFrontEnd(front);
            arrow.setArrowAtBackEnd(back);
            arrow.setStartArrowShape(customShape(true));
            arrow.setEndArrowShape(customShape(true));
        });
    };
    auto first = addPath(withShapes(true, true));
    auto second = addPath(withShapes(false, true));
    showSelection({first, second});
    // With two paths selected, the changes that make up "None" are applied one by one. Once the
    // ends are off the arrow shows nothing, and the change to the shapes no longer applies.
    userStep([&] { palette->arrowFormPopupAction(QStringLiteral("None")); });
    for (const auto &path : {first, second}) {
        EXPECT_FALSE(path->arrow()->arrowIsOn());
        // Its ends were all it showed, so its shapes keep their on flags.
        EXPECT_TRUE(path->arrow()->startArrowShape()->onArrowShape());
        EXPECT_TRUE(path->arrow()->endArrowShape()->onArrowShape());
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Style"));
    // Also prepares the next part: the first path shows its arrow at both ends again before it is
    // selected alone.
    undo().undo();
    EXPECT_TRUE(first->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(first->arrow()->arrowAtBackEnd());

    // One path takes the copy whole: ends off and both shapes off.
    showSelection({first});
    userStep([&] { palette->arrowFormPopupAction(QStringLiteral("None")); });
    EXPECT_FALSE(first->arrow()->arrowIsOn());
    EXPECT_FALSE(first->arrow()->startArrowShape()->onArrowShape());
    EXPECT_FALSE(first->arrow()->endArrowShape()->onArrowShape());
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), QStringLiteral("None"));
}

TEST_F(ArrowPanelTest, aFormChoiceFollowsTheCustomShapesInUse)
{
    // Custom shapes in use at both ends: the start shape goes, the end shape stays but off.
    auto both = addPath(arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtFrontEnd(true);
        arrow.setArrowAtBackEnd(true);
        arrow.setStartArrowShape(customShape(true));
        arrow.setEndArrowShape(customShape(true));
    }));
    showSelection({both});
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), QStringLiteral("Custom"));
    // The action takes the title of the menu item, so the test builds it with arrowFormName
    // instead of writing the text out.
    userStep([&] { palette->arrowFormPopupAction(CLVArrow::arrowFormName(kArrowFormOpenDiamond, true)); });
    EXPECT_EQ(both->arrow()->arrowForm(), kArrowFormOpenDiamond);
    EXPECT_FALSE(both->arrow()->startArrowShape().has_value());
    ASSERT_TRUE(both->arrow()->endArrowShape().has_value());
    EXPECT_FALSE(both->arrow()->endArrowShape()->onArrowShape());
    // With neither shape in use any more, the popup goes from "Custom" back to the name of the
    // form.
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), CLVArrow::arrowFormName(kArrowFormOpenDiamond, true));

    // A custom shape at the start and a standard head at the end: only the form changes.
    auto mixed = addPath(arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtFrontEnd(true);
        arrow.setArrowAtBackEnd(true);
        arrow.setStartArrowShape(customShape(true));
    }));
    showSelection({mixed});
    // This entry takes the form's code instead of a title, and its step is named "Change Arrow".
    userStep([&] { palette->setArrowToForm(kArrowFormBox); });
    EXPECT_EQ(mixed->arrow()->arrowForm(), kArrowFormBox);
    // The standard head at the back end can show the new form, so the custom shape at the start is
    // left on.
    EXPECT_TRUE(mixed->arrow()->startArrowShape()->onArrowShape());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow"));

    // With both ends off the back end goes on.
    auto off = addPath(endArrow(kArrowFormSolid, false, false));
    // A form alone would show nothing on this path, so choosing one has to switch on an end as
    // well; the front end stays off.
    showSelection({off});
    userStep([&] { palette->setArrowToForm(kArrowFormDot); });
    EXPECT_TRUE(off->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(off->arrow()->arrowAtFrontEnd());
    EXPECT_EQ(off->arrow()->arrowForm(), kArrowFormDot);
}

TEST_F(ArrowPanelTest, theCommandsScaleThePitchAndTheSizeAndNameTheirSteps)
{
    // One command with the whole arrow it should leave behind, so a command that also disturbs
    // another setting fails its row.
    struct Row {
        void (CLVArrowPanel::*command)();
        double pitch;
        double size;
        bool front;
        bool back;
        const char *name;
    };
    // Bigger and Smaller multiply and divide the size by 1.35: 8 × 1.35 = 10.8 and 8 / 1.35 ≈
    // 5.93, with the pitch left at 160. The end commands set both flags instead of adding to them:
    // Arrow At Start switches off the back end that was on.
    const Row rows[] = {
        {&CLVArrowPanel::setArrowFatter, 139, 8, false, true, "Fatter"},
        {&CLVArrowPanel::setArrowThinner, 166, 8, false, true, "Thinner"},
        {&CLVArrowPanel::setArrowBigger, 160, 10.8, false, true, "Bigger"},
        {&CLVArrowPanel::setArrowSmaller, 160, 8 / 1.35, false, true, "Smaller"},
        {&CLVArrowPanel::arrowOnStartAction, 160, 8, true, false, "Arrow At Start"},
        {&CLVArrowPanel::arrowOnEndAction, 160, 8, false, true, "Arrow At End"},
        {&CLVArrowPanel::arrowOnBothAction, 160, 8, true, true, "Arrow At End"},
        {&CLVArrowPanel::arrowOffBothAction, 160, 8, false, false, "Arrow At End"},
    };
    for (const Row &row : rows) {
        // A new path for each row, since the commands scale what they find: on a shared path
        // Smaller would start from 10.8 and not from 8.
        auto path = addPath(endArrow(kArrowFormSolid));
        showSelection({path});
        // The member pointer needs the raw pointer, as unique_ptr has no such operator, and the
        // parentheses, because a call binds tighter.
        userStep([&] { (palette.get()->*row.command)(); });
        EXPECT_NEAR(path->arrow()->arrowPitchInDegrees(), row.pitch, 1e-9) << row.name;
        EXPECT_NEAR(path->arrow()->arrowSize(), row.size, 1e-9) << row.name;
        EXPECT_EQ(path->arrow()->arrowAtFrontEnd(), row.front) << row.name;
        EXPECT_EQ(path->arrow()->arrowAtBackEnd(), row.back) << row.name;
        EXPECT_EQ(undo().undoActionName(), QString::fromLatin1(row.name));
    }
}

TEST_F(ArrowPanelTest, theLineWidthFractionAndTheMiterLimitAreHeldWithinTheirLimits)
{
    auto path = addPath(endArrow(kArrowFormSolid));
    showSelection({path});
    // The field takes a percentage and the arrow stores the fraction: 40 becomes 0.4. Input
    // outside the range is brought to the nearer limit and not refused, so -5 gives 0.05 and 6000,
    // which would be 60, gives 50.
    const std::pair<const char *, double> fractions[] = {{"-5", 0.05}, {"6000", 50}, {"40", 0.4}};
    for (const auto &[typed, fraction] : fractions) {
        type(palette->arrowStrokeWidthTextField(), QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(path->arrow()->arrowLineWidthFraction(), fraction) << typed;
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Line Width"));

    // The heads' own style: the miter limit rounded down into 1 to 30.
    userStep([&] { palette->arrowStyleFromCurveCheckbox()->click(); });
    EXPECT_FALSE(path->arrow()->useCurveFillAndStrokeColor());
    // The miter limit belongs to the heads' own style, so the box has to be clicked before its
    // field is used.
    EXPECT_TRUE(palette->miterLimitTextField()->isEnabled());
    // Rounding down comes with the limits: 0.4 would round to 0 and is raised to 1, 45 is lowered
    // to 30, and 7.9 becomes 7, not 8.
    const std::pair<const char *, double> limits[] = {{"0.4", 1}, {"45", 30}, {"7.9", 7}};
    for (const auto &[typed, limit] : limits) {
        type(palette->miterLimitTextField(), QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(path->arrow()->arrowGraphicStyle()->miterLimit(), limit) << typed;
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Miter Limit"));
    // Own style: the width field sets the style's line width in points.
    type(palette->arrowStrokeWidthTextField(), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowGraphicStyle()->lineWidth(), 1.5);

    // A miter limit has no effect on round joins, so the field is disabled and reads "NA" in place
    // of a number, while the slider stands at 5.5.
    userStep([&] { palette->arrowJoinPopupAction(lineJoinName(LineJoin::Round, true)); });
    EXPECT_EQ(path->arrow()->arrowGraphicStyle()->lineJoinStyle(), LineJoin::Round);
    EXPECT_FALSE(palette->miterLimitTextField()->isEnabled());
    EXPECT_EQ(palette->miterLimitTextField()->text(), QStringLiteral("NA"));
    EXPECT_DOUBLE_EQ(palette->miterLimitSlider()->doubleValue(), 5.5);
}

TEST_F(ArrowPanelTest, theArrowForNewPathsReachesTheUserDefaultsOnlyThroughACommandClickOfUseCurrent)
{
    const QString key = QString::fromLatin1(kArrowDefaultsKey);
    // With nothing selected the palette edits the arrow for new paths.
    showSelection({});
    userStep([&] { palette->arrowAtStartCheckbox()->click(); });
    EXPECT_TRUE(userDefaultArrow()->arrowAtFrontEnd());
    EXPECT_FALSE(undo().canUndo()) << "the default changes without an undo step";
    EXPECT_TRUE(std::make_shared<CLVBezier>()->arrow()->arrowAtFrontEnd()) << "a new path takes it";

    // Without Command (and from a script, without a button) nothing is stored.
    palette->useCurrentForNewItemsButtonAction(std::uint64_t{0});
    palette->useCurrentForNewItemsButtonAction(std::nullopt);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    // Read through a new UserDefaults over the same domain, after synchronize, so that the check
    // does not rest on what the shared object holds.
    EXPECT_TRUE(UserDefaults(UserDefaults::standard().domain()).value(key).isNone());

    // A Command click of use current takes the lead path's arrow and stores it.
    auto path = addPath(endArrow(kArrowFormOpenDiamond, true, true));
    showSelection({path});
    palette->useCurrentForNewItemsButtonAction(kCommand);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    const PlistValue stored = UserDefaults(UserDefaults::standard().domain()).value(key);
    ASSERT_TRUE(stored.isDictionary());
    // Drops the installed arrow, so that the next userDefaultArrow() has to build it from the
    // stored dictionary. Without this the check could pass on the value still in memory.
    setUserDefault<CLVArrow>(nullptr);
    EXPECT_EQ(userDefaultArrow()->arrowForm(), kArrowFormOpenDiamond) << "read back after a restart";
    EXPECT_TRUE(userDefaultArrow()->arrowAtFrontEnd());

    // Use default with Command removes it: the factory arrow comes back.
    palette->useDefaultForNewItemsButtonAction(kCommand);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    // The factory arrow has neither end on, unlike the open diamond with both ends that was stored
    // before.
    EXPECT_FALSE(userDefaultArrow()->arrowIsOn());
}

TEST_F(ArrowPanelTest, theAlongPopupsChangeTheAlongShapeAndTheSameChoiceChangesNothing)
{
    // The along shape is on and repeats at an interval of 25, so the method popup is enabled and
    // starts on the interval; switching it to the count is then a real change.
    auto path = addPath(arrowWith([](CLVMutableArrow &arrow) {
        CLVAlongArrowShape along(customShape(true));
        along.setRepeatAlongArrowShape(25);
        arrow.setAlongArrowShape(along);
    }));
    showSelection({path});
    EXPECT_TRUE(palette->alongSpecMethodPopUp()->isEnabled());
    EXPECT_EQ(palette->alongSpecMethodPopUp()->currentText(), stringFromIntervalCount(kWordInterval, true));

    userStep([&] { palette->alongSpecMethodAction(stringFromIntervalCount(kWordCount, true)); });
    EXPECT_EQ(path->arrow()->alongArrowShape()->alongSpecMethod(), kAlongSpecCount);
    // Counted on the lead path, so that the copies stay where they were: not the default count.
    EXPECT_GT(std::abs(path->arrow()->alongArrowShape()->countAlongArrowShape() - 3), 0.1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Along Method"));
    // Leaves the reference point at the end, the value that is chosen a second time below.
    userStep([&] { palette->alongReferenceMethodAction(stringFromStartCenterEnd(kWordEnd, true)); });
    EXPECT_EQ(path->arrow()->alongArrowShape()->alongReferenceMethod(), kAlongReferenceEnd);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow Along Reference Point"));

    // Empties the stack of the earlier steps, so that canUndo() answers for the two repeated
    // choices alone.
    undo().removeAllActions();
    userStep([&] { palette->alongReferenceMethodAction(stringFromStartCenterEnd(kWordEnd, true)); });
    // Passes the name of the reference arrow already set, so this holds whatever its initial value
    // is.
    userStep([&] { palette->referenceArrowPopupAction(CLVArrow::referenceArrowName(path->arrow()->referenceArrow(), true)); });
    EXPECT_FALSE(undo().canUndo()) << "choosing what is set names no step";
}

TEST_F(ArrowPanelTest, theArrowIsDraggedOnlyWhileItShowsSomething)
{
    // Has a form but no end on: an arrow that shows nothing gives empty drag data.
    auto plain = addPath(endArrow(kArrowFormSolid, false, false));
    showSelection({plain});
    EXPECT_TRUE(palette->propertyDragData().isEmpty());
    auto shown = addPath(endArrow(kArrowFormDiamond));
    showSelection({shown});
    const QByteArray data = palette->propertyDragData();
    ASSERT_FALSE(data.isEmpty());
    // The drag carries the same bytes as the arrow's persistent form, so the two must change
    // together.
    EXPECT_EQ(data, CLVGraphic::dataFromPesistentAttribute(*shown->arrow()));
    const QImage image = palette->propertyDraggingImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(palette->propertyDragType(), QStringLiteral("com.calvorn.dragndrop.arrow"));
}

TEST_F(ArrowPanelTest, theSyncShowsTheLeadArrowAndTheOffsetRangeFollowsTheLeadsBounds)
{
    auto path = addPath(endArrow(kArrowFormSolid));
    showSelection({path});
    // A 100 × 20 path: (100 + 20) / 2 = 60 is above five sizes (40), so the range is ±40.
    EXPECT_DOUBLE_EQ(palette->arrowOffsetSlider()->maxDoubleValue(), 40);
    EXPECT_DOUBLE_EQ(palette->arrowOffsetSlider()->minDoubleValue(), -40);
    // The typed 50 is not held to the slider's 40. The slider's range widens instead to the other
    // bound, 60, which leaves room to show the new offset.
    type(palette->arrowOffsetTextField(), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowOffset(), 50);
    EXPECT_DOUBLE_EQ(palette->arrowOffsetSlider()->maxDoubleValue(), 60);
    EXPECT_TRUE(palette->arrowAngleTextField()->isEnabled());
    EXPECT_FALSE(palette->arrowFillCheckbox()->isEnabled()) << "the path's colours: no style of its own";

    // Asking for tab 5 leaves the selection at 0, so the call is not followed blindly.
    palette->setPanelTabSelection(5);
    EXPECT_EQ(palette->panelTabSelection(), 0);
    // The drag target is asked for with the shape tab selected, where the palette has to offer a
    // view.
    palette->setPanelTabSelection(kArrowPanelShapeTab);
    EXPECT_NE(palette->dragTargetView(), nullptr);
}

} // namespace
} // namespace velloran::test
