/*
 * Edits rotated rectangles, math shapes, pivots and orthogonal paths through their details pages
 * and checks the shape, the step's name and undo. Two doubles put the drawer's role interfaces on
 * real shapes; they store what they are given, so limits and tolerances seen through them come
 * from the actions. Other tests use the real math shapes, which may clamp a value themselves.
 * Shapes are added and selected and the undo history is cleared before the first entry, so that
 * stepMade and stepName speak of the edit under test.
 */
#include "DetailsPointActionsFixture.h"

#include "foundation/FormattedNumber.h"
#include "model/connectors/CLVConnector.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/GraphicKind.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/math/CLVParabolaMath.h"
#include "model/math/CLVGaussianMath.h"
#include "model/math/CLVSinXOverXMath.h"
#include "model/shapes/CLVRotatedRect.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/paths/DetailsShapeRoleActions.h"

#include <cmath>

namespace velloran::test {
namespace {

// A math shape, a kind still to come, as the drawer sees it: a turned rectangle with two
// variables and a count of cubic segments, each rebuilt into the outline.
class MathShapeDouble final : public CLVRotatedRect, public MathShapeDetailsRole, public MathRotRectEditRole {
public:
    // The function-local static is built once, on the first call, so every object of this kind
    // refers to the same description. The name in it is "CLVMathRotRect", not that of the C++
    // class.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVMathRotRect",
                                                  .superclass = &CLVRotatedRect::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<MathShapeDouble>,
                                                  .menuNameKey = "Sine Wave"};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Answers for the two roles added here and passes other ids to the base class; without that
    // last call the rectangle's own roles could no longer be found.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == MathRotRectEditRole::kRoleId)
            return roleAs<MathRotRectEditRole>(this);
        return id == MathShapeDetailsRole::kRoleId ? roleAs<MathShapeDetailsRole>(this) : CLVRotatedRect::roleFor(id);
    }
    // This getter and the three after it hand on the rectangle's own numbers. The base class must
    // be named in the call: a plain call would reach this same override again and never return.
    [[nodiscard]] Point centerRotatedRect() const override { return CLVRotatedRect::centerRotatedRect(); }
    [[nodiscard]] double widthRotatedRect() const override { return CLVRotatedRect::widthRotatedRect(); }
    [[nodiscard]] double heightRotatedRect() const override { return CLVRotatedRect::heightRotatedRect(); }
    [[nodiscard]] double angleRotatedRect() const override { return CLVRotatedRect::angleRotatedRect(); }
    [[nodiscard]] Index cubicSegments() const override { return segments_; }
    // Stores the count without a limit and without rebuilding, as the variables' setters below do.
    // The clamping and the rebuild that the tests expect must therefore come from the caller.
    void setCubicSegments(Index segments) override { segments_ = segments; }
    [[nodiscard]] bool acceptsCubicSegmentsInput() const override { return true; }
    [[nodiscard]] std::optional<QString> titleVariable1() const override { return QStringLiteral("Cycles"); }
    [[nodiscard]] std::optional<QString> titleVariable2() const override { return QStringLiteral("Phase"); }
    [[nodiscard]] double mathVariable1() const override { return variables_[0]; }
    void setMathVariable1(double value) override { variables_[0] = value; }
    [[nodiscard]] double mathVariable2() const override { return variables_[1]; }
    void setMathVariable2(double value) override { variables_[1] = value; }
    // Six decimals, so a value such as 9.25005 is not rounded away when it is shown.
    [[nodiscard]] NumberFormatter variable1Formatter() const override { return {QStringLiteral("###0.000000"), false}; }
    [[nodiscard]] NumberFormatter variable2Formatter() const override { return {QStringLiteral("###0.000000"), false}; }
    // The outline is rebuilt from the numbers: the tests count the rebuilds.
    void bezCreate() override
    {
        // Building the shape in addTurnedRect counts too, so a test compares with a count it noted
        // before, not with 0.
        ++rebuilds;
        CLVRotatedRect::bezCreate();
    }
    int rebuilds = 0;

private:
    // Starting values that the tests rely on: variable 1 must still be 2.5 after variable 2 has
    // been edited.
    Index segments_ = 24;
    double variables_[2] = {2.5, 7};
};

