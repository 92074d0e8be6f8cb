// The polygon, grid ticker and line pages as the drawer fills them from real graphics: the side a
// polygon shows, a ticker's ticks, a line's three report modes, its locks and guides.
#include "detailspolygons/DetailsPolygonFixture.h"
#include "model/guides/CLVPatternTicker.h"

#include "foundation/Angles.h"
#include "model/guides/CLVGuideLine.h"
#include "model/guides/CLVTicker.h"
#include "model/line/CLVLine.h"
#include "model/ruler/CLVTickPattern.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "model/shapes/arcs/CLVEquilateralPolygon.h"
#include "ui/details/DetailsFieldColors.h"

#include <QComboBox>
#include <QSpinBox>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// Installs itself as the services' shape settings for one scope and reports a fixed line report
// mode. The destructor puts back null rather than whatever was set before, so two of these must
// not overlap on the same services.
class LineReportSettings final : public ShapeApplicationSettings {
public:
    // The settings of the documents made with these services for as long as they live.
    LineReportSettings(FakeDocumentServices &services, std::int32_t mode) : services_(services), mode_(mode)
    {
        // The services hold a bare pointer to this object, so it has to be cleared before the
        // object dies. That makes the services the longer-lived side: they must still exist when
        // the destructor runs.
        services_.shapeSettings = this;
    }
    ~LineReportSettings() override { services_.shapeSettings = nullptr; }
    [[nodiscard]] std::int32_t circleAndSquareCreate() const override { return 0; }
    [[nodiscard]] std::int32_t lineReport() const override { return mode_; }

private:
    FakeDocumentServices &services_;
    std::int32_t mode_;
};

// Vertices count from 0 and sides from 1, so vertex 2 of the triangle selects side 3. That side
// exists only because the path is closed: it runs from (150, 180) back to the first point (100,
// 100), with a length of hypot(50, 80), about 94.34 points.
TEST(DetailsPolygonPages, aClosedTriangleTickledAtItsLastVertexShowsTheSideBackToTheStart)
{
    DetailsPolygonFixture fixture;
    const auto triangle = fixture.addPath<CLVPolygon>({{100, 100}, {200, 100}, {150, 180}}, true);
    // Set before the selection, because selecting the triangle is what fills the page read below.
    triangle->setLastTickledVertex(2);
    fixture.select({triangle});
    EXPECT_EQ(fixture.shownPage(), "Polygon");
    EXPECT_EQ(fixture.text("polygonSideNumTextField"), "3");
    EXPECT_EQ(fixture.text("polygonNumSidesTextField"), "3");
    EXPECT_EQ(fixture.text("polygonSideXStartTextField"), fixture.shownAcross(150));
    EXPECT_EQ(fixture.text("polygonSideYStartTextField"), fixture.shownDown(180));
    EXPECT_EQ(fixture.text("polygonSideXEndTextField"), fixture.shownAcross(100));
    EXPECT_EQ(fixture.text("polygonSideYEndTextField"), fixture.shownDown(100));
    EXPECT_EQ(fixture.text("polygonSideLengthTextField"), fixture.shownLength(std::hypot(50, 80)));
    EXPECT_EQ(fixture.text("polygonSideAngleTextField"), fixture.shownAngle(angleBetweenPoints({150, 180}, {100, 100})));
    auto *stepper = fixture.drawer().detailsTabView()->findChild<QSpinBox *>("polygonSideStepper");
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(stepper->maximum(), 3);
    // With a maximum equal to the side count and wrapping on, stepping up from side 3 comes round
    // to the stepper's minimum.
    EXPECT_TRUE(stepper->wrapping());
    // Both ends of the side are marked on the canvas.
    ASSERT_TRUE(triangle->highlightVertices());
    ASSERT_EQ(triangle->highlightVertices()->size(), 2U);
    // The marks are vertex indices in the direction of the side, start first: 2, then 0 across the
    // closing segment.
    EXPECT_EQ(triangle->highlightVertices()->at(0).hIndex, 2);
    EXPECT_EQ(triangle->highlightVertices()->at(1).hIndex, 0);

    // A tickled vertex beyond the sides shows the last side.
    triangle->setLastTickledVertex(9);
    // The index was changed directly on the shape while it stayed selected, so the page is loaded
    // again before it is read. Index 9 is far past the three sides and the number shown is held at
    // 3.
    fixture.drawer().loadTabView();
    EXPECT_EQ(fixture.text("polygonSideNumTextField"), "3");
}

