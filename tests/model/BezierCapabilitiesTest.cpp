/*
 * Builds small path graphics from SVG strings or rectangles, runs one operation on each and reads
 * the resulting path back by element or point index. Conversions to lines or curves change the
 * graphic in place, while a flip works on whatever the graphic's conversion hands back. Two
 * subclasses steer the paths that need it: one supplies a chosen conversion result, the other
 * agrees to take text. A recording host stands in for the canvas, so a drop can be judged by which
 * list its text lands in. The tests share no state.
 */
#include "model/path/CLVBezier.h"

#include "BezierTestSupport.h"
#include "foundation/CLVUnits.h"
#include "geometry/PathQueries.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/layer/CLVLayer.h"
#include "model/path/PathTextDrop.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::bezierTestPath;
using test::bezierWithPath;

// A single straight segment encloses no area, so closing it is refused, while a single curve is
// accepted because it encloses area with its chord. A path that is already closed, or has no
// segment at all, is refused too.
TEST(BezierCapabilities, convertToClosedNeedsAnOpenPathOfMoreThanOneStraightSegment)
{
    struct Row {
        const char *name;
        const char *svg;
        bool expected;
    };
    const Row rows[] = {
        {"a move and one straight line", "M0 0 L100 0", false},
        {"a move and one curve", "M0 0 C30 -40 70 -40 100 0", true},
        {"two lines", "M0 0 L100 0 L100 100", true},
        {"explicitly closed", "M0 0 L100 0 L100 100 Z", false},
        {"a lone move", "M0 0", false},
        {"empty", "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bezierWithPath(row.svg)->acceptsConvertToClosed(), row.expected);
    }
    // One closed subpath is enough here: the open line that follows the triangle does not make the
    // graphic count as open.
    EXPECT_TRUE(bezierWithPath("M0 0 L10 0 L10 10 Z M50 50 L60 50")->isGraphicClosedBezier());
    EXPECT_FALSE(bezierWithPath("M0 0 L10 0 L10 10")->isGraphicClosedBezier());
    EXPECT_FALSE(bezierWithPath("")->isGraphicClosedBezier());
}

TEST(BezierCapabilities, allLinesKeepsTheVerticesAndAllCurvesRaisesLinesAndClosesWithACurve)
{
    auto circle = std::make_shared<CLVBezier>();
    circle->setBezPath(BezierPath::withOval({0, 0, 100, 100}));
    circle->newPathFromOldLines();
    const BezierPath &diamond = circle->path();
    EXPECT_FALSE(diamond.hasCurves());
    const BezierPath oval = BezierPath::withOval({0, 0, 100, 100});
    ASSERT_EQ(diamond.elementCount(), oval.elementCount());
    // The vertices must match by index, not just by shape, so the conversion may neither drop, add
    // nor reorder elements.
    for (Index i = 0; i < oval.elementCount(); ++i)
        EXPECT_EQ(pointAtBezierIndex(diamond, i), pointAtBezierIndex(oval, i));

    auto triangle = bezierWithPath("M0 0 L90 0 L90 60 Z");
    triangle->newBezFromOldLines();
    const BezierPath &curves = triangle->path();
    // At least five rather than exactly five, because a path may carry a trailing move after its
    // close. The assertion also guards the indexed reads below.
    ASSERT_GE(curves.elementCount(), 5);
    EXPECT_EQ(curves.elementAt(1), PathElement::CurveTo);
    EXPECT_EQ(curves.elementAt(2), PathElement::CurveTo);
    EXPECT_EQ(curves.elementAt(3), PathElement::CurveTo);
    EXPECT_EQ(curves.elementAt(4), PathElement::ClosePath);
    // The side that Z only implied has become a real curve from (90, 60) to (0, 0). Its controls
    // lie at thirds of that side, (60, 40) and (30, 20), so it still draws straight, and the close
    // element follows it.
    const auto closing = curves.elementPoints(3);
    EXPECT_EQ(closing[0], (Point{60, 40}));
    EXPECT_EQ(closing[1], (Point{30, 20}));
    EXPECT_EQ(closing[2], (Point{0, 0}));
    const auto first = curves.elementPoints(1);
    EXPECT_EQ(first[0], (Point{30, 0}));
    EXPECT_EQ(first[1], (Point{60, 0}));

    // Fewer than two elements: nothing happens.
    auto lone = bezierWithPath("M5 5");
    lone->newBezFromOldLines();
    lone->newPathFromOldLines();
    EXPECT_EQ(lone->path(), bezierTestPath("M5 5"));
}

// The first triangle becomes a move and three curves, four elements in all. The last curve ends on
// the starting point (0, 0), so the outline meets itself although no close element follows, and
// the second triangle leaves no trace in the result.
TEST(BezierCapabilities, curveFormOfTwoClosedSubpathsAnswersOnlyTheFirstWithoutAClose)
{
    const BezierPath form = CLVBezier::addControlsToBezier(bezierTestPath("M0 0 L90 0 L90 60 Z M200 200 L300 200 L300 300 Z"));
    ASSERT_EQ(form.elementCount(), 4);
    EXPECT_EQ(form.elementAt(0), PathElement::MoveTo);
    for (Index i = 1; i < 4; ++i)
        EXPECT_EQ(form.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(pointAtBezierIndex(form, 3), (Point{0, 0}));
}

// A graphic whose conversion to a plain path is a double: a path of the given outline.
class ConvertingBezier : public CLVBezier {
public:
    explicit ConvertingBezier(std::shared_ptr<CLVBezier> converted) : converted_(std::move(converted)) {}
    GraphicList convertToClass(const CLVGraphicClass &) override
    {
        // An empty list is how this double reports that the conversion failed.
        if (!converted_)
            return {};
        // The same object is handed out, not a copy, so a test can tell by pointer whether the
        // flip was applied to the converted graphic.
        return {converted_};
    }

private:
    std::shared_ptr<CLVBezier> converted_;
};

TEST(BezierCapabilities, flipsGoThroughTheConversionAndTurnAboutTheCentre)
{
    auto converted = bezierWithPath("M0 0 L100 0 L100 50");
    // The bounds fix the centre at (50, 25). Mirroring left to right then maps x to 100 - x: (0,
    // 0) goes to (100, 0) and (100, 50) to (0, 50).
    converted->setHiddenBounds({0, 0, 100, 50});
    auto source = std::make_shared<ConvertingBezier>(converted);
    const auto mirrored = std::dynamic_pointer_cast<CLVBezier>(source->bezFlipWithFlipSpec(1));
    ASSERT_EQ(mirrored, converted);
    EXPECT_EQ(pointAtBezierIndex(mirrored->path(), 0), (Point{100, 0}));
    EXPECT_EQ(pointAtBezierIndex(mirrored->path(), 2), (Point{0, 50}));

    auto turned = bezierWithPath("M0 0 L100 0");
    // A flat line gets bounds of some height centred on it, which puts the turning point at (50,
    // 0). After a quarter turn both ends sit at x = 50, still 100 apart; the absolute difference
    // leaves the direction of the turn open.
    turned->setHiddenBounds({0, -10, 100, 20});
    const auto quarter = std::dynamic_pointer_cast<CLVBezier>(std::make_shared<ConvertingBezier>(turned)->bezFlipWithFlipSpec(3));
    ASSERT_TRUE(quarter);
    const Point a = pointAtBezierIndex(quarter->path(), 0);
    const Point b = pointAtBezierIndex(quarter->path(), 1);
    EXPECT_NEAR(a.x, 50, 1e-9);
    EXPECT_NEAR(b.x, 50, 1e-9);
    EXPECT_NEAR(std::fabs(a.y - b.y), 100, 1e-9);

    // With nothing converted, the flip answers the source graphic itself rather than null, so a
    // caller can go on using the result.
    auto unconvertible = std::make_shared<ConvertingBezier>(nullptr);
    EXPECT_EQ(unconvertible->bezFlipWithFlipSpec(1), unconvertible);
}

// The path starts at (10, 10) so that no vertex can be mistaken for the zero point that stands for
// "no such neighbour" or an index past the end.
TEST(BezierCapabilities, backAndUpPointsAreZeroBeyondTheEnds)
{
    auto bezier = bezierWithPath("M10 10 L20 20 L30 30");
    EXPECT_EQ(bezier->backPointAtIndex(0), kZeroPoint);
    EXPECT_EQ(bezier->backPointAtIndex(2), (Point{20, 20}));
    EXPECT_EQ(bezier->upPointAtIndex(0), (Point{20, 20}));
    EXPECT_EQ(bezier->upPointAtIndex(2), kZeroPoint);
    EXPECT_EQ(bezier->screenPointAtIndex(7), kZeroPoint);
}

TEST(BezierCapabilities, scalePointsUnderAFlippedMetricScaleAndBack)
{
    // Declared before the graphic, which is given a bare pointer to it, so the layer outlives the
    // graphic.
    CLVLayer layer;
    CLVScale &scale = layer.clvScale();
    scale.setOrigin({72, 144});
    // With the y axis pointing up and 72 points to the inch, the end (144, 72) reads as x = (144 -
    // 72) / 72 = 1 and y = (144 - 72) / 72 = 1.
    scale.setPlusDown(false);
    scale.setUnits(CLVUnits::inches());
    auto bezier = bezierWithPath("M0 0 L144 72");
    bezier->setGraphicLayer(&layer);
    const Point doc = bezier->docPointAtIndex(1);
    EXPECT_NEAR(doc.x, 1, 1e-12);
    EXPECT_NEAR(doc.y, 1, 1e-12);
    // The way back: x = 72 + 2 * 72 = 216, and y = 144 + 72 = 216, since minus one inch lies below
    // the origin and screen y grows downward.
    bezier->movePointAtIndexToDocPoint(1, {2, -1});
    EXPECT_NEAR(bezier->screenPointAtIndex(1).x, 216, 1e-9);
    EXPECT_NEAR(bezier->screenPointAtIndex(1).y, 216, 1e-9);
    EXPECT_EQ(bezier->docPointAtIndex(5), kZeroPoint);
    bezier->setGraphicLayer(nullptr);
}

// The canvas's side of a text drop: window points are the view's shifted by (100, 0).
class RecordingTextDropHost : public PathTextDropHost {
public:
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override { return windowPoint - Point{100, 0}; }
    void insertCenteredText(const AttributedText &text, CLVGraphic &) override { centred.push_back(text); }
    void insertText(const AttributedText &text, CLVGraphic &) override { plain.push_back(text); }
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> textStyleForNew() const override { return newStyle; }

    // Kept as a member so the test can compare pointers and see that the dropped text carries this
    // very style object.
    std::shared_ptr<const TextRunAttributes> newStyle = std::make_shared<TextRunAttributes>();
    std::vector<AttributedText> centred;
    std::vector<AttributedText> plain;
};

class TextTakingBezier : public CLVBezier {
public:
    [[nodiscard]] bool acceptsTextInsert() const override { return true; }
};

// Locations lose 100 in x before they are measured. (135, 30) becomes (35, 30), 5 from the centre
// and about 46 from the corner, so it is centred. (120, 15) becomes (20, 15), 25 from both, and a
// tie goes to plain insertion.
TEST(BezierCapabilities, droppedPlainTextGoesCentredOnlyWhenNearerTheCentre)
{
    struct Row {
        const char *name;
        Point location;
        bool centred;
    };
    // Bounds (0, 0, 80, 60): centre (40, 30), at 50 from the corner.
    const Row rows[] = {
        {"nearer the corner", {110, 5}, false},
        {"nearer the centre", {135, 30}, true},
        {"equally far", {120, 15}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextTakingBezier bezier;
        bezier.setBezPath(BezierPath::withRect({0, 0, 80, 60}));
        RecordingTextDropHost host;
        DroppedText drop;
        drop.locationInWindow = row.location;
        drop.plainText = QStringLiteral("Dropped");
        EXPECT_TRUE(bezier.clvDropFromDraggingInfo(drop, host));
        const auto &taken = row.centred ? host.centred : host.plain;
        ASSERT_EQ(taken.size(), 1u);
        // Together with the check above, this shows that the other list stayed empty: one drop is
        // inserted once.
        EXPECT_EQ(host.centred.size() + host.plain.size(), 1u);
        EXPECT_EQ(taken[0].text, QStringLiteral("Dropped"));
        ASSERT_EQ(taken[0].runs.size(), 1u);
        // One run spans all seven characters of the text, so no part is left without attributes.
        EXPECT_EQ(taken[0].runs[0].length, 7);
        EXPECT_EQ(taken[0].runs[0].attributes, host.newStyle);
    }

    RecordingTextDropHost host;
    DroppedText nothing;
    TextTakingBezier taker;
    // Two separate grounds for refusal: a drop without text is refused even by a willing graphic,
    // and a drop with text is refused by a plain path graphic, which does not accept text by
    // default. Neither may reach the host.
    EXPECT_FALSE(taker.insertTextFromDraggingInfo(nothing, host));
    CLVBezier refuser;
    DroppedText text;
    text.plainText = QStringLiteral("x");
    EXPECT_FALSE(refuser.insertTextFromDraggingInfo(text, host));
    EXPECT_TRUE(host.plain.empty() && host.centred.empty());
}

} // namespace
} // namespace velloran
