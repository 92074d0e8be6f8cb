// The arc, pie and spiral pages' field actions typed as the user types them: each change is one
// named step that undo takes back exactly; unchanged, refused and non-finite entries make none.
#include "detailsarcs/DetailsArcFixture.h"

#include "canvas/CLVDocumentController.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace velloran::test {
namespace {

// Types into the arc and spiral fields of the details drawer, then compares the model, the undo
// step's name and the state after undo with what the entry should give. A test begins with addArc,
// which selects the new arc and empties the undo stack, so whatever the stack holds afterwards
// came from the test itself. The size field has one widget for five meanings, so the arc report
// must be set before anything is typed there. Values go in through the drawing's own formats
// (typedLength, typedAngle, typedRatio) and come out of the model in canvas units and radians.
constexpr double pi = std::numbers::pi;

struct ArcActions : ::testing::Test, DetailsArcFixture {
    // Turns a fraction into the number the user would enter under the drawing's percent format.
    // Twelve decimals keep the rounding of the text far below the 1e-9 that near allows.
    [[nodiscard]] QString typedRatio(double fraction) const
    {
        return QString::number(document->displayDetails().percentFormat().valueWithRatio(fraction), 'f', 12);
    }
};

// What an arc is, all of it, to compare before and after an undo.
struct ArcState {
    // stateOf fills these by position, so a field added or moved here must be added or moved there
    // too. The defaulted comparison is exact on every double: an undo that recomputed a value and
    // missed by one bit would fail.
    Point center;
    double radius;
    double start;
    double end;
    bool clockwise;
    Point axes;
    double orientation;
    Rect bounds;
    bool operator==(const ArcState &) const = default;
};

// Reads the bounds along with the numbers, so a comparison also catches an undo that restores the
// angles but leaves the outline where the change had put it.
ArcState stateOf(CLVArc &arc)
{
    return {arc.centerArc(),     arc.radiusArc(), arc.startAngleArc(),    arc.endAngleArc(),
            arc.clockwiseArc(), arc.axesArc(),   arc.orientationArc(), arc.hiddenBounds()};
}

// An absolute tolerance, for values that went through text and a unit conversion. A NaN on either
// side is near nothing, since the comparison is then false.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// Runs a table of entries, one fresh arc to a row, and takes each change back before the next row
// starts.
TEST_F(ArcActions, eachFieldMakesOneNamedStepThatUndoRestoresExactly)
{
    // The least radius the size field gives: an entry of 0 below ends here, not at an empty arc.
    const double smallest = controller->graphicHalfHandleWidth() / 2;
    // The check is a std::function because the row for radius 0 captures smallest, which a plain
    // function pointer could not hold. In the median row the arc from 0 to 90 degrees has its
    // median at 45; typing 90 turns both ends by 45, giving 45 to 135.
    const struct {
        std::int32_t report;
        bool clockwise;
        const char *field;
        QString typed;
        const char *stepName;
        std::function<bool(const CLVArc &)> changed;
    } rows[] = {
        {0, true, "arcRadiusTextField", typedLength(72), "Change arc radius",
         [](const CLVArc &a) { return near(a.radiusArc(), 72); }},
        {0, true, "arcRadiusTextField", "0", "Change arc radius",
         [smallest](const CLVArc &a) { return a.radiusArc() == smallest; }},
        // The end moves along the arc's direction until it sweeps the entry; the start stays.
        {2, true, "arcRadiusTextField", typedAngle(pi), "Change arc included angle",
         [](const CLVArc &a) { return near(a.startAngleArc(), 0) && near(a.endAngleArc(), pi); }},
        {2, false, "arcRadiusTextField", typedAngle(pi), "Change arc included angle",
         [](const CLVArc &a) { return near(a.startAngleArc(), 0) && near(a.endAngleArc(), pi); }},
        // Both ends turn with the median.
        {3, true, "arcRadiusTextField", typedAngle(pi / 2), "Change arc median angle",
         [](const CLVArc &a) { return near(a.startAngleArc(), pi / 4) && near(a.endAngleArc(), 3 * pi / 4); }},
        {0, true, "arcXCenterTextField", typedAcross(260), "Change X Center Arc",
         [](const CLVArc &a) { return near(a.centerArc().x, 260) && a.centerArc().y == 150; }},
        {0, true, "arcYCenterTextField", typedDown(90), "Change Y Center Arc",
         [](const CLVArc &a) { return near(a.centerArc().y, 90) && a.centerArc().x == 200; }},
        {0, true, "arcStartAngleTextField", typedAngle(pi / 6), "Change Start Angle",
         [](const CLVArc &a) { return near(a.startAngleArc(), pi / 6); }},
        {0, true, "arcEndAngleTextField", typedAngle(pi), "Change End Angle",
         [](const CLVArc &a) { return near(a.endAngleArc(), pi); }},
        {0, true, "arcYElipticalTextField", typedRatio(0.5), "Change Arc Minor Eliptical",
         [](const CLVArc &a) { return a.axesArc() == Point{1, 0.5}; }},
        // Below the smallest ratio: the smallest.
        {0, true, "arcXElipticalTextField", typedRatio(0.01), "Change Arc Major Eliptical",
         [](const CLVArc &a) { return a.axesArc() == Point{kMinAxesArcLimit, 1}; }},
    };
    // The arcs of earlier rows stay in the drawing, but the newest is the one selected, so the
    // fields act on it.
    for (const auto &row : rows) {
        // The middle operand has to be a std::string, because two character pointers cannot be
        // added.
        SCOPED_TRACE(row.field + std::string(" ") + row.typed.toStdString());
        // Counter-clockwise, 0 to 270 sweeps a quarter: its end at 180 sweeps a half.
        const auto arc = row.clockwise ? addArc(0, 90, true) : addArc(0, 270, false);
        // Comes after addArc and before type: the report decides whether the same text is read as
        // a radius, an included angle or a median angle.
        setArcReport(row.report);
        const ArcState before = stateOf(*arc);
        type(row.field, row.typed);
        EXPECT_TRUE(row.changed(*arc));
        // The outline follows the numbers.
        EXPECT_NE(arc->hiddenBounds(), before.bounds);
        // Read before the undo, which moves the step off the undo stack and its name with it.
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        undo();
        EXPECT_EQ(stateOf(*arc), before);
    }
}

// Checks the two changes one after the other on the same arc; the second can reuse the first state
// because the first undo has restored it exactly.
TEST_F(ArcActions, theOrientationOfAnEllipticalArcAndTheDirectionAreStepsOfTheirOwn)
{
    // The axes must differ, since a round arc has its orientation field disabled.
    const auto arc = addArc(0, 90, true, {2, 1}, 0);
    const ArcState before = stateOf(*arc);
    type("arcAxesTextField", typedAngle(pi / 3));
    EXPECT_TRUE(near(arc->orientationArc(), pi / 3));
    EXPECT_EQ(undoManager().undoActionName(), "Change Arc Orientation");
    undo();
    EXPECT_EQ(stateOf(*arc), before);

    // A click toggles the box and sends its signals as the user's click does, which setting the
    // checked state would not do in full.
    control<QCheckBox>("arcClockwiseCheckbox")->click();
    EXPECT_FALSE(arc->clockwiseArc());
    EXPECT_EQ(undoManager().undoActionName(), "Change Clockwise");
    EXPECT_FALSE(control<QCheckBox>("arcClockwiseCheckbox")->isChecked());
    undo();
    EXPECT_EQ(stateOf(*arc), before);
    // The box must follow the undo as well as the model, or the next click would toggle from the
    // wrong side.
    EXPECT_TRUE(control<QCheckBox>("arcClockwiseCheckbox")->isChecked());
}

// One arc serves the whole table, because no row may change it.
TEST_F(ArcActions, refusedUnchangedAndNonFiniteEntriesMakeNoStepAndShowThePresentValue)
{
    const auto arc = addArc(0, 90, true);
    const ArcState before = stateOf(*arc);
    // The arc is a quarter of a circle of radius 50, so its length is 50 * pi / 2 = 25 * pi and
    // its chord 50 * sqrt 2: typing these asks for what is already there. The product 1e300*1e300
    // is beyond the range of a double and comes out infinite.
    const struct {
        std::int32_t report;
        const char *field;
        QString typed;
    } rows[] = {
        // The arc's own length and chord.
        {1, "arcRadiusTextField", typedLength(25 * pi)},
        {4, "arcRadiusTextField", typedLength(50 * std::numbers::sqrt2)},
        {0, "arcRadiusTextField", typedLength(50)},
        {0, "arcRadiusTextField", "1e300*1e300"},
        {2, "arcRadiusTextField", "1e300*1e300"},
        {0, "arcStartAngleTextField", "1e300*1e300"},
        {0, "arcXElipticalTextField", "1e300*1e300"},
        // A ratio within a thousandth of the present one is the present one.
        {0, "arcXElipticalTextField", typedRatio(1.0005)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field + std::string(" ") + row.typed.toStdString());
        setArcReport(row.report);
        // Taken after the report is set, as the report changes what the field shows, and before
        // typing, so the last check proves that the refused text was replaced.
        const QString shown = text(row.field);
        type(row.field, row.typed);
        // The stack was emptied by addArc, so a step left by any earlier row would show up here
        // too.
        EXPECT_FALSE(madeAStep());
        EXPECT_EQ(stateOf(*arc), before);
        EXPECT_EQ(text(row.field), shown);
    }
}

// Length and chord are not stored but follow from the end angle, so these entries are checked by
// measuring the arc again, within a tolerance.
TEST_F(ArcActions, aLengthOrChordEntryMovesTheEndAngleAloneAndUndoSolvesBack)
{
    // The measure is a pointer to a member function, which lets one loop read the length in the
    // first row and the chord in the second.
    const struct {
        std::int32_t report;
        double typed;
        const char *stepName;
        double (CLVArc::*measure)() const;
    } rows[] = {
        // Of an arc stretched and turned.
        {1, 100, "Change arc length", &CLVArc::arcLength},
        {4, 80, "Change arc chord", &CLVArc::chord},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stepName);
        const auto arc = addArc(0, 90, true, {1.5, 1}, 20);
        setArcReport(row.report);
        const ArcState before = stateOf(*arc);
        // The outer parentheses are needed because a call binds tighter than the member pointer
        // operator.
        const double measured = ((*arc).*row.measure)();
        type("arcRadiusTextField", typedLength(row.typed));
        EXPECT_NEAR(((*arc).*row.measure)(), row.typed, 1e-3);
        EXPECT_EQ(arc->startAngleArc(), before.start);
        EXPECT_EQ(arc->radiusArc(), before.radius);
        EXPECT_EQ(arc->axesArc(), before.axes);
        // The field shows the length the arc really got, measured again, not the text as typed.
        EXPECT_EQ(text("arcRadiusTextField"), shownLength(((*arc).*row.measure)()));
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        undo();
        EXPECT_NEAR(((*arc).*row.measure)(), measured, 1e-3);
        // The end angle comes back within 1e-4 and not bit for bit, so the whole state is not
        // compared here as it is in the other tests.
        EXPECT_NEAR(arc->endAngleArc(), before.end, 1e-4);
    }
    // A length needs a radius above the smallest length.
    const auto dot = addArc(0, 90, true);
    // Half of the smallest radius the size field gives, set on the model directly because an entry
    // in the field would be raised to that smallest value.
    dot->setRadiusArc(controller->graphicHalfHandleWidth() / 4);
    dot->bezCreate();
    // Also syncs the drawer, which has not yet seen the radius set behind its back.
    setArcReport(1);
    type("arcRadiusTextField", typedLength(100));
    EXPECT_FALSE(madeAStep());
}

