// The fat arrows, their flame tips, mushrooms and nose rectangles, and the drums: outlines, knob
// points and rules, knob drags with their modifiers, flips within each family, natural size,
// snapping, conversions and the stored fractions.
#include "model/chart/CLVArrowTips.h"
#include "model/chart/CLVDrum.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicKind.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeGridPair.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace velloran {
namespace {

// Builds a shape with its fractions set before the outline, since the outline is computed from
// them. For the arrows a is T, the tip fraction, and b is B, the base fraction. For the drums a is
// D, the bow fraction, and b keeps its 0. The hidden bounds are set and marked valid to match the
// rectangle the outline is built in.
template <class Kind>
std::shared_ptr<Kind> arrowShape(const Rect &frame, double a, double b = 0)
{
    auto shape = std::make_shared<Kind>();
    shape->setAParameterValue(a);
    shape->setBParameterValue(b);
    shape->setHiddenBounds(frame);
    shape->setHiddenBoundsValid(true);
    shape->bezCreateWithRect(frame);
    return shape;
}

// Every point of the path in order, control points included, up to its close.
std::vector<Point> arrowPathPoints(const BezierPath &path)
{
    // Stops at the close because a closed path holds one more element after it, which would add a
    // point that is not part of the outline.
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::ClosePath)
            break;
        for (const Point &p : path.elementPoints(i))
            points.push_back(p);
    }
    return points;
}

// The end point of every element up to the close.
std::vector<Point> arrowPathEnds(const BezierPath &path)
{
    std::vector<Point> ends;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::ClosePath)
            break;
        // The last point of an element is its end point, for lines and curves alike.
        ends.push_back(path.elementPoints(i).back());
    }
    return ends;
}

void expectArrowPoints(const std::vector<Point> &actual, const std::vector<Point> &expected)
{
    // A size mismatch leaves this helper at once, so the loop cannot index past the shorter list.
    // The calling test goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// Drags a knob to an absolute place. resizeByMovingKnob rewrites the vector to the move that
// really took place after clamping and snapping, and that is what the caller gets back. The knob's
// own number must come back unchanged.
Point dragArrowKnobTo(CLVGraphic &shape, Index knob, Point to, std::uint64_t flags = 0)
{
    Point vector = to - shape.pointForKnob(knob);
    EXPECT_EQ(shape.resizeByMovingKnob(knob, vector, flags), knob);
    return vector;
}

// One outline case. The shape comes from a function, so it is built while its row is being
// checked, and the common base type lets one table hold every kind of arrow.
struct ArrowOutlineRow {
    const char *name;
    std::function<std::shared_ptr<CLVRectGraphic>()> make;
    std::vector<Point> points; // control points included
};

// T is the head's share of the frame's length, and B the shaft's share of its breadth. In the
// first row the frame runs from y = 20 to 220, so the head is 0.3 * 200 = 60 long and starts at y
// = 160. The shaft is 0.4 * 100 = 40 wide about x = 60, from 40 to 80.
TEST(FatArrowOutlines, eachFormBuildsItsTableInItsFrame)
{
    const Rect tall{0, 0, 100, 200};
    const Rect wide{0, 0, 200, 100};
    // Points that coincide at T = 0, T = 1, B = 0 or B = 1 stay in the list, and the rows count on
    // that. A flame's inner controls sit at the thirds of the breadth, 30 and 60 of 90, halfway
    // along the head. In a mushroom one control of each curve coincides with the tip, and the
    // other sits at the corner of the frame.
    const std::vector<ArrowOutlineRow> rows{
        {"Down, defaults, in a frame off the origin", [] { return arrowShape<CLVDownFatArrow>({10, 20, 100, 200}, 0.3, 0.4); },
         {{40, 20}, {80, 20}, {80, 160}, {110, 160}, {60, 220}, {10, 160}, {40, 160}}},
        {"Left, T = 0: head base on the tip edge; no last shaft line", [&] { return arrowShape<CLVLeftFatArrow>(wide, 0, 0.4); },
         {{0, 30}, {200, 30}, {200, 70}, {0, 70}, {0, 100}, {0, 50}, {0, 0}}},
        {"Right, T = 1: no shaft, the head fills the frame", [&] { return arrowShape<CLVRightFatArrow>(wide, 1, 0.4); },
         {{0, 30}, {0, 30}, {0, 0}, {200, 50}, {0, 100}, {0, 70}, {0, 70}}},
        {"Up, B = 0: the shaft a line on the axis", [&] { return arrowShape<CLVUpFatArrow>(tall, 0.3, 0); },
         {{50, 60}, {0, 60}, {50, 0}, {100, 60}, {50, 60}, {50, 200}, {50, 200}}},
        {"Down, B = 1: the shaft as wide as the head", [&] { return arrowShape<CLVDownFatArrow>(tall, 0.3, 1); },
         {{0, 0}, {100, 0}, {100, 140}, {100, 140}, {50, 200}, {0, 140}, {0, 140}}},
        {"Down flame tip: controls halfway along the head", [] { return arrowShape<CLVDownFlameArrow>({0, 0, 90, 200}, 0.3, 0.4); },
         {{27, 0}, {63, 0}, {63, 140}, {90, 140}, {90, 170}, {60, 170}, {45, 200}, {30, 170}, {0, 170}, {0, 140}, {27, 140}}},
        {"Up flame tip, T = 1: the curved head fills the frame", [] { return arrowShape<CLVUpFlameArrow>({0, 0, 90, 200}, 1, 0.4); },
         {{27, 200}, {0, 200}, {0, 100}, {30, 100}, {45, 0}, {60, 100}, {90, 100}, {90, 200}, {63, 200}, {63, 200}, {27, 200}}},
        {"Right mushroom: a dome through the tip", [] { return arrowShape<CLVRightMushroom>({0, 0, 200, 90}, 0.3, 0.4); },
         {{0, 27}, {140, 27}, {140, 0}, {200, 0}, {200, 45}, {200, 45}, {200, 45}, {200, 90}, {140, 90}, {140, 63}, {0, 63}}},
        {"Down mushroom, T = 0: flattened onto the tip edge", [] { return arrowShape<CLVDownMushroom>({0, 0, 90, 200}, 0, 0.4); },
         {{27, 0}, {63, 0}, {63, 200}, {90, 200}, {90, 200}, {45, 200}, {45, 200}, {45, 200}, {0, 200}, {0, 200}, {27, 200}}},
        {"Down nose rectangle", [&] { return arrowShape<CLVDownNoseRect>(tall, 0.3, 0.4); },
         {{0, 0}, {100, 0}, {100, 140}, {70, 140}, {50, 200}, {30, 140}, {0, 140}}},
        {"Left nose rectangle, T = 0: the full frame, a nose of no length", [&] { return arrowShape<CLVLeftNoseRect>(wide, 0, 0.4); },
         {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 70}, {0, 50}, {0, 30}}},
        {"Up nose rectangle, B = 1: a nose as wide as the body", [&] { return arrowShape<CLVUpNoseRect>(tall, 0.3, 1); },
         {{0, 60}, {0, 60}, {50, 0}, {100, 60}, {100, 60}, {100, 200}, {0, 200}}},
    };
    for (const ArrowOutlineRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVRectGraphic> shape = row.make();
        const BezierPath &path = shape->path();
        expectArrowPoints(arrowPathPoints(path), row.points);
        // The close is the last but one element, because one more element follows it in the
        // finished path.
        EXPECT_EQ(path.elementAt(path.elementCount() - 2), PathElement::ClosePath);
        // The static form agrees with what the member builds.
        const auto *arrow = graphicOfKind<CLVFatArrow>(shape.get());
        ASSERT_NE(arrow, nullptr);
        // Builds the outline again from the shape's own direction, tip, bounds and fractions. If
        // either way of building changes alone, the two lists differ here.
        expectArrowPoints(arrowPathPoints(CLVFatArrow::arrowOutline(arrow->arrowDirection(), arrow->arrowTip(),
                                                                     shape->hiddenBounds(), arrow->tipWidthFraction(),
                                                                     arrow->baseHeightFraction())),
                          row.points);
    }
}

