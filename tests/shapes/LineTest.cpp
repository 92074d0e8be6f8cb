// The line: the lock table of an end drag, the three-vertex replacement, the hit test, snapping,
// tangent and extension answers, reports, centre-out creation, SVG and the lock marks' pixels.
#include "model/line/CLVLine.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/CLVXMLElement.h"
#include "geometry/CLVBezSegment.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"
#include "ShapeCreationTestHost.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Modifier flags as the line receives them. Each is a single bit, so a test can combine them with
// | and see which one reaches the base move.
constexpr std::uint64_t kLineTestOption = 0x80000;
constexpr std::uint64_t kLineTestCommand = 0x100000;

// Records what the base vertex move is asked.
class RecordingLine : public CLVLine {
public:
    // Counts the call and keeps its flags, then runs the real move, so the geometry can be checked
    // too. This lets a test tell a drag that went through the base move from one that was held
    // before it.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override
    {
        ++baseMoves;
        lastFlags = modifierFlags;
        CLVLine::movePointAtIndex(index, vector, modifierFlags);
    }
    int baseMoves = 0;
    // The flags as they arrive here, which can differ from those given to resizeByMovingKnob,
    // because that call can take Option out.
    std::uint64_t lastFlags = 0;
};

// Sets the path and nothing else, so a test that needs a lock or a style adds it.
std::shared_ptr<RecordingLine> lineFrom(Point a, Point b)
{
    auto line = std::make_shared<RecordingLine>();
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    line->setBezPath(std::move(path));
    return line;
}

// Sets all three locks at once. A false argument clears a lock left by an earlier call, so one
// line can be locked anew in the middle of a test.
void lockLine(CLVGraphic &line, bool length, bool angle, bool center)
{
    CLVMutableLock lock;
    lock.setLengthLock(length);
    lock.setAngleLock(angle);
    lock.setCenterLock(center);
    line.setCLVLock(std::make_shared<const CLVLock>(lock));
}

// Turns an angle in radians and a length into a vector, which the tests add to the point the line
// turns about.
Point lineTestDir(double angle, double length)
{
    return {length * std::cos(angle), length * std::sin(angle)};
}

