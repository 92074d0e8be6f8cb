// A path with an active crossover strokes its line broken or jumped where it crosses: over the
// paths drawn beneath it in its layer, where it passes a horizontal line, at mid-length outside a
// document; overlay marks grow its visible bounds, and their area beyond is asked to redraw once.
#include "BezierTestSupport.h"
#include "GraphicInsertionFixture.h"

#include "attributes/CLVCrossOver.h"
#include "model/group/CLVGroup.h"
#include "model/path/BezierPaintSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran::test {
namespace {

// Keeps what would be stroked and filled.
class StrokeRecordingSteps final : public BezierPaintSteps {
public:
    void drawBrush(const BezierPath &, const CLVGraphicStyle &) override {}
    bool openShadow(const CLVShadow &, const BezierPath &, const CLVGraphicStyle &) override { return false; }
    void closeShadow() override {}
    void fillWhite(const BezierPath &) override {}
    // The path is copied, so the record still holds after the drawing and its temporary paths are
    // gone.
    void fillWithColor(const BezierPath &path, const Color &) override { fills.push_back(path); }
    void drawGradient(const BezierPath &, const CLVGradientFill &) override {}
    void drawPattern(const BezierPath &, const CLVPattern &) override {}
    void drawHatch(const BezierPath &, const CLVHatch &) override {}
    void strokeLine(const BezierPath &path, const CLVGraphicStyle &, const CLVDashPattern *) override
    {
        strokes.push_back(path);
    }
    void drawArrows(const CLVArrow &, const BezierPath &, const CLVGraphicStyle &) override {}

    std::vector<BezierPath> strokes;
    std::vector<BezierPath> fills;
};

// Builds the settings in the mutable form and hands back what its crossOver() gives. The width is
// the length of line taken out or covered at a crossing; down matters to the test that places the
// crossover by a horizontal line.
std::shared_ptr<const CLVCrossOver> crossOverAt(std::uint32_t style, std::uint32_t position, double width = 8,
                                                 double down = 0)
{
    CLVMutableCrossOver crossOver;
    crossOver.setActiveCrossOver(true);
    crossOver.setStyleCrossOver(style);
    crossOver.setPositionCrossOver(position);
    // The width varies by test while the height stays 8, which is the rise of the hump that the
    // jumper bounds test expects.
    crossOver.setSizeCrossOver({width, 8});
    crossOver.setDownCrossOver(down);
    return crossOver.crossOver();
}

// The stretches of straight line the stroke draws, each from where a subpath (re)starts.
std::vector<std::pair<Point, Point>> linesOf(const BezierPath &path)
{
    std::vector<std::pair<Point, Point>> lines;
    Point current;
    // Walks the elements once, keeping in current the point where the previous one ended. For
    // "M0,0 L96,0 M104,0 L200,0" this yields two lines, 0 to 96 and 104 to 200, because the second
    // move resets the start without adding a line.
    for (Index i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (kind == PathElement::LineTo)
            lines.push_back({current, points[0]});
        // A cubic ends at its third point, so a line after a hump starts where the hump lands.
        // Closing and quadratic elements match none of these branches: they add no line and leave
        // current as it was, so a closed path would be counted without its closing side.
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
            current = points[0];
        else if (kind == PathElement::CurveTo)
            current = points[2];
    }
    return lines;
}

// Paths go into the upper layer in the order they are placed, so a later one lies above an earlier
// one. The order of the placed() calls in a test therefore decides which path can find the other
// beneath it.
class BezierCrossOver : public GraphicInsertionFixture {
protected:
    std::shared_ptr<CLVBezier> placed(const char *svg)
    {
        auto bezier = bezierWithPath(svg);
        bezier->setGraphicStyle(bezierTestStyle(false, true, 1));
        // The index is the present count, which appends the path on top of what the layer holds.
        upper->insertGraphic(bezier, Index(upper->graphics().size()));
        bezier->copyControllerTriad(&controller, upper.get());
        // The bounds are made before a test sets any crossover, so they hold the plain stroke of
        // width 1. The dot test relies on this to see the drawing widen them.
        bezier->generateAllBounds();
        return bezier;
    }

