// The corner radius, corner number, brace and bounded-shape fields typed and stepped as the user
// does: corner numbers wrap 5 to 1 and 0 to 4, brace parameters 3 to 0 and -1 to 2; radii are cut
// to half the shorter side and never fall below 0; parameters are read through the percent
// format. Each change is one named step that undo takes back.
#include "detailscircles/DetailsCircleDoubles.h"

#include "foundation/CLVPercentFormat.h"
#include "model/chart/CLVBrace.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "ui/details/shapes/DetailsCornerActions.h"
#include "ui/details/DetailsFieldAction.h"

namespace velloran::test {
namespace {

// Exercises the fields that pick a corner or parameter and the fields that set its value, mostly
// through the widgets. The choice and the value are separate undo steps, and the value goes to
// whichever corner or parameter is chosen at that moment, so the order of steps matters in the
// longer tests. The helper step closes the undo group after each click so that each can be undone
// alone. Doubles show what an action passes on unchanged, while real rectangles, a trapezoid and a
// brace add their own limits and outlines. Where a test changes a selected shape behind the page's
// back, it syncs the drawer before reading or typing.
struct CornerActions : ::testing::Test, DetailsCirclesFixture {
    // Corners are counted from 0 here and from 1 in the field. The corner is chosen before the
    // selection so that the page fills with that corner's radius. With sides of 100 and 60, the
    // largest radius allowed is 30.
    std::shared_ptr<CLVRadiusRectangle> addRadiusRectangle(Index corner)
    {
        auto rectangle = std::make_shared<CLVRadiusRectangle>();
        rectangle->setCornerRadii(10);
        rectangle->bezCreateWithRect({0, 0, 100, 60});
        rectangle->setLastTickledVertex(corner);
        return addSelected(rectangle);
    }
    void step(const char *name, int steps)
    {
        auto *stepper = control(name);
        // A failed assertion leaves this helper but not the test that called it, so the caller
        // carries on with its next line.
        ASSERT_NE(stepper, nullptr) << name;
        stepper->stepBy(steps);
        // Each click is an event of its own.
        undoManager().closeEventGroup();
    }
};

TEST_F(CornerActions, theCornerNumberWrapsAndUndoChoosesThePreviousCorner)
{
    // The wrap is not a remainder: anything under 1 becomes corner 4 and anything over 4 becomes
    // corner 1. So -7 gives index 3, where arithmetic modulo 4 would give 0, and 1e300 gives index
    // 0 although it fits no integer type. Each row ends on a corner other than its first, so each
    // makes a step.
    const struct {
        Index from;
        const char *typed;
        Index corner;
    } rows[] = {{0, "2", 1}, {2, "5", 0}, {0, "0", 3}, {1, "4", 3}, {1, "-7", 3}, {1, "1e300", 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("from ") + std::to_string(row.from) + " typed " + row.typed);
        const auto rectangle = addRadiusRectangle(row.from);
        type("radiusRectCornerNumberTextField", row.typed);
        EXPECT_EQ(rectangle->lastTickledVertex(), row.corner);
        EXPECT_EQ(undoManager().undoActionName(), "Change Selected Corner");
        // The field must show the wrapped number, not the typed one: after 5 it reads 1.
        EXPECT_EQ(text("radiusRectCornerNumberTextField"), QString::number(row.corner + 1));
        undo();
        EXPECT_EQ(rectangle->lastTickledVertex(), row.from);
    }
    // The corner already chosen makes no step.
    const auto rectangle = addRadiusRectangle(0);
    // 5 wraps to corner 1, which is already chosen. The comparison has to come after the wrapping,
    // or this entry would leave an empty step behind.
    type("radiusRectCornerNumberTextField", "5");
    EXPECT_FALSE(madeAStep());
    EXPECT_EQ(text("radiusRectCornerNumberTextField"), "1");
}

TEST_F(CornerActions, theCornerStepperCyclesBothWays)
{
    // Starts on the last corner, so the first click up crosses the end to 0 and the next click
    // down crosses back to 3.
    const auto rectangle = addRadiusRectangle(3);
    step("radiusRectCornerNumberStepper", 1);
    EXPECT_EQ(rectangle->lastTickledVertex(), 0);
    step("radiusRectCornerNumberStepper", -1);
    EXPECT_EQ(rectangle->lastTickledVertex(), 3);
    step("radiusRectCornerNumberStepper", -1);
    EXPECT_EQ(rectangle->lastTickledVertex(), 2);
}

TEST_F(CornerActions, aCornerRadiusIsCutToHalfTheShorterSideAndNeverBelowZero)
{
    // Half of the shorter side, 60 / 2 = 30, is the limit. So 100 is cut to 30, -5 is raised to 0,
    // and exactly 30 is accepted. All four results differ from the starting 10, so each row makes
    // a step.
    const struct {
        Index corner;
        double typed;
        double radius;
    } rows[] = {{0, 100, 30}, {2, -5, 0}, {3, 20, 20}, {1, 30, 30}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("corner ") + std::to_string(row.corner) + " typed " + std::to_string(row.typed));
        const auto rectangle = addRadiusRectangle(row.corner);
        const std::array<double, 4> before = rectangle->radii();
        type("radiusRectRadiusTextField", typedLength(row.typed));
        // Starts from the old radii and replaces one entry, so the loop also proves that the other
        // three corners were left alone.
        std::array<double, 4> expected = before;
        expected[std::size_t(row.corner)] = row.radius;
        for (std::size_t corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(rectangle->radii()[corner], expected[corner], 1e-9) << corner;
        EXPECT_EQ(undoManager().undoActionName(), "Change Corner Radius");
        undo();
        // Compared exactly, while the typed value above needs a tolerance for its trip through
        // text.
        EXPECT_EQ(rectangle->radii(), before);
    }
}

TEST_F(CornerActions, undoPutsARadiusBackOnItsCornerAfterAnotherCornerIsChosenOnTheCanvas)
{
    // Undo has to remember the corner the radius was typed for. If it wrote to the corner chosen
    // at the time of the undo, corner 0 would keep 25 while corner 2 received 10.
    const auto rectangle = addRadiusRectangle(0);
    type("radiusRectRadiusTextField", typedLength(25));
    // A click on another corner's knob chooses it without a step of its own.
    rectangle->setLastTickledVertex(2);
    undo();
    EXPECT_EQ(rectangle->radii(), (std::array<double, 4>{10, 10, 10, 10}));
}

TEST_F(CornerActions, aRadiusReenteredMakesNoStepAndOnlyTheRadiusRectangleRewritesTheField)
{
    addRadiusRectangle(1);
    type("radiusRectRadiusTextField", typedLength(10));
    EXPECT_FALSE(madeAStep());
    // On this page the field is filled again from the shape even though nothing changed, so it
    // shows the document's own formatting of 10.
    EXPECT_EQ(text("radiusRectRadiusTextField"), shownLength(10));

    auto rounded = std::make_shared<CLVRoundedRectangle>();
    rounded->setCornerRadius(10);
    rounded->bezCreateWithRect({0, 0, 100, 60});
    addSelected(rounded);
    const QString typed = typedLength(10);
    type("rndRectRadiusTextField", typed);
    EXPECT_FALSE(madeAStep());
    // The rounded rectangle's page leaves the entry exactly as typed when the radius is the same,
    // so the expected text here is the typed string and not the formatted one.
    EXPECT_EQ(text("rndRectRadiusTextField"), typed);
    type("rndRectRadiusTextField", typedLength(80));
    // The same limit holds for the single radius shared by all corners: 80 is cut to half of 60.
    EXPECT_EQ(rounded->cornerRadius(), 30);
    EXPECT_EQ(undoManager().undoActionName(), "Change Corner Radius");
    undo();
    EXPECT_EQ(rounded->cornerRadius(), 10);
}

TEST_F(CornerActions, theBoundedShapePageShowsAndSetsARealTrapezoidsLean)
{
    // Set before the shape is selected, because the page uses this form both to show a fraction
    // and to read one.
    document->displayDetails().percentFormat().setPercentForm(kPercentFormPercent);
    auto trapezoid = std::make_shared<CLVDownTrapezoid>();
    trapezoid->bezCreateWithRect({0, 0, 100, 40});
    addSelected(trapezoid);
    ASSERT_EQ(shownPage(), "BoundedShape");
    EXPECT_EQ(label("boundedShapeANameTextField"), "Lean");
    // Checks the start of the text alone, leaving decimals and any percent sign to the format.
    EXPECT_TRUE(text("boundedShapeAValueTextField").startsWith(QStringLiteral("25")));
    // No parameter B: disabled, showing 0.
    EXPECT_FALSE(field("boundedShapeBValueTextField")->isEnabled());
    EXPECT_EQ(text("boundedShapeBValueTextField"), "0");
    // The field's value is stored as typed, unchecked, and the outline follows it.
    type("boundedShapeAValueTextField", "80");
    EXPECT_DOUBLE_EQ(trapezoid->leanWidthFraction(), 0.8);
    // The outline follows the value: 0.8 of the width 100 puts this knob at x = 80, on the bottom
    // edge at y = 40.
    EXPECT_EQ(trapezoid->pointForKnob(9), (Point{80, 40}));
    EXPECT_EQ(undoManager().undoActionName(), "Change Shape");
    undo();
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0.25);
}

struct FramedShapeActions : CornerActions {
    // The double draws nothing when constructed, so the rectangle is given here, and its rebuild
    // count is 1 before the test begins.
    std::shared_ptr<FramedShapeDouble> addFramed(const CLVGraphicClass &graphicClass)
    {
        auto shape = std::make_shared<FramedShapeDouble>(graphicClass);
        shape->bezCreateWithRect({20, 20, 80, 40});
        return addSelected(shape);
    }
};

TEST_F(FramedShapeActions, theBraceParameterStepperWrapsAndUndoChoosesThePreviousOne)
{
    const auto brace = addFramed(braceClass());
    ASSERT_EQ(shownPage(), "Brace");
    // From parameter 0 one click down gives -1, which wraps to 2; the next click up gives 3, which
    // wraps to 0.
    step("braceParameterStepper", -1);
    EXPECT_EQ(brace->current, 2);
    EXPECT_EQ(undoManager().undoActionName(), "Change Brace Parameter");
    step("braceParameterStepper", 1);
    EXPECT_EQ(brace->current, 0);
    step("braceParameterStepper", 1);
    EXPECT_EQ(brace->current, 1);
    // Each undo takes back one click because step closed the group in between. The indices come
    // back in reverse order, 0 and then 2, across the wrap.
    undo();
    EXPECT_EQ(brace->current, 0);
    undo();
    EXPECT_EQ(brace->current, 2);
}

TEST_F(FramedShapeActions, parametersAreReadThroughThePercentFormatAndRebuildTheOutline)
{
    // The form decides the meaning of the same text: 50 is 0.5 as a percentage but 50 as a ratio.
    // The last value is far outside 0 to 1 and still arrives unchanged, so the action sets no
    // range of its own.
    const struct {
        int percentForm;
        const char *typed;
        double value;
    } rows[] = {{kPercentFormPercent, "50", 0.5}, {kPercentFormRatio, "50", 50}, {kPercentFormRatio, "0.4", 0.4}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " form " + std::to_string(row.percentForm));
        document->displayDetails().percentFormat().setPercentForm(row.percentForm);
        const auto shape = addFramed(boundedShapeClass());
        // Saved after the first drawing, so the later increase can come only from the typed value.
        const int rebuilds = shape->rebuilds;
        type("boundedShapeAValueTextField", row.typed);
        EXPECT_DOUBLE_EQ(shape->a, row.value);
        EXPECT_GT(shape->rebuilds, rebuilds);
        EXPECT_EQ(undoManager().undoActionName(), "Change Shape");
        type("boundedShapeBValueTextField", row.typed);
        EXPECT_DOUBLE_EQ(shape->b, row.value);
        // The two fields made two steps although they change one shape: the first undo restores b,
        // the second restores a.
        undo();
        undo();
        EXPECT_EQ(shape->a, 0.25);
        EXPECT_EQ(shape->b, 0.75);

        const auto brace = addFramed(braceClass());
        // Set on the double directly, which the drawer does not notice. Without the sync below,
        // the page would still be showing parameter 0.
        brace->current = 1;
        drawer().syncGDetailsDrawer();
        type("braceValueParameterTextField", row.typed);
        EXPECT_DOUBLE_EQ(brace->parameters[1], row.value);
        EXPECT_EQ(undoManager().undoActionName(), "Change Brace Parameter");
        undo();
        // Parameter 1 started at 0.2, so this also shows that undo wrote to the same index as the
        // edit.
        EXPECT_EQ(brace->parameters[1], 0.2);
    }
}