void expectPointNear(Point actual, Point expected, const char *what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// In each row the vector goes in as (10, 20) and comes back as the move the end really made. With
// length and centre locked, the end lies 50 from the middle towards Q, at about (97.43, 15.81), so
// the vector becomes about (-2.57, 15.81). With length and angle locked, no turn or stretch is
// left, and the whole line shifts by the drag.
TEST(LineLocks, everyRowOfTheTableForTheEndKnob)
{
    // The line (0, 0) to (100, 0), its end dragged by (10, 20) to Q = (110, 20).
    const Point q{110, 20};
    const Point m{50, 0};
    const double phiFromMiddle = std::atan2(20, 60);
    const double phiFromStart = std::atan2(20, 110);
    // About 63.25, the full distance from the middle to Q. Angle and centre together use this
    // distance and put the end at about (113.25, 0), while the angle lock alone projects Q onto
    // the line and gives (110, 0).
    const double halfFromMiddle = std::hypot(60, 20);
    struct Row {
        const char *name;
        bool length, angle, center;
        std::uint64_t flags;
        Point start, end, vector;
    };
    const Row rows[] = {
        {"centre", false, false, true, 0, m - (q - m), q, {10, 20}},
        {"length and centre", true, false, true, 0, m - lineTestDir(phiFromMiddle, 50), m + lineTestDir(phiFromMiddle, 50),
         m + lineTestDir(phiFromMiddle, 50) - Point{100, 0}},
        {"angle and centre", false, true, true, 0, {50 - halfFromMiddle, 0}, {50 + halfFromMiddle, 0},
         {halfFromMiddle - 50, 0}},
        {"length and angle", true, true, false, 0, {10, 20}, q, {10, 20}},
        {"length and angle, Option over the stored centre", true, true, true, kLineTestOption, {10, 20}, q, {10, 20}},
        {"length", true, false, false, 0, {0, 0}, lineTestDir(phiFromStart, 100),
         lineTestDir(phiFromStart, 100) - Point{100, 0}},
        {"angle", false, true, false, 0, {0, 0}, {110, 0}, {10, 0}},
        {"centre by Option alone", false, false, false, kLineTestOption, m - (q - m), q, {10, 20}},
    };
    for (const Row &row : rows) {
        auto line = lineFrom({0, 0}, {100, 0});
        lockLine(*line, row.length, row.angle, row.center);
        // Declared inside the loop because the call below writes the corrected move back into it.
        Point vector{10, 20};
        // Knob 10 is the end of the line and knob 9 its start. The call returns the knob, here
        // unchanged.
        EXPECT_EQ(line->resizeByMovingKnob(10, vector, row.flags), 10) << row.name;
        expectPointNear(line->pointForPathIndex(0), row.start, row.name);
        expectPointNear(line->pointForPathIndex(1), row.end, row.name);
        expectPointNear(vector, row.vector, row.name);
        EXPECT_EQ(line->baseMoves, 1) << row.name;
    }
}

TEST(LineLocks, startKnobRowsMirrorTheEndKnob)
{
    // Length only: the start swings about the end.
    auto swung = lineFrom({0, 0}, {100, 0});
    lockLine(*swung, true, false, false);
    // The drag takes the start to (-10, 30), which is (-110, 30) seen from the end. Cut to the
    // length of 100, this puts the start at about (3.52, 26.31).
    Point vector{-10, 30};
    swung->resizeByMovingKnob(9, vector, 0);
    const Point expected = Point{100, 0} + lineTestDir(std::atan2(30, -110), 100);
    expectPointNear(swung->pointForPathIndex(0), expected, "swing");
    // The start began at (0, 0), so the move reported back equals its new position.
    expectPointNear(vector, expected, "swing vector");
    // Angle only: the start slides along the line, past the end to its far side.
    auto slid = lineFrom({0, 0}, {100, 0});
    lockLine(*slid, false, true, false);
    // The 7 across the line is dropped, and the 150 along it carries the start past the end at x =
    // 100.
    vector = {150, 7};
    slid->resizeByMovingKnob(9, vector, 0);
    expectPointNear(slid->pointForPathIndex(0), {150, 0}, "slide");
    // Length and angle: the whole line follows.
    auto moved = lineFrom({0, 0}, {100, 0});
    lockLine(*moved, true, true, false);
    vector = {5, 5};
    moved->resizeByMovingKnob(9, vector, 0);
    expectPointNear(moved->pointForPathIndex(0), {5, 5}, "move start");
    expectPointNear(moved->pointForPathIndex(1), {105, 5}, "move end");
}

TEST(LineLocks, angleLockProjectionAtTheStartOrBeyond)
{
    auto line = lineFrom({0, 0}, {100, 0});
    lockLine(*line, false, true, false);
    // To the perpendicular through the start: nothing moves and the drag reports no move.
    Point vector{-100, 30};
    // The end would go to (0, 30), whose projection is the start itself. That would leave a line
    // of no length, with no direction for the angle lock to keep.
    line->resizeByMovingKnob(10, vector, 0);
    expectPointNear(line->pointForPathIndex(1), {100, 0}, "perpendicular");
    expectPointNear(vector, {0, 0}, "perpendicular vector");
    // Past the start: the end goes to the other side.
    vector = {-150, 5};
    // Goes on with the same line, whose end is still at (100, 0) after the first drag: 100 - 150
    // gives -50.
    line->resizeByMovingKnob(10, vector, 0);
    expectPointNear(line->pointForPathIndex(1), {-50, 0}, "past the start");
}

// The drag is answered before the base move is reached. The knob still comes back and the vector
// stays (10, 20), so a caller cannot read from the vector that nothing moved. The perpendicular
// drag above differs in this: it sets the vector to zero.
TEST(LineLocks, allThreeLocksHoldTheLineWithoutTheBaseMove)
{
    auto line = lineFrom({0, 0}, {100, 0});
    lockLine(*line, true, true, true);
    Point vector{10, 20};
    EXPECT_EQ(line->resizeByMovingKnob(10, vector, 0), 10);
    EXPECT_EQ(line->baseMoves, 0);
    expectPointNear(line->pointForPathIndex(1), {100, 0}, "held");
    expectPointNear(vector, {10, 20}, "vector untouched");
}

// Option reverses the centre setting for the drag: it switches a stored lock off here, and in the
// table above it switches centring on where no lock is stored. Once used it is taken out of the
// flags, so the base move receives Command alone.
TEST(LineLocks, optionOverAStoredCentreLockDragsUnlockedAndHidesOption)
{
    auto line = lineFrom({0, 0}, {100, 0});
    lockLine(*line, false, false, true);
    Point vector{10, 0};
    line->resizeByMovingKnob(10, vector, kLineTestOption | kLineTestCommand);
    EXPECT_EQ(line->baseMoves, 1);
    EXPECT_EQ(line->lastFlags, kLineTestCommand);
    expectPointNear(line->pointForPathIndex(0), {0, 0}, "start stays");
    expectPointNear(line->pointForPathIndex(1), {110, 0}, "end moved");

    // Without Option the centre lock holds: the start moves the other way.
    auto centred = lineFrom({0, 0}, {100, 0});
    lockLine(*centred, false, false, true);
    vector = {10, 0};
    centred->resizeByMovingKnob(10, vector, 0);
    expectPointNear(centred->pointForPathIndex(0), {-10, 0}, "mirrored start");
}

// Without a modifier the call answers null and no path is made. With Command, or with the flag
// 0x20000, it returns a separate CLVPath in which the dragged end is doubled. Knobs number the
// vertices from 9. For the end, the added point is vertex 2, so the knob goes from 10 to 11; for
// the start, it is put in front as vertex 0 and the knob stays 9.
TEST(LineKnobReplacement, commandDragOfAnEndPullsOutAThreeVertexPath)
{
    auto line = lineFrom({0, 0}, {100, 50});
    Index knob = 10;
    EXPECT_EQ(line->requireReplaceAndPrepareForTrackingKnob(&knob, 0), nullptr);
    // The knob is passed by address because the replacement may have to renumber it for the
    // caller.
    const auto replaced = std::dynamic_pointer_cast<CLVPath>(line->requireReplaceAndPrepareForTrackingKnob(&knob, kLineTestCommand));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(&replaced->graphicClass(), &CLVPath::staticGraphicClass());
    EXPECT_EQ(knob, 11);
    EXPECT_EQ(replaced->lastTickledVertex(), 2);
    EXPECT_EQ(test::shapeVertices(replaced->path()), (std::vector<Point>{{0, 0}, {100, 50}, {100, 50}}));

    // Set again, since the call before left it at 11.
    knob = 9;
    const auto fromStart = std::dynamic_pointer_cast<CLVPath>(line->requireReplaceAndPrepareForTrackingKnob(&knob, 0x20000));
    ASSERT_NE(fromStart, nullptr);
    EXPECT_EQ(knob, 9);
    EXPECT_EQ(fromStart->lastTickledVertex(), 0);
    EXPECT_EQ(test::shapeVertices(fromStart->path()), (std::vector<Point>{{0, 0}, {0, 0}, {100, 50}}));
    // The line itself is left as it was.
    EXPECT_EQ(line->path().elementCount(), 2);
}

// The reach is the given 1 plus half the line width, 3 in all. A point must first lie in the
// line's box grown by that much: (104, 104) is exactly in the line's direction, yet outside a box
// that ends at 103. containsPoint is false even for a point on the line, which encloses no area.
TEST(LineHitTest, boxThenDistance)
{
    auto line = lineFrom({0, 0}, {100, 100});
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineWidth(4);
    line->setGraphicStyle(style);
    EXPECT_TRUE(line->graphicHitPoint({50, 53}, 1));   // 2.1 from the line, within 1 + 2
    EXPECT_FALSE(line->graphicHitPoint({50, 56}, 1));  // 4.2 from it
    EXPECT_FALSE(line->graphicHitPoint({104, 104}, 1)); // beyond the end's box
    EXPECT_FALSE(line->containsPoint({50, 50}));
    // A nearly level line is hit anywhere in its grown box.
    auto level = lineFrom({0, 0}, {100, 0.5});
    level->setGraphicStyle(style);
    // At x = 50 the line is at y = 0.25, so this point is about 3.15 away and would fail the
    // distance check. It is hit because the grown box reaches to y = -3.
    EXPECT_TRUE(level->graphicHitPoint({50, -2.9}, 1));
    EXPECT_FALSE(level->graphicHitPoint({50, -3.1}, 1));
}

TEST(LineSnapping, pointsLinesTangentsAndExtensions)
{
    auto line = lineFrom({0, 0}, {100, 0});
    EXPECT_EQ(line->nSnappingPoints(), 3);
    expectPointNear(line->snappingPointAtIndex(0), {0, 0}, "start");
    expectPointNear(line->snappingPointAtIndex(1), {50, 0}, "middle");
    expectPointNear(line->snappingPointAtIndex(2), {100, 0}, "end");
    // An index beyond the three points answers with the start instead of failing.
    expectPointNear(line->snappingPointAtIndex(7), {0, 0}, "past the end");
    Point a, b;
    line->snappingLineAtIndex(4, &a, &b);
    expectPointNear(a, {0, 0}, "line a");
    expectPointNear(b, {100, 0}, "line b");
    EXPECT_EQ(line->guidelinePoints(), 2);
    expectPointNear(line->guideLinePointWithIndex(1, nullptr), {100, 0}, "guide");
    EXPECT_EQ(line->snapFoundWithIndex(0), 8);

    // The tangent pivots on the end farther from the reference point.
    double angle = 0;
    CLVBezSegment segment;
    // The reference point (90, 0) is 10 from the end and 90 from the start, so the pivot is the
    // start, and the tangent runs from there to (100, 100) at 45 degrees. The call returns 1 for
    // index 0 and 0 for index 1, so this line offers one tangent.
    EXPECT_EQ(line->loadTangentCheckAngle(&angle, &segment, {100, 100}, 0, {90, 0}), 1);
    EXPECT_NEAR(angle, std::atan2(100, 100), 1e-12);
    expectPointNear(segment.start(), {0, 0}, "tangent start");
    expectPointNear(segment.end(), {100, 100}, "tangent end");
    EXPECT_TRUE(segment.lineSeg());
    EXPECT_EQ(line->loadTangentCheckAngle(&angle, &segment, {100, 100}, 1, {90, 0}), 0);

    // The extension: a stretch of the line's direction about the nearer end, moved by the drag
    // unless the angle is locked (then it grows by the drag's length instead).
    Point move{0, 3};
    // The point (95, 1) is nearer the end at (100, 0). Ten units to either side give x = 90 to
    // 110, and the move shifts both to y = 3.
    ASSERT_TRUE(line->loadExtendCheckSegment(segment, &move, {95, 1}, 10));
    expectPointNear(segment.start(), {90, 3}, "extension start");
    expectPointNear(segment.end(), {110, 3}, "extension end");
    lockLine(*line, false, true, false);
    ASSERT_TRUE(line->loadExtendCheckSegment(segment, &move, {95, 1}, 10));
    // The move is 3 long, so the reach grows from 10 to 13 on either side of x = 100, while y
    // stays 0.
    expectPointNear(segment.start(), {87, 0}, "locked start");
    expectPointNear(segment.end(), {113, 0}, "locked end");
    EXPECT_FALSE(line->acceptsTangentSnapRefine());
    // The angle lock is still set here. It allows a change of length, which the length lock below
    // refuses.
    EXPECT_TRUE(line->acceptsExtendOrTrim());
    lockLine(*line, true, false, false);
    EXPECT_FALSE(line->acceptsExtendOrTrim());
}

// The line is given no path, style or lock, so the answers do not rest on its geometry. The
// supported kinds do not form one range: 549 is refused although 548 and 550 are answered.
TEST(LineReports, theKindsALineAnswers)
{
    CLVLine line;
    for (const std::int32_t kind : {538, 539, 540, 545, 546, 547, 548, 550})
        EXPECT_TRUE(line.supportsDimensionReport(kind)) << kind;
    for (const std::int32_t kind : {541, 542, 543, 544, 549, 551, 555})
        EXPECT_FALSE(line.supportsDimensionReport(kind)) << kind;
    EXPECT_TRUE(line.hasContent(0));
    EXPECT_FALSE(line.hasContent(1));
}

TEST(LineDefaults, defaultLineInABoxAndTheRegistry)
{
    const CLVGraphicClass *registered = graphicClassNamed(u"CLVLine");
    // Compares addresses: the registry must hand out the very class object that the type itself
    // uses. Fatal, because the pointer is dereferenced next.
    ASSERT_EQ(registered, &CLVLine::staticGraphicClass());
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    // The box of 0 by 5 keeps its origin but not its size. The line spans 140 by 75 instead, x
    // from 10 to 150 and y from 20 to 95, and starts at the greater y.
    const auto line = std::dynamic_pointer_cast<CLVLine>(CLVLine::defaultLineWithBounds(*registered, {{10, 20}, {0, 5}}));
    ASSERT_NE(line, nullptr);
    // Half the line width when a stroke is drawn, else 0. It is read from the new line itself, so
    // the checks below hold for whatever default width the style has.
    const double inset = line->graphicStyle() && line->graphicStyle()->drawsLine() ? line->graphicStyle()->lineWidth() / 2 : 0;
    expectPointNear(line->pointForPathIndex(0), {10 + inset, 95 - inset}, "default start");
    expectPointNear(line->pointForPathIndex(1), {150 - inset, 20 + inset}, "default end");
    const auto holder = CLVLine::propertyHolderLine();
    expectPointNear(holder->pointForPathIndex(0), {0, 15}, "holder start");
    expectPointNear(holder->pointForPathIndex(1), {40, 0}, "holder end");
    EXPECT_TRUE(holder->graphicStyle()->drawsLine());
    EXPECT_FALSE(holder->graphicStyle()->drawsFill());
}

// Coordinates are written in their shortest form: 2 gives "2" with no decimals, and 40.25 keeps
// both of its digits.
TEST(LineSvg, lineElementWithBothEnds)
{
    auto line = lineFrom({1.5, 2}, {30, 40.25});
    const std::optional<CLVXMLElement> element = line->svgElement();
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->name(), QStringLiteral("line"));
    EXPECT_EQ(element->valueForName(u"x1"), QStringLiteral("1.5"));
    EXPECT_EQ(element->valueForName(u"y1"), QStringLiteral("2"));
    EXPECT_EQ(element->valueForName(u"x2"), QStringLiteral("30"));
    EXPECT_EQ(element->valueForName(u"y2"), QStringLiteral("40.25"));
}

