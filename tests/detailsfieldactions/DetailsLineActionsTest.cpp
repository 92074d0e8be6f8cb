// The frame every field action follows, seen through the line page, and the line page's own
// edits typed as the user types them: each lock chooses what moves, the report fields follow the
// application's line report, and every change is one step that undo takes back exactly.
#include "detailsfieldactions/DetailsLineFixture.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/CLVUnits.h"
#include "foundation/PlaneGeometry.h"
#include "ui/details/DetailsFieldAction.h"
#include "model/guides/CLVGuideLine.h"
#include "ui/details/paths/DetailsLineActions.h"

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

using LineFrame = DetailsLineFixture;

TEST(DetailsLineFrame, theShownValueTypedAgainChangesNothingAndMakesNoStep)
{
    LineFrame f;
    // Values the fields show exactly: a length of 100 at angle 0.
    auto line = f.addLine({100, 100}, {200, 100});
    ASSERT_EQ(f.shownPage(), "Line");
    for (const char *name : {"lineXStartTextField", "lineYEndTextField", "lineLengthTextField", "lineAngleTextField"}) {
        const QString shown = f.text(name);
        f.type(name, shown);
        EXPECT_FALSE(f.stepMade()) << name;
        EXPECT_EQ(f.text(name), shown) << name;
    }
    EXPECT_EQ(f.startOf(*line), (Point{100, 100}));
    EXPECT_EQ(f.endOf(*line), (Point{200, 100}));
}

TEST(DetailsLineFrame, theMinimumChangeFollowsTheArchivePrecision)
{
    LineFrame f;
    f.layer().clvScale().setArchivePrecision(12);
    auto line = f.addLine({100, 100}, {200, 100});
    // 5e-11 at precision 12: 4e-11 is within it, 1e-10 is not.
    f.type("lineXEndTextField", QStringLiteral("200.00000000004"));
    EXPECT_FALSE(f.stepMade());
    EXPECT_EQ(f.endOf(*line).x, 200);
    f.type("lineXEndTextField", QStringLiteral("200.0000000001"));
    EXPECT_TRUE(f.stepMade());
    EXPECT_NEAR(f.endOf(*line).x, 200.0000000001, 1e-13);
}

TEST(DetailsLineFrame, aLengthWithAnotherUnitIsReadInTheLayersUnitsAndUndoneAndRedoneByName)
{
    LineFrame f;
    f.layer().clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsMillimeters));
    auto line = f.addLine({100, 100}, {150, 100});
    f.type("lineLengthTextField", QStringLiteral("2in"));
    EXPECT_NEAR(f.endOf(*line).x, 244, 1e-9);
    EXPECT_EQ(f.startOf(*line), (Point{100, 100}));
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Segment Length");
    f.undo();
    EXPECT_NEAR(f.endOf(*line).x, 150, 1e-12);
    EXPECT_EQ(f.undoManager().redoActionName(), "Change Segment Length");
    f.redo();
    EXPECT_NEAR(f.endOf(*line).x, 244, 1e-9);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Segment Length");
}

TEST(DetailsLineFrame, anEntryOfNoFiniteNumberOrNoFocusChangesNothing)
{
    LineFrame f;
    auto line = f.addLine({100, 100}, {200, 100});
    const QString shown = f.text("lineLengthTextField");
    const QString huge = QString(QChar('9')).repeated(200);
    f.type("lineLengthTextField", huge + "*" + huge + "*" + huge);
    EXPECT_FALSE(f.stepMade());
    EXPECT_EQ(f.endOf(*line), (Point{200, 100}));
    EXPECT_EQ(f.text("lineLengthTextField"), shown);

    f.select({});
    for (auto action : {lineXStartTextFieldAction, lineLengthTextFieldAction, lineAngleTextFieldAction})
        action(f.drawer(), DetailsFieldInput{QStringLiteral("7"), std::nullopt});
    lineSwapEndsButtonAction(f.drawer());
    EXPECT_FALSE(f.stepMade());
    EXPECT_EQ(f.startOf(*line), (Point{100, 100}));
}

// A coordinate field, under each lock: what the line becomes.
struct CoordinateCase {
    const char *name;
    bool center, angle, length;
    const char *field;
    double typed; // in points from the canvas origin (the layer's scale at the origin, in points)
    Point start, end;
};