    // Draws into a fresh recorder, so counts never add up over several drawings. The drawing also
    // changes the path itself: it can widen the visible bounds, store the crossing it found and
    // use up a lent list.
    StrokeRecordingSteps drawn(CLVBezier &bezier)
    {
        StrokeRecordingSteps steps;
        // The rectangle runs from -1000 to 1000 both ways, well around the paths drawn here, so
        // clipping cannot be why a piece is absent.
        bezier.drawWithSteps(steps, {-1000, -1000, 2000, 2000}, nullptr);
        return steps;
    }
};

TEST_F(BezierCrossOver, onlyThePathDrawnAboveIsBrokenWhereTheyCross)
{
    auto lower = placed("M100,0 L100,200");
    auto upperLine = placed("M0,100 L200,100");
    upperLine->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    const StrokeRecordingSteps above = drawn(*upperLine);
    ASSERT_EQ(above.strokes.size(), 1u);
    const auto lines = linesOf(above.strokes.front());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].first.x, 0, 1e-6);
    // The paths cross at x = 100 and the gap is 8 wide, so it takes 4 from either side: the first
    // piece stops at 96 and the second starts at 104.
    EXPECT_NEAR(lines[0].second.x, 96, 1e-3);
    EXPECT_NEAR(lines[1].first.x, 104, 1e-3);
    EXPECT_NEAR(lines[1].second.x, 200, 1e-6);
    // Drawing leaves the crossing it found in the path's crossover, as a fraction of the length:
    // 100 of 200 is 0.5.
    EXPECT_NEAR(upperLine->mutableCrossOver()->firstFractionAutoCrossOver(), 0.5, 1e-3);
    // The view now lends copies of it the copied paths.
    EXPECT_TRUE(view.crossOversPresent);

    // Given to the path beneath, the crossover finds nothing: only graphics beneath count.
    upperLine->setCrossOver(nullptr);
    lower->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    const StrokeRecordingSteps beneath = drawn(*lower);
    ASSERT_EQ(beneath.strokes.size(), 1u);
    EXPECT_EQ(linesOf(beneath.strokes.front()).size(), 1u);
}