// The hook expects the path to stand at the first head corner already, with the same point passed
// in. It appends two elements, one to the tip and one to the other corner, and writes that corner
// back through the pointer. For a frame 200 high and T = 0.3 the head starts at y = 200 - 60 =
// 140.
TEST(FatArrowOutlines, theTipHookAppendsTheTipAndHandsBackTheOtherHeadCorner)
{
    const Rect frame{0, 0, 90, 200};
    for (const ArrowTip tip : {ArrowTip::Straight, ArrowTip::Flame, ArrowTip::Mushroom}) {
        SCOPED_TRACE(int(tip));
        BezierPath path;
        path.moveTo({90, 140});
        Point corner{90, 140};
        CLVFatArrow::appendArrowTip(path, ArrowDirection::Down, tip, frame, 0.3, &corner);
        EXPECT_EQ(corner, (Point{0, 140}));
        EXPECT_EQ(path.currentPoint(), (Point{0, 140}));
        EXPECT_EQ(path.elementCount(), 3);
        // Element 0 is the move made by the test, so element 1 is the first half of the head and
        // has to end at the tip in the middle of the bottom edge.
        EXPECT_EQ(path.elementPoints(1).back(), (Point{45, 200}));
    }
    // The nose draws no tip step.
    BezierPath path;
    path.moveTo({90, 140});
    Point corner{90, 140};
    CLVFatArrow::appendArrowTip(path, ArrowDirection::Down, ArrowTip::Nose, frame, 0.3, &corner);
    // For the nose the path keeps its single move and the corner stays as passed in, so a caller
    // cannot expect the path to have reached the tip.
    EXPECT_EQ(path.elementCount(), 1);
    EXPECT_EQ(corner, (Point{90, 140}));
}

// No fractions are set, so the defaults T = 0.3 and B = 0.4 apply. The forward outline runs from
// (30, 0) to (30, 140); reversed, it starts at (30, 140) and ends at (30, 0).
TEST(FatArrowOutlines, aReversedArrowRunsBackwardsAndStaysClosed)
{
    auto arrow = std::make_shared<CLVDownFatArrow>();
    // The flag is set before the outline is built, since the direction is applied during the
    // build.
    arrow->setReversedPath(true);
    arrow->bezCreateWithRect({0, 0, 100, 200});
    const BezierPath &path = arrow->path();
    expectArrowPoints(arrowPathPoints(path), {{30, 140}, {0, 140}, {50, 200}, {100, 140}, {70, 140}, {70, 0}, {30, 0}});
    EXPECT_EQ(path.elementAt(path.elementCount() - 2), PathElement::ClosePath);
}

// One drum case. The table lists end points without controls, because the controls follow one rule
// that is checked separately on two elements.
struct DrumOutlineRow {
    const char *name;
    std::function<std::shared_ptr<CLVDrum>()> make;
    std::vector<Point> ends;
};

