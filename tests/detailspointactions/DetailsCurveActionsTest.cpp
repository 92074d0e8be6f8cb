/*
 * Types into the details drawer's curve pages and checks the outline, the undo step's name and the
 * state after undo. The tests build a small outline and select an element with showQuietly, which
 * also clears the undo history, so a step found later comes from the typing. Entries act on the
 * element selected at that moment, so selecting comes before typing. Points are read with pointOf:
 * slot 0 is the first control, slot 1 the second, and no slot gives the element's end.
 */
#include "DetailsPointActionsFixture.h"

#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathEditing.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/details/paths/DetailsCurveActions.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/paths/DetailsPathActions.h"

#include <cmath>

namespace velloran::test {
namespace {

// Element 0 is the move, element 1 the curve and element 2 the line from (90, 0) to (150, 0). The
// tests call this again for the untouched outline to compare with after undo, so changed points
// here also change the expected numbers below.
BezierPath curveThenLine()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({90, 0}, {20, -60}, {40, -30});
    path.lineTo({150, 0});
    return path;
}

// Two curves meeting at (100, 0), whose controls (80, 10) and (120, -10) lie on a line through it.
BezierPath smoothJoint()
{
    // Both arms at the joint are sqrt(20² + 10²), about 22.36 long. The joint is the end of
    // element 1, so its incoming control is slot 1 of element 1 and its outgoing one slot 0 of
    // element 2.
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {30, 30}, {80, 10});
    path.curveTo({200, 0}, {120, -10}, {170, 30});
    return path;
}

TEST_F(PointActions, segmentTypesRetypeThroughTheUndoableSwapAndOthersDoNothing)
{
    struct Case {
        Index element;
        const char *type;
        BezSegType expected;
        Point control1;
        Point control2;
    };
    // Controls (20, -60) and (40, -30) average to (30, -45), and the line's ends 90 and 150 to
    // 120. A linear cubic has its controls at the thirds, 90 + 60/3 = 110 and 130; a stutter has
    // them on the two ends.
    const Case cases[] = {
        {1, "Line", BezSegType::Line, {}, {}},
        // A cubic's quadratic control is the midpoint of its two controls, a line's that of its ends.
        {1, "Quadratic", BezSegType::Quadratic, {30, -45}, {}},
        {2, "Quadratic", BezSegType::Quadratic, {120, 0}, {}},
        {2, "Linear", BezSegType::Linear, {110, 0}, {130, 0}},
        {2, "Stutter", BezSegType::Stutter, {90, 0}, {150, 0}},
    };
    for (const Case &c : cases) {
        // A new path for every row, so that a retyping is never built on the result of the row
        // before.
        auto path = addOutline("CLVBezier", curveThenLine());
        showQuietly(path, c.element);
        ASSERT_EQ(shownPage(), "Bez");
        bSegSegTypePopupAction(drawer(), clvLocalizedString(QString::fromLatin1(c.type)));
        const BezierPath &outline = path->path();
        // A quadratic on a straight segment is straight: its type reads "Linear".
        if (c.expected == BezSegType::Quadratic)
            EXPECT_EQ(outline.elementAt(c.element), PathElement::QuadraticCurveTo) << c.type;
        else
            EXPECT_EQ(bezSegTypeAtIndex(outline, c.element), c.expected) << c.type;
        EXPECT_EQ(stepName(), "Change Bezier Segment") << c.type;
        // A quadratic has one control and a line none, so slot 1 is compared only for the types
        // stored as cubics.
        if (c.expected == BezSegType::Quadratic)
            expectNear(pointOf(*path, c.element, 0), c.control1);
        else if (c.expected != BezSegType::Line) {
            expectNear(pointOf(*path, c.element, 0), c.control1);
            expectNear(pointOf(*path, c.element, 1), c.control2);
        }
        undo();
        EXPECT_EQ(path->path().elementAt(c.element), curveThenLine().elementAt(c.element)) << c.type;
        expectNear(pointOf(*path, c.element), detailsElementPoint(curveThenLine(), c.element));
    }
    // The type already there, element 0, and a type the pop-up does not set change nothing.
    auto path = addOutline("CLVBezier", curveThenLine());
    showQuietly(path, 2);
    bSegSegTypePopupAction(drawer(), clvLocalizedString(QStringLiteral("Line")));
    bSegSegTypePopupAction(drawer(), clvLocalizedString(QStringLiteral("Curve")));
    showQuietly(path, 0);
    bSegSegTypePopupAction(drawer(), clvLocalizedString(QStringLiteral("Line")));
    EXPECT_FALSE(stepMade());
}

TEST_F(PointActions, theBezierPagesFieldsEditTheSelectedElement)
{
    auto path = addOutline("CLVBezier", curveThenLine());
    showQuietly(path, 2);
    type("bSegNumTextField", "1");
    EXPECT_EQ(path->lastTickledVertex(), 1);
    EXPECT_EQ(stepName(), "Change Bezier Segment");
    // The number typed above made element 1 the selected one, so this reaches the curve's second
    // control. Only x changes: (40, -30) becomes (55, -30).
    type("bSegXC2TextField", typedAcross(55));
    expectNear(pointOf(*path, 1, 1), {55, -30});
    EXPECT_EQ(stepName(), "Change Curve Point");
    type("bSegYEndTextField", typedDown(12));
    EXPECT_NEAR(pointOf(*path, 1).y, 12, 1e-6);
    EXPECT_EQ(stepName(), "Change Y of Curve");
    // Two undos take back the end's y and the control's x. The choice of element 1 is an older
    // step and stays.
    undo();
    undo();
    expectNear(pointOf(*path, 1), {90, 0});
    expectNear(pointOf(*path, 1, 1), {40, -30});
    // Past the end the number takes the last element.
    type("bSegNumTextField", "40");
    EXPECT_EQ(path->lastTickledVertex(), 2);
}