// With equal axes an orientation is no more than a turn of both ends, so it moves into the angles:
// 10 + 30 = 40 and 100 + 30 = 130 degrees, with the orientation back at 0. The arc keeps its place
// on the canvas.
TEST_F(ArcActions, makingAnArcRoundFoldsItsOrientationIntoItsAnglesInOneStep)
{
    const auto arc = addArc(10, 100, true, {0.5, 1}, 30);
    const ArcState before = stateOf(*arc);
    type("arcXElipticalTextField", typedRatio(1));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(arc->axesArc(), (Point{1, 1}));
    EXPECT_TRUE(near(arc->orientationArc(), 0));
    EXPECT_TRUE(near(arc->startAngleArc(), radiansFromDegrees(40)));
    EXPECT_TRUE(near(arc->endAngleArc(), radiansFromDegrees(130)));
    EXPECT_FALSE(field("arcAxesTextField")->isEnabled());
    // The ratio names the step, set after the folded angles'.
    EXPECT_EQ(undoManager().undoActionName(), "Change Arc Major Eliptical");
    undo();
    EXPECT_EQ(stateOf(*arc), before);
    // Nothing is left after one undo, which proves that axes, angles and orientation were changed
    // in a single step.
    EXPECT_FALSE(undoManager().canUndo());
    undoManager().redo();
    EXPECT_EQ(arc->axesArc(), (Point{1, 1}));
    EXPECT_TRUE(near(arc->orientationArc(), 0));
    EXPECT_TRUE(near(arc->startAngleArc(), radiansFromDegrees(40)));
}