// D times the length is half the depth of a face. For a length of 200 and D = 0.125 that is 25, so
// the near face of the Down drum is centred on y = 175 and reaches from 150 to 200, and the far
// face is centred on y = 25. The path goes round the near face, along one side, over the outer
// half of the far face and back along the other side.
TEST(DrumOutlines, eachDirectionRunsItsStepsOpen)
{
    const Rect tall{0, 0, 100, 200};
    const Rect wide{0, 0, 200, 100};
    // In these rows Down and Left then repeat the inner half of the near face and end where they
    // began, with 11 end points. Up and Right stop at the face's other end, with 9. Code that
    // indexes these elements has to allow for both lengths.
    const std::vector<DrumOutlineRow> rows{
        {"Down, D = 0.125: the near face twice round its inner half, back at the start",
         [&] { return arrowShape<CLVDownDrum>(tall, 0.125); },
         {{0, 175}, {50, 200}, {100, 175}, {50, 150}, {0, 175}, {0, 25}, {50, 0}, {100, 25}, {100, 175}, {50, 150}, {0, 175}}},
        {"Up, D = 0.375: stops at the near face's other end", [&] { return arrowShape<CLVUpDrum>(tall, 0.375); },
         {{0, 75}, {50, 150}, {100, 75}, {50, 0}, {0, 75}, {0, 125}, {50, 200}, {100, 125}, {100, 75}}},
        {"Left, D = 0: both faces flattened onto the edges", [&] { return arrowShape<CLVLeftDrum>(wide, 0); },
         {{0, 0}, {0, 50}, {0, 100}, {0, 50}, {0, 0}, {200, 0}, {200, 50}, {200, 100}, {0, 100}, {0, 50}, {0, 0}}},
        {"Right, D = 0.125", [&] { return arrowShape<CLVRightDrum>(wide, 0.125); },
         {{175, 0}, {150, 50}, {175, 100}, {200, 50}, {175, 0}, {25, 0}, {0, 50}, {25, 100}, {175, 100}}},
    };
    for (const DrumOutlineRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVDrum> drum = row.make();
        const BezierPath &path = drum->path();
        expectArrowPoints(arrowPathEnds(path), row.ends);
        // The sides are straight but stored as curves too. The loop includes the last element, so
        // it also shows that the path has no close.
        for (Index i = 1; i < path.elementCount(); ++i)
            EXPECT_EQ(path.elementAt(i), PathElement::CurveTo) << "element " << i;
    }
    // A quarter ellipse has its arms halfway to the box corner; a side its controls at the thirds.
    const auto downDrum = arrowShape<CLVDownDrum>(tall, 0.125);
    const BezierPath &down = downDrum->path();
    // The first quarter goes from (0, 175) to (50, 200) round the box corner (0, 200), so its
    // controls are the midpoints towards that corner: (0, 187.5) and (25, 200).
    expectArrowPoints({down.elementPoints(1).begin(), down.elementPoints(1).end()}, {{0, 187.5}, {25, 200}, {50, 200}});
    // The side goes from (0, 175) to (0, 25), 150 long, which puts its controls 50 and 100 along
    // it, at y = 125 and y = 75.
    expectArrowPoints({down.elementPoints(5).begin(), down.elementPoints(5).end()}, {{0, 125}, {0, 75}, {0, 25}});
    // A reversed drum runs backwards and stays open.
    auto reversed = std::make_shared<CLVUpDrum>();
    reversed->setReversedPath(true);
    reversed->bezCreateWithRect(tall);
    // With the default D = 0.125 the forward path starts at (0, 25), the end of the near face at
    // 0.125 * 200. Reversed, it has to finish there.
    EXPECT_EQ(reversed->path().currentPoint(), (Point{0, 25}));
    EXPECT_NE(reversed->path().elementAt(reversed->path().elementCount() - 1), PathElement::ClosePath);
}

// One knob case. A row must list every parameter knob of its shape, because the length of the list
// is also checked against the highest knob number.
struct KnobPointRow {
    const char *name;
    std::function<std::shared_ptr<CLVRectGraphic>()> make;
    std::vector<Point> knobs; // from 9
};

// Knob 9 is where the shaft meets the head, knob 10 the head corner on the same side and knob 11
// the tail end of that shaft side. A drum has knob 9 alone, at 2 * D of the length from the near
// edge: for D = 0.125 and 200 that is 50, so y = 150 for Down.
TEST(FatArrowKnobs, knobPointsOfEachDirection)
{
    const Rect tall{0, 0, 100, 200};
    const Rect wide{0, 0, 200, 100};
    const std::vector<KnobPointRow> rows{
        {"Down fat arrow", [&] { return arrowShape<CLVDownFatArrow>(tall, 0.3, 0.4); }, {{70, 140}, {100, 140}, {70, 0}}},
        {"Left fat arrow", [&] { return arrowShape<CLVLeftFatArrow>(wide, 0.3, 0.4); }, {{60, 70}, {60, 100}, {200, 70}}},
        {"Right flame tip", [&] { return arrowShape<CLVRightFlameArrow>(wide, 0.3, 0.4); }, {{140, 30}, {140, 0}, {0, 30}}},
        {"Up mushroom", [&] { return arrowShape<CLVUpMushroom>(tall, 0.3, 0.4); }, {{30, 60}, {0, 60}, {30, 200}}},
        {"Down nose: knob 11 on the top edge above the nose's right base corner",
         [&] { return arrowShape<CLVDownNoseRect>(tall, 0.3, 0.4); }, {{70, 140}, {100, 140}, {70, 0}}},
        {"Down drum: the near face's inner apex", [&] { return arrowShape<CLVDownDrum>(tall, 0.125); }, {{50, 150}}},
        {"Left drum", [&] { return arrowShape<CLVLeftDrum>(wide, 0.125); }, {{50, 50}}},
        {"Right drum", [&] { return arrowShape<CLVRightDrum>(wide, 0.125); }, {{150, 50}}},
        {"Up drum at D = 0.375: a quarter from the far edge", [&] { return arrowShape<CLVUpDrum>(tall, 0.375); }, {{50, 150}}},
    };
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    for (const KnobPointRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVRectGraphic> shape = row.make();
        shape->copyControllerTriad(&controller, nullptr);
        for (std::size_t i = 0; i < row.knobs.size(); ++i) {
            EXPECT_EQ(shape->pointForKnob(Index(9 + i)), row.knobs[i]) << "knob " << 9 + i;
            // A point one unit off in x and y still has to find the knob, so the hit test works
            // with an area around it.
            EXPECT_EQ(shape->knobUnderPoint(row.knobs[i] + Point{1, 1}), Index(9 + i));
        }
        // Past the parameter knobs: the frame's origin.
        EXPECT_EQ(shape->pointForKnob(Index(9 + row.knobs.size())), (Point{0, 0}));
        // Numbers up to 8 belong to the frame, so an arrow's highest knob is 11 and a drum's is 9.
        EXPECT_EQ(shape->maxKnobIndex(), Index(8 + row.knobs.size()));
    }
    // Numbers below the parameter knobs give the frame's origin as well. The frame starts at (5,
    // 6), so the answer cannot be mistaken for a plain zero point.
    EXPECT_EQ(CLVFatArrow::arrowKnobPoint(ArrowDirection::Down, 8, {5, 6, 100, 200}, 0.3, 0.4), (Point{5, 6}));
}