// The path has two open subpaths, and the border follows the box around both: x from 10 to 110
// comes from the first, and the far side at y = 80 from the second. The four lines run round the
// box from (10, 20), each starting where the one before ended.
TEST(LineConversions, borderLinesAndIndividualLinesOfAPath)
{
    auto outline = std::make_shared<CLVPath>();
    BezierPath path;
    path.moveTo({10, 20});
    path.lineTo({110, 20});
    path.moveTo({50, 70});
    path.lineTo({60, 80});
    path.lineTo({70, 60});
    outline->setBezPath(path);
    const std::optional<CLVGraphic::GraphicList> border = outline->linesForBorder();
    ASSERT_TRUE(border.has_value());
    ASSERT_EQ(border->size(), 4u);
    const std::vector<std::pair<Point, Point>> edges = {
        {{10, 20}, {110, 20}}, {{110, 20}, {110, 80}}, {{110, 80}, {10, 80}}, {{10, 80}, {10, 20}}};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto line = std::dynamic_pointer_cast<CLVLine>((*border)[i]);
        ASSERT_NE(line, nullptr);
        expectPointNear(line->pointForPathIndex(0), edges[i].first, "border start");
        expectPointNear(line->pointForPathIndex(1), edges[i].second, "border end");
    }
    // One line for every move-to followed by a line-to; the rest of the polyline gives none.
    const std::optional<CLVGraphic::GraphicList> singles = outline->individualLinesWithBezier(path);
    ASSERT_TRUE(singles.has_value());
    ASSERT_EQ(singles->size(), 2u);
    const auto second = std::dynamic_pointer_cast<CLVLine>((*singles)[1]);
    ASSERT_NE(second, nullptr);
    expectPointNear(second->pointForPathIndex(0), {50, 70}, "single start");
    expectPointNear(second->pointForPathIndex(1), {60, 80}, "single end");
}

