// Morph scaling of a path's own attributes, and shaping its outline through the midpoints of its
// segments by a factor.
#include "model/path/periphery/CLVBezierPeriphery.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "geometry/CLVBezSegment.h"
#include "model/path/CLVBezier.h"
#include "PathPeripheryDoubles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::PathMorphDouble;

std::shared_ptr<CLVBezier> morphPathThrough(std::initializer_list<Point> vertices, bool closed = false)
{
    auto path = std::make_shared<CLVBezier>();
    for (const Point &v : vertices)
        path->bezPath().isEmpty() ? path->bezPath().moveTo(v) : path->bezPath().lineTo(v);
    if (closed)
        path->bezPath().closePath();
    return path;
}

// The outline of the single path answered; empty when the answer is anything else.
BezierPath shapedOutline(const CLVGraphic::GraphicList &answer)
{
    EXPECT_EQ(answer.size(), 1u);
    const auto *shaped = answer.empty() ? nullptr : dynamic_cast<const CLVBezier *>(answer.front().get());
    EXPECT_NE(shaped, nullptr);
    return shaped ? shaped->path() : BezierPath();
}

// Whether the point is where one of the outline's elements ends: the shaped curves run from
// midpoint to midpoint, so every old midpoint must be one of these.
bool endsAnElementAt(const BezierPath &outline, Point p)
{
    for (Index i = 0; i < outline.elementCount(); ++i) {
        const std::span<const Point> points = outline.elementPoints(i);
        if (!points.empty() && pointDistance(points.back(), p) < 1e-12)
            return true;
    }
    return false;
}

TEST(PathMorph, FlagsChooseWhatScalesAndTheAnswerSaysWhetherAnythingChanged)
{
    auto path = morphPathThrough({{0, 0}, {10, 0}});
    CLVMutableDashPattern off;
    off.setDash(false);
    path->setDashPattern(std::make_shared<const CLVDashPattern>(off));
    const auto arrow = path->arrow();
    PathMorphDouble morph;

    // Dashes off: the pattern stays and the dash flag answers nothing.
    morph.dashes = true;
    EXPECT_FALSE(path->applyMorphMethod(morph));
    EXPECT_EQ(path->dashPattern()->dash(), false);

    // An arrow that is off is still replaced, by an equal copy.
    morph.arrows = true;
    EXPECT_FALSE(path->applyMorphMethod(morph));
    EXPECT_NE(path->arrow(), arrow);
    EXPECT_EQ(path->arrow()->propertyListRepresentation(), arrow->propertyListRepresentation());

    // An arrow with a head to scale makes the answer YES.
    CLVMutableArrow headed;
    headed.setArrowAtBackEnd(true);
    path->setArrow(headed.arrow());
    EXPECT_TRUE(path->applyMorphMethod(morph));

    // Dashes that are on scale.
    CLVMutableDashPattern on;
    on.setDash(true);
    on.setCountDash(2);
    on.setPatternDash({4, 2});
    path->setDashPattern(std::make_shared<const CLVDashPattern>(on));
    morph.arrows = false;
    EXPECT_TRUE(path->applyMorphMethod(morph));
    EXPECT_DOUBLE_EQ(path->dashPattern()->patternDash().front(), 8);

    // The annotation is asked only when it is a text target.
    auto owned = std::make_unique<test::RecordingAnnotation>();
    test::RecordingAnnotation *annotation = owned.get();
    path->setAnnotation(std::move(owned));
    morph.dashes = false;
    morph.annotation = true;
    annotation->showsText = false;
    EXPECT_FALSE(path->applyMorphMethod(morph));
    annotation->showsText = true;
    const double width = annotation->annotateWidth();
    EXPECT_TRUE(path->applyMorphMethod(morph));
    EXPECT_DOUBLE_EQ(annotation->annotateWidth(), width * 2) << "the metrics of a text box";
    EXPECT_TRUE(annotation->calls.contains(QStringLiteral("build")));
    // Fonts only: a 9-point run by 1.25 becomes 11 points, a run without a font starts from 12.
    annotation->calls.clear();
    morph.annotationMethod = 0;
    morph.factor = 1.25;
    AttributedText text = annotation->annotateText();
    auto nine = std::make_shared<TextRunAttributes>();
    nine->font = QFont(QStringLiteral("Sans"));
    nine->font->setPointSizeF(9);
    text.runs = {{0, 2, nine}, {2, Index(text.text.size()) - 2, std::make_shared<const TextRunAttributes>()}};
    annotation->setAnnotateText(text);
    EXPECT_TRUE(path->applyMorphMethod(morph));
    EXPECT_DOUBLE_EQ(annotation->annotateText().runs[0].attributes->font->pointSizeF(), 11);
    EXPECT_DOUBLE_EQ(annotation->annotateText().runs[1].attributes->font->pointSizeF(), 15);
    EXPECT_EQ(annotation->annotateWidth(), width * 2) << "fonts only";
    EXPECT_TRUE(annotation->calls.contains(QStringLiteral("build")));
}