// Draws the handles into a small image and reads the pixels where the knobs must be. The arrow
// takes its colour from the document's theme, so the shapes are given both the document and a
// controller with a view.
TEST(FatArrowKnobs, knobsDrawInTheirColoursUnlessNestedInAMatchedGroup)
{
    test::FakeUserInterfaceTheme theme;
    // Red tells a knob drawn in the theme colour from the drum's blue one.
    theme.colors[CLVFatArrow::kKnobThemeColor] = {1, 0, 0, 1};
    test::FakeDocumentServices services;
    services.theme = theme.handle();
    CLVDocument document{services};
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    const auto drawn = [&](CLVGraphic &shape) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            shape.drawHandlesInView(&view);
        }
        // The context is finished before the image is handed back, so the pixels are complete when
        // the caller reads them.
        context.finish();
        return image;
    };
    // The expected pixels follow from this frame. The arrow's head starts at y = 56 - 0.3 * 48 =
    // 41.6, read as row 42, and the shaft's right side is at x = 28 + 8 = 36. The drum's knob is
    // at y = 56 - 2 * 0.125 * 48 = 44.
    const Rect frame{8, 8, 40, 48};
    auto arrow = arrowShape<CLVDownFatArrow>(frame, 0.3, 0.4);
    auto drum = arrowShape<CLVDownDrum>(frame, 0.125);
    for (CLVRectGraphic *shape : {static_cast<CLVRectGraphic *>(arrow.get()), static_cast<CLVRectGraphic *>(drum.get())}) {
        shape->setGraphicDocument(&document);
        shape->copyControllerTriad(&controller, nullptr);
    }
    // Knobs 9, 10 and 11 of the arrow in theme colour 13; the drum's bow knob in plain blue.
    const QImage arrowKnobs = drawn(*arrow);
    for (const QPoint at : {QPoint(36, 42), QPoint(48, 42), QPoint(36, 8)})
        EXPECT_EQ(arrowKnobs.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
    EXPECT_EQ(drawn(*drum).pixel(28, 44), qRgb(0, 0, 255));
    arrow->setMatchedGroupNested(true);
    drum->setMatchedGroupNested(true);
    // The same places are read again after the shapes are marked as nested, so what is checked is
    // that the knob colour has gone from there, not that nothing at all is drawn.
    EXPECT_NE(drawn(*arrow).pixel(36, 42), qRgb(255, 0, 0));
    EXPECT_NE(drawn(*drum).pixel(28, 44), qRgb(0, 0, 255));
}

// One case of a rule that turns a knob's place into a fraction. The rule takes the frame, the
// point and the former value, which it returns when the frame gives it nothing to divide by.
struct FractionRow {
    const char *name;
    std::function<double(const Rect &, Point, double)> rule;
    Rect frame;
    Point point;
    double expected;
};

// T is the distance from the tip edge over the frame's length: Down at y = 50 gives (200 - 50) /
// 200 = 0.75. B is the distance from the centre line towards the knob's side over half the
// breadth: x = 90 gives (90 - 50) / 50 = 0.8. D is half the distance from the near edge over the
// length: y = 150 gives 50 / 200 / 2 = 0.125.
TEST(FatArrowKnobs, fractionsFromKnobPointsClampToTheirReach)
{
    using std::placeholders::_1, std::placeholders::_2, std::placeholders::_3;
    // Binding the direction leaves a call with frame, point and former value, so the rules for
    // tip, base and bow fit the same row type.
    const auto tip = [](ArrowDirection d) { return std::bind(&CLVFatArrow::tipFromKnobPoint, d, _1, _2, _3); };
    const auto base = [](ArrowDirection d) { return std::bind(&CLVFatArrow::baseFromKnobPoint, d, _1, _2, _3); };
    const auto bow = [](ArrowDirection d) { return std::bind(&CLVDrum::bowFromKnobPoint, d, _1, _2, _3); };
    const Rect tall{0, 0, 100, 200};
    const Rect wide{0, 0, 200, 100};
    const std::vector<FractionRow> rows{
        {"Down T", tip(ArrowDirection::Down), tall, {0, 50}, 0.75},
        {"Down T above the frame: 1", tip(ArrowDirection::Down), tall, {0, -10}, 1},
        {"Down T below the frame: 0", tip(ArrowDirection::Down), tall, {0, 300}, 0},
        {"Down B", base(ArrowDirection::Down), tall, {90, 0}, 0.8},
        {"Down B left of the centre line: 0", base(ArrowDirection::Down), tall, {20, 0}, 0},
        {"Down B beyond the right edge: 1", base(ArrowDirection::Down), tall, {150, 0}, 1},
        {"Left T", tip(ArrowDirection::Left), wide, {50, 0}, 0.25},
        {"Left B", base(ArrowDirection::Left), wide, {0, 80}, 0.6},
        {"Right T", tip(ArrowDirection::Right), wide, {50, 0}, 0.75},
        {"Right B", base(ArrowDirection::Right), wide, {0, 20}, 0.6},
        {"Right B below the centre line: 0", base(ArrowDirection::Right), wide, {0, 80}, 0},
        {"Up T", tip(ArrowDirection::Up), tall, {0, 50}, 0.25},
        {"Up B", base(ArrowDirection::Up), tall, {20, 0}, 0.6},
        {"Down drum", bow(ArrowDirection::Down), tall, {0, 150}, 0.125},
        {"Down drum above the upper quarter line: 0.375", bow(ArrowDirection::Down), tall, {0, -100}, 0.375},
        {"Down drum below the bottom edge: 0", bow(ArrowDirection::Down), tall, {0, 300}, 0},
        {"Up drum", bow(ArrowDirection::Up), tall, {0, 50}, 0.125},
        {"Left drum past three quarters: 0.375", bow(ArrowDirection::Left), wide, {250, 0}, 0.375},
        {"Right drum", bow(ArrowDirection::Right), wide, {175, 0}, 0.0625},
        // The rules divide by the frame's extent: a frame without one keeps the former value.
        {"Down T in a frame of no height", tip(ArrowDirection::Down), {0, 0, 100, 0}, {0, 50}, 0.123},
        {"Down B in a frame of no width", base(ArrowDirection::Down), {0, 0, 0, 200}, {90, 0}, 0.123},
        {"Left drum in a frame of no width", bow(ArrowDirection::Left), {0, 0, 0, 100}, {50, 0}, 0.123},
    };
    for (const FractionRow &row : rows) {
        SCOPED_TRACE(row.name);
        // 0.123 is expected in the three rows without extent and nowhere else, so a rule that
        // wrongly fell back to the former value would show up in the other rows.
        EXPECT_DOUBLE_EQ(row.rule(row.frame, row.point, 0.123), row.expected);
    }
}

