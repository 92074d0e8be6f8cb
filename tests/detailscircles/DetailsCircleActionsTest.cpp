// The circle, square and modified-circle fields typed as the user types them: a circle's radius
// and a square's side keep the pin point, a circle's circumference and diameter its centre;
// second radii never exceed the main one. Each change is one named step that undo takes back;
// an entry that evaluates to no finite number is refused.
#include "detailscircles/DetailsCircleDoubles.h"

#include "canvas/CLVDocumentController.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/shapes/modcircles/CLVCogCircle.h"
#include "model/shapes/modcircles/CLVFlatCircle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "ui/details/shapes/DetailsCircleActions.h"
#include "ui/details/DetailsFieldAction.h"

#include <QCheckBox>

#include <functional>
#include <numbers>

namespace velloran::test {
namespace {

// Drives the circle and square fields through the drawer and checks the shape behind them. A test
// selects a shape with addSelected, which empties the undo stack, then enters text with type, or
// calls a field action directly where the page offers no way to send that value. It reads the
// shape's geometry or state, compares the name of the newest undo step, and undoes to compare with
// a copy taken beforehand. Circles and squares are real shapes; most modified circles are doubles
// whose numbers sit in one comparable state, with real key and double flat circles in the last
// test.
struct CircleActions : ::testing::Test, DetailsCirclesFixture {};

// Compares corner and size one by one, so a failure names the number that is off. The tolerance
// absorbs rounding, such as 72 * pi typed as a circumference and divided by pi again.
void expectNear(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST_F(CircleActions, circlesAndSquaresHoldTheirPinOrTheirCentre)
{
    // The floor under the number typed, not under the resulting size. A radius of -4 becomes this
    // value, so the circle is twice as wide; a circumference of 0 becomes it too, so the diameter
    // is this value divided by pi.
    const double smallest = controller->graphicHalfHandleWidth() / 2;
    const double pi = std::numbers::pi;
    // Every row starts from a 50 by 50 box at (100, 100), with its centre at (125, 125) and its
    // far edges at 150. Radius 36 gives a box of 72: a top left pin keeps 100, a centre pin gives
    // 125 - 36 = 89, and a right pin gives 150 - 72 = 78. The bottom right square of side 80
    // starts at 150 - 80 = 70.
    const struct {
        bool square;
        GridRefPosition pin;
        bool centerLock;
        const char *field;
        // The number in the shape's own lengths. It goes through typedLength before it reaches the
        // field, so a row does not depend on how the document writes lengths.
        double typed;
        Rect expected;
        const char *stepName;
    } rows[] = {
        {false, GridRefPosition::TopLeft, false, "circleRadiusTextField", 36, {100, 100, 72, 72}, "Change Circle Radius"},
        {false, GridRefPosition::Center, false, "circleRadiusTextField", 36, {89, 89, 72, 72}, "Change Circle Radius"},
        // A centre lock holds the centre whatever the pin says.
        {false, GridRefPosition::BottomRight, true, "circleRadiusTextField", 36, {89, 89, 72, 72}, "Change Circle Radius"},
        {false, GridRefPosition::RightCenter, false, "circleRadiusTextField", 36, {78, 89, 72, 72}, "Change Circle Radius"},
        {false, GridRefPosition::BottomCenter, false, "circleRadiusTextField", 10, {115, 130, 20, 20}, "Change Circle Radius"},
        // Circumference and diameter keep the centre whatever the pin.
        {false, GridRefPosition::TopLeft, false, "circleDiameterTextField", 72, {89, 89, 72, 72}, "Change Circle Diameter"},
        {false, GridRefPosition::TopLeft, false, "circleCircumferenceTextField", 72 * pi, {89, 89, 72, 72},
         "Change Circle Circumference"},
        {false, GridRefPosition::TopLeft, false, "circleCircumferenceTextField", 0,
         {125 - smallest / pi / 2, 125 - smallest / pi / 2, smallest / pi, smallest / pi}, "Change Circle Circumference"},
        {false, GridRefPosition::TopLeft, false, "circleRadiusTextField", -4,
         {100, 100, 2 * smallest, 2 * smallest}, "Change Circle Radius"},
        // A square pinned at its bottom right grows up and to the left.
        {true, GridRefPosition::BottomRight, false, "squareSideTextField", 80, {70, 70, 80, 80}, "Change Square Size"},
        {true, GridRefPosition::TopCenter, false, "squareSideTextField", 80, {85, 100, 80, 80}, "Change Square Size"},
        {true, GridRefPosition::LeftCenter, false, "squareSideTextField", 0, {100, 125 - smallest / 2, smallest, smallest},
         "Change Square Size"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + std::to_string(row.typed) + " pin " + std::to_string(int(row.pin)));
        // Both kinds are handled through their common rectangle type, so one loop body can pin,
        // select and measure either.
        std::shared_ptr<CLVRectangle> shape;
        if (row.square)
            shape = std::make_shared<CLVSquare>();
        else
            shape = std::make_shared<CLVCircle>();
        shape->bezCreateWithRect({100, 100, 50, 50});
        // The pin and lock are in place before the selection and the typing, because they decide
        // which point of the box stays still when the size changes.
        setPin(*shape, row.pin, row.centerLock);
        addSelected(shape);
        const Rect before = shape->hiddenBounds();
        type(row.field, typedLength(row.typed));
        expectNear(shape->hiddenBounds(), row.expected);
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        // One undo must bring back the whole box, position as well as size, since most rows move
        // the origin too.
        undo();
        expectNear(shape->hiddenBounds(), before);
    }
}

TEST_F(CircleActions, anUnchangedOrNonFiniteEntryMakesNoStepAndShowsThePresentSize)
{
    auto circle = std::make_shared<CLVCircle>();
    circle->bezCreateWithRect({100, 100, 50, 50});
    addSelected(circle);
    // The text is read from the field instead of being written out here, so the later comparison
    // holds whatever format the document uses.
    const QString shown = text("circleRadiusTextField");
    // Three ways to change nothing: 25 is already the radius of a box 50 wide, the product
    // overflows to infinity, and the word is no number at all.
    for (const QString &typed : {typedLength(25), QStringLiteral("1e300*1e300"), QStringLiteral("radius")}) {
        SCOPED_TRACE(typed.toStdString());
        type("circleRadiusTextField", typed);
        EXPECT_FALSE(madeAStep());
        // Compared without tolerance: a refused entry must not write the shape at all, not even
        // with nearly equal numbers.
        EXPECT_EQ(circle->hiddenBounds(), Rect(100, 100, 50, 50));
        EXPECT_EQ(text("circleRadiusTextField"), shown);
    }
}

struct ModifiedCircleActions : CircleActions {
    // The double draws its outline while it is being constructed, so its rebuild count is already
    // above zero when it is returned. Tests compare with a saved count.
    std::shared_ptr<ModifiedCircleDouble> addCircle(const CLVGraphicClass &graphicClass)
    {
        return addSelected(std::make_shared<ModifiedCircleDouble>(graphicClass));
    }
    // Turns typed degrees into the angle the shape should store, using the document's own angle
    // format and the layer's vertical direction. Expectations therefore follow the same settings
    // as the field instead of assuming a plain degree to radian conversion.
    [[nodiscard]] double typedAngle(double degrees) const
    {
        return document->displayDetails().angleFormat().angleWithValue(degrees, layer().clvScale().plusDown());
    }
};

TEST_F(ModifiedCircleActions, eachFieldMakesOneNamedStepThatUndoRestoresExactly)
{
    const double smallest = controller->graphicHalfHandleWidth() / 2;
    using State = ModifiedCircleState;
    // The doubles start with centre (200, 150), main radius 50, second radius 30 and side two 40.
    // A tip radius of 80 or a side two of 70 must therefore end at 50, while 20 and 10 pass
    // unchanged. The new main radius of 45 stays above both smaller radii.
    const struct {
        const CLVGraphicClass &kind;
        const char *field;
        QString typed;
        const char *stepName;
        // Looks at the number its field is meant to change; the centre rows also require the other
        // coordinate to stay exactly as it was. It is a std::function because some rows capture
        // the floor or the fixture.
        std::function<bool(const State &)> changed;
    } rows[] = {
        {cogCircleClass(), "cogKeyRadiusTextField", typedLength(60), "Change Circle Radius",
         [](const State &s) { return std::abs(s.mainRadius - 60) < 1e-9; }},
        {cogCircleClass(), "cogKeyRadiusTextField", "0", "Change Circle Radius",
         [smallest](const State &s) { return s.mainRadius == smallest; }},
        {cogCircleClass(), "cogKeyXCenterTextField", typedAcross(260), "Change Center X",
         [](const State &s) { return std::abs(s.center.x - 260) < 1e-9 && s.center.y == 150; }},
        {cogCircleClass(), "cogKeyYCenterTextField", typedDown(90), "Change Center Y",
         [](const State &s) { return std::abs(s.center.y - 90) < 1e-9 && s.center.x == 200; }},
        // A tip radius beyond the main radius becomes the main radius.
        {cogCircleClass(), "cogKeyTipRadiusTextField", typedLength(80), "Change Tip Radius",
         [](const State &s) { return s.secondRadius == 50; }},
        {cogCircleClass(), "cogKeyTipRadiusTextField", typedLength(20), "Change Tip Radius",
         [](const State &s) { return std::abs(s.secondRadius - 20) < 1e-9; }},
        {cogCircleClass(), "cogKeyStartAngleTextField", "30", "Change Start Angle",
         [this](const State &s) { return std::abs(s.startAngle - typedAngle(30)) < 1e-9; }},
        // A key is a cog: its angles are typed too.
        {keyCircleClass(), "cogKeyEndAngleTextField", "300", "Change End Angle",
         [this](const State &s) { return std::abs(s.endAngle - typedAngle(300)) < 1e-9; }},
        {flatCircleClass(), "flatCircleAngleTextField", "45", "Change Angle",
         [this](const State &s) { return std::abs(s.flatAngle - typedAngle(45)) < 1e-9; }},
        {flatCircleClass(), "flatCircleSide1RadiusTextField", typedLength(10), "Change Tip Radius",
         [](const State &s) { return std::abs(s.secondRadius - 10) < 1e-9; }},
        {doubleFlatCircleClass(), "flatCircleSide2RadiusTextField", typedLength(70), "Change Side 2",
         [](const State &s) { return s.sideTwoRadius == 50; }},
        {doubleFlatCircleClass(), "flatCircleRadiusTextField", typedLength(45), "Change Circle Radius",
         [](const State &s) { return std::abs(s.mainRadius - 45) < 1e-9; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field + std::string(" ") + row.typed.toStdString());
        const auto circle = addCircle(row.kind);
        // A full copy, taken after the selection, so that the later comparison also catches a
        // change to a number the row's own check does not read.
        const State before = circle->state;
        const int rebuilds = circle->rebuilds;
        type(row.field, row.typed);
        EXPECT_TRUE(row.changed(circle->state));
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        // A number's change rebuilds the outline; a move carries it.
        if (std::string_view(row.field).find("Center") == std::string_view::npos) {
            // Needed because the double's outline depends on its centre and main radius alone. A
            // new tip radius or angle leaves the path looking the same, and the counter is what
            // shows that the outline was rebuilt.
            EXPECT_GT(circle->rebuilds, rebuilds);
        }
        undo();
        // Exact equality of all the numbers: undo has to restore the old values themselves, not
        // values that come close after another conversion.
        EXPECT_EQ(circle->state, before);
    }
}

TEST_F(ModifiedCircleActions, theMajorArcBoxIsOneStepAndUndoRestoresBoxAndShape)
{
    const auto circle = addCircle(flatCircleClass());
    auto *box = control<QCheckBox>("flatCircleMajorArcCheckbox");
    // The lookup gives null if the name or widget type does not match, and the test must stop
    // before the click uses the pointer.
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_TRUE(circle->state.majorArc);
    EXPECT_EQ(undoManager().undoActionName(), "Change Major Arc");
    undo();
    EXPECT_FALSE(circle->state.majorArc);
    // The box has to follow the undo as well as the shape, otherwise the page would show a flag
    // the circle no longer has.
    EXPECT_FALSE(box->isChecked());
    // The same flag again makes no step.
    undoManager().removeAllActions();
    // Called directly because a click would flip the box and so could not send the value already
    // set. With the stack emptied first, any step found afterwards comes from this call.
    flatCircleMajorArcCheckboxAction(drawer(), false);
    EXPECT_FALSE(madeAStep());
}

TEST_F(ModifiedCircleActions, fieldsOfAnotherKindDoNothing)
{
    // A flat circle has no start angle: the cog's field action leaves it alone.
    const auto circle = addCircle(flatCircleClass());
    const ModifiedCircleState before = circle->state;
    // Calling the actions directly bypasses the page, so the refusal must come from the actions
    // themselves. Both inputs differ from the stored 0.25 and 40, so a write would show in the
    // state comparison.
    cogStartAngleTextFieldAction(drawer(), DetailsFieldInput{30.0, std::nullopt});
    // The second side can be edited on a double flat circle alone; on a single flat circle this
    // action must leave the stored number as it is.
    flatCircleSecondRadiusTextFieldAction(drawer(), DetailsFieldInput{20.0, std::nullopt});
    EXPECT_EQ(circle->state, before);
    EXPECT_FALSE(madeAStep());
}

TEST_F(ModifiedCircleActions, theRealKindsAreEditedAndRebuiltThroughTheirPages)
{
    const auto key = std::make_shared<CLVKeyCircle>();
    key->beginModifiedCircleCreation(nullptr, {200, 150});
    // Dragging from the centre (200, 150) to (250, 150) gives a radius of 50. The second radius
    // starts at that same value, which is why the undo below expects 50.
    key->modifiedCircleCreationTo({250, 150}, 0);
    addSelected(key);
    // A copy of the outline before the edit. Unlike the double, a real key draws its second
    // radius, so the path itself can show the rebuild and its undo.
    const BezierPath drawn = key->path();
    type("cogKeyTipRadiusTextField", typedLength(30));
    EXPECT_NEAR(key->secondRadiusModifiedCircle(), 30, 1e-9);
    // The keyway is deeper.
    EXPECT_FALSE(key->path() == drawn);
    EXPECT_EQ(undoManager().undoActionName(), "Change Tip Radius");
    undo();
    EXPECT_NEAR(key->secondRadiusModifiedCircle(), 50, 1e-9);
    EXPECT_TRUE(key->path() == drawn);

    const auto twice = std::make_shared<CLVDoubleFlatCircle>();
    twice->beginModifiedCircleCreation(nullptr, {200, 150});
    // This drag is 40 long, so both the circle and its second side start at 40, and 20 is a real
    // change within the limit.
    twice->modifiedCircleCreationTo({240, 150}, 0);
    addSelected(twice);
    type("flatCircleSide2RadiusTextField", typedLength(20));
    EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 20, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Side 2");
    undo();
    EXPECT_NEAR(twice->secondRadiusDoubleFlatCircle(), 40, 1e-9);
}

} // namespace
} // namespace velloran::test