// An orthogonal path, a kind still to come: a connector with a radius per corner and a join.
class OrthogonalPathDouble final : public CLVConnector, public OrthogonalPathDetailsRole, public OrthogonalPathEditRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVOrthogonalPath",
                                                  .superclass = &CLVConnector::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<OrthogonalPathDouble>,
                                                  .detailsPage = "OrthogonalPath"};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == OrthogonalPathEditRole::kRoleId)
            return roleAs<OrthogonalPathEditRole>(this);
        return id == OrthogonalPathDetailsRole::kRoleId ? roleAs<OrthogonalPathDetailsRole>(this) : CLVConnector::roleFor(id);
    }
    [[nodiscard]] std::int32_t orthogonalJoin() const override { return join; }
    void setOrthogonalJoin(std::int32_t code) override { join = code; }
    // Elements 1 and 2 have the radii at indexes 0 and 1; any other element, such as the path's
    // two ends, gives 0. The range is checked before 1 is taken off, so element 0 never reads in
    // front of the array.
    [[nodiscard]] double radiusForPoint(Index element) const override
    {
        return element >= 1 && element <= Index(std::size(radii)) ? radii[element - 1] : 0;
    }
    // Keeps the same range as the getter: a radius for an element other than 1 or 2 is dropped.
    void setRadiusForPoint(double radius, Index element) override
    {
        if (element >= 1 && element <= Index(std::size(radii)))
            radii[element - 1] = radius;
    }
    // Public so that the tests can read what an action stored. The join starts as the radius one,
    // which makes "Miter" a real change.
    std::int32_t join = CLVConnectorSpec::kOrthogonalJoinRadius;
    double radii[2] = {4, 6};
};

// Adds a 40 by 20 rectangle of the given kind, centred on (200, 150) and turned by 0.5, and makes
// it the only selection. The outline is built after the numbers are set, because it is made from
// them. The history is cleared last, so neither adding nor selecting leaves a step. With
// centerLock a resize keeps the centre; without it, knob 1.
template <class Kind>
std::shared_ptr<Kind> addTurnedRect(DetailsPointActionsFixture &f, bool centerLock)
{
    auto rect = std::make_shared<Kind>();
    rect->setCenterRotatedRect({200, 150});
    rect->setWidthRotatedRect(40);
    rect->setHeightRotatedRect(20);
    rect->setAngleRotatedRect(0.5);
    rect->bezCreate();
    DetailsDrawerFixture::setPin(*rect, GridRefPosition::Center, centerLock);
    f.addQuietly(rect);
    f.select({rect});
    f.undoManager().removeAllActions();
    return rect;
}

TEST_F(PointActions, aRotatedRectanglesSizeHoldsKnobOneUnlessItsCentreIsLocked)
{
    auto rect = addTurnedRect<CLVRotatedRect>(*this, false);
    ASSERT_EQ(shownPage(), "RotRect");
    const Point knob = rect->pointForKnob(1);
    // Knob 1 is the outline's first corner.
    expectNear(knob, pointOf(*rect, 0));
    // With a corner held, growing from 40 to 80 moves the centre by 20 along the turned width.
    // Undo must therefore restore the centre as well as the width, which the check on (200, 150)
    // shows.
    type("rotRectWidthTextField", "80");
    EXPECT_EQ(stepName(), "Change Width");
    EXPECT_DOUBLE_EQ(rect->widthRotatedRect(), 80);
    expectNear(rect->pointForKnob(1), knob);
    expectNear(pointOf(*rect, 0), knob);
    // A width of nothing is the smallest one, knob 1 still held.
    type("rotRectWidthTextField", "0");
    EXPECT_DOUBLE_EQ(rect->widthRotatedRect(), controller->graphicHalfHandleWidth() / 2);
    expectNear(rect->pointForKnob(1), knob);
    undo();
    undo();
    EXPECT_DOUBLE_EQ(rect->widthRotatedRect(), 40);
    expectNear(rect->centerRotatedRect(), {200, 150});

    // The helper selects the new rectangle, so from here on the page's fields edit this one and
    // not the first.
    auto locked = addTurnedRect<CLVRotatedRect>(*this, true);
    type("rotRectHeightTextField", "60");
    EXPECT_DOUBLE_EQ(locked->heightRotatedRect(), 60);
    expectNear(locked->centerRotatedRect(), {200, 150});
    // The value shown typed again changes nothing and makes no step.
    undoManager().removeAllActions();
    type("rotRectHeightTextField", text("rotRectHeightTextField"));
    EXPECT_FALSE(stepMade());
    // The lock only decides what a resize holds: a typed centre still moves the shape, 50 across
    // here.
    type("rotRectXTextField", typedAcross(250));
    EXPECT_EQ(stepName(), "Change X Center Rotated Rectangle");
    expectNear(locked->centerRotatedRect(), {250, 150});
}