// The drag to (90, 100) asks for T = (200 - 100) / 200 = 0.5 and B = (90 - 50) / 50 = 0.8. A
// fraction that a modifier holds back keeps its starting value of 0.3 or 0.4. When both keys are
// down, Control decides.
TEST(FatArrowKnobs, knobNineHonoursCommandAndControl)
{
    struct Row {
        const char *name;
        std::uint64_t flags;
        double t;
        double b;
    };
    const std::vector<Row> rows{
        {"neither: both", 0, 0.5, 0.8},
        {"Command alone: T only", kCommandKeyModifierFlag, 0.5, 0.4},
        {"Control: B only", kControlKeyModifierFlag, 0.3, 0.8},
        {"Command and Control: B only", kCommandKeyModifierFlag | kControlKeyModifierFlag, 0.3, 0.8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new arrow for each row, so the held fraction can be compared with its starting value.
        auto arrow = arrowShape<CLVDownFatArrow>({0, 0, 100, 200}, 0.3, 0.4);
        dragArrowKnobTo(*arrow, 9, {90, 100}, row.flags);
        EXPECT_DOUBLE_EQ(arrow->tipWidthFraction(), row.t);
        EXPECT_DOUBLE_EQ(arrow->baseHeightFraction(), row.b);
        // The outline follows in the unchanged frame.
        EXPECT_EQ(arrow->hiddenBounds(), (Rect{0, 0, 100, 200}));
        // Element 2 of the Down outline ends where the shaft meets the head, which is the place of
        // knob 9. The comparison shows that the path was rebuilt with the new fractions.
        EXPECT_EQ(arrow->path().elementPoints(2)[0], arrow->pointForKnob(9));
        // A modifier never turns the shape into a polygon whose vertex the knob pulls.
        Index knob = 9;
        // A null result means that no other graphic takes this one's place for the drag. Shift is
        // added to the row's flags so that it is covered in each combination.
        EXPECT_EQ(arrow->requireReplaceAndPrepareForTrackingKnob(&knob, row.flags | kShiftKeyModifierFlag), nullptr);
    }
}

// Covers the ends of each knob's reach, an unknown knob, snapping, and a frame drag. The checks
// share their shapes and run in order, so later ones start from the fractions that earlier ones
// left.
TEST(FatArrowKnobs, dragsClampSnapAndHandBackTheKnobsRealMove)
{
    auto arrow = arrowShape<CLVDownFatArrow>({0, 0, 100, 200}, 0.3, 0.4);
    // Knob 10 above the frame: T = 1, the knob stops on the tail edge.
    EXPECT_EQ(dragArrowKnobTo(*arrow, 10, {100, -50}), (Point{0, -140}));
    // The knob starts at (100, 140) and can go no higher than y = 0, so the move handed back is
    // -140 and not the -190 asked for. B stays as it was, because knob 10 sets T alone.
    EXPECT_EQ(arrow->tipWidthFraction(), 1);
    EXPECT_EQ(arrow->baseHeightFraction(), 0.4);
    // Knob 11 past the right edge: B = 1.
    dragArrowKnobTo(*arrow, 11, {200, 0});
    EXPECT_EQ(arrow->baseHeightFraction(), 1);
    // Knob 12 and above change nothing and do not move.
    Point vector{10, 10};
    EXPECT_EQ(arrow->resizeByMovingKnob(12, vector, 0), 12);
    // The vector is cleared as well, so a caller that adds up the moves does not count one that
    // never happened.
    EXPECT_EQ(vector, (Point{0, 0}));
    EXPECT_EQ(arrow->tipWidthFraction(), 1);

    // With a grid of 25 the moved point snaps before the rule reads it.
    test::FakeGridPair grid;
    grid.gridSpacing = 25;
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.grid = &grid;
    auto snapped = arrowShape<CLVDownFatArrow>({0, 0, 100, 200}, 0.3, 0.4);
    snapped->copyControllerTriad(&controller, nullptr);
    const Point moved = dragArrowKnobTo(*snapped, 9, {82, 137}, kShiftKeyModifierFlag);
    // The grid is asked once per drag, with the knob's old place as the starting point and the
    // modifier flags passed through unchanged.
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_EQ(grid.calls[0].fromPoint, (Point{70, 140}));
    EXPECT_EQ(grid.calls[0].modifierFlags, kShiftKeyModifierFlag);
    EXPECT_DOUBLE_EQ(snapped->baseHeightFraction(), 0.5);
    EXPECT_DOUBLE_EQ(snapped->tipWidthFraction(), 0.375);
    // (82, 137) snaps to (75, 125), which gives B = 25 / 50 = 0.5 and T = 75 / 200 = 0.375. From
    // (70, 140) the knob has therefore moved by (5, -15), while the drag asked for (12, -3).
    EXPECT_EQ(moved, (Point{5, -15}));

    // The drum's bow knob keeps D in [0, 0.375].
    auto drum = arrowShape<CLVDownDrum>({0, 0, 100, 200}, 0.125);
    // At D = 0.375 the knob stands 2 * 0.375 * 200 = 150 above the bottom edge, at y = 50.
    // Starting from y = 150 it has moved by -100.
    EXPECT_EQ(dragArrowKnobTo(*drum, 9, {50, -80}), (Point{0, -100}));
    EXPECT_EQ(drum->drumBowFraction(), 0.375);
    dragArrowKnobTo(*drum, 9, {50, 260});
    EXPECT_EQ(drum->drumBowFraction(), 0);
    // Frame knobs resize the frame and rebuild the outline in it.
    Point grow{0, 100};
    (void)drum->resizeByMovingKnob(7, grow, 0);
    // The bounds are invalidated after the frame drag, so the height and the outline read next
    // come from the enlarged frame.
    drum->invalidateBounds();
    EXPECT_EQ(drum->hiddenBounds().height(), 300);
    // End point 1 is the outer apex of the near face, which lies on the frame's bottom edge and so
    // follows it from 200 to 300.
    EXPECT_EQ(arrowPathEnds(drum->path()).at(1), (Point{50, 300}));
}

// One flip case. The class for flip spec n is at index n - 1, and a null entry says that this spec
// is refused.
struct ArrowFlipRow {
    const char *name;
    std::function<std::shared_ptr<CLVRectGraphic>()> make;
    std::array<const char *, 5> classes; // nullptr: refused
};

// Of specs 1 and 2 each shape refuses one: the upright shapes refuse 1 and the sideways ones 2.
// Specs 3 and 4 turn an upright shape into a sideways one or the reverse, and 5 gives the opposite
// direction.
TEST(FatArrowFlips, eachFamilyFlipsWithinItselfKeepingItsFractions)
{
    const Rect frame{0, 0, 100, 40};
    const std::vector<ArrowFlipRow> rows{
        {"Down fat arrow", [&] { return arrowShape<CLVDownFatArrow>(frame, 0.2, 0.7); },
         {nullptr, "CLVUpFatArrow", "CLVLeftFatArrow", "CLVRightFatArrow", "CLVUpFatArrow"}},
        {"Left flame tip", [&] { return arrowShape<CLVLeftFlameArrow>(frame, 0.2, 0.7); },
         {"CLVRightFlameArrow", nullptr, "CLVUpFlameArrow", "CLVDownFlameArrow", "CLVRightFlameArrow"}},
        {"Down mushroom", [&] { return arrowShape<CLVDownMushroom>(frame, 0.2, 0.7); },
         {nullptr, "CLVUpMushroom", "CLVLeftMushroom", "CLVRightMushroom", "CLVUpMushroom"}},
        {"Right nose", [&] { return arrowShape<CLVRightNoseRect>(frame, 0.2, 0.7); },
         {"CLVLeftNoseRect", nullptr, "CLVDownNoseRect", "CLVUpNoseRect", "CLVLeftNoseRect"}},
        {"Up drum", [&] { return arrowShape<CLVUpDrum>(frame, 0.2); },
         {nullptr, "CLVDownDrum", "CLVRightDrum", "CLVLeftDrum", "CLVDownDrum"}},
    };
    for (const ArrowFlipRow &row : rows) {
        // 0 and 6 lie just outside the known specs and have to be refused like a null entry.
        for (int spec = 0; spec <= 6; ++spec) {
            SCOPED_TRACE(std::string(row.name) + ", spec " + std::to_string(spec));
            const std::shared_ptr<CLVRectGraphic> shape = row.make();
            const char *expected = spec >= 1 && spec <= 5 ? row.classes[std::size_t(spec - 1)] : nullptr;
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), expected != nullptr);
            const std::shared_ptr<CLVGraphic> flipped = shape->flipWithFlipSpec(spec);
            if (!expected) {
                // A refused flip returns the shape itself, not null, so the result can be used
                // without a check but may be the same object.
                EXPECT_EQ(flipped, shape);
                continue;
            }
            ASSERT_NE(flipped, shape);
            EXPECT_EQ(flipped->graphicClass().className(), QString::fromLatin1(expected));
            const auto *made = graphicOfKind<CLVRectGraphic>(flipped.get());
            ASSERT_NE(made, nullptr);
            // The fractions carry over as they are, because T and B are measured along the arrow
            // and not along x and y.
            EXPECT_EQ(made->aParameterValue(), shape->aParameterValue());
            EXPECT_EQ(made->bParameterValue(), shape->bParameterValue());
            // Specs 3 and 4 swap width and height about the centre. The frame 100 by 40 has its
            // centre at (50, 20), so the new one, 40 by 100, starts at (50 - 20, 20 - 50) = (30,
            // -30).
            const Rect expectedFrame = spec == 3 || spec == 4 ? Rect{30, -30, 40, 100} : frame;
            EXPECT_EQ(flipped->hiddenBounds(), expectedFrame);
        }
    }
}

