// The spokes: open outlines from the inside to the outer radius, their end knobs and the centre
// knob, the free spoke's and the rectangle spoke's handles with their clamps, the corner radius,
// the conversions and the stored keys.
#include "model/shapes/stellate/CLVSpoke.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/kinds/ModelKinds.h"
#include "platform/ModifierFlags.h"
#include "platform/PropertyList.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace velloran {
namespace {

// The view is declared first because the controller takes its address: function statics are
// destroyed in reverse order, so the view outlives the controller. The spokes that spokesOf builds
// share both.
test::FakeDocumentController &spokeController()
{
    static test::FakeViewHost view;
    static test::FakeDocumentController controller{nullptr, &view};
    return controller;
}

// The centre stays at its default, which the tests take to be the origin. bezCreate comes last
// because the values have to be in place when the outline is built; a test that changes one
// afterwards calls bezCreate again before it reads the path.
template <typename Spoke>
std::unique_ptr<Spoke> spokesOf(Index count, double radius, double inside)
{
    auto spoke = std::make_unique<Spoke>();
    spoke->copyControllerTriad(&spokeController(), nullptr);
    spoke->setSidesStellate(count);
    spoke->setRadiusStellate(radius);
    spoke->setInsideRadiusStellate(inside);
    spoke->bezCreate();
    return spoke;
}

Point onCircle(double radius, double degrees)
{
    const double a = radiansFromDegrees(degrees);
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Returns a reference into the graphic, so the list that owns it has to live as long as the
// reference is used. A graphic of another kind gives the shared empty path instead of a null
// pointer.
const BezierPath &pathOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    static const BezierPath none;
    const auto *bezier = graphicOfKind<CLVBezier>(graphic.get());
    return bezier ? bezier->path() : none;
}

int closesIn(const BezierPath &path)
{
    int closes = 0;
    for (Index i = 0; i < path.elementCount(); ++i)
        closes += path.elementAt(i) == PathElement::ClosePath;
    return closes;
}

TEST(Spoke, openSpokesFromTheCentreAndTheirKnobs)
{
    const auto spoke = spokesOf<CLVSpoke>(6, 100, 0);
    spoke->setReversedPath(true);
    spoke->bezCreate();
    // A move at the centre and a line out per spoke, none closed, the reversed flag ignored.
    ASSERT_EQ(spoke->path().elementCount(), 12);
    EXPECT_EQ(spoke->path().elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(spoke->path().elementPoints(0)[0], (Point{0, 0}));
    // Spoke i owns elements 2i and 2i + 1, so element 3 is the line out of spoke 1, which stands
    // at 360 / 6 = 60 degrees.
    EXPECT_LT(pointDistance(spoke->path().elementPoints(3)[0], onCircle(100, 60)), 1e-9);
    EXPECT_EQ(closesIn(spoke->path()), 0);
    // The centre answers 9 + n while the inside radius is 0; outer ends 9 + i.
    EXPECT_EQ(spoke->knobUnderPoint({0, 0}), 15);
    EXPECT_EQ(spoke->knobUnderPoint(onCircle(100, 120)), 11);
    EXPECT_EQ(spoke->nKnobs(), 12);

    const double h = spokeController().halfHandleWidth;
    // Each row gives the knob's destination and the state after the drag. Knob 10 is spoke 1 at 60
    // degrees, so a drag to 100 leaves a start angle of 100 - 60 = 40. Knob 9 pulled in to radius
    // 1 is held at 2h, and with Shift its 22 degrees become 15, the nearest step of 15.
    const struct {
        const char *name;
        Index knob;
        Point to;
        std::uint64_t flags;
        double radius, inside, startDegrees;
    } drags[] = {
        {"an outer end turns the spokes", 10, onCircle(120, 100), 0, 120, 0, 40},
        {"an outer end stops short of the inside", 9, onCircle(1, 0), 0, 2 * h, 0, 0},
        {"Control only sizes", 10, onCircle(80, 100), kControlKeyModifierFlag, 80, 0, 0},
        {"Shift rounds the turn", 9, onCircle(100, 22), kShiftKeyModifierFlag, 100, 0, 15},
        {"the centre sets the inside radius and turns past four half handles", 15, onCircle(50, 10), 0, 100, 50, 10},
        {"near the centre the inside radius is 0 and nothing turns", 15, onCircle(1.5 * h, 10), 0, 100, 0, 0},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.name);
        const auto made = spokesOf<CLVSpoke>(6, 100, 0);
        Point vector = d.to - made->pointForKnob(d.knob);
        made->resizeByMovingKnob(d.knob, vector, d.flags);
        EXPECT_NEAR(made->radiusStellate(), d.radius, 1e-9);
        EXPECT_NEAR(made->insideRadiusStellate(), d.inside, 1e-9);
        EXPECT_NEAR(degreesFromRadians(made->startAngleStellate()), d.startDegrees, 1e-9);
    }
}

TEST(Spoke, freeAndRectangleHandles)
{
    // The angle is a fraction of the 60 degrees between two spokes, the radius a fraction of the
    // outer radius, although the inside radius is 20. 6 degrees give 6 / 60 = 0.1, and radius 900
    // is cut from 9 to 5. 300 degrees count as -60, hence -1, and radius 50 gives 0.5.
    const struct {
        const char *name;
        Point to;
        double angle, radius;
    } free[] = {
        {"five radii at most", onCircle(900, 6), 0.1, 5},
        {"past half a turn is negative", onCircle(50, 300), -1, 0.5},
    };
    for (const auto &f : free) {
        SCOPED_TRACE(f.name);
        const auto spoke = spokesOf<CLVFreeSpoke>(6, 100, 20);
        Point vector = f.to - spoke->control1HandlePoint();
        spoke->resizeByMovingKnob(spoke->control1Knob(), vector, 0);
        EXPECT_NEAR(spoke->c1AngleFractionSpoke(), f.angle, 1e-9);
        EXPECT_NEAR(spoke->c1RadiusFractionSpoke(), f.radius, 1e-9);
    }
    // With a radius of 0 there is nothing to take a fraction of, so the drag has no effect: the
    // vector comes back as zero and the handle keeps 0.85, a value the test never set.
    const auto flat = spokesOf<CLVFreeSpoke>(6, 0, 0);
    Point vector{10, 5};
    flat->resizeByMovingKnob(flat->control2Knob(), vector, 0);
    EXPECT_EQ(vector, (Point{0, 0}));
    EXPECT_DOUBLE_EQ(flat->c2RadiusFractionSpoke(), 0.85);
    // Knob 2n + 9 is never hit; asked directly it is spoke 0's inner end.
    const auto spoke = spokesOf<CLVFreeSpoke>(6, 100, 20);
    // The outer ends are knobs 9 to 14, the inner ends 15 to 20, and 21 is passed over, which puts
    // the first handle at 2 * 6 + 10 = 22.
    EXPECT_EQ(spoke->knobUnderPoint(spoke->control1HandlePoint()), 22);
    EXPECT_EQ(spoke->pointForKnob(21), spoke->insideSpokePoint(0));

    // The rectangle spokes: the corner handle on spoke 0 rounds by the half width (or half the
    // length), and past half a turn a handle's fraction is 0.
    const auto rect = spokesOf<CLVRectSpoke>(6, 100, 20);
    EXPECT_DOUBLE_EQ(rect->valueWithParameter(QStringLiteral("Rect Corner")), 1.0);
    // The corner fraction works backwards: 0 gives the fullest rounding, here the whole half
    // width, and a large one such as the 2 set below gives none. The named parameter shows ten
    // times the fraction, so 0.5 through setValue stores 0.05.
    rect->setCornerFraction(0);
    EXPECT_NEAR(rect->spokeRectCornerRadius(), rect->rectSpokeWidth(), 1e-12);
    rect->setValue(0.5, QStringLiteral("Rect Corner"));
    EXPECT_DOUBLE_EQ(rect->cornerFraction(), 0.05);
    // 200 degrees is past half a turn and counts as -160, so the width fraction stops at 0 where
    // the free spoke's angle would go negative.
    vector = onCircle(60, 200) - rect->control1HandlePoint();
    rect->resizeByMovingKnob(rect->control1Knob(), vector, 0);
    EXPECT_EQ(rect->widthFraction(), 0);
    // The handle's place is read afresh because the last drag changed the width. 30 of the 60
    // degrees between two spokes make 0.5.
    vector = onCircle(60, 30) - rect->control1HandlePoint();
    rect->resizeByMovingKnob(rect->control1Knob(), vector, 0);
    EXPECT_NEAR(rect->widthFraction(), 0.5, 1e-9);
    // Square corners: a closed-looking loop of five lines a spoke, left open.
    rect->setCornerFraction(2);
    rect->bezCreate();
    EXPECT_EQ(rect->spokeRectCornerRadius(), 0);
    EXPECT_FALSE(rect->path().hasCurves());
    EXPECT_EQ(rect->path().elementCount(), 36);
}

TEST(Spoke, conversionsMakeNewGraphicsAndLeaveTheSpokes)
{
    registerModelKinds();
    const auto classNamed = [](const char *name) { return graphicClassNamed(QString::fromLatin1(name)); };
    const auto free = spokesOf<CLVFreeSpoke>(5, 100, 10);
    EXPECT_FALSE(free->acceptsConvertToClass(CLVFreeSpoke::staticGraphicClass()));
    EXPECT_FALSE(free->acceptsConvertToClass(*classNamed("CLVRotatedRect")));
    // Lines and curves come out one graphic a spoke, the line without the bend. CLVPath gathers
    // all 5 spokes in one graphic of 5 * 2 = 10 elements.
    const CLVGraphic::GraphicList lines = free->convertToClass(*classNamed("CLVLine"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FALSE(pathOf(lines[0]).hasCurves());
    const CLVGraphic::GraphicList curves = free->convertToClass(*classNamed("CLVBezier"));
    ASSERT_EQ(curves.size(), 5u);
    EXPECT_TRUE(pathOf(curves[2]).hasCurves());
    const CLVGraphic::GraphicList one = free->convertToClass(*classNamed("CLVPath"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(pathOf(one[0]).elementCount(), 10);
    const CLVGraphic::GraphicList star = free->convertToClass(*classNamed("CLVStar"));
    ASSERT_EQ(star.size(), 1u);
    EXPECT_NEAR(star[0]->role<StellateDetailsRole>()->insideRadiusStellate(), 10, 1e-12);
    const CLVGraphic::GraphicList circle = free->convertToClass(*classNamed("CLVCircle"));
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_NEAR(pathOf(circle[0]).bounds().width(), 200, 1e-3);
    EXPECT_TRUE(free->path().hasCurves());

    // Four spokes stand at 0, 90, 180 and 270 degrees, so both sides of the bounds come to twice
    // the outer radius, 200.
    const auto rect = spokesOf<CLVRectSpoke>(4, 100, 20);
    rect->setCornerFraction(0.02);
    rect->bezCreate();
    ASSERT_GT(rect->spokeRectCornerRadius(), 0);
    // The rounded rectangles keep within the spokes' reach and each loop ends where it began.
    EXPECT_NEAR(rect->path().bounds().width(), 200, 1e-6);
    EXPECT_NEAR(rect->path().bounds().height(), 200, 1e-6);
    const CLVGraphic::GraphicList cubics = rect->convertToClass(*classNamed("CLVBezier"));
    ASSERT_EQ(cubics.size(), 4u);
    const BezierPath &loop = pathOf(cubics[0]);
    EXPECT_LT(pointDistance(loop.elementPoints(0)[0], loop.currentPoint()), 1e-9);
    EXPECT_EQ(closesIn(loop), 0);
    // Spoke 0 runs along the x axis, so its box has the inside radius as its left edge and the
    // outer radius as its right.
    EXPECT_NEAR(loop.bounds().minX(), 20, 1e-6);
    EXPECT_NEAR(loop.bounds().maxX(), 100, 1e-6);
    const CLVGraphic::GraphicList closed = rect->convertToClass(*classNamed("CLVPath"));
    ASSERT_EQ(closed.size(), 4u);
    EXPECT_FALSE(pathOf(closed[0]).hasCurves());
    EXPECT_EQ(closesIn(pathOf(closed[0])), 1);
    EXPECT_EQ(rect->convertToClass(*classNamed("CLVLine")).size(), 16u);
    const CLVGraphic::GraphicList turned = rect->convertToClass(*classNamed("CLVRotatedOval"));
    ASSERT_EQ(turned.size(), 4u);
    // Entry 1 is the spoke at 90 degrees. Its oval is as long as the spoke, 100 - 20 = 80, and
    // rectSpokeWidth is doubled because it holds half the width.
    const auto *oval = turned[1]->role<RotatedRectDetailsRole>();
    EXPECT_NEAR(oval->widthRotatedRect(), 80, 1e-9);
    EXPECT_NEAR(oval->heightRotatedRect(), 2 * rect->rectSpokeWidth(), 1e-9);
    EXPECT_NEAR(degreesFromRadians(oval->angleRotatedRect()), 90, 1e-9);
}

TEST(Spoke, storedKeysReadBack)
{
    const auto free = spokesOf<CLVFreeSpoke>(7, 90, 15);
    free->setC2AngleFractionSpoke(-0.3);
    const PlistDictionary stored = free->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("Angle2FreeSpoke")).toString(), QStringLiteral("-0.3"));
    CLVFreeSpoke read;
    read.loadPropertyListRepresentation(stored);
    read.bezCreate();
    EXPECT_DOUBLE_EQ(read.c2AngleFractionSpoke(), -0.3);
    EXPECT_EQ(read.sidesStellate(), 7);
    // The count comes from the stored dictionary, not from a built outline: 7 spokes at two
    // elements each.
    EXPECT_EQ(CLVFreeSpoke::staticGraphicClass().storedPathElements(stored), 14u);

    const auto rect = spokesOf<CLVRectSpoke>(5, 90, 15);
    rect->setWidthFraction(0.2);
    rect->setCornerFraction(0.3);
    PlistDictionary rectStored = rect->propertyListRepresentation();
    // The corner is stored as its fraction, not as the ten times of it the drawer shows.
    EXPECT_EQ(rectStored.value(QStringLiteral("Angle2RectSpoke")).toString(), QStringLiteral("0.3"));
    rectStored.insert(QStringLiteral("Angle2RectSpoke"), PlistValue::string(QStringLiteral("corner")));
    CLVRectSpoke rectRead;
    rectRead.loadPropertyListRepresentation(rectStored);
    EXPECT_DOUBLE_EQ(rectRead.widthFraction(), 0.2);
    // Text where the corner's number belongs leaves the default fraction.
    EXPECT_DOUBLE_EQ(rectRead.cornerFraction(), 0.1);
}

} // namespace
} // namespace velloran