// The report is an application setting, yet choosing it goes on the drawing's undo stack.
TEST_F(ArcActions, theArcReportIsAStepEvenWhenChosenAgain)
{
    addArc(0, 90, true);
    choose("arcReportPopup", "Chord");
    // Ends the first choice's group, so that the second choice becomes a step of its own and does
    // not join the first.
    undoManager().closeEventGroup();
    EXPECT_EQ(defaults.arcReportCode, 4);
    EXPECT_EQ(text("arcRadiusTextField"), shownLength(50 * std::numbers::sqrt2));
    EXPECT_EQ(undoManager().undoActionName(), "Change Arc Report");
    choose("arcReportPopup", "Chord");
    undoManager().closeEventGroup();
    EXPECT_EQ(undoManager().undoActionName(), "Change Arc Report");
    // Takes back the second choice, whose earlier value was already 4, so the code stays; the next
    // undo returns it to 0.
    undo();
    EXPECT_EQ(defaults.arcReportCode, 4);
    undo();
    EXPECT_EQ(defaults.arcReportCode, 0);
    EXPECT_EQ(text("arcRadiusTextField"), shownLength(50));
    EXPECT_EQ(control<QComboBox>("arcReportPopup")->currentText(), "Radius");
    undoManager().redo();
    EXPECT_EQ(defaults.arcReportCode, 4);
}