TEST_F(BezierCrossOver, pathsOfTheLayersBeneathCountOnlyWhenAskedAndTheModeLetsThem)
{
    auto beneath = bezierWithPath("M100,0 L100,200");
    beneath->setGraphicStyle(bezierTestStyle(false, true, 1));
    lower->setLayerState(LayerState::On);
    lower->insertGraphic(beneath, 0);
    // This path is in the fixture's lower layer and is not drawn itself, but the search needs its
    // bounds to find it.
    beneath->generateAllBounds();
    auto line = placed("M0,100 L200,100");
    CLVMutableCrossOver others(*crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    line->setCrossOver(others.crossOver());
    // Draws anew at every call, so each expectation sees the settings in force at that moment. One
    // piece means unbroken, two mean one crossing.
    const auto pieces = [&] { return linesOf(drawn(*line).strokes.front()).size(); };
    document.setLayerSelect(LayerSelectMode::ShowAll);
    EXPECT_EQ(pieces(), 1u) << "the own layer alone unless asked";
    others.setIncludeOtherLayers(true);
    line->setCrossOver(others.crossOver());
    EXPECT_EQ(pieces(), 2u);
    // The crossover still asks for the other layers; the document's mode alone turns them off
    // again.
    document.setLayerSelect(LayerSelectMode::ActiveOnly);
    EXPECT_EQ(pieces(), 1u) << "Active Only searches the own layer";
}

TEST_F(BezierCrossOver, aGroupBeneathGivesItsMemberPaths)
{
    auto member = bezierWithPath("M100,0 L100,200");
    auto far = bezierWithPath("M900,0 L900,200");
    for (const auto &path : {member, far})
        path->setGraphicStyle(bezierTestStyle(false, true, 1));
    auto group = std::make_shared<CLVGroup>();
    // The group's area reaches from x = 100 to x = 900, so it overlaps the line although one of
    // its members does not. The members must therefore be tested one by one.
    group->setGroupArray({member, far});
    upper->insertGraphic(group, 0);
    group->generateAllBounds();
    auto line = placed("M0,100 L200,100");
    CLVGraphic::GraphicList candidates;
    // Hidden bounds follow the path without its stroke, so a level line has a height of 0. The
    // negative inset grows them by 2 on all sides, to x from -2 to 202 and y from 98 to 102, which
    // leaves out the member at x = 900.
    line->beziersToCrossOverCheck(candidates, rectInset(line->hiddenBounds(), -2, -2));
    ASSERT_EQ(candidates.size(), 1u);
    // The candidate is the member path itself, not the group around it.
    EXPECT_EQ(candidates.front().get(), member.get());
    line->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    EXPECT_EQ(linesOf(drawn(*line).strokes.front()).size(), 2u);
}

TEST_F(BezierCrossOver, aDownLineThroughAZigzagBreaksItAtEveryPassing)
{
    auto zigzag = placed("M0,0 L20,40 L40,0 L60,40 L80,0");
    // Down is measured from the top of the path: 20 below y = 0 is the middle of sides that run
    // between 0 and 40.
    zigzag->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionDown, 8, 20));
    const StrokeRecordingSteps through = drawn(*zigzag);
    ASSERT_EQ(through.strokes.size(), 1u);
    // Four passings cut each side of the zigzag in two.
    EXPECT_EQ(linesOf(through.strokes.front()).size(), 8u);
    for (const auto &[from, to] : linesOf(through.strokes.front())) {
        // Half the gap is 4 along a side that falls 40 over a length of about 44.7, which is about
        // 3.6 in height. The cut ends thus lie near y = 16.4 and 23.6, and no piece should start
        // or end at the crossing line.
        EXPECT_GT(std::abs(from.y - 20), 1.0);
        EXPECT_GT(std::abs(to.y - 20), 1.0);
    }

    // A line at y = 100 passes below the whole zigzag, which ends at 40. No crossing means no gap,
    // and the four sides stay whole.
    zigzag->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionDown, 8, 100));
    const StrokeRecordingSteps outside = drawn(*zigzag);
    ASSERT_EQ(outside.strokes.size(), 1u);
    EXPECT_EQ(linesOf(outside.strokes.front()).size(), 4u);
}

TEST_F(BezierCrossOver, dotsGrowTheVisibleBoundsAndAskForTheirAreaOnce)
{
    auto line = placed("M0,50 L100,50");
    // A dot takes its diameter from the width, 20, and pays no heed to the height of 8. Around the
    // middle at (50, 50) it covers 40 to 60 both ways.
    line->setCrossOver(crossOverAt(kCrossOverStyleDot, kCrossOverPositionPercent, 20));
    // Bounds made before the crossover was set: the drawing widens them.
    EXPECT_LT(line->visibleBounds().height(), 10);
    const StrokeRecordingSteps first = drawn(*line);
    // The line whole, and one filled circle of diameter 20 over its middle.
    ASSERT_EQ(first.strokes.size(), 1u);
    EXPECT_EQ(linesOf(first.strokes.front()).size(), 1u);
    ASSERT_EQ(first.fills.size(), 1u);
    const Rect dot = first.fills.front().bounds();
    EXPECT_NEAR(dot.minX(), 40, 1e-3);
    EXPECT_NEAR(dot.maxY(), 60, 1e-3);
    const Rect visible = line->visibleBounds();
    EXPECT_LE(visible.minY(), 40);
    EXPECT_GE(visible.maxY(), 60);
    // One request covers the dot's new area, rather than one for each side that grew.
    ASSERT_EQ(view.dirtyRects.size(), 1u);
    EXPECT_NEAR(view.dirtyRects.front().minY(), 40, 1e-3);

    // That redraw itself asks nothing more, and regenerated bounds keep the marks.
    (void)drawn(*line);
    // The bounds already hold the dot after the first drawing, so nothing grows. If they did not,
    // each redraw would ask for the next without end.
    EXPECT_EQ(view.dirtyRects.size(), 1u);
    line->generateAllBounds();
    EXPECT_GE(line->visibleBounds().maxY(), 60);
}

