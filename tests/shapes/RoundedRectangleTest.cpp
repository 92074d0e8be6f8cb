// The rounded rectangle's single radius, its knob, mixed radii from a file, flips, vertex
// doubling and SVG; and the bi-length octagon's outline.
#include "model/shapes/rounded/CLVBiOctagonRect.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"

#include "attributes/CLVArrow.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "platform/EventTracking.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Builds rounded rectangles, a radius rectangle and a bi-octagon from plain boxes and compares
// their radii, outlines and SVG with numbers worked out by hand. The helper sets the radius before
// it builds the outline, because the outline is generated from the radius in force at that moment,
// and then drops the cached bounds. The knob tests move a knob by a vector, which the shape may
// shorten to the movement it really made. The other tests read a stored dictionary, double the
// vertices or export the shape.
std::shared_ptr<CLVRoundedRectangle> roundedRectangleAt(const Rect &rect, double radius)
{
    auto shape = std::make_shared<CLVRoundedRectangle>();
    shape->setCornerRadius(radius);
    shape->bezCreateWithRect(rect);
    shape->invalidateBounds();
    return shape;
}

TEST(RoundedRectangleKnobs, radiusKnobIsLimitedToHalfTheShorterSide)
{
    // The radius knob sits one radius in from the top left corner on both axes, so radius 10 puts
    // it at (10, 10). Moving it by (20, 30) asks for 30 across and 40 down; half the shorter side
    // is 60 / 2 = 30, so the radius ends at 30.
    auto shape = roundedRectangleAt({0, 0, 100, 60}, 10);
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    shape->copyControllerTriad(&controller, nullptr);
    ASSERT_EQ(shape->pointForKnob(9), (Point{10, 10}));
    EXPECT_EQ(shape->knobUnderPoint({10, 10}), 9);
    Point drag{20, 30};
    EXPECT_EQ(shape->resizeByMovingKnob(9, drag, 0), 9);
    EXPECT_EQ(shape->radii(), (std::array<double, 4>{30, 30, 30, 30}));
    // The vector is passed in and out: the knob went from (10, 10) to (30, 30), so the requested
    // 30 down comes back as 20.
    EXPECT_EQ(drag, (Point{20, 20}));
    // Command changes nothing for the rounded rectangle; outside the rectangle nothing moves.
    Point outside{-40, 0};
    (void)shape->resizeByMovingKnob(9, outside, kCommandKeyModifierFlag);
    // From (30, 30) the vector (-40, 0) would put the knob at x = -10, left of the rectangle, so
    // the radius stays as it was.
    EXPECT_EQ(shape->cornerRadius(), 30);
    EXPECT_EQ(shape->nKnobs(), 9);
    Index knob = 9;
    // The knob index goes in by address. The null result means that no other graphic takes over
    // the drag, even with Option down.
    EXPECT_EQ(shape->requireReplaceAndPrepareForTrackingKnob(&knob, kOptionKeyModifierFlag), nullptr);
}

TEST(RoundedRectangleKnobs, edgeDragShrinksTheRadius)
{
    // Knob 5 moves the right edge alone: the width goes from 100 to 40 and the height stays 60.
    // Half the shorter side is now 20, so a radius of 30 no longer fits and is cut to 20.
    auto shape = roundedRectangleAt({0, 0, 100, 60}, 30);
    Point narrower{-60, 0};
    (void)shape->resizeByMovingKnob(5, narrower, 0);
    EXPECT_EQ(shape->hiddenBounds(), (Rect{0, 0, 40, 60}));
    EXPECT_EQ(shape->radii(), (std::array<double, 4>{20, 20, 20, 20}));
}

TEST(RoundedRectangleKeys, mixedRadiiFromAFileLastUntilTheFirstDrag)
{
    // Starts from the dictionary of a uniform radius of 10, so corners 2 and 3 still read 10 after
    // the entries for corners 0 and 1 are set.
    PlistDictionary stored = roundedRectangleAt({0, 0, 100, 60}, 10)->propertyListRepresentation();
    stored.insert(QStringLiteral("CLVRectRadius0"), PlistValue::string(QStringLiteral("5")));
    stored.insert(QStringLiteral("CLVRectRadius1"), PlistValue::string(QStringLiteral("15")));
    const auto shape = std::dynamic_pointer_cast<CLVRoundedRectangle>(
        CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->radii(), (std::array<double, 4>{5, 15, 10, 10}));
    // Corner 1's arc ends 15 below the top.
    Point points[3];
    // Element 0 is the starting move. A cubic fills all three points, two controls and then its
    // end, so points[2] is where the arc stops.
    ASSERT_EQ(shape->path().elementAt(2, points), PathElement::CurveTo);
    EXPECT_EQ(points[2], (Point{100, 15}));
    // A move of nothing is enough: the resize goes back to one radius for all four corners, here
    // the 5 of corner 0.
    Point still{0, 0};
    (void)shape->resizeByMovingKnob(8, still, 0);
    EXPECT_EQ(shape->radii(), (std::array<double, 4>{5, 5, 5, 5}));
}

TEST(RoundedRectangleFlips, plainMirrorsRefusedWithoutAPattern)
{
    // With four equal radii a mirror about either middle axis gives the same outline again.
    auto shape = roundedRectangleAt({0, 0, 100, 60}, 10);
    EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(1));
    EXPECT_FALSE(shape->acceptsFlipWithFlipSpec(2));
    EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(3));
    EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(4));
    EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(5));
}

