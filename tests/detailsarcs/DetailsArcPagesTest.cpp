// What the arc, pie, spiral, math and rotated rectangle pages show: the size field by the
// application's arc report, the orientation only for an elliptical arc, the spiral's parameters
// in their own kinds, a math shape's missing variable as "NA".
#include "detailsarcs/DetailsArcFixture.h"

#include "application/AppSettingNames.h"
#include "model/math/waves/CLVSineWave.h"

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// Puts a graphic of each kind into the drawing, selects it and compares the page shown and its
// fields with the expected text. Expected text comes mostly from the shown... helpers, which use
// the drawing's formats, so the checks are on values and not on units. Arcs, pies and spirals are
// added by addArc; the rectangle kinds are built by hand in the same order: numbers, outline,
// adding, selecting. Besides the values, the tests check which fields are enabled, since that
// depends on the graphic's shape or on what its role answers.
struct ArcPages : ::testing::Test, DetailsArcFixture {};

TEST_F(ArcPages, theSizeFieldShowsWhatTheArcReportChooses)
{
    constexpr double pi = std::numbers::pi;
    // Pairs each report with the helper that formats it, as a pointer to a member function,
    // because lengths and angles have different formats. The median of the counter-clockwise arc
    // lies half its sweep of 270 degrees back from 0, at -135, which is 225 degrees or 5 * pi / 4.
    const struct {
        std::int32_t report;
        bool clockwise;
        QString (ArcPages::*shown)(double) const;
        double value;
    } rows[] = {
        {0, true, &ArcPages::shownLength, 50},
        {1, true, &ArcPages::shownLength, 50 * pi / 2},             // a quarter of the circle
        {2, true, &ArcPages::shownAngle, pi / 2},                    // 0 to 90 through increasing angles
        {2, false, &ArcPages::shownAngle, 3 * pi / 2},               // the other way round
        {3, true, &ArcPages::shownAngle, pi / 4},
        {3, false, &ArcPages::shownAngle, 5 * pi / 4},
        {4, true, &ArcPages::shownLength, 50 * std::numbers::sqrt2}, // from (250, 150) to (200, 200)
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "report " << row.report << (row.clockwise ? " clockwise" : ""));
        // The new arc is first shown under the report left by the row before; setArcReport then
        // puts this row's report in place.
        addArc(0, 90, row.clockwise);
        setArcReport(row.report);
        EXPECT_EQ(shownPage(), "Arc");
        // The parentheses around the member pointer expression are needed because the call would
        // otherwise bind first.
        EXPECT_EQ(text("arcRadiusTextField"), (this->*row.shown)(row.value));
        EXPECT_EQ(control<QComboBox>("arcReportPopup")->currentText(), nameFromArcReport(row.report, true));
        EXPECT_EQ(control<QCheckBox>("arcClockwiseCheckbox")->isChecked(), row.clockwise);
    }
    // A report no table has leaves the field as it was.
    setArcReport(0);
    // Report 0 was set just before so that the field holds a known radius, which the unknown code
    // 9 must not replace.
    const QString shown = text("arcRadiusTextField");
    setArcReport(9);
    EXPECT_EQ(text("arcRadiusTextField"), shown);
}

TEST_F(ArcPages, anEllipticalArcShowsItsOrientationAndARoundOneAnAngleOfNothing)
{
    // Given an orientation of 40 degrees on purpose: a round arc must show 0 and leave the field
    // disabled, though a value was set. Its start stays at 30, so the 40 is not added to the
    // angles shown.
    const auto round = addArc(30, 120, true, {1, 1}, 40);
    EXPECT_FALSE(field("arcAxesTextField")->isEnabled());
    EXPECT_EQ(text("arcAxesTextField"), shownAngle(0));
    EXPECT_EQ(text("arcStartAngleTextField"), shownAngle(radiansFromDegrees(30)));
    EXPECT_EQ(text("arcEndAngleTextField"), shownAngle(radiansFromDegrees(120)));
    EXPECT_EQ(text("arcXCenterTextField"), shownAcross(200));
    EXPECT_EQ(text("arcYCenterTextField"), shownDown(150));

    // The x axis factor of 2 makes the semi-axes 2 * 50 = 100 and 1 * 50 = 50. Adding this arc
    // moves the selection to it, so the same fields now show its values.
    const auto elliptical = addArc(0, 180, true, {2, 1}, 40);
    EXPECT_TRUE(field("arcAxesTextField")->isEnabled());
    EXPECT_EQ(text("arcAxesTextField"), shownAngle(radiansFromDegrees(40)));
    EXPECT_EQ(text("arcXElipticalTextField"), shownRatio(2));
    EXPECT_EQ(text("arcYElipticalTextField"), shownRatio(1));
    // Half an ellipse of semi-axes 100 and 50 (Ramanujan's perimeter, good to far below a
    // thousandth here), and the chord across it.
    const double a = 100, b = 50;
    // Here 3 * (a + b) is 450 and the root of 350 * 250 about 295.80; the difference times pi is
    // about 484.42, and half of that about 242.21.
    const double half = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b))) / 2;
    EXPECT_NEAR(elliptical->arcLength(), half, 1e-3);
    // The ends lie at opposite tips of the long axis, 2 * 100 apart; turning the ellipse by 40
    // degrees does not change that.
    EXPECT_NEAR(elliptical->chord(), 200, 1e-9);
    setArcReport(1);
    // Compares with the arc's own length and not with half, because two values within a thousandth
    // may still be written differently.
    EXPECT_EQ(text("arcRadiusTextField"), shownLength(elliptical->arcLength()));
}