TEST_F(PointActions, theSmoothnessErrorMovesBothControlsSidewaysToTheTypedOffset)
{
    auto curve = addOutline("CLVContinuousBezier", smoothJoint());
    showQuietly(curve, 1);
    ASSERT_EQ(shownPage(), "continuousBezier");
    // The page counts points from 1, so element 1 reads as "2".
    ASSERT_EQ(text("cbPointNumberTextField"), "2");
    type("cbErrorTextField", "5");
    EXPECT_EQ(stepName(), "Change Smooth Bezier Segment");
    const Point incoming = pointOf(*curve, 1, 1);
    const Point outgoing = pointOf(*curve, 2, 0);
    // Their direction kept, the vertex 5 points off their line on its +90 degree side.
    EXPECT_NEAR(outgoing.x - incoming.x, 40, 1e-9);
    EXPECT_NEAR(outgoing.y - incoming.y, -20, 1e-9);
    EXPECT_NEAR(distanceFromPointToLine({100, 0}, incoming, outgoing), 5, 1e-9);
    // The cross product of the controls' direction with the way from the incoming control to the
    // vertex is positive on the +90 degree side. Here the direction is (40, -20), 44.72 long, so
    // an offset of 5 gives about 223.6. The distance above has no sign and could not tell the
    // sides apart.
    const double cross = (outgoing.x - incoming.x) * (0 - incoming.y) - (outgoing.y - incoming.y) * (100 - incoming.x);
    EXPECT_GT(cross, 0);
    expectNear(pointOf(*curve, 1), {100, 0});
    // Back to 0 from the other side: the line runs through the vertex again.
    type("cbErrorTextField", "-3");
    type("cbErrorTextField", "0");
    EXPECT_NEAR(distanceFromPointToLine({100, 0}, pointOf(*curve, 1, 1), pointOf(*curve, 2, 0)), 0, 1e-9);
    // One undo for each of the three entries 5, -3 and 0.
    undo();
    undo();
    undo();
    expectNear(pointOf(*curve, 1, 1), {80, 10});
    expectNear(pointOf(*curve, 2, 0), {120, -10});
}

TEST_F(PointActions, theControlAngleTurnsBothArmsAndTheShownAngleChangesNothing)
{
    auto curve = addOutline("CLVContinuousBezier", smoothJoint());
    showQuietly(curve, 1);
    // Both lengths are about 22.36, so angle 0 puts the controls near (77.64, 0) and (122.36, 0),
    // on either side of the unmoved vertex.
    const double inLength = distanceBetweenPoints({80, 10}, {100, 0});
    const double outLength = distanceBetweenPoints({100, 0}, {120, -10});
    // The angle already there, in full (the field rounds it).
    const double shown = document->displayDetails().angleFormat().valueWithAngle(
        angleBetweenPoints({80, 10}, {100, 0}), layer().clvScale().plusDown());
    type("cbControlAngleTextField", QString::number(shown, 'f', 12));
    EXPECT_FALSE(stepMade());
    expectNear(pointOf(*curve, 1, 1), {80, 10}, 1e-6);
    type("cbControlAngleTextField", "0");
    EXPECT_EQ(stepName(), "Change Control Angle");
    expectNear(pointOf(*curve, 1, 1), {100 - inLength, 0});
    expectNear(pointOf(*curve, 2, 0), {100 + outLength, 0});
    undo();
    expectNear(pointOf(*curve, 1, 1), {80, 10});
    expectNear(pointOf(*curve, 2, 0), {120, -10});

    // An arm length keeps its direction, a negative one taken as its size.
    type("cbLeadingControlLengthTextField", "-5");
    EXPECT_EQ(stepName(), "Change Trailing Control Length");
    EXPECT_NEAR(distanceBetweenPoints(pointOf(*curve, 2, 0), {100, 0}), 5, 1e-9);
    EXPECT_NEAR(angleBetweenPoints({100, 0}, pointOf(*curve, 2, 0)), angleBetweenPoints({100, 0}, {120, -10}), 1e-9);
}

TEST_F(PointActions, atAClosedCurvesStartTheTrailingArmIsTheClosingCurves)
{
    BezierPath closed;
    closed.moveTo({0, 0});
    closed.curveTo({100, 0}, {30, -30}, {70, -30});
    // The last curve ends on the start point, so vertex 0 joins element 2 to element 1, and its
    // incoming control is (30, 20) in slot 1 of element 2.
    closed.curveTo({0, 0}, {70, 60}, {30, 20});
    closed.closePath();
    auto curve = addOutline("CLVContinuousBezier", closed);
    showQuietly(curve, 0);
    ASSERT_EQ(text("cbPointNumberTextField"), "1");
    // Twice the arm's length of about 36.06 doubles the control's offset from (0, 0), from (30,
    // 20) to (60, 40).
    type("cbTrailingControlLengthTextField", QString::number(std::hypot(30, 20) * 2, 'f', 12));
    EXPECT_EQ(stepName(), "Change Lead Control Length");
    expectNear(pointOf(*curve, 2, 1), {60, 40});
}

} // namespace
} // namespace velloran::test