TEST(DetailsLineActions, theLocksChooseWhetherAPointOrTheWholeLineMoves)
{
    const CoordinateCase cases[] = {
        {"end x alone", false, false, false, "lineXEndTextField", 260, {100, 100}, {260, 140}},
        {"start y alone", false, false, false, "lineYStartTextField", 80, {100, 80}, {200, 140}},
        {"length lock: end x moves all", false, false, true, "lineXEndTextField", 260, {160, 100}, {260, 140}},
        {"angle lock: end y moves all", false, true, false, "lineYEndTextField", 150, {100, 110}, {200, 150}},
        {"centre lock: centre x", true, false, false, "lineXStartTextField", 100, {50, 100}, {150, 140}},
        {"centre lock: centre y", true, false, false, "lineYStartTextField", 100, {100, 80}, {200, 120}},
    };
    for (const CoordinateCase &c : cases) {
        LineFrame f;
        auto line = f.addLine({100, 100}, {200, 140});
        f.lock(*line, c.center, c.angle, c.length);
        f.drawer().syncGDetailsDrawer();
        f.type(c.field, c.field[4] == 'Y' ? f.typedDown(c.typed) : f.typedAcross(c.typed));
        EXPECT_NEAR(f.startOf(*line).x, c.start.x, 1e-9) << c.name;
        EXPECT_NEAR(f.startOf(*line).y, c.start.y, 1e-9) << c.name;
        EXPECT_NEAR(f.endOf(*line).x, c.end.x, 1e-9) << c.name;
        EXPECT_NEAR(f.endOf(*line).y, c.end.y, 1e-9) << c.name;
        // The start fields of a centre-locked line show the centre: typing it again is no change.
        if (c.center) {
            f.undo();
            f.type(c.field, f.text(c.field));
            EXPECT_FALSE(f.stepMade()) << c.name;
        }
    }
}

TEST(DetailsLineActions, thePolarFieldsWithAndWithoutLocks)
{
    {
        LineFrame f; // no lock: the end turns about the start
        auto line = f.addLine({100, 100}, {200, 100});
        f.type("lineAngleTextField", f.shownAngle(std::numbers::pi / 2));
        EXPECT_NEAR(f.startOf(*line).x, 100, 1e-9);
        EXPECT_NEAR(distanceBetweenPoints(f.startOf(*line), f.endOf(*line)), 100, 1e-9);
        EXPECT_NEAR(std::abs(f.endOf(*line).y - 100), 100, 1e-9);
        EXPECT_EQ(f.undoManager().undoActionName(), "Change Segment Angle");
    }
    {
        LineFrame f; // angle lock: the line turns about its centre
        auto line = f.addLine({100, 100}, {200, 100});
        f.lock(*line, false, true, false);
        f.drawer().syncGDetailsDrawer();
        f.type("lineAngleTextField", f.shownAngle(std::numbers::pi / 2));
        EXPECT_NEAR(f.startOf(*line).x, 150, 1e-9);
        EXPECT_NEAR(f.endOf(*line).x, 150, 1e-9);
        EXPECT_NEAR(std::abs(f.endOf(*line).y - f.startOf(*line).y), 100, 1e-9);
        EXPECT_EQ(f.undoManager().undoActionName(), "Change Segment Angle");
        f.undo();
        EXPECT_NEAR(f.endOf(*line).y, 100, 1e-9);
    }
    {
        LineFrame f; // centre lock: 0 collapses onto the centre, a negative length swaps the sides
        auto line = f.addLine({100, 100}, {200, 100});
        f.lock(*line, true, false, false);
        f.drawer().syncGDetailsDrawer();
        f.type("lineLengthTextField", QStringLiteral("0"));
        EXPECT_NEAR(f.startOf(*line).x, 150, 1e-9);
        EXPECT_NEAR(f.endOf(*line).x, 150, 1e-9);
        f.undo();
        f.type("lineLengthTextField", QStringLiteral("-40"));
        EXPECT_NEAR(f.startOf(*line).x, 170, 1e-9);
        EXPECT_NEAR(f.endOf(*line).x, 130, 1e-9);
    }
    {
        LineFrame f; // no lock: a tiny length gives half the handle's half width
        auto line = f.addLine({100, 100}, {200, 100});
        f.type("lineLengthTextField", QStringLiteral("0"));
        EXPECT_NEAR(f.endOf(*line).x, 100 + f.controller->graphicHalfHandleWidth() / 2, 1e-9);
    }
}

TEST(DetailsLineActions, theCenterAndDeltaReportsAndTheirUndo)
{
    LineFrame f;
    f.settings.report = int(CLVLineReport::Center);
    auto line = f.addLine({100, 100}, {200, 140});
    EXPECT_EQ(f.label("lineLengthLabelTextField"), "Across");
    f.type("lineLengthTextField", f.typedAcross(300));
    f.type("lineAngleTextField", f.typedDown(20));
    EXPECT_NEAR(f.startOf(*line).x, 250, 1e-9);
    EXPECT_NEAR(f.endOf(*line).y, 40, 1e-9);
    EXPECT_EQ(f.undoManager().undoActionName(), ""); // the centre's steps have no name
    f.undo();
    f.undo();
    EXPECT_EQ(f.startOf(*line), (Point{100, 100}));

    // Delta with the x axis running left from an origin away from 0: 10 puts the end 10 to the
    // left of the start, and undo puts back the very end it had.
    LineFrame g;
    g.settings.report = int(CLVLineReport::Delta);
    g.layer().clvScale().setPlusToRight(false);
    g.layer().clvScale().setOrigin({37.3, 11.1});
    const Point end{200.7, 140.3};
    auto delta = g.addLine({100.1, 100.2}, end);
    g.type("lineLengthTextField", QStringLiteral("10"));
    EXPECT_NEAR(g.endOf(*delta).x, 90.1, 1e-9);
    EXPECT_EQ(g.endOf(*delta).y, end.y);
    g.type("lineAngleTextField", QStringLiteral("5"));
    EXPECT_NEAR(g.endOf(*delta).y, 105.2, 1e-9);
    g.undo();
    g.undo();
    EXPECT_EQ(g.endOf(*delta), end);
    EXPECT_EQ(g.startOf(*delta), (Point{100.1, 100.2}));
}