TEST_F(ArcPages, aPieShowsTheArcRowsOnItsOwnPage)
{
    addArc<PieDouble>(0, 90, true);
    EXPECT_EQ(shownPage(), "Pie");
    // Searches the current page alone, since a name as general as "title" could be found on
    // another page first if the whole tab view were searched.
    auto *title = drawer().detailsTabView()->currentWidget()->findChild<QLabel *>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Pie");
    EXPECT_EQ(text("pieRadiusTextField"), shownLength(50));
    EXPECT_EQ(text("pieXCenterTextField"), shownAcross(200));
    EXPECT_FALSE(field("pieAxesTextField")->isEnabled());
}

// Relies on the starting values of SpiralDouble: 3 turns, a stop at 0 and its four stored
// parameters.
TEST_F(ArcPages, aSpiralShowsItsTurnsAndEachParameterInItsOwnKind)
{
    const auto spiral = addArc<SpiralDouble>(45, 45, true);
    EXPECT_EQ(shownPage(), "Spiral");
    EXPECT_EQ(text("spiralTurnsTextField"), "3.000");
    EXPECT_EQ(text("spiralEndTurnTextField"), "0.000");
    EXPECT_EQ(text("spiralStartAngleTextField"), shownAngle(radiansFromDegrees(45)));
    auto *popup = control<QComboBox>("spiralParameterPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->count(), 8);
    // Nothing has been chosen yet, so this is the parameter the page begins with, shown as a
    // length of 40.
    EXPECT_EQ(popup->currentText(), "Master Radius");
    EXPECT_EQ(text("spiralParameterValue"), shownLength(40));
    // The three rows need three formats: a ratio, an angle and a plain number with three decimals.
    // The stored 90 degrees must appear as pi / 2 in the drawing's angle format.
    const struct {
        const char *parameter;
        QString shown;
    } rows[] = {
        {"Inside Radius", shownRatio(0.25)},
        // Kept in degrees, shown as the angle.
        {"Flatten Axis", shownAngle(std::numbers::pi / 2)},
        {"Turn Segments", "8.000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.parameter);
        // Fills the value field anew from the chosen parameter; the spiral itself is not changed.
        choose("spiralParameterPopup", row.parameter);
        EXPECT_EQ(text("spiralParameterValue"), row.shown);
    }
    (void)spiral;
}

// Shows that the page takes its texts from the role: the titles, the number patterns and whether
// the segments may be edited.
TEST_F(ArcPages, aMathShapeWithoutASecondVariableShowsNAOverADisabledZero)
{
    auto shape = std::make_shared<MathShapeDouble>();
    shape->setCenterRotatedRect({120, 80});
    shape->setWidthRotatedRect(60);
    shape->setHeightRotatedRect(30);
    shape->setAngleRotatedRect(std::numbers::pi / 6);
    shape->bezCreate();
    addQuietly(shape);
    select({shape});
    EXPECT_EQ(shownPage(), "Math");
    // The title is the menu name from the class record, not the class's name.
    EXPECT_EQ(label("mathRotRectTitleTextField"), "Sine Wave");
    EXPECT_EQ(text("mathRotRectWidthTextField"), shownLength(60));
    EXPECT_EQ(text("mathRotRectHeightTextField"), shownLength(30));
    EXPECT_EQ(text("mathRotRectXTextField"), shownAcross(120));
    EXPECT_EQ(text("mathRotRectAngleTextField"), shownAngle(std::numbers::pi / 6));
    EXPECT_EQ(text("mathCubicSegmentsTextField"), "24");
    EXPECT_FALSE(field("mathCubicSegmentsTextField")->isEnabled());
    EXPECT_EQ(label("mathVariable1Title"), "Cycles");
    // The pattern with two decimals turns 2.5 into "2.50".
    EXPECT_EQ(text("mathVariable1TextField"), "2.50");
    EXPECT_TRUE(field("mathVariable1TextField")->isEnabled());
    EXPECT_EQ(label("mathVariable2Title"), "NA");
    // The shape would answer 7 for this variable, but without a title the page must show zero, in
    // the second variable's own pattern with one decimal.
    EXPECT_EQ(text("mathVariable2TextField"), "0.0");
    EXPECT_FALSE(field("mathVariable2TextField")->isEnabled());
}

// Uses the real sine wave in place of the double, so typed values reach an actual curve.
TEST_F(ArcPages, aSineWaveShowsItsCyclesAndPhaseAndRedrawsWithTypedOnes)
{
    auto wave = std::make_shared<CLVSineWave>();
    wave->setCenterRotatedRect({120, 80});
    wave->setWidthRotatedRect(60);
    wave->setHeightRotatedRect(100);
    wave->bezCreate();
    addQuietly(wave);
    select({wave});
    EXPECT_EQ(shownPage(), "Math");
    EXPECT_EQ(label("mathRotRectTitleTextField"), "Sine Wave");
    EXPECT_EQ(label("mathVariable1Title"), "Cycles:");
    // The wave's starting values, as nothing has been set but its place and size.
    EXPECT_EQ(text("mathVariable1TextField"), "5.00");
    EXPECT_EQ(label("mathVariable2Title"), "Phase:");
    EXPECT_EQ(text("mathVariable2TextField"), "0.500");
    EXPECT_EQ(text("mathCubicSegmentsTextField"), "16");
    // Unlike the double, the wave takes a typed number of segments, so its field is enabled.
    EXPECT_TRUE(field("mathCubicSegmentsTextField")->isEnabled());
    // Two cycles of sixteen cubics; a phase past the end stops at 1.
    type("mathVariable1TextField", QStringLiteral("2"));
    // The cycles are kept as a period, the part of the width one cycle takes: 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(wave->periodCyclicMath(), 0.5);
    // 2 * 16 = 32 curves and the one move that starts the path make 33 elements. A path that had
    // not been rebuilt after the entry would still have the count for five cycles.
    EXPECT_EQ(wave->path().elementCount(), 33);
    type("mathVariable2TextField", QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(wave->phaseCyclicMath(), 1);
}

TEST_F(ArcPages, aRotatedRectangleAndARotatedOvalShowTheRotRectPage)
{
    // The second element is converted to a pointer to the base by hand, because the elements of a
    // braced list in a range-based loop must have one type.
    for (const std::shared_ptr<CLVRotatedRect> &shape :
         {std::make_shared<CLVRotatedRect>(), std::shared_ptr<CLVRotatedRect>(std::make_shared<CLVRotatedOval>())}) {
        SCOPED_TRACE(shape->graphicType().toStdString());
        shape->setCenterRotatedRect({90, 70});
        shape->setWidthRotatedRect(40);
        shape->setHeightRotatedRect(20);
        shape->setAngleRotatedRect(std::numbers::pi / 4);
        shape->bezCreate();
        addQuietly(shape);
        select({shape});
        EXPECT_EQ(shownPage(), "RotRect");
        EXPECT_EQ(text("rotRectWidthTextField"), shownLength(40));
        EXPECT_EQ(text("rotRectHeightTextField"), shownLength(20));
        EXPECT_EQ(text("rotRectXTextField"), shownAcross(90));
        EXPECT_EQ(text("rotRectYTextField"), shownDown(70));
        EXPECT_EQ(text("rotRectAngleTextField"), shownAngle(std::numbers::pi / 4));
        // Takes the expected title from the shape's own class record, so the check fits the
        // rectangle and the oval alike.
        EXPECT_EQ(label("rotRectTitleTextField"), shape->graphicClass().typeNameForMenu());
    }
}

} // namespace
} // namespace velloran::test