TEST_F(PointActions, aMathShapesCubicSegmentsAndVariablesAreStepsThatRebuildIt)
{
    auto math = addTurnedRect<MathShapeDouble>(*this, true);
    ASSERT_EQ(shownPage(), "Math");
    // The fraction is dropped, not rounded (1.9 gives 1, 2.5 gives 2), and the result is kept
    // within 1 to 1000.
    const struct {
        const char *typed;
        Index expected;
    } counts[] = {{"1.9", 1}, {"0", 1}, {"-7", 1}, {"2.5", 2}, {"5000", 1000}};
    for (const auto &row : counts) {
        // Starts every row from 24. Three rows expect 1, and without the reset the later two would
        // pass even if their entry were ignored.
        math->setCubicSegments(24);
        type("mathCubicSegmentsTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(math->cubicSegments(), row.expected) << row.typed;
    }
    // The count already there makes no step.
    undoManager().removeAllActions();
    // Drops to 1000, the count the last row left behind.
    type("mathCubicSegmentsTextField", "1000.7");
    EXPECT_FALSE(stepMade());

    // Only a rise in this count is asked for, so an edit may rebuild more than once.
    const int rebuilds = math->rebuilds;
    type("mathVariable2TextField", "9.25");
    EXPECT_EQ(stepName(), "Change Math Variable 2");
    EXPECT_DOUBLE_EQ(math->mathVariable2(), 9.25);
    EXPECT_GT(math->rebuilds, rebuilds);
    // Within 1e-4 is no change; the field keeps what was typed.
    undoManager().removeAllActions();
    type("mathVariable2TextField", "9.25005");
    EXPECT_FALSE(stepMade());
    EXPECT_EQ(text("mathVariable2TextField"), "9.25005");
    // Undo returns to 9.25 and not to 9.25005, which shows that the ignored entry never reached
    // the shape.
    type("mathVariable2TextField", "1");
    undo();
    EXPECT_DOUBLE_EQ(math->mathVariable2(), 9.25);
    EXPECT_DOUBLE_EQ(math->mathVariable1(), 2.5);
}

// The page over a real adjustable parabola: its shift typed is clamped, redraws the curve's vertex
// and is undone; its segment count rebuilds it.
TEST_F(PointActions, anAdjustableParabolasShiftIsTypedClampedAndUndone)
{
    auto parabola = addTurnedRect<CLVAdjustParabolic>(*this, true);
    ASSERT_EQ(shownPage(), "Math");
    EXPECT_EQ(label("mathVariable1Title"), "Shift:");
    // The parabola has a shift and no second variable, so only the first field takes input.
    EXPECT_TRUE(field("mathVariable1TextField")->isEnabled());
    EXPECT_FALSE(field("mathVariable2TextField")->isEnabled());
    EXPECT_EQ(text("mathCubicSegmentsTextField"), "2");
    const Point vertex = parabola->pointForKnob(CLVParabolaMath::kShiftKnob);
    type("mathVariable1TextField", "0.8");
    EXPECT_EQ(stepName(), "Change Math Variable 1");
    // The typed 0.8 is beyond the limit and is stored as 0.5.
    EXPECT_DOUBLE_EQ(parabola->xShiftParabola(), 0.5);
    // The vertex went down the right edge to the lower corner, and the curve with it.
    expectNear(parabola->pointForKnob(CLVParabolaMath::kShiftKnob), parabola->pointForKnob(8));
    // With two segments the outline is a move and two curves, so element 2 is the last one. A
    // different starting count would need another index here.
    expectNear(pointOf(*parabola, 2), parabola->pointForKnob(8));
    undo();
    EXPECT_DOUBLE_EQ(parabola->xShiftParabola(), 0);
    expectNear(parabola->pointForKnob(CLVParabolaMath::kShiftKnob), vertex);
    type("mathCubicSegmentsTextField", "7");
    EXPECT_EQ(parabola->cubicSegments(), 7u);
    // One move and one curve for each of the 7 segments make 8 elements.
    EXPECT_EQ(parabola->path().elementCount(), 8u);
}

// The page over a bell and a sin(x)/x curve: both variables titled, typed values clamped where
// the kind clamps them and undone, the segment count the kind's own, the sinc's in tenths.
TEST_F(PointActions, aBellsAndASincCurvesVariablesAreTypedOnTheMathPage)
{
    auto bell = addTurnedRect<CLVGaussianMath>(*this, true);
    ASSERT_EQ(shownPage(), "Math");
    EXPECT_EQ(label("mathVariable1Title"), "Sigma:");
    EXPECT_EQ(label("mathVariable2Title"), "Shift:");
    EXPECT_TRUE(field("mathVariable2TextField")->isEnabled());
    // Sigma has a lower limit, so 0.05 becomes 0.1; the shift typed below has an upper one, so 1.5
    // becomes 1.
    type("mathVariable1TextField", "0.05");
    EXPECT_EQ(stepName(), "Change Math Variable 1");
    EXPECT_DOUBLE_EQ(bell->sigmaMaxGaussianMath(), 0.1);
    EXPECT_EQ(bell->cubicSegments(), 9u);
    type("mathVariable2TextField", "1.5");
    EXPECT_DOUBLE_EQ(bell->shiftGaussianMath(), 1);
    // The peak went up the left edge to the upper corner.
    expectNear(bell->pointForKnob(CLVGaussianMath::kShiftKnob), bell->pointForKnob(1));
    // Takes back the shift alone, as the sigma was typed as a step of its own.
    undo();
    EXPECT_DOUBLE_EQ(bell->shiftGaussianMath(), 0);

    auto sinc = addTurnedRect<CLVSinXOverXMath>(*this, true);
    ASSERT_EQ(shownPage(), "Math");
    EXPECT_EQ(text("mathVariable1TextField"), "10.0");
    type("mathVariable1TextField", "25");
    EXPECT_DOUBLE_EQ(sinc->sigmaMaxSinXOverXMath(), 25);
    EXPECT_EQ(sinc->cubicSegments(), 75u);
    // The count field must follow the shape after an edit of another field.
    EXPECT_EQ(text("mathCubicSegmentsTextField"), "75");
}

TEST_F(PointActions, aPivotsNestingAndFractionsAreUndoneThroughTheirOwnActions)
{
    auto pivot = std::make_shared<CLVPivotInteractive>();
    auto member = std::make_shared<CLVRectangle>();
    member->bezCreateWithRect({100, 100, 80, 40});
    // The member has its outline before it joins the group, and the group has its member before it
    // is added to the drawing.
    pivot->groupAddGraphic(member);
    addQuietly(pivot);
    select({pivot});
    undoManager().removeAllActions();
    ASSERT_NE(pivot->groupEdit(), kGroupEditSolid);
    auto *nesting = drawer().detailsTabView()->findChild<QCheckBox *>(QStringLiteral("pivotNestingButton"));
    // ASSERT leaves the test here if the button is not found; EXPECT would go on to use the null
    // pointer.
    ASSERT_NE(nesting, nullptr);
    ASSERT_TRUE(nesting->isChecked());
    // A ticked box stands for a group that is not solid, so this click unticks it and makes the
    // group solid. Undo and redo have to move the box and the group together.
    nesting->click();
    EXPECT_EQ(pivot->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(stepName(), "Change Pivot Nesting");
    undo();
    EXPECT_EQ(pivot->groupEdit(), kGroupEditFixed);
    EXPECT_TRUE(nesting->isChecked());
    redo();
    EXPECT_EQ(pivot->groupEdit(), kGroupEditSolid);

    // Fractions within 1e-4 of the present one are no change.
    const double across = pivot->pivotRefAcrossFract();
    undoManager().removeAllActions();
    // Calls the action itself with a fraction, so the rounding of a text field plays no part. 5e-5
    // is half the tolerance.
    pivotPctAcrossTextFieldAction(drawer(), DetailsFieldInput{across + 5e-5, across + 5e-5});
    EXPECT_FALSE(stepMade());
    pivotPctAcrossTextFieldAction(drawer(), DetailsFieldInput{0.25, 0.25});
    EXPECT_NEAR(pivot->pivotRefAcrossFract(), 0.25, 1e-9);
    EXPECT_EQ(stepName(), "Change Pivot Across");
    undo();
    EXPECT_NEAR(pivot->pivotRefAcrossFract(), across, 1e-9);
}

TEST_F(PointActions, anOrthogonalPathsCornerWrapsAndItsJoinAndRadiusAreSteps)
{
    // Registered before addOutline asks for the class by its name. The cast below confirms that
    // the path made is the double.
    registerGraphicClass(OrthogonalPathDouble::staticGraphicClass());
    auto path = addOutline("CLVOrthogonalPath", polyline({{10, 10}, {110, 10}, {110, 60}, {200, 60}}));
    auto *corners = dynamic_cast<OrthogonalPathDouble *>(path.get());
    ASSERT_NE(corners, nullptr);
    showQuietly(path, 1);
    ASSERT_EQ(shownPage(), "OrthogonalPath");
    auto *stepper = control<QSpinBox>("orthPathCornerStepper");
    ASSERT_NE(stepper, nullptr);
    // A spin box holds a set value within its range, so the stepper's range must reach past both
    // ends, to -1 and 4, for these values to arrive. With elements 0 to 3, -1 wraps to 3 and 4 to
    // 0.
    stepper->setValue(-1);
    EXPECT_EQ(path->lastTickledVertex(), 3);
    EXPECT_EQ(stepName(), "Change Orthogonal Path Segment");
    stepper->setValue(4);
    EXPECT_EQ(path->lastTickledVertex(), 0);
    undo();
    EXPECT_EQ(path->lastTickledVertex(), 3);
    // Back at element 1, the corner whose radius is radii[0]; the radius entries below depend on
    // this selection.
    undo();
    EXPECT_EQ(path->lastTickledVertex(), 1);

    callOrthogonalShapeAction(drawer(), QStringLiteral("Miter"));
    EXPECT_EQ(corners->join, CLVConnectorSpec::kOrthogonalJoinMiter);
    EXPECT_EQ(stepName(), "Change Orthogonal Path Shape");
    undo();
    EXPECT_EQ(corners->join, CLVConnectorSpec::kOrthogonalJoinRadius);

    // A radius within 0.001 is applied as no step of its own.
    undoManager().removeAllActions();
    type("orthPathRadiusTextField", "4.0004");
    EXPECT_FALSE(stepMade());
    EXPECT_DOUBLE_EQ(corners->radii[0], 4.0004);
    // Undoing this returns to 4.0004 and not to 4: the small change made no step, yet it is the
    // value the next step starts from.
    type("orthPathRadiusTextField", "12");
    EXPECT_EQ(stepName(), "Change Orthogonal Path Radius");
    undo();
    EXPECT_DOUBLE_EQ(corners->radii[0], 4.0004);
}

} // namespace
} // namespace velloran::test
