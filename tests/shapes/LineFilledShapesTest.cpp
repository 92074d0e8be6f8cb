// The line's stroke as filled shapes: the piece shapes by cap and direction, the dash walk, and
// the patterns that must not stall it or flood the drawing.
#include "model/line/CLVLine.h"
#include "model/line/LineFilledShapes.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr Color kFilledTestRed = Color::srgb(1, 0, 0);

// Builds a two-vertex line with a red stroke and no dash pattern. The order of a and b gives the
// line its direction, which some rows below reverse.
std::shared_ptr<CLVLine> strokedLine(Point a, Point b, double width, LineCap cap)
{
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    line->setBezPath(std::move(path));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineWidth(width);
    style->setLineCapStyle(cap);
    style->setLineColor(kFilledTestRed);
    line->setGraphicStyle(style);
    return line;
}

void dashLine(CLVLine &line, std::vector<double> lengths, double phase)
{
    auto dashes = std::make_shared<CLVMutableDashPattern>();
    dashes->setDash(true);
    // The count is read before setPatternDash takes the vector by move. After that line lengths
    // may be empty, and the count would be wrong.
    dashes->setCountDash(static_cast<Index>(lengths.size()));
    dashes->setPatternDash(std::move(lengths));
    dashes->setPhaseDash(phase);
    line.setDashPattern(dashes);
}

// The cast is to a reference, so a shape that is no CLVBezier throws std::bad_cast instead of
// giving an empty box.
Rect filledTestBounds(const CLVGraphic &shape)
{
    return dynamic_cast<const CLVBezier &>(shape).path().controlPointBounds();
}