// Keeps at least 0.875 of a turn between the stop turn and the turns, whichever of the two is
// typed.
TEST_F(ArcActions, spiralTurnsAndStopTurnAreKeptApartAndTooManyTurnsStartAgain)
{
    const auto spiral = addArc<SpiralDouble>(0, 0, true);
    spiral->setStopTurn(2);
    spiral->setTurns(4);
    // The turns were set on the model after addArc had filled the fields, so the drawer must read
    // them again before anything is typed.
    drawer().syncGDetailsDrawer();
    // With the stop at 2, typing 2.5 turns gives 2 + 0.875 = 2.875; with 4 turns, typing a stop of
    // 3.5 gives 4 - 0.875 = 3.125. An entry of 2000 turns gives 5, while 7 is taken as it is, and
    // a negative stop becomes 0.
    const struct {
        const char *field;
        const char *typed;
        double turns;
        double stop;
        const char *stepName;
    } rows[] = {
        {"spiralTurnsTextField", "2.5", 2.875, 2, "Change Spiral Turns"},
        {"spiralTurnsTextField", "2000", 5, 2, "Change Spiral Turns"},
        {"spiralTurnsTextField", "7", 7, 2, "Change Spiral Turns"},
        {"spiralEndTurnTextField", "-1", 4, 0, "Change Spiral Stop"},
        {"spiralEndTurnTextField", "3.5", 4, 3.125, "Change Spiral Stop"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field + std::string(" ") + row.typed);
        type(row.field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(spiral->turns(), row.turns);
        EXPECT_DOUBLE_EQ(spiral->stopTurn(), row.stop);
        EXPECT_EQ(undoManager().undoActionName(), row.stepName);
        undo();
        EXPECT_EQ(spiral->turns(), 4);
        EXPECT_EQ(spiral->stopTurn(), 2);
    }
    type("spiralTurnsTextField", "1e300*1e300");
    // Holds only because each row's single step was undone, which left the stack empty.
    EXPECT_FALSE(madeAStep());
    EXPECT_EQ(text("spiralTurnsTextField"), "4.000");
}

// One value field serves all the parameters, so the pop-up's choice decides how the text is read.
TEST_F(ArcActions, aSpiralParameterIsReadInItsOwnKindAndLimitedByTheSpiral)
{
    const auto spiral = addArc<SpiralDouble>(0, 0, true);
    // The selection number is the key under which the spiral stores the value. An angle is typed
    // in the drawing's format but stored in degrees, so pi / 4 arrives as 45.
    const struct {
        const char *parameter;
        std::int32_t selection;
        QString typed;
        double value;
    } rows[] = {
        {"Master Radius", 173, typedLength(64), 64},
        {"Inside Radius", 174, typedRatio(0.5), 0.5},
        {"Inside Radius", 174, typedRatio(3), 1}, // the spiral's own limit
        {"Flatten Axis", 179, typedAngle(pi / 4), 45},
        {"Turn Segments", 180, "12", 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.parameter + std::string(" ") + row.typed.toStdString());
        choose("spiralParameterPopup", row.parameter);
        const double before = spiral->valueWithParameter(row.selection);
        type("spiralParameterValue", row.typed);
        EXPECT_NEAR(spiral->valueWithParameter(row.selection), row.value, 1e-9);
        EXPECT_EQ(undoManager().undoActionName(), "Change Spiral Parameter");
        undo();
        EXPECT_NEAR(spiral->valueWithParameter(row.selection), before, 1e-12);
    }
    choose("spiralParameterPopup", "Turn Segments");
    type("spiralParameterValue", "1e300*1e300");
    // The parameter was chosen just before, so this also shows that choosing one makes no step.
    EXPECT_FALSE(madeAStep());
    EXPECT_EQ(spiral->valueWithParameter(180), 8);
}

TEST_F(ArcActions, theCentreLandsWhereTypedAndComesBackOnUndoUnderAScaleAwayFromTheCanvasOrigin)
{
    // Set before the arc is added, so the fields are first filled under this scale. With plus
    // pointing up from an origin at y = 300, a centre at canvas y 150 lies 150 above the origin,
    // and the typed 60 lies 240 above it.
    layer().clvScale().setOrigin({40, 300});
    layer().clvScale().setPlusDown(false);
    const auto arc = addArc(0, 90, true);
    const ArcState before = stateOf(*arc);
    EXPECT_EQ(text("arcYCenterTextField"), shownDown(150));
    type("arcXCenterTextField", typedAcross(120));
    type("arcYCenterTextField", typedDown(60));
    EXPECT_TRUE(near(arc->centerArc().x, 120));
    EXPECT_TRUE(near(arc->centerArc().y, 60));
    // The outline went with the centre, and a rebuild keeps it there.
    const Rect moved = arc->hiddenBounds();
    // The centre went from 200 to 120, so the outline must have moved by 80 to the left.
    EXPECT_NEAR(moved.origin.x, before.bounds.origin.x - 80, 1e-9);
    // A rebuild draws the outline from the stored centre; if the path and the centre had been
    // moved by different amounts, the bounds would jump here.
    arc->bezCreate();
    arc->invalidateBounds();
    EXPECT_NEAR(arc->hiddenBounds().origin.x, moved.origin.x, 1e-9);
    EXPECT_NEAR(arc->hiddenBounds().origin.y, moved.origin.y, 1e-9);
    // Two undos, for the two centre fields were two steps.
    undo();
    undo();
    EXPECT_EQ(arc->centerArc(), before.center);
    EXPECT_NEAR(arc->hiddenBounds().origin.x, before.bounds.origin.x, 1e-9);
    EXPECT_NEAR(arc->hiddenBounds().origin.y, before.bounds.origin.y, 1e-9);
}

// The spiral page has its own field names, but the values changed are those of the underlying arc,
// and the centre's step bears the arc's name.
TEST_F(ArcActions, aSpiralsCentreAndStartAngleAreItsArcs)
{
    const auto spiral = addArc<SpiralDouble>(0, 0, true);
    type("spiralXCenterTextField", typedAcross(230));
    EXPECT_TRUE(near(spiral->centerArc().x, 230));
    EXPECT_EQ(undoManager().undoActionName(), "Change X Center Arc");
    type("spiralStartAngleTextField", typedAngle(pi / 2));
    EXPECT_TRUE(near(spiral->startAngleArc(), pi / 2));
    undo();
    undo();
    EXPECT_EQ(spiral->centerArc(), (Point{200, 150}));
    EXPECT_EQ(spiral->startAngleArc(), 0);
}

} // namespace
} // namespace velloran::test