TEST(RoundedRectangleDoubling, everyCurveSplitsIntoItsTwoHalves)
{
    for (const double radius : {10.0, 0.0}) {
        SCOPED_TRACE(radius);
        auto shape = roundedRectangleAt({0, 0, 100, 60}, radius);
        const CLVGraphic::GraphicList doubled = shape->doubleVertices();
        ASSERT_EQ(doubled.size(), 1u);
        const auto bezier = std::dynamic_pointer_cast<CLVBezier>(doubled[0]);
        ASSERT_NE(bezier, nullptr);
        // The cast also accepts subclasses, so the class object is compared by address to prove
        // that the result is a plain bezier.
        EXPECT_EQ(&bezier->graphicClass(), &CLVBezier::staticGraphicClass());
        const BezierPath &d = bezier->path();
        // Radius 10 has four sides and four arcs, 8 segments that double to 16, plus the move
        // makes 17. Radius 0 has only the four sides: 8 halves plus the move makes 9.
        EXPECT_EQ(d.elementCount(), radius > 0 ? 17 : 9);
        EXPECT_EQ(d.elementAt(0), PathElement::MoveTo);
        for (Index i = 1; i < d.elementCount(); ++i)
            EXPECT_EQ(d.elementAt(i), PathElement::CurveTo);
        // The elements after the move are all curves, with no close among them, so the outline is
        // closed only by ending exactly on its first point.
        EXPECT_EQ(d.elementPoints(d.elementCount() - 1).back(), d.elementPoints(0).front());
        // The same shape: the middle of each half lies on the original outline.
        const BezierPath &original = shape->path();
        // Segment i runs from element i to element i + 1, hence one segment fewer than there are
        // elements.
        for (Index i = 0; i + 1 < d.elementCount(); ++i) {
            const CLVBezSegment half(d, i);
            CLVBezSegment scratch;
            EXPECT_LT(minimumDistanceToPoint(original, half.evalAtPercentAlong(0.5), scratch), 1e-6) << i;
        }
    }
}

TEST(RoundedRectangleSvg, rectWithRadiiOrPathWithAnArrow)
{
    auto shape = roundedRectangleAt({10, 20, 100, 60}, 12.5);
    const std::optional<CLVXMLElement> rect = shape->svgElement();
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->name(), QStringLiteral("rect"));
    EXPECT_EQ(rect->valueForName(u"x"), QStringLiteral("10"));
    EXPECT_EQ(rect->valueForName(u"width"), QStringLiteral("100"));
    EXPECT_EQ(rect->valueForName(u"rx"), QStringLiteral("12.5"));
    EXPECT_EQ(rect->valueForName(u"ry"), QStringLiteral("12.5"));

    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    shape->setArrow(std::make_shared<const CLVArrow>(front));
    // Confirms that the one front-end key turns the arrow on, so that the change from rect to path
    // below is due to the arrow.
    ASSERT_TRUE(shape->arrowIsOn());
    const std::optional<CLVXMLElement> path = shape->svgElement();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->name(), QStringLiteral("path"));
    // The radius rectangle always writes a path.
    auto radius = std::make_shared<CLVRadiusRectangle>();
    radius->bezCreateWithRect({0, 0, 50, 50});
    EXPECT_EQ(radius->svgElement()->name(), QStringLiteral("path"));
}

TEST(BiOctagonOutline, cutsCornersAndLeavesNoZeroLengthSegments)
{
    auto octagon = std::make_shared<CLVBiOctagonRect>();
    octagon->setCornerRadius(10);
    octagon->bezCreateWithRect({0, 0, 100, 60});
    // Nine points for eight corners, since the outline draws back to (10, 0). The drawn count
    // holds one element more than this list.
    const std::vector<Point> cut = {{10, 0},  {90, 0},  {100, 10}, {100, 50}, {90, 60},
                                    {10, 60}, {0, 50},  {0, 10},   {10, 0}};
    const BezierPath &p = octagon->path();
    ASSERT_EQ(CLVPath::drawnElementCount(p), Index(cut.size()) + 1);
    for (Index i = 0; i < Index(cut.size()); ++i)
        EXPECT_EQ(p.elementPoints(i).back(), cut[std::size_t(i)]) << i;

    // A new radius reaches the outline only through the next build. At 0 each of the four cuts has
    // no length and is left out, which takes the count from 10 to 6.
    octagon->setCornerRadius(0);
    octagon->bezCreateWithRect({0, 0, 100, 60});
    EXPECT_EQ(CLVPath::drawnElementCount(octagon->path()), 6);
    // Half the height: the left and right cuts meet in the middle of the side.
    octagon->setCornerRadius(30);
    octagon->bezCreateWithRect({0, 0, 100, 60});
    EXPECT_EQ(CLVPath::drawnElementCount(octagon->path()), 8);
    // A radius too large is limited for the build and kept.
    octagon->setCornerRadius(45);
    octagon->bezCreateWithRect({0, 0, 100, 60});
    EXPECT_EQ(octagon->cornerRadius(), 45);
    EXPECT_EQ(octagon->path().bounds(), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(octagon->svgElement()->name(), QStringLiteral("polygon"));
}

} // namespace
} // namespace velloran