void expectRectNear(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

// Every line here is 4 wide, so its band reaches 2 to either side. Square caps add 2 at both ends:
// x = 10 to 110 becomes 8 to 112, a width of 104. A drift of 0.05 across the line still counts as
// level or plumb, and the band then sits on one point's coordinate: the third row centres on x =
// 30.05, taken from its end at y = 10, not from its start.
TEST(LineFilledShapes, piecesByCapAndDirection)
{
    struct Row {
        const char *name;
        Point a, b;
        LineCap cap;
        Rect expected;
    };
    const Row rows[] = {
        {"level, square caps", {10, 20}, {110, 20.05}, LineCap::Square, {{8, 18}, {104, 4}}},
        {"level, butt caps", {110, 20.05}, {10, 20}, LineCap::Butt, {{10, 18}, {100, 4}}},
        {"plumb, square caps", {30, 100}, {30.05, 10}, LineCap::Square, {{28.05, 8}, {4, 94}}},
        {"plumb, butt caps", {30, 10}, {30, 100}, LineCap::Butt, {{28, 10}, {4, 90}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVGraphic::GraphicList shapes;
        strokedLine(row.a, row.b, 4, row.cap)->convertToFilledShapes(shapes);
        // Fatal on a wrong count, because shapes[0] is read next.
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_NE(std::dynamic_pointer_cast<CLVRectangle>(shapes[0]), nullptr);
        expectRectNear(filledTestBounds(*shapes[0]), row.expected);
        const std::shared_ptr<const CLVGraphicStyle> style = shapes[0]->graphicStyle();
        EXPECT_TRUE(style->drawsFill());
        EXPECT_FALSE(style->drawsLine());
        // The stroke's colour becomes the fill colour, since the piece is painted by filling and
        // has no stroke left.
        EXPECT_EQ(style->fillColor(), std::optional<Color>(kFilledTestRed));
    }
    // Slanted: a rotated rectangle of the line's length (plus the width for square caps).
    for (const LineCap cap : {LineCap::Butt, LineCap::Square}) {
        CLVGraphic::GraphicList shapes;
        strokedLine({0, 0}, {30, 30}, 4, cap)->convertToFilledShapes(shapes);
        ASSERT_EQ(shapes.size(), 1u);
        const auto rotated = std::dynamic_pointer_cast<CLVRotatedRect>(shapes[0]);
        ASSERT_NE(rotated, nullptr);
        // About 42.43, so square caps make the rectangle about 46.43 long. They grow both ends
        // equally, which keeps the centre at 15 for either cap.
        const double length = std::hypot(30, 30);
        EXPECT_NEAR(rotated->widthRotatedRect(), cap == LineCap::Butt ? length : length + 4, 1e-9);
        EXPECT_NEAR(rotated->heightRotatedRect(), 4, 1e-9);
        EXPECT_NEAR(rotated->angleRotatedRect(), std::numbers::pi / 4, 1e-12);
        EXPECT_NEAR(rotated->centerRotatedRect().x, 15, 1e-9);
    }
}

TEST(LineFilledShapes, nothingForAnUnstrokedLineOrAMissingShape)
{
    CLVGraphic::GraphicList shapes;
    auto unstroked = strokedLine({0, 0}, {100, 0}, 4, LineCap::Butt);
    // The style is handed out as const, so it is copied, changed and set again. Width, cap and
    // colour stay as they were, and the empty result follows from drawsLine alone.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*unstroked->graphicStyle());
    style->setDrawsLine(false);
    unstroked->setGraphicStyle(style);
    unstroked->convertToFilledShapes(shapes);
    EXPECT_TRUE(shapes.empty());
}

TEST(LineFilledShapes, roundCapsGiveRoundedRectanglesAndTurnedCapsules)
{
    // Level: the rounded rectangle of the grown band, its corner radius half the width.
    CLVGraphic::GraphicList level;
    strokedLine({10, 20}, {110, 20}, 4, LineCap::Round)->convertToFilledShapes(level);
    ASSERT_EQ(level.size(), 1u);
    const auto rounded = std::dynamic_pointer_cast<CLVRoundedRectangle>(level[0]);
    ASSERT_NE(rounded, nullptr);
    EXPECT_NEAR(rounded->cornerRadius(), 2, 1e-12);
    expectRectNear(filledTestBounds(*rounded), {{8, 18}, {104, 4}});
    EXPECT_TRUE(rounded->graphicStyle()->drawsFill());
    EXPECT_FALSE(rounded->graphicStyle()->drawsLine());
    // Plumb likewise.
    CLVGraphic::GraphicList plumb;
    strokedLine({5, 0}, {5, 50}, 2, LineCap::Round)->convertToFilledShapes(plumb);
    ASSERT_EQ(plumb.size(), 1u);
    // Half the width is 1, so x runs from 4 to 6 and y from -1 to 51.
    expectRectNear(filledTestBounds(*plumb[0]), {{4, -1}, {2, 52}});
    // Slanted: a plain path, the capsule turned onto the line; every vertex of its outline lies
    // within half the width of the line, and its round ends reach half the width past both points.
    CLVGraphic::GraphicList slanted;
    strokedLine({0, 0}, {30, 40}, 4, LineCap::Round)->convertToFilledShapes(slanted);
    ASSERT_EQ(slanted.size(), 1u);
    const auto capsule = std::dynamic_pointer_cast<CLVBezier>(slanted[0]);
    ASSERT_NE(capsule, nullptr);
    // The cast above would also accept a subclass such as CLVRectangle, so the class object itself
    // is compared.
    EXPECT_EQ(&capsule->graphicClass(), &CLVBezier::staticGraphicClass());
    const BezierPath &outline = capsule->path();
    double reachBack = 0;
    double reachOn = 0;
    for (Index i = 0; i < outline.elementCount(); ++i) {
        if (outline.elementAt(i) == PathElement::ClosePath)
            continue;
        // Takes the last point of the element, so the earlier control points of a curve are not
        // measured.
        const Point p = outline.elementPoints(i).back();
        // The line's direction is (30, 40) / 50. The dot product gives the distance along it from
        // the start, and the cross product below gives the distance from it: the point (30, 40) is
        // 50 along and 0 across.
        const double along = (p.x * 30 + p.y * 40) / 50;
        const double across = std::fabs(p.x * 40 - p.y * 30) / 50;
        EXPECT_LE(across, 2 + 1e-9);
        reachBack = std::min(reachBack, along);
        reachOn = std::max(reachOn, along);
    }
    EXPECT_NEAR(reachBack, -2, 1e-9);
    EXPECT_NEAR(reachOn, 52, 1e-9);
}

// Checks the walk without any line: lineDashPieces gives the start and end of each dash as
// distances from the line's start, cut off at its length. One pass of {4, 2, 3} is 9 long, so the
// second pass opens with a gap from 9 to 13 and the roles swap back at 18. A phase of -0.5 over
// {10, 10} puts the first dash at 10, past a line of length 3. The last row would need 1e6 / 0.02,
// or 50 million, dashes.
TEST(LineFilledShapes, dashWalk)
{
    struct Row {
        const char *name;
        double length;
        std::vector<double> pattern;
        double phase;
        std::vector<std::pair<double, double>> pieces;
    };
    const Row rows[] = {
        {"phase inside the first dash", 3, {10, 10}, 0.25, {{0, 3}}},
        {"three dashes", 40, {10, 5}, 0, {{0, 10}, {15, 25}, {30, 40}}},
        {"a dash starting exactly at the end", 30, {10, 10}, 0, {{0, 10}, {20, 30}}},
        {"an odd count repeats with on and off swapped", 30, {4, 2, 3}, 0, {{0, 4}, {6, 9}, {13, 15}, {18, 22}, {24, 27}}},
        {"a negative phase starts after the line", 3, {10, 10}, -0.5, {}},
        {"a whole pattern of phase is skipped", 20, {10, 5}, 1e9, {{0, 10}, {15, 20}}},
        // As the line is drawn: these patterns paint it plain.
        {"all lengths zero", 50, {0, 0}, 0, {{0, 50}}},
        {"a length below the drawing's minimum", 50, {10, 0.001}, 0, {{0, 50}}},
        {"no lengths", 50, {}, 0, {{0, 50}}},
        // Too many pieces: none, and the line stays.
        {"millions of dashes", 1e6, {0.01, 0.01}, 0, {}},
    };
    for (const Row &row : rows) {
        CLVMutableDashPattern pattern;
        pattern.setDash(true);
        pattern.setCountDash(static_cast<Index>(row.pattern.size()));
        pattern.setPatternDash(row.pattern);
        pattern.setPhaseDash(row.phase);
        const std::vector<std::pair<double, double>> pieces = lineDashPieces(pattern, row.length);
        // Fatal on a different count, because the loop uses one index for both lists.
        ASSERT_EQ(pieces.size(), row.pieces.size()) << row.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].first, row.pieces[i].first, 1e-6) << row.name << " " << i;
            EXPECT_NEAR(pieces[i].second, row.pieces[i].second, 1e-6) << row.name << " " << i;
        }
    }
}

TEST(LineFilledShapes, dashedLineGivesOnePiecePerDashAlongIt)
{
    auto line = strokedLine({0, 10}, {40, 10}, 2, LineCap::Butt);
    dashLine(*line, {10, 5}, 0);
    CLVGraphic::GraphicList shapes;
    line->convertToFilledShapes(shapes);
    ASSERT_EQ(shapes.size(), 3u);
    // The second dash runs from 15 to 25 on a line that starts at x = 0, and the width of 2 puts
    // its band at y = 9 to 11.
    expectRectNear(filledTestBounds(*shapes[1]), {{15, 9}, {10, 2}});
    // A pattern that could never move the walk on converts as the plain line.
    auto stalled = strokedLine({0, 10}, {40, 10}, 2, LineCap::Butt);
    dashLine(*stalled, {0, 0}, 0.5);
    // Emptied so that the count below covers the second line alone.
    shapes.clear();
    stalled->convertToFilledShapes(shapes);
    ASSERT_EQ(shapes.size(), 1u);
    expectRectNear(filledTestBounds(*shapes[0]), {{0, 9}, {40, 2}});
}

} // namespace
} // namespace velloran