// An open path has one side fewer than it has points, as no side leads back to the start. No
// vertex is tickled here, so the page falls back to the last side.
TEST(DetailsPolygonPages, anOpenPolygonShowsItsLastSideAndADegenerateOneCountsOneFewer)
{
    DetailsPolygonFixture fixture;
    const auto open = fixture.addPath<CLVPolygon>({{10, 10}, {110, 10}, {110, 60}}, false);
    fixture.select({open});
    EXPECT_EQ(fixture.shownPage(), "Polygon");
    EXPECT_EQ(fixture.text("polygonNumSidesTextField"), "2");
    // Three points give two sides; the last goes from (110, 10) to (110, 60), straight down, hence
    // the length of 50.
    EXPECT_EQ(fixture.text("polygonSideXStartTextField"), fixture.shownAcross(110));
    EXPECT_EQ(fixture.text("polygonSideYEndTextField"), fixture.shownDown(60));
    EXPECT_EQ(fixture.text("polygonSideLengthTextField"), fixture.shownLength(50));
    // Passes both when there is no highlight list and when the list is empty: a side shown by
    // default is not marked on the canvas.
    EXPECT_FALSE(open->highlightVertices() && !open->highlightVertices()->empty());

    // Four points would make three sides, but the last two lie only about 0.022 points apart. The
    // page counts 2 sides and gives neither a length nor an angle for the tiny one.
    const auto degenerate = fixture.addPath<CLVPolygon>({{10, 10}, {110, 10}, {110, 60}, {110.01, 60.02}}, false);
    fixture.select({degenerate});
    EXPECT_EQ(fixture.text("polygonNumSidesTextField"), "2");
    EXPECT_EQ(fixture.text("polygonSideLengthTextField"), "NA");
    EXPECT_EQ(fixture.text("polygonSideAngleTextField"), "NA");
}

// The ticker's line is level from x 20 to x 220, which gives the length of 200.
TEST(DetailsPolygonPages, aPatternTickerShowsItsLineTicksAndPatternWithTheOffsetAsAMagnitude)
{
    DetailsPolygonFixture fixture;
    const auto ticker = fixture.addPath<CLVPatternTicker>({{20, 40}, {220, 40}}, false);
    ticker->setTickPatternStyle(3);
    ticker->setIntervalTicker(24);
    ticker->setTickHeight(9);
    // Negative on purpose: the field is expected to read 7, so the sign of the offset cannot be
    // seen on this page.
    ticker->setTickOffset(-7);
    ticker->setTickPhaseFraction(0.25);
    fixture.select({ticker});
    EXPECT_EQ(fixture.shownPage(), "GridTicker");
    EXPECT_EQ(fixture.text("gridTickerXStartTextField"), fixture.shownAcross(20));
    EXPECT_EQ(fixture.text("gridTickerXEndTextField"), fixture.shownAcross(220));
    EXPECT_EQ(fixture.text("gridTickerLengthTextField"), fixture.shownLength(200));
    EXPECT_EQ(fixture.text("gridTickerIntervalTextField"), fixture.shownLength(24));
    EXPECT_EQ(fixture.text("gridTickerHeightTextField"), fixture.shownLength(9));
    EXPECT_EQ(fixture.text("gridTickerOffsetextField"), fixture.shownLength(7));
    auto *pattern = fixture.drawer().detailsTabView()->findChild<QComboBox *>("gridTickerPatternPopUpButton");
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->currentText(), CLVTickPattern::tickPatternName(3, true).value_or(QString()));
}