TEST(PathShape, AnOpenCornerAtFactorZeroPullsTheMiddleCurveFullyIntoTheCorner)
{
    auto corner = morphPathThrough({{0, 0}, {10, 0}, {10, 10}});
    const CLVGraphic::GraphicList answer = corner->shapePathWithFactor(0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_NE(answer.front(), corner);
    const BezierPath shaped = shapedOutline(answer);
    ASSERT_EQ(shaped.elementCount(), 4);
    Point points[3];
    EXPECT_EQ(shaped.elementAt(0, points), PathElement::MoveTo);
    EXPECT_EQ(points[0], (Point{0, 0}));
    // A straight half of the first side.
    EXPECT_EQ(shaped.elementAt(1, points), PathElement::CurveTo);
    EXPECT_NEAR(points[0].y, 0, 1e-12);
    EXPECT_NEAR(points[1].y, 0, 1e-12);
    EXPECT_EQ(points[2], (Point{5, 0}));
    // Between the two midpoints, both controls on the corner.
    EXPECT_EQ(shaped.elementAt(2, points), PathElement::CurveTo);
    EXPECT_EQ(points[0], (Point{10, 0}));
    EXPECT_EQ(points[1], (Point{10, 0}));
    EXPECT_EQ(points[2], (Point{10, 5}));
    // A straight half of the second side, ending where the path ended.
    EXPECT_EQ(shaped.elementAt(3, points), PathElement::CurveTo);
    EXPECT_NEAR(points[0].x, 10, 1e-12);
    EXPECT_NEAR(points[1].x, 10, 1e-12);
    EXPECT_EQ(points[2], (Point{10, 10}));
    // The receiver keeps its outline.
    EXPECT_EQ(corner->path().elementCount(), 3);
}

TEST(PathShape, AClosedSquareAtAQuarterIsFourCurvesThroughTheSideMidpoints)
{
    auto square = morphPathThrough({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
    const BezierPath shaped = shapedOutline(square->shapePathWithFactor(0.25));
    // The close carries its move back to the start, as every closed outline does.
    ASSERT_EQ(shaped.elementCount(), 7);
    EXPECT_EQ(shaped.elementAt(0), PathElement::MoveTo);
    for (Index i = 1; i <= 4; ++i)
        EXPECT_EQ(shaped.elementAt(i), PathElement::CurveTo) << i;
    EXPECT_EQ(shaped.elementAt(5), PathElement::ClosePath);
    for (const Point midpoint : {Point{5, 0}, Point{10, 5}, Point{5, 10}, Point{0, 5}})
        EXPECT_TRUE(endsAnElementAt(shaped, midpoint)) << midpoint.x << "," << midpoint.y;
    Point points[3];
    shaped.elementAt(1, points);
    // The controls lie a quarter along the sides from the corner (10, 0).
    EXPECT_EQ(points[0], (Point{7.5, 0}));
    EXPECT_EQ(points[1], (Point{10, 2.5}));
}

TEST(PathShape, MidpointsOfEveryOldSegmentLieOnTheShapedOutline)
{
    for (const bool closed : {false, true}) {
        for (const double factor : {0.0, 0.125, 0.25}) {
            SCOPED_TRACE(testing::Message() << (closed ? "closed" : "open") << " at " << factor);
            auto zigzag = morphPathThrough({{0, 0}, {20, 5}, {25, 30}, {60, 10}, {70, 40}}, closed);
            const BezierPath shaped = shapedOutline(zigzag->shapePathWithFactor(factor));
            for (Index s = 0; s < bezSegmentCount(zigzag->path()); ++s) {
                const Point midpoint = CLVBezSegment(zigzag->path(), s).evalAtPercentAlong(0.5);
                EXPECT_TRUE(endsAnElementAt(shaped, midpoint)) << s;
            }
        }
    }
}

TEST(PathShape, ASingleSegmentClosedPathIsAnsweredUnchanged)
{
    // A loop of one curve back to its start: the close adds no segment of its own.
    auto single = std::make_shared<CLVBezier>();
    single->bezPath().moveTo({0, 0});
    single->bezPath().curveTo({0, 0}, {20, -10}, {20, 10});
    single->bezPath().closePath();
    ASSERT_EQ(bezSegmentCount(single->path()), 1);
    const CLVGraphic::GraphicList answer = single->shapePathWithFactor(0.25);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer.front(), single);
}

TEST(PathShape, AnOpenPathEndingWithinHalfItsLineWidthOfItsStartIsShapedClosed)
{
    auto nearlyClosed = morphPathThrough({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.4}});
    nearlyClosed->bezPath().setLineWidth(1);
    const BezierPath shaped = shapedOutline(nearlyClosed->shapePathWithFactor(0.25));
    // A closed outline ends with the close and its move back to the start.
    ASSERT_GT(shaped.elementCount(), 2);
    EXPECT_EQ(shaped.elementAt(shaped.elementCount() - 2), PathElement::ClosePath);

    nearlyClosed->bezPath().setLineWidth(0.5);
    const BezierPath open = shapedOutline(nearlyClosed->shapePathWithFactor(0.25));
    EXPECT_EQ(open.elementAt(0), PathElement::MoveTo);
    Point points[3];
    open.elementAt(0, points);
    EXPECT_EQ(points[0], (Point{0, 0}));
}

TEST(PathShape, DegenerateOutlinesAnswerNothing)
{
    auto empty = std::make_shared<CLVBezier>();
    EXPECT_TRUE(empty->shapePathWithFactor(0.25).empty());
    auto lone = morphPathThrough({{3, 3}});
    EXPECT_TRUE(lone->shapePathWithFactor(0.25).empty());
    auto line = morphPathThrough({{0, 0}, {10, 0}});
    EXPECT_TRUE(line->shapePathWithFactor(std::numeric_limits<double>::quiet_NaN()).empty());
}

} // namespace
} // namespace velloran