class CenterOutSettings : public ShapeApplicationSettings {
public:
    // Reads the member at each call, so a test can change the mode between two creations.
    std::int32_t circleAndSquareCreate() const override { return mode; }
    std::int32_t mode = static_cast<std::int32_t>(CircleAndSquareCreate::CenterOutCreate);
};

TEST(LineCreation, centreOutCreationLeavesTheCentreLockOn)
{
    CenterOutSettings settings;
    test::FakeDocumentServices services;
    services.shapeSettings = &settings;
    EXPECT_TRUE(CLVLine::createsFromCenterWithFlags(services, 0));
    // Option reverses the setting, so a line that would grow from its centre does not.
    EXPECT_FALSE(CLVLine::createsFromCenterWithFlags(services, kLineTestOption));
    // The line being created asks its document's services.
    test::FakeViewHost view;
    CLVDocument document(services);
    test::FakeDocumentController controller{&document, &view};
    document.setGraphicController(&controller);
    test::ShapeCreationTestHost host;
    host.document = &document;
    CLVLine centred;
    // The drag, the release and the key go into the host first, because createShape takes its
    // events from there.
    host.drag({60, 40});
    host.release({60, 40});
    host.key(u'\r');
    ASSERT_TRUE(test::createShape(centred, host, {50, 30}));
    // Fatal without a lock, since the next line reads through it.
    ASSERT_TRUE(centred.clvLock());
    EXPECT_TRUE(centred.clvLock()->centerLock());
    EXPECT_EQ(centred.pathConstraint(), 2);

    // The services still point to this settings object, so the new mode reaches the second
    // creation through the same document.
    settings.mode = static_cast<std::int32_t>(CircleAndSquareCreate::BoxCreate);
    CLVLine boxed;
    // Drops whatever the first creation left in the queue, so the second line sees its own events
    // alone.
    host.events.clear();
    host.drag({60, 40});
    host.release({60, 40});
    host.key(u'\r');
    ASSERT_TRUE(test::createShape(boxed, host, {50, 30}));
    // A line created this way may have no lock at all, so the pointer is tested before it is read.
    EXPECT_FALSE(boxed.clvLock() && boxed.clvLock()->centerLock());
}