// The natural size is a set of properties laid over the shape, which puts the fractions back to
// their defaults: T = 0.3 and B = 0.4 for the arrow, D = 0.125 for the drum.
TEST(FatArrowNaturalSize, setsTheDefaultFractionsWithUndo)
{
    CLVDocument document;
    auto arrow = arrowShape<CLVLeftMushroom>({0, 0, 200, 100}, 0.75, 0.5);
    auto drum = arrowShape<CLVRightDrum>({0, 0, 200, 100}, 0.3);
    arrow->setGraphicDocument(&document);
    drum->setGraphicDocument(&document);
    // Both shapes change inside one undo group, so the single undo below must bring back the
    // fractions of both.
    document.undoManager().beginUndoGrouping();
    arrow->overlayProperties(*arrow->naturalProperties());
    drum->overlayProperties(*drum->naturalProperties());
    document.undoManager().endUndoGrouping();
    EXPECT_EQ(arrow->tipWidthFraction(), 0.3);
    EXPECT_EQ(arrow->baseHeightFraction(), 0.4);
    EXPECT_EQ(drum->drumBowFraction(), 0.125);
    // The knob is computed from the new fractions: x = 0.3 * 200 = 60 and y = 50 + 0.4 * 50 = 70.
    // After the undo it is back at 0.75 * 200 = 150 and 50 + 0.5 * 50 = 75.
    EXPECT_EQ(arrow->pointForKnob(9), (Point{60, 70}));
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(arrow->tipWidthFraction(), 0.75);
    EXPECT_EQ(arrow->baseHeightFraction(), 0.5);
    EXPECT_EQ(drum->drumBowFraction(), 0.3);
    EXPECT_EQ(arrow->pointForKnob(9), (Point{150, 75}));
}