// The line spans 60 across and 80 down, so its length is exactly 100 and its midpoint is (130,
// 140). The same two fields carry a different pair of values in each mode.
TEST(DetailsPolygonPages, theLineReportModesShowLengthAndAngleMidpointOrDeltas)
{
    DetailsPolygonFixture fixture;
    const auto line = fixture.addPath<CLVLine>({{100, 100}, {160, 180}}, false);
    // On a layer whose scale runs right to left, an end to the right is a negative delta X.
    fixture.layer().clvScale().setPlusToRight(false);
    // The expected strings are made by the layer's own formatting, so this table must be built
    // after the scale is flipped. Only the delta X changes sign, to -60; the length in mode 0
    // stays positive.
    const struct {
        std::int32_t mode;
        const char *lengthLabel;
        QString length;
        QString angle;
    } rows[] = {
        {0, "Length", fixture.shownLength(100), fixture.shownAngle(angleBetweenPoints({100, 100}, {160, 180}))},
        {1, "Across", fixture.shownAcross(130), fixture.shownDown(140)},
        {2, "Delta X", fixture.shownLength(-60), fixture.shownLength(80)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        // Has to be in place before the selection, which fills the page according to the mode.
        const LineReportSettings settings(fixture.documentServices, row.mode);
        fixture.select({line});
        EXPECT_EQ(fixture.shownPage(), "Line");
        auto *popup = fixture.drawer().detailsTabView()->findChild<QComboBox *>("lineReportPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentIndex(), row.mode);
        EXPECT_EQ(fixture.label("lineLengthLabelTextField"), row.lengthLabel);
        EXPECT_EQ(fixture.text("lineLengthTextField"), row.length);
        EXPECT_EQ(fixture.text("lineAngleTextField"), row.angle);
        EXPECT_EQ(fixture.text("lineXEndTextField"), fixture.shownAcross(160));
        // Deselecting while the settings are still installed makes the next pass select the line
        // anew and so fill the page with its own mode.
        fixture.select({});
    }
}

// With the centre locked, the start fields hold the midpoint: (100 + 160) / 2 = 130 and (100 +
// 180) / 2 = 140.
TEST(DetailsPolygonPages, aCentreLockedLineStartsAtItsMidpointAndDrawsLockedValuesApart)
{
    DetailsPolygonFixture fixture;
    const auto line = fixture.addPath<CLVLine>({{100, 100}, {160, 180}}, false);
    CLVMutableLock lock;
    lock.setCenterLock(true);
    lock.setLengthLock(true);
    line->setCLVLock(std::make_shared<const CLVLock>(lock));
    fixture.select({line});
    EXPECT_EQ(fixture.label("lineTopLeftOrCenterLabel"), "Center");
    EXPECT_EQ(fixture.text("lineXStartTextField"), fixture.shownAcross(130));
    EXPECT_EQ(fixture.text("lineYStartTextField"), fixture.shownDown(140));
    const QColor locked = QColor::fromRgbF(44 / 255.0, 163 / 255.0, 190 / 255.0);
    EXPECT_EQ(fixture.field("lineLengthTextField")->palette().color(QPalette::Text), locked);
    // The angle is not locked, so it must not take the locked colour; this catches a page that
    // tints all its fields.
    EXPECT_NE(fixture.field("lineAngleTextField")->palette().color(QPalette::Text), locked);

    // A one-segment path is shown as a line, from its start.
    const auto path = fixture.addPath<CLVPath>({{10, 20}, {30, 20}}, false);
    fixture.select({path});
    EXPECT_EQ(fixture.shownPage(), "Line");
    EXPECT_EQ(fixture.label("lineTopLeftOrCenterLabel"), "Start");
    EXPECT_EQ(fixture.text("lineXStartTextField"), fixture.shownAcross(10));
}

// Both guide kinds are checked from the same zone starting at (40, 50): a horizontal guide has
// only its y of 50 to show, a vertical one only its x of 40.
TEST(DetailsPolygonPages, aHorizontalGuideShowsOnlyItsHeight)
{
    DetailsPolygonFixture fixture;
    const struct {
        const CLVGraphicClass &guideClass;
        const char *shownField;
        QString shown;
        const char *dashedField;
    } rows[] = {
        {CLVHorizontalGuide::staticGraphicClass(), "lineYStartTextField", fixture.shownDown(50), "lineXStartTextField"},
        {CLVVerticalGuide::staticGraphicClass(), "lineXStartTextField", fixture.shownAcross(40), "lineYStartTextField"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shownField);
        std::shared_ptr<CLVGuideLine> guide = CLVGuideLine::defaultLineWithZone(row.guideClass, {40, 50}, {400, 50});
        fixture.addQuietly(guide);
        fixture.select({guide});
        EXPECT_EQ(fixture.shownPage(), "Line");
        EXPECT_EQ(fixture.text(row.shownField), row.shown);
        // The dashes stand for the other start coordinate, the length, the angle and both end
        // coordinates, as a guide has none of these to report.
        for (const char *dashed : {row.dashedField, "lineLengthTextField", "lineAngleTextField", "lineXEndTextField",
                                   "lineYEndTextField"})
            EXPECT_EQ(fixture.text(dashed), "---") << dashed;
        EXPECT_EQ(fixture.field("lineLengthTextField")->palette().color(QPalette::Text), detailsWarningColor(true));
    }
}

// The side length is derived from the radius: 2 * 40 * sin(pi / 5), about 47.02 points for five
// sides.
TEST(DetailsPolygonPages, anEquilateralPolygonShowsItsNumbersAndAStepperThatReachesOneMore)
{
    DetailsPolygonFixture fixture;
    auto polygon = std::make_shared<CLVEquilateralPolygon>();
    polygon->setSidesStellate(5);
    polygon->setCenterStellate({120, 90});
    polygon->setRadiusStellate(40);
    polygon->setStartAngleStellate(0.5);
    // Called after the numbers are set, so that the outline is built from them; the bounds are
    // invalidated once the outline is there.
    polygon->bezCreate();
    polygon->invalidateBounds();
    fixture.addQuietly(polygon);
    fixture.select({polygon});
    EXPECT_EQ(fixture.shownPage(), "EqPly");
    EXPECT_EQ(fixture.text("epNSidesTextField"), "5");
    EXPECT_EQ(fixture.text("epRadiusTextField"), fixture.shownLength(40));
    EXPECT_EQ(fixture.text("epSideTextField"), fixture.shownLength(80 * std::sin(std::numbers::pi / 5)));
    EXPECT_EQ(fixture.text("epXCenterTextField"), fixture.shownAcross(120));
    EXPECT_EQ(fixture.text("epYCenterTextField"), fixture.shownDown(90));
    EXPECT_EQ(fixture.text("epStartAngleTextField"), fixture.shownAngle(0.5));
    auto *stepper = fixture.drawer().detailsTabView()->findChild<QSpinBox *>("epNSidesStepper");
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->minimum(), 2);
    // One more than the present 5 sides, so a single step up is always possible.
    EXPECT_EQ(stepper->maximum(), 6);
    EXPECT_EQ(stepper->value(), 5);
    // Unlike the side stepper of a polygon, this one changes the shape's count, and stepping past
    // an end must not jump to the other.
    EXPECT_FALSE(stepper->wrapping());
}

} // namespace
} // namespace velloran::test