// Members are built in the order written. The document is given the services, and the controller
// the addresses of the document and the view, so those have to stand above their users.
// Destruction runs the other way round, so the controller goes before what it points to.
struct LineMarkFixture : ::testing::Test {
    test::FakeUserInterfaceTheme theme;
    test::FakeViewHost view;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    test::FakeDocumentController controller{&document, &view};

    LineMarkFixture()
    {
        theme.colors[kThemeGraphicHandleColor] = GraphicsColor{1, 0, 0, 1};
        services.theme = theme.handle();
        controller.halfHandleWidth = 1;
    }
    // Draws the handles without the line's own stroke on a clear image, so ink found in it comes
    // from the handles or the lock marks.
    QImage drawHandles(CLVLine &line)
    {
        line.copyControllerTriad(&controller, nullptr);
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            // drawHandlesInView is given no context and relies on the one this scope makes
            // current. The inner block ends the scope before finish() is called.
            GraphicsContextScope scope(context);
            line.drawHandlesInView(&view);
        }
        context.finish();
        return image;
    }
};

// The marks need a line longer than six half handle widths. With a half width of 1, lengths 5 and
// 6 are refused and 6.5 is accepted, so the limit itself is excluded. The corners lie one half
// width from the middle on both axes: (13.25, 10) gives (14.25, 11) and (12.25, 9).
TEST_F(LineMarkFixture, lockMarksOnlyOnALongEnoughLine)
{
    std::array<Point, 4> corners;
    auto shortLine = lineFrom({10, 10}, {15, 10});
    // The size of the marks depends on the controller's half handle width, so the line needs its
    // controller before it is asked for them.
    shortLine->copyControllerTriad(&controller, nullptr);
    EXPECT_FALSE(shortLine->loadLockMarkPoints(corners));
    auto exact = lineFrom({10, 10}, {16, 10});
    exact->copyControllerTriad(&controller, nullptr);
    EXPECT_FALSE(exact->loadLockMarkPoints(corners));
    auto longer = lineFrom({10, 10}, {16.5, 10});
    longer->copyControllerTriad(&controller, nullptr);
    ASSERT_TRUE(longer->loadLockMarkPoints(corners));
    expectPointNear(corners[0], {14.25, 11}, "c0");
    expectPointNear(corners[2], {12.25, 9}, "c2");

    // Drawn: a length-locked long line shows the strokes across its middle, in handle red.
    controller.halfHandleWidth = 3;
    // With a half width of 3 the limit is 18, which this line of 60 passes. Its middle is (32.5,
    // 32), so pixel (35, 30) falls within the marks and (32, 20) lies well clear of them.
    auto drawnLine = lineFrom({2.5, 32}, {62.5, 32});
    lockLine(*drawnLine, true, false, false);
    const QImage marked = drawHandles(*drawnLine);
    EXPECT_GT(qRed(marked.pixel(35, 30)), 200);
    EXPECT_EQ(qAlpha(marked.pixel(32, 20)), 0);
    // At six half handle widths or less nothing is drawn on the middle.
    auto shortDrawn = lineFrom({23.5, 32}, {41.5, 32});
    // This line is exactly 18 long and has the same middle as the one above, so the same pixel can
    // be read for both.
    lockLine(*shortDrawn, true, false, false);
    const QImage unmarked = drawHandles(*shortDrawn);
    EXPECT_EQ(qAlpha(unmarked.pixel(35, 30)), 0);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Counts the strokes the drawing hands the line.
class StrokeCountingLine : public CLVLine {
public:
    // Counts the call, then strokes as usual, so a test can check the image along with the count.
    void strokePath(const BezierPath &path) override
    {
        ++strokes;
        CLVLine::strokePath(path);
    }
    int strokes = 0;
};

// Draws a line from x = 2 to x = 62 at one pixel per unit. The {10, 10} pattern is set whether or
// not dashed is true, so the dash flag, not the presence of lengths, decides what is drawn.
QImage drawDashedLine(CLVLine &line, bool dashed, double phase = 0)
{
    BezierPath path;
    path.moveTo({2, 32});
    path.lineTo({62, 32});
    line.setBezPath(path);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(4);
    // Butt caps end each dash at its exact length. Square caps would add half the width of 4 at
    // both ends and narrow a gap of 10 to 6.
    style.setLineCapStyle(LineCap::Butt);
    style.setLineColor(Color::srgb(0, 0, 0));
    line.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    CLVMutableDashPattern pattern;
    pattern.setDash(dashed);
    pattern.setCountDash(2);
    pattern.setPatternDash({10, 10});
    pattern.setPhaseDash(phase);
    line.setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    // Comes after the path, the width and the dashes are set, so bounds worked out from earlier
    // values are not used for the drawing.
    line.invalidateBounds();
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        line.drawWithRect({0, 0, 64, 64}, nullptr, 1);
    }
    context.finish();
    return image;
}

