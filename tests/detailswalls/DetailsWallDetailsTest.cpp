// The wall (the real straight wall), window, bay window and door pages, typed and chosen as the
// user does: the page goes by exact class; start and length edits take the stretch as horizontal
// or vertical by its larger extent (equal extents: start X horizontal, start Y and length
// vertical); the direction puts the end the stretch's length from the start; each change is one
// named step that undo takes back.
#include "detailswalls/DetailsWallDoubles.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/CLVPercentFormat.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/walls/CLVWallSpec.h"
#include "platform/NotificationCenter.h"
#include "ui/details/walls/DetailsWallActions.h"

#include <QCheckBox>
#include <QRadioButton>

namespace velloran::test {
namespace {

struct WallPages : ::testing::Test, DetailsWallsFixture {
    // Compares within a small tolerance because typed values pass through decimal text and the
    // page's units on their way to the path.
    void expectEnds(const WallOnPage &wall, Point p0, Point p1)
    {
        EXPECT_NEAR(wall.p0().x, p0.x, 1e-6);
        EXPECT_NEAR(wall.p0().y, p0.y, 1e-6);
        EXPECT_NEAR(wall.p1().x, p1.x, 1e-6);
        EXPECT_NEAR(wall.p1().y, p1.y, 1e-6);
    }
};

TEST_F(WallPages, theExactClassChoosesThePageAndOnlyTheWallHasADirection)
{
    const struct {
        const CLVGraphicClass *graphicClass;
        const char *page;
        const char *direction;
    } rows[] = {{&wallLineClass(), "Wall", "wallDirectionPopupButton"},
                {&freeWindowClass(), "Window", "windowDirectionPopupButton"},
                {&freeBayWindowClass(), "BayWindow", "bayWindowDirectionPopupButton"},
                {&freeDoorClass(), "Door", "doorDirectionPopupButton"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        addWall({0, 0}, {100, 0}, *row.graphicClass);
        EXPECT_EQ(shownPage(), QString::fromLatin1(row.page));
        // The direction pop-up is looked up under each page's own name, and only the wall page may
        // have one.
        EXPECT_EQ(control<QComboBox>(row.direction) != nullptr, std::string(row.page) == "Wall");
    }
    // A wall of another kind, though it is a kind of the straight wall, gets none of the four.
    addWall({0, 0}, {100, 0}, wallFreePathClass());
    for (const char *page : {"Wall", "Window", "BayWindow", "Door"})
        EXPECT_NE(shownPage(), QString::fromLatin1(page));
}

TEST_F(WallPages, startAndLengthFollowTheLargerExtent)
{
    // The full lengths of the slanted stretches, about 104.4 and 70.71. A start edit along the
    // main direction lays this length off along that axis.
    const double slanted = std::hypot(100.0, 30.0);
    const double diagonal = std::hypot(50.0, 50.0);
    // Traced for (0,0) to (100,30), which counts as horizontal. A start X of 10 puts the end at 10
    // + 104.4 and leaves both Y values alone. A start Y of 5 gives both ends Y 5, which levels the
    // wall. With equal extents of 50, start X 10 gives the end X 10 + 70.71, start Y 10 gives the
    // end Y 10 + 70.71, and a length of 20 sets only the end's Y. A wall running towards negative
    // X keeps running that way when its length changes.
    const struct {
        Point p0, p1;
        const char *field;
        double typed;
        Point new0, new1;
        const char *undoName;
    } rows[] = {
        {{0, 0}, {100, 0}, "wallXStartTextField", 50, {50, 0}, {150, 0}, "Change Wall Start X"},
        {{0, 0}, {100, 0}, "wallLengthTextField", 40, {0, 0}, {40, 0}, "Change Wall Length"},
        {{0, 0}, {-100, 0}, "wallLengthTextField", 40, {0, 0}, {-40, 0}, "Change Wall Length"},
        {{0, 0}, {100, 30}, "wallXStartTextField", 10, {10, 0}, {10 + slanted, 30}, "Change Wall Start X"},
        {{0, 0}, {100, 30}, "wallYStartTextField", 5, {0, 5}, {100, 5}, "Change Wall Start Y"},
        {{0, 0}, {30, 100}, "wallXStartTextField", 5, {5, 0}, {5, 100}, "Change Wall Start X"},
        {{0, 0}, {50, 50}, "wallXStartTextField", 10, {10, 0}, {10 + diagonal, 50}, "Change Wall Start X"},
        {{0, 0}, {50, 50}, "wallYStartTextField", 10, {0, 10}, {50, 10 + diagonal}, "Change Wall Start Y"},
        {{0, 0}, {50, 50}, "wallLengthTextField", 20, {0, 0}, {50, 20}, "Change Wall Length"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + std::to_string(row.typed) + " on " + std::to_string(row.p1.x) + ","
                     + std::to_string(row.p1.y));
        const auto wall = addWall(row.p0, row.p1);
        const bool length = std::string(row.field) == "wallLengthTextField";
        const bool x = std::string(row.field) == "wallXStartTextField";
        // Each kind of field needs its own conversion into the text a user would type: a length, a
        // position across or a position down.
        type(row.field, length ? typedLength(row.typed) : x ? typedAcross(row.typed) : typedDown(row.typed));
        expectEnds(*wall, row.new0, row.new1);
        EXPECT_EQ(undoManager().undoActionName(), row.undoName);
        // A slanted stretch comes back exactly, though its old start typed again would square it.
        undo();
        expectEnds(*wall, row.p0, row.p1);
        // The undone step keeps its name for redo, and redo has to reach the same ends as the
        // first edit did.
        EXPECT_EQ(undoManager().redoActionName(), row.undoName);
        undoManager().redo();
        expectEnds(*wall, row.new0, row.new1);
    }
}

// A wall never shrinks to a point: a typed length of 0 leaves a short stretch in the old
// direction, whose size depends on the controller's handle width.
TEST_F(WallPages, aLengthOfZeroGivesHalfTheHalfHandleWidthAndTheShownStartMakesNoStep)
{
    const auto wall = addWall({0, 0}, {100, 0});
    type("wallLengthTextField", typedLength(0));
    expectEnds(*wall, {0, 0}, {controller->graphicHalfHandleWidth() / 2, 0});

    // A start other than 0, so that entering the shown value is told apart from entering an empty
    // or zero one.
    const auto other = addWall({20, 0}, {100, 0});
    type("wallXStartTextField", typedAcross(20));
    EXPECT_FALSE(madeAStep());
    expectEnds(*other, {20, 0}, {100, 0});
}

// Y grows downwards in these names: "V-" puts the end at Y +100 and "V+" at Y -100. The start
// stays fixed and the length of 100 carries over to the new axis.
TEST_F(WallPages, theDirectionPutsTheEndTheLengthAwayAndUndoPutsItBack)
{
    const struct {
        Point p1;
        const char *name;
        Point end;
    } rows[] = {{{100, 0}, "V-", {0, 100}}, {{100, 0}, "V+", {0, -100}}, {{0, 100}, "H-", {-100, 0}}, {{0, -100}, "H+", {100, 0}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto wall = addWall({0, 0}, row.p1);
        choose("wallDirectionPopupButton", QString::fromLatin1(row.name));
        expectEnds(*wall, {0, 0}, row.end);
        EXPECT_EQ(undoManager().undoActionName(), "Change Wall Direction");
        undo();
        expectEnds(*wall, {0, 0}, row.p1);
    }
    // Equal extents read vertical; choosing the direction shown changes nothing.
    addWall({0, 0}, {50, 50});
    // Both extents are 50 and the end has the larger Y, so the stretch reads as "V-". Choosing
    // that again must not square the diagonal wall.
    EXPECT_EQ(control<QComboBox>("wallDirectionPopupButton")->currentText(), "V-");
    choose("wallDirectionPopupButton", QStringLiteral("V-"));
    EXPECT_FALSE(madeAStep());
}

TEST_F(WallPages, theThicknessKeepsTheNotLockedColourOnAMoveLockedWall)
{
    auto wall = straightWall({0, 0}, {100, 0});
    CLVMutableLock lock;
    lock.setMoveLock(true);
    // The lock is set before the wall is selected, so the page already finds it when it first
    // loads.
    wall->setCLVLock(std::make_shared<const CLVLock>(lock));
    addSelected(wall);
    // Start and length would move the wall's ends, so these three fields take the locked colour;
    // the thickness leaves the ends where they are and does not.
    for (const char *name : {"wallXStartTextField", "wallYStartTextField", "wallLengthTextField"})
        EXPECT_EQ(field(name)->palette().color(QPalette::Text), detailsLockTextColor(true, true)) << name;
    EXPECT_EQ(field("wallThicknessTextField")->palette().color(QPalette::Text), detailsLockTextColor(true, false));
}

// Each row names the getter to check, so one loop covers fractions and angles alike. Angles are
// typed from radians but stored in degrees: 30 degrees go in as about 0.5236 radians and must come
// out as 30. The door's width and the window's extent share one stored fraction, and with it one
// undo name.
TEST_F(WallPages, theSettingsFieldsChangeTheWallSpecificationOneStepEach)
{
    constexpr double kDegree = std::numbers::pi / 180;
    const struct {
        const CLVGraphicClass *graphicClass;
        const char *field;
        bool ratio;
        double typed; // a fraction, or radians for an angle
        double (CLVWallSpec::*get)() const;
        double stored;
        const char *undoName;
    } rows[] = {
        {&freeWindowClass(), "windowApproachTextField", true, 0.25, &CLVWallSpec::windowApproachFraction, 0.25, "Change Wall Approach"},
        {&freeWindowClass(), "windowWindowExtendTextField", true, 0.3, &CLVWallSpec::windowThicknessFraction, 0.3,
         "Change Thickness Fraction"},
        {&freeBayWindowClass(), "bayWindowExtendTextField", true, 2, &CLVWallSpec::bayWindowOutFraction, 2, "Change Baywindow Extend"},
        {&freeBayWindowClass(), "bayWindowMiddleTextField", true, 0.4, &CLVWallSpec::bayWindowAlongFraction, 0.4,
         "Change Baywindow Middle"},
        {&freeDoorClass(), "doorDoorTextField", true, 0.6, &CLVWallSpec::windowThicknessFraction, 0.6, "Change Thickness Fraction"},
        {&freeDoorClass(), "doorAngleTextField", false, 30 * kDegree, &CLVWallSpec::doorAngleDegrees, 30, "Change Door Angle"},
        {&freeDoorClass(), "doorSweepTextField", false, 120 * kDegree, &CLVWallSpec::doorArcDegrees, 120, "Change Door Sweep"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field);
        const auto wall = addWall({0, 0}, {100, 0}, *row.graphicClass);
        // A copy of the whole specification, not of the one value, so the comparison after undo
        // also catches a change to any other setting.
        const CLVWallSpec before = wall->spec();
        type(row.field, row.ratio ? typedRatio(row.typed) : typedAngle(row.typed));
        EXPECT_NEAR((wall->spec().*row.get)(), row.stored, 1e-6);
        EXPECT_EQ(undoManager().undoActionName(), row.undoName);
        undo();
        EXPECT_EQ(wall->spec(), before);
    }
    // Each change is told, so that the walls palette shows it.
    int told = 0;
    // Registered for this document only. The lambda refers to the local counter, so the observer
    // has to be removed before the test ends.
    NotificationCenter::defaultCenter().addObserver([&](const Notification &) { ++told; },
                                                    QString::fromLatin1(kWallSpecDidChangeNotification), document.get(), this);
    const auto wall = addWall({0, 0}, {100, 0});
    type("wallThicknessTextField", typedLength(9));
    EXPECT_NEAR(wall->spec().wallThickness(), 9, 1e-6);
    EXPECT_EQ(undoManager().undoActionName(), "Change Wall Thickness");
    // At least one notification is asked for, not an exact number, so additional ones do no harm.
    EXPECT_GE(told, 1);
    // Counted afresh so that undo has to send its own notification; otherwise the palette would go
    // on showing the undone value.
    told = 0;
    undo();
    EXPECT_GE(told, 1);
    // Removes the observer by the same pointer it was registered with.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

TEST_F(WallPages, dimensionAutomateAndHingeAreStepsThatUndoRestores)
{
    const auto wall = addWall({0, 0}, {100, 0});
    choose("wallWallDimensionPopupButton", QStringLiteral("Outside"));
    EXPECT_EQ(wall->spec().wallDimension(), kWallDimensionOutside);
    EXPECT_EQ(undoManager().undoActionName(), "Change Wall Dimension");
    // Choosing the value already set makes no step, so the single undo that follows goes all the
    // way back to Center.
    choose("wallWallDimensionPopupButton", QStringLiteral("Outside"));
    undo();
    EXPECT_EQ(wall->spec().wallDimension(), kWallDimensionCenter);

    // Automate is on to begin with, so the click turns it off.
    control<QCheckBox>("wallAutomateButton")->click();
    EXPECT_FALSE(wall->spec().autoMate());
    EXPECT_EQ(undoManager().undoActionName(), "Change Automate for walls");
    undo();
    EXPECT_TRUE(wall->spec().autoMate());

    const auto door = addWall({0, 0}, {100, 0}, freeDoorClass());
    EXPECT_TRUE(control<QRadioButton>("doorHingeLeftRadioButton")->isChecked());
    // The left hinge is already chosen. Clicking it again must neither switch it off nor leave a
    // step.
    control<QRadioButton>("doorHingeLeftRadioButton")->click();
    EXPECT_FALSE(madeAStep());
    control<QRadioButton>("doorHingeRightRadioButton")->click();
    EXPECT_TRUE(door->spec().doorHingeRight());
    EXPECT_EQ(undoManager().undoActionName(), "Set Door Hinge Right");
    undo();
    EXPECT_FALSE(door->spec().doorHingeRight());
    // Undo has to bring back the button as well as the stored setting, or the page would
    // contradict the door.
    EXPECT_TRUE(control<QRadioButton>("doorHingeLeftRadioButton")->isChecked());
    EXPECT_EQ(undoManager().redoActionName(), "Set Door Hinge Right");
}

TEST_F(WallPages, aPathThatIsNoMoveAndLineIsShownButLeftUnchanged)
{
    auto wall = straightWall({0, 0}, {100, 0});
    // A move followed by a curve: still two elements, but not the straight stretch that the start
    // and length edits work on.
    BezierPath curved;
    curved.moveTo({0, 0});
    curved.curveTo({100, 0}, {30, 40}, {70, 40});
    wall->setBezPath(curved);
    addSelected(wall);
    // The class alone picks the page, so a wall with such a path still gets the wall page.
    EXPECT_EQ(shownPage(), "Wall");
    type("wallXStartTextField", typedAcross(50));
    EXPECT_FALSE(madeAStep());
    // The entry is dropped without a step and the path keeps its start at 0.
    EXPECT_EQ(wall->path().elementPoints(0)[0].x, 0);
}

TEST(WallDirectionNames, nameTableAndDirectionOfAStretch)
{
    // The position in this list is the direction's number: 0 for "H+", 1 for "H-", 2 for "V+" and
    // 3 for "V-". Reordering the names would change what the numbers below mean.
    EXPECT_EQ(wallDirectionNames(), (QStringList{"H+", "H-", "V+", "V-"}));
    // One past the last name. It gives no name at all, whereas an unknown name below falls back to
    // 0.
    EXPECT_EQ(wallDirectionName(4, false), std::nullopt);
    EXPECT_EQ(wallDirectionFromName(QStringLiteral("V+"), false), 2);
    EXPECT_EQ(wallDirectionFromName(QStringLiteral("up"), false), 0);
    // The X extent of 5 outweighs the 1 in Y and runs towards negative X, hence "H-". In the next
    // line Y outweighs X and runs negative, hence "V+".
    EXPECT_EQ(wallDirectionOf({0, 0}, {-5, 1}), 1);
    EXPECT_EQ(wallDirectionOf({0, 0}, {1, -5}), 2);
    // A stretch without length has equal extents, so it reads as vertical, and since its Y does
    // not decrease it is "V-".
    EXPECT_EQ(wallDirectionOf({0, 0}, {0, 0}), 3);
    // An unknown dimension name gives Center.
    EXPECT_EQ(CLVWallSpec::wallDimensionFromString(QStringLiteral("Sideways"), true), kWallDimensionCenter);
    EXPECT_EQ(CLVWallSpec::wallDimensionNameStrings(), (QStringList{"Center", "Outside", "Inside"}));
}

} // namespace
} // namespace velloran::test