TEST_F(BezierCrossOver, aCopyOutsideItsLayerCrossesTheCopiedPathsBeneathItOnce)
{
    auto lower = bezierWithPath("M100,0 L100,200");
    auto upperLine = bezierWithPath("M0,100 L200,100");
    for (const auto &copy : {lower, upperLine}) {
        copy->setGraphicStyle(bezierTestStyle(false, true, 1));
        // The copies get a document but no layer, so there is no layer to search and the lent list
        // is the sole source of crossings.
        copy->setGraphicDocument(&document);
        copy->generateAllBounds();
    }
    upperLine->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    // Only the paths before it are lent; the path itself and those after are not.
    upperLine->loadOnCopeeGraphicsToCheck({lower, upperLine});
    ASSERT_EQ(upperLine->onCopeeGraphicsToCheck().size(), 1u);
    const StrokeRecordingSteps copied = drawn(*upperLine);
    ASSERT_EQ(copied.strokes.size(), 1u);
    EXPECT_EQ(linesOf(copied.strokes.front()).size(), 2u);
    // The first check used the list up.
    EXPECT_TRUE(upperLine->onCopeeGraphicsToCheck().empty());
    // With the list used up the line is drawn whole. It does not fall back to a break at
    // mid-length, since the path has a document.
    EXPECT_EQ(linesOf(drawn(*upperLine).strokes.front()).size(), 1u);
}

TEST(BezierCrossOverOutside, aPathInNoDocumentJumpsOnceAtMidLength)
{
    auto bezier = bezierWithPath("M0,0 L100,0");
    bezier->setGraphicStyle(bezierTestStyle(false, true, 1));
    bezier->setCrossOver(crossOverAt(kCrossOverStyleJumper, kCrossOverPositionAutomatic));
    StrokeRecordingSteps steps;
    bezier->drawWithSteps(steps, {-1000, -1000, 2000, 2000}, nullptr);
    ASSERT_EQ(steps.strokes.size(), 1u);
    const BezierPath &stroke = steps.strokes.front();
    // The hump is a single cubic between the two straight pieces, so counting curves counts the
    // jumps.
    int curves = 0;
    for (Index i = 0; i < stroke.elementCount(); ++i)
        curves += stroke.elementAt(i) == PathElement::CurveTo;
    EXPECT_EQ(curves, 1);
    const auto lines = linesOf(stroke);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].second.x, 46, 1e-3);
    EXPECT_NEAR(lines[1].first.x, 54, 1e-3);
    // Jumping at mid-length is a matter of this drawing; the stored position stays Automatic, so
    // it is not turned into a fixed place.
    EXPECT_EQ(bezier->mutableCrossOver()->positionCrossOver(), kCrossOverPositionAutomatic);
}