// Three dashes fit on the line, at 2 to 12, 22 to 32 and 42 to 52, yet strokePath is called once,
// so they are handed over together in one path. A subclass that overrides strokePath therefore
// gets one call for a dashed line and one for a solid line.
TEST(LineDashes, aDashedLineIsStrokedDashByDashThroughItsOwnStroke)
{
    StrokeCountingLine line;
    const QImage dashed = drawDashedLine(line, true);
    EXPECT_EQ(line.strokes, 1);
    // Dashes of 10 from the start at x = 2: ink at 7 and 27, none at 17 and 37.
    EXPECT_GT(qAlpha(dashed.pixel(7, 32)), 200);
    EXPECT_GT(qAlpha(dashed.pixel(27, 32)), 200);
    EXPECT_EQ(qAlpha(dashed.pixel(17, 32)), 0);
    EXPECT_EQ(qAlpha(dashed.pixel(37, 32)), 0);
    // The line keeps its own path.
    EXPECT_EQ(line.path().elementCount(), 2);
    EXPECT_EQ(line.path().currentPoint(), (Point{62, 32}));

    // Undashed: one solid stroke through the same entry.
    StrokeCountingLine solid;
    const QImage plain = drawDashedLine(solid, false);
    EXPECT_EQ(solid.strokes, 1);
    // Pixel 17 lies in a gap of the dashed drawing, so ink here shows that the stroke is unbroken.
    EXPECT_GT(qAlpha(plain.pixel(17, 32)), 200);
}

// Pixels 9, 19, 29 and 39 would each give the opposite result without the shift: 9 and 29 lie in
// unshifted dashes, 19 and 39 in unshifted gaps. Pixel 4 is inked either way and shows that the
// shortened first dash is still drawn.
TEST(LineDashes, theDashPhaseShiftsTheDashesAlongTheLine)
{
    // A phase of a quarter of the 20-unit pattern: the line starts 5 units into its first dash,
    // so the dashes run 2 to 7, 17 to 27 and 37 to 47 (unshifted they would run 2 to 12, 22 to
    // 32 and 42 to 52).
    CLVLine line;
    const QImage shifted = drawDashedLine(line, true, 0.25);
    EXPECT_GT(qAlpha(shifted.pixel(4, 32)), 200);
    EXPECT_EQ(qAlpha(shifted.pixel(9, 32)), 0);
    EXPECT_GT(qAlpha(shifted.pixel(19, 32)), 200);
    EXPECT_EQ(qAlpha(shifted.pixel(29, 32)), 0);
    EXPECT_GT(qAlpha(shifted.pixel(39, 32)), 200);
}

} // namespace
} // namespace velloran