TEST(DetailsLineActions, theReportIsTheApplicationsAndItsStepIsAlwaysMade)
{
    LineFrame f;
    f.addLine({100, 100}, {200, 100});
    f.chooseReport("Delta");
    EXPECT_EQ(f.settings.report, int(CLVLineReport::Delta));
    EXPECT_EQ(f.label("lineLengthLabelTextField"), "Delta X");
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Line Report");
    f.undo();
    EXPECT_EQ(f.settings.report, int(CLVLineReport::Polar));
    EXPECT_EQ(f.label("lineLengthLabelTextField"), "Length");
    // The report already in force still makes its step.
    f.chooseReport("Polar");
    EXPECT_TRUE(f.stepMade());
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Line Report");
    EXPECT_EQ(f.settings.recorded, (QStringList{"Delta", "Polar", "Polar"}));
}

TEST(DetailsLineActions, swapEndsAndTheClosingCopiesOfAStart)
{
    LineFrame f;
    auto line = f.addLine({100, 100}, {200, 140});
    f.click("lineSwapEndsButton");
    EXPECT_EQ(f.startOf(*line), (Point{200, 140}));
    EXPECT_EQ(f.endOf(*line), (Point{100, 100}));
    EXPECT_EQ(f.undoManager().undoActionName(), "Swap Ends");
    f.undo();
    EXPECT_EQ(f.startOf(*line), (Point{100, 100}));

    // A closed path's last point lying on its start follows the start.
    auto closed = f.addPath<CLVPath>({{10, 10}, {100, 10}, {100, 90}, {10.02, 10}}, true);
    f.select({closed});
    lineXStartTextFieldAction(f.drawer(), DetailsFieldInput{f.typedAcross(30), std::nullopt});
    EXPECT_NEAR(closed->path().elementPoints(0)[0].x, 30, 1e-9);
    EXPECT_NEAR(closed->path().elementPoints(3)[0].x, 30, 1e-9);
    EXPECT_EQ(f.undoManager().undoActionName(), "Change Curve Point");
}

TEST(DetailsLineActions, guidesAreRefusedOrMovedWholeByTheirExactClass)
{
    LineFrame f;
    // A vertical guide's X start moves the whole guide; its Y start is refused.
    std::shared_ptr<CLVGuideLine> vertical =
        CLVGuideLine::defaultLineWithZone(CLVVerticalGuide::staticGraphicClass(), {40, 50}, {40, 400});
    f.addQuietly(vertical);
    f.select({vertical});
    lineXStartTextFieldAction(f.drawer(), DetailsFieldInput{f.typedAcross(90), std::nullopt});
    EXPECT_NEAR(f.startOf(*vertical).x, 90, 1e-9);
    f.undo();
    EXPECT_NEAR(f.startOf(*vertical).x, 40, 1e-9);
    const Point before = f.startOf(*vertical);
    lineYStartTextFieldAction(f.drawer(), DetailsFieldInput{f.typedDown(300), std::nullopt});
    EXPECT_EQ(f.startOf(*vertical), before);
    EXPECT_NEAR(f.startOf(*vertical).x, 40, 1e-9);

    // A horizontal guide refuses its X start and its report fields.
    std::shared_ptr<CLVGuideLine> horizontal =
        CLVGuideLine::defaultLineWithZone(CLVHorizontalGuide::staticGraphicClass(), {40, 50}, {400, 50});
    f.addQuietly(horizontal);
    f.select({horizontal});
    f.undoManager().closeEventGroup();
    const QString step = f.undoManager().undoActionName();
    lineXStartTextFieldAction(f.drawer(), DetailsFieldInput{f.typedAcross(90), std::nullopt});
    lineYStartTextFieldAction(f.drawer(), DetailsFieldInput{f.typedDown(120), std::nullopt});
    EXPECT_NEAR(f.startOf(*horizontal).y, 120, 1e-9);
    f.undo();
    EXPECT_NEAR(f.startOf(*horizontal).y, 50, 1e-9);
    EXPECT_EQ(f.undoManager().undoActionName(), step);
}

} // namespace
} // namespace velloran::test