// A drawing converted without a document keeps its paths in layers: the crossover crosses the
// paths beneath it there, not at mid-length.
TEST(BezierCrossOverOutside, aPathInALayerWithoutADocumentCrossesThePathsBeneath)
{
    // Declared before the paths and so destroyed after them, because they are given its bare
    // address.
    CLVLayer layer;
    auto lower = bezierWithPath("M20,-50 L20,50");
    auto upper = bezierWithPath("M0,0 L100,0");
    for (const auto &path : {lower, upper}) {
        path->setGraphicStyle(bezierTestStyle(false, true, 1));
        layer.insertGraphic(path, Index(layer.graphics().size()));
        path->setGraphicLayer(&layer);
        path->generateAllBounds();
    }
    // Confirms the premise: a layer alone must not bring a document with it.
    ASSERT_EQ(upper->graphicDocument(), nullptr);
    upper->setCrossOver(crossOverAt(kCrossOverStyleOpen, kCrossOverPositionAutomatic));
    StrokeRecordingSteps steps;
    upper->drawWithSteps(steps, {-1000, -1000, 2000, 2000}, nullptr);
    ASSERT_EQ(steps.strokes.size(), 1u);
    const auto lines = linesOf(steps.strokes.front());
    ASSERT_EQ(lines.size(), 2u);
    // The crossing at x = 20 gives a gap from 16 to 24, and 20 of 100 is the fraction 0.2. A
    // fallback to mid-length would give 46 and 54 instead.
    EXPECT_NEAR(lines[0].second.x, 16, 1e-3);
    EXPECT_NEAR(lines[1].first.x, 24, 1e-3);
    EXPECT_NEAR(upper->mutableCrossOver()->firstFractionAutoCrossOver(), 0.2, 1e-3);
}

TEST(BezierCrossOverOutside, boundsAskedBeforeAnyDrawingHoldTheJumpers)
{
    auto bezier = bezierWithPath("M0,0 L100,0");
    bezier->setGraphicStyle(bezierTestStyle(false, true, 1));
    bezier->setCrossOver(crossOverAt(kCrossOverStyleJumper, kCrossOverPositionPercent));
    // Nothing is drawn in this test, so the hump has to enter the bounds here.
    bezier->generateAllBounds();
    // The hump rises 8 to the line's right (down the y-down canvas), widened by the line.
    EXPECT_GE(bezier->visibleBounds().maxY(), 9 - 1e-6);
    // On the side without the hump there is just half of the line's width of 1.
    EXPECT_LE(bezier->visibleBounds().minY(), -0.5);
}

TEST(BezierCrossOverOutside, aDamagedStoredCrossoverDrawsWithItsDefaults)
{
    PlistDictionary crossOver;
    crossOver.insert(QStringLiteral("ActiveCrossOver"), PlistValue::string(QStringLiteral("YES")));
    // The values that follow fail in different ways: an unknown style name, a width that is no
    // number, a height too large for a double, and a dictionary where a single value belongs. Each
    // must give way to its default without spoiling the active flag or the path.
    crossOver.insert(QStringLiteral("StyleCrossOver"), PlistValue::string(QStringLiteral("Zig")));
    crossOver.insert(QStringLiteral("WidthCrossOver"), PlistValue::string(QStringLiteral("nan")));
    crossOver.insert(QStringLiteral("HeightCrossOver"), PlistValue::string(QStringLiteral("1e999")));
    crossOver.insert(QStringLiteral("AlongCrossOver"), PlistValue(PlistDictionary()));
    PlistDictionary stored;
    stored.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVBezier")));
    stored.insert(QStringLiteral("SVGPath"), PlistValue::string(QStringLiteral("M0,0 L100,0")));
    stored.insert(QStringLiteral("ClBezCrossOver"), PlistValue(crossOver));
    auto bezier = std::dynamic_pointer_cast<CLVBezier>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr));
    ASSERT_TRUE(bezier);
    ASSERT_EQ(bezier->path().elementCount(), 2);
    StrokeRecordingSteps steps;
    bezier->drawWithSteps(steps, {-1000, -1000, 2000, 2000}, nullptr);
    ASSERT_EQ(steps.strokes.size(), 1u);
    // A "Jumper" 8 wide at mid-length.
    const auto lines = linesOf(steps.strokes.front());
    ASSERT_EQ(lines.size(), 2u);
    // The default width of 8 around the middle at 50 gives 46 and 54, so neither the nan nor the
    // overflowing height reached the geometry.
    EXPECT_NEAR(lines[0].second.x, 46, 1e-3);
    EXPECT_NEAR(lines[1].first.x, 54, 1e-3);
}

} // namespace
} // namespace velloran::test