TEST(FatArrowSnapping, linesSegmentsAndPointsOfEachTip)
{
    const Rect tall{0, 0, 100, 200};
    // The points start at values that no expected line or segment has, so a call that writes
    // nothing is noticed.
    Point a{-1, -1}, b{-1, -1};
    auto fat = arrowShape<CLVDownFatArrow>(tall, 0.3, 0.4);
    ASSERT_EQ(fat->nSnappingLines(), 9);
    fat->snappingLineAtIndex(7, &a, &b);
    EXPECT_EQ(a, (Point{0, 140}));
    EXPECT_EQ(b, (Point{50, 200}));
    fat->snappingLineAtIndex(9, &a, &b);
    EXPECT_EQ(a, (Point{0, 0}));
    EXPECT_EQ(b, (Point{100, 0}));
    ASSERT_EQ(fat->orientSegments(), 2);
    fat->loadOrientWithIndex(1, &a, &b);
    EXPECT_EQ(a, (Point{100, 140}));
    EXPECT_EQ(b, (Point{50, 200}));
    // The outline's points and midpoints without the centre.
    EXPECT_EQ(fat->nSnappingPoints(), fat->midPointSnappingPoints() - 1);

    auto nose = arrowShape<CLVLeftNoseRect>({0, 0, 200, 100}, 0.3, 0.4);
    ASSERT_EQ(nose->nSnappingLines(), 7);
    // The body of the nose rectangle begins at x = 0.3 * 200 = 60, and this line runs along that
    // edge over the full height.
    nose->snappingLineAtIndex(4, &a, &b);
    EXPECT_EQ(a, (Point{60, 100}));
    EXPECT_EQ(b, (Point{60, 0}));
    nose->loadOrientWithIndex(0, &a, &b);
    EXPECT_EQ(a, (Point{60, 30}));
    EXPECT_EQ(b, (Point{0, 50}));
    nose->loadOrientWithIndex(1, &a, &b);
    EXPECT_EQ(a, (Point{60, 70}));

    // Curved tips: seven lines (no head sides), no orientation segments, and twelve points, the
    // shaft's centre among them, none of which is the canvas's origin.
    auto flame = arrowShape<CLVUpFlameArrow>({50, 50, 100, 200}, 0.3, 0.4);
    // The frame {50, 50, 100, 200} stands away from the origin, so a zero point cannot pass for a
    // real one. The head ends at y = 50 + 60 = 110, and the shaft runs from x = 80 to 120 and down
    // to y = 250, so its centre is (100, 180).
    EXPECT_EQ(flame->nSnappingLines(), 7);
    flame->snappingLineAtIndex(6, &a, &b);
    EXPECT_EQ(a, (Point{150, 110}));
    EXPECT_EQ(b, (Point{50, 110}));
    flame->snappingLineAtIndex(7, &a, &b);
    EXPECT_EQ(a, (Point{50, 50}));
    EXPECT_EQ(flame->orientSegments(), 0);
    ASSERT_EQ(flame->nSnappingPoints(), 12);
    const std::vector<Point> expected{{100, 50}, {100, 250}, {120, 250}, {80, 250},  {100, 180}, {80, 110},
                                      {120, 110}, {80, 180},  {120, 180}, {100, 110}, {50, 110},  {150, 110}};
    for (Index i = 0; i < 12; ++i)
        EXPECT_EQ(flame->snappingPointAtIndex(i), expected[std::size_t(i)]) << "point " << i;
    // An index past the last point gives the zero point, so callers have to stop at the count.
    EXPECT_EQ(flame->snappingPointAtIndex(12), kZeroPoint);
    // Every orientation offers the shaft's centre at index 4, halfway between its sides' middles.
    const Rect wideOff{20, 30, 200, 100};
    const Rect tallOff{20, 30, 100, 200};
    // The shaft takes 0.7 of the 200 long frame, so its centre is 0.7 * 100 = 70 from the tail
    // edge: y = 30 + 70 = 100 for Down and 230 - 70 = 160 for Up, x = 220 - 70 = 150 for Left and
    // 20 + 70 = 90 for Right.
    const std::vector<std::pair<std::shared_ptr<CLVFatArrow>, Point>> centres{
        {arrowShape<CLVDownMushroom>(tallOff, 0.3, 0.4), Point{70, 30 + 0.7 * 100}},
        {arrowShape<CLVUpMushroom>(tallOff, 0.3, 0.4), Point{70, 230 - 0.7 * 100}},
        {arrowShape<CLVLeftFlameArrow>(wideOff, 0.3, 0.4), Point{220 - 0.7 * 100, 80}},
        {arrowShape<CLVRightFlameArrow>(wideOff, 0.3, 0.4), Point{20 + 0.7 * 100, 80}}};
    for (const auto &[arrow, centre] : centres) {
        SCOPED_TRACE(arrow->graphicClass().name);
        ASSERT_EQ(arrow->nSnappingPoints(), 12);
        const Point side1 = arrow->snappingPointAtIndex(7);
        const Point side2 = arrow->snappingPointAtIndex(8);
        const Point shaftCentre = arrow->snappingPointAtIndex(4);
        EXPECT_NEAR(shaftCentre.x, centre.x, 1e-9);
        EXPECT_NEAR(shaftCentre.y, centre.y, 1e-9);
        EXPECT_NEAR(shaftCentre.x, (side1.x + side2.x) / 2, 1e-9);
        EXPECT_NEAR(shaftCentre.y, (side1.y + side2.y) / 2, 1e-9);
    }
}