TEST_F(CornerActions, aBracesPageShowsTheParameterItsStepperChoosesAndKeepsItWithinTheBrace)
{
    document->displayDetails().percentFormat().setPercentForm(kPercentFormPercent);
    auto brace = std::make_shared<CLVDownBrace>();
    // The depth of 100 and the width of 200 give the limits below: a side at 0.9 needs (1 - 0.9 +
    // 0.1) * 100 = 20 at either end, so the tip can reach 180 / 200 = 0.9.
    brace->bezCreateWithRect({0, 0, 200, 100});
    addSelected(brace);
    ASSERT_EQ(shownPage(), "Brace");
    EXPECT_EQ(label("braceNameParameterTextField"), "Tip");
    EXPECT_TRUE(text("braceValueParameterTextField").startsWith(QStringLiteral("50")));

    // 95 % would crowd the corner: the tip stops 20 short of the end, and the outline follows.
    type("braceValueParameterTextField", "95");
    EXPECT_DOUBLE_EQ(brace->tipBraceFraction(), 0.9);
    EXPECT_EQ(brace->pointForKnob(9), (Point{180, 100}));
    EXPECT_EQ(undoManager().undoActionName(), "Change Brace Parameter");
    undo();
    EXPECT_DOUBLE_EQ(brace->tipBraceFraction(), 0.5);

    // Choosing the next parameter is an undo step of its own, and from here on the value field
    // edits the side instead of the tip.
    step("braceParameterStepper", 1);
    EXPECT_EQ(brace->currentBraceParameter(), 1);
    EXPECT_EQ(label("braceNameParameterTextField"), "Side");
    type("braceValueParameterTextField", "60");
    EXPECT_DOUBLE_EQ(brace->approachBraceFraction(), 0.6);
    // A shallower side leaves the tip less room: (1 - 0.6 + 0.1) of the depth from either end.
    step("braceParameterStepper", -1);
    type("braceValueParameterTextField", "95");
    // With the side at 0.6 the room needed is 0.5 * 100 = 50, so the tip stops at 150 / 200 =
    // 0.75, although the same entry gave 0.9 before.
    EXPECT_DOUBLE_EQ(brace->tipBraceFraction(), 0.75);
    // Three undos run backwards through the edits: the tip returns to 0.5, then the choice returns
    // to parameter 1, then the side returns to 0.9. Any other order would mean that two of the
    // edits had been merged.
    undo();
    EXPECT_DOUBLE_EQ(brace->tipBraceFraction(), 0.5);
    undo();
    EXPECT_EQ(brace->currentBraceParameter(), 1);
    undo();
    EXPECT_DOUBLE_EQ(brace->approachBraceFraction(), 0.9);
    EXPECT_EQ(brace->pointForKnob(10), (Point{150, 90}));

    // The radius knob chooses the radius for the page.
    Point vector{0, -10};
    (void)brace->resizeByMovingKnob(11, vector, 0);
    // Moving the knob changed the brace without passing through a drawer field, so the page has to
    // be filled again before its label and value are read.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(label("braceNameParameterTextField"), "Radius");
    EXPECT_TRUE(text("braceValueParameterTextField").startsWith(QStringLiteral("20")));
}

TEST_F(FramedShapeActions, aShapeWithoutTheParameterTakesNoValueForIt)
{
    const auto shape = addFramed(boundedShapeClass());
    // Changed after the selection, so the page still has the field enabled until the sync that
    // follows.
    shape->hasB = false;
    drawer().syncGDetailsDrawer();
    EXPECT_FALSE(field("boundedShapeBValueTextField")->isEnabled());
    // A disabled field takes no typing, so the action is called directly. The double would store
    // 0.9 if asked, so the unchanged 0.75 shows that the action stopped before the setter.
    boundedShapeBTextFieldAction(drawer(), DetailsFieldInput{0.9, std::nullopt});
    EXPECT_EQ(shape->b, 0.75);
    EXPECT_FALSE(madeAStep());
}

} // namespace
} // namespace velloran::test