// Shapes made of straight lines, the plain arrow and the nose, take a fillet and export as a
// polygon. Those with a curved head refuse the fillet and export as a path. The three lists run in
// parallel, so a new arrow needs an entry in each.
TEST(FatArrowConversions, filletFilledShapesAndSvgForms)
{
    const Rect wide{0, 0, 200, 100};
    const std::vector<std::shared_ptr<CLVFatArrow>> arrows{
        arrowShape<CLVRightFatArrow>(wide, 0.3, 0.4), arrowShape<CLVRightFlameArrow>(wide, 0.3, 0.4),
        arrowShape<CLVRightMushroom>(wide, 0.3, 0.4), arrowShape<CLVRightNoseRect>(wide, 0.3, 0.4)};
    const std::vector<bool> fillets{true, false, false, true};
    const std::vector<const char *> svgNames{"polygon", "path", "path", "polygon"};
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        CLVFatArrow &arrow = *arrows[i];
        SCOPED_TRACE(arrow.graphicClass().name);
        EXPECT_EQ(arrow.acceptsFillet(), fillets[i]);
        // A refused fillet yields an empty result, which has to agree with what acceptsFillet
        // answers.
        EXPECT_EQ(arrow.filletWithRadius(5, 0, false).empty(), !fillets[i]);
        // The shape's style is held as const, so it is copied into a mutable one, changed and set
        // again. The line is switched on and made 4 wide before the conversion to filled shapes is
        // tried.
        CLVMutableGraphicStyle style(*arrow.graphicStyle());
        style.setDrawsLine(true);
        style.setLineWidth(4);
        arrow.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        arrow.invalidateBounds();
        // The right mushroom converts like the other members.
        ASSERT_TRUE(arrow.acceptsConvertToFilledShape());
        CLVGraphic::GraphicList filled;
        arrow.convertToFilledShapes(filled);
        EXPECT_EQ(filled.size(), 1u);
        const std::optional<CLVXMLElement> element = arrow.svgElement();
        ASSERT_TRUE(element.has_value());
        EXPECT_EQ(element->name(), QString::fromLatin1(svgNames[i]));
    }
    auto drum = arrowShape<CLVDownDrum>(wide, 0.125);
    EXPECT_FALSE(drum->acceptsCombine());
    // Turning a drum makes it a general Bezier path, since its own classes cover just the four
    // directions.
    EXPECT_EQ(drum->conversionClassForRotation(), &CLVBezier::staticGraphicClass());
    std::vector<BezierPath> tangentPaths;
    drum->loadPathsForTangentCheck(tangentPaths);
    EXPECT_EQ(tangentPaths.size(), 1u);
}

// The fractions 1.5 and -0.25 lie outside the range a knob can reach, yet setting, writing and
// reading leave them alone. Clamping belongs to the knob rules, so code that draws a loaded shape
// must cope with such values. They are stored as strings.
TEST(FatArrowStoredForm, fractionsAreWrittenAndReadUnchecked)
{
    auto arrow = arrowShape<CLVDownNoseRect>({0, 0, 100, 200}, 1.5, -0.25);
    const PlistDictionary stored = arrow->propertyListRepresentation();
    EXPECT_EQ(stored.value(QString::fromLatin1(kTipWidthFractionKey)).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(stored.value(QString::fromLatin1(kBaseHeightFractionKey)).toString(), QStringLiteral("-0.25"));
    CLVDownNoseRect loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.tipWidthFraction(), 1.5);
    EXPECT_EQ(loaded.baseHeightFraction(), -0.25);
    // A missing key keeps the default.
    PlistDictionary without = stored;
    without.remove(QString::fromLatin1(kBaseHeightFractionKey));
    CLVDownNoseRect defaulted;
    defaulted.loadPropertyListRepresentation(without);
    // Just the missing key falls back to its default; the tip fraction is still read from the same
    // dictionary.
    EXPECT_EQ(defaulted.baseHeightFraction(), 0.4);
    EXPECT_EQ(defaulted.tipWidthFraction(), 1.5);

    // 0.5 is above the 0.375 that the drum's knob can reach and is likewise stored as it is. The
    // far face is then centred on x = 200 - 0.5 * 200 = 100, the same place as the near one, so
    // the side between them has no length.
    auto drum = arrowShape<CLVLeftDrum>({0, 0, 200, 100}, 0.5);
    EXPECT_EQ(drum->propertyListRepresentation().value(QString::fromLatin1(kDrumBowFractionKey)).toString(),
              QStringLiteral("0.5"));
    // A stored D of 0.5 makes the near face and the far half span the whole length.
    EXPECT_EQ(arrowPathEnds(drum->path()).at(5), (Point{100, 0}));
    // A drum has a single fraction, so it gives no name for B, and a caller has to test the
    // optional before using it.
    EXPECT_FALSE(drum->bParameterName().has_value());
    EXPECT_EQ(drum->aParameterName(), QStringLiteral("Tilt"));
    EXPECT_EQ(arrow->bParameterName(), QStringLiteral("Base"));
    EXPECT_EQ(CLVUpFlameArrow::staticGraphicClass().typeNameForMenu(), QStringLiteral("Up Flame Tip"));
    EXPECT_EQ(arrow->orientationGraphic(), kChartDownOrientAngle);
}

} // namespace
} // namespace velloran
