// Path text: the SVG path data and point lists a path writes, read back through the path-data
// parser and the point-list loaders.
#include "geometry/PathText.h"

#include "foundation/CLVError.h"
#include "foundation/NumberText.h"
#include "foundation/SvgPathData.h"
#include "PathTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using pathtest::polyline;

// Parses the text into a new path, with scratch and flags fresh for each call.
BezierPath parsedPath(const QString &text)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    CLVError error;
    // Has to be EXPECT: the fatal ASSERT macros return without a value and don't compile in a
    // function that returns a path. After a failure the caller still gets whatever was read.
    EXPECT_TRUE(parseSVGPathData(text, path, scratch, flags, &error, 1.0)) << text.toStdString();
    return path;
}

// Element kinds must match exactly and only coordinates get the tolerance. The count includes the
// move-to left after a final close, so both paths must have it.
void expectElementsNear(const BezierPath &a, const BezierPath &b, double tolerance)
{
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (Index i = 0; i < a.elementCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(a.elementAt(i), b.elementAt(i));
        const auto pa = a.elementPoints(i), pb = b.elementPoints(i);
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t k = 0; k < pa.size(); ++k) {
            EXPECT_NEAR(pa[k].x, pb[k].x, tolerance);
            EXPECT_NEAR(pa[k].y, pb[k].y, tolerance);
        }
    }
}

TEST(PathText, WritesEachElementKind)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    // curveTo takes the end point first, while path data writes it last, so (5,6) moves to the end
    // of the C command.
    path.curveTo({5, 6}, {1, 2}, {3, 4});
    path.closePath();
    // The move-to that closePath leaves at the end is not written.
    EXPECT_EQ(svgPathWithPrecision(path, 3), QStringLiteral("M0,0 L10,0 C1,2 3,4 5,6 z"));

    BezierPath quadratic;
    quadratic.moveTo({1.25, -2});
    quadratic.quadraticCurveTo({7, 8}, {3.5, 4});
    EXPECT_EQ(svgPathWithPrecision(quadratic, 3), QStringLiteral("M1.25,-2 Q3.5,4 7,8"));
    EXPECT_EQ(svgPathWithPrecision(BezierPath(), 3), QString());
}

TEST(PathText, MoveAfterCloseInsideThePathIsWritten)
{
    BezierPath path = polyline({{0, 0}, {4, 0}, {4, 4}}, true);
    path.moveTo({10, 10});
    path.lineTo({12, 10});
    // Only a move-to at the very end is dropped. Without this one, L12,10 would be drawn from 0,0,
    // where the close left the pen.
    EXPECT_EQ(svgPathWithPrecision(path, 3), QStringLiteral("M0,0 L4,0 L4,4 z M10,10 L12,10"));
}

TEST(PathText, LongPathDataBreaksLinesAfter200Characters)
{
    BezierPath path;
    path.moveTo({0, 0});
    // Each line element takes some 19 characters with its separator, so 39 of them pass the limit
    // several times.
    for (int i = 1; i < 40; ++i)
        path.lineTo({1000.123 + i, 2000.456 + i});
    const QString text = svgPathWithPrecision(path, 7);
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 1);
    EXPECT_FALSE(text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\n')));
    // The last line is left out, since it ends with the path and may be short.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // The break follows the element that took the line past 200 characters, not a later one.
        EXPECT_GT(lines[i].size(), kSvgPathTextLineLength);
        // The last space marks where the final element begins. At 200 or less, everything before
        // that element still fitted, so the break came at the first chance.
        EXPECT_LE(lines[i].lastIndexOf(QLatin1Char(' ')), kSvgPathTextLineLength);
    }
    // Also shows that the parser takes the line breaks as separators.
    expectElementsNear(parsedPath(text), path, 1e-9);
}

TEST(PathText, PathDataRoundTripsThroughTheParser)
{
    BezierPath path;
    path.moveTo({0.5, -3.25});
    path.lineTo({100.125, 7});
    path.curveTo({-20.75, 44.5}, {1e-3, 123456.789}, {-0.0625, 9.875});
    path.closePath();
    path.moveTo({300, 300});
    path.curveTo({310, 290}, {301, 299}, {305, 295});
    path.lineTo({320, 320});
    path.closePath();
    // Twelve digits hold these coordinates, from 0.001 to 123456.789. With two digits, 9.875 is
    // off by 0.005, which the 0.006 below just covers.
    expectElementsNear(parsedPath(svgPathWithPrecision(path, 12)), path, 1e-9);
    // Fewer digits round, within the last digit written.
    expectElementsNear(parsedPath(svgPathWithPrecision(path, 2)), path, 0.006);
}

TEST(PathText, PointLists)
{
    const BezierPath triangle = polyline({{0, 0}, {10, 0}, {5, 8.5}}, true);
    BezierPath curveBeforeClose;
    curveBeforeClose.moveTo({0, 0});
    curveBeforeClose.curveTo({5, 5}, {1, 1}, {2, 2});
    curveBeforeClose.closePath();
    BezierPath twoSubpaths = triangle;
    twoSubpaths.moveTo({20, 20});
    twoSubpaths.lineTo({30, 20});
    // The curve comes after the first close, where the polygon has already stopped, so only the
    // points list is refused.
    BezierPath curveAfterClose = triangle;
    curveAfterClose.moveTo({20, 20});
    curveAfterClose.curveTo({5, 5}, {1, 1}, {2, 2});

    struct Row {
        const char *name;
        BezierPath path;
        // No value means the path can't be written as a list, which is different from an empty
        // string.
        std::optional<QString> polygon;
        std::optional<QString> points;
    };
    // A polygon closes itself, so its list leaves the start out at the end. A points list stays
    // open and repeats the start when the close ends the path; with a second subpath it runs
    // straight on to 20,20.
    const Row rows[] = {
        {"triangle", triangle, QStringLiteral("0,0 10,0 5,8.5"), QStringLiteral("0,0 10,0 5,8.5 0,0")},
        {"curve before close", curveBeforeClose, std::nullopt, std::nullopt},
        {"polygon stops at first close", twoSubpaths, QStringLiteral("0,0 10,0 5,8.5"),
         QStringLiteral("0,0 10,0 5,8.5 20,20 30,20")},
        {"curve after close", curveAfterClose, QStringLiteral("0,0 10,0 5,8.5"), std::nullopt},
        {"empty", BezierPath(), std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(svgPolygonWithPrecision(row.path, 4), row.polygon);
        EXPECT_EQ(svgPointsWithPrecision(row.path, 4), row.points);
    }
}

// Reads "x,y x,y ..." as the SVG reader hands point lists to the loaders.
std::vector<Point> readPoints(const QString &text)
{
    // Kept in a variable because the string view below points into these bytes.
    const QByteArray bytes = text.toUtf8();
    // NaN marks the unused slots, and the loop below stops at the first one. The odd size leaves
    // one slot over, so at most 32 points can be read.
    std::vector<double> numbers(65, std::nan(""));
    EXPECT_TRUE(parseNumberList(std::string_view(bytes.constData(), std::size_t(bytes.size())), numbers));
    std::vector<Point> points;
    for (std::size_t i = 0; i + 1 < numbers.size() && !std::isnan(numbers[i]); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

TEST(PathText, PointListsLoadBackIntoPaths)
{
    const BezierPath open = polyline({{0, 0}, {10.5, 0}, {10.5, 7.25}, {-3, 2}});
    BezierPath loaded;
    loaded.lineTo({99, 99}); // the loaders replace what the path held
    svgLoadPoints(loaded, readPoints(*svgPointsWithPrecision(open, 6)));
    // Zero tolerance works because six digits write values such as 10.5 and 7.25 in full.
    expectElementsNear(loaded, open, 0);

    const BezierPath closed = polyline({{0, 0}, {10.5, 0}, {10.5, 7.25}}, true);
    svgClosedLoadPoints(loaded, readPoints(*svgPolygonWithPrecision(closed, 6)));
    expectElementsNear(loaded, closed, 0);
}

TEST(PathText, ClosedLoadLeavesARepeatedLastPointToTheClose)
{
    BezierPath path;
    // The last point lies 0.04 from the first, near enough to count as the start again, so the
    // close replaces its line.
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0.04, 0}};
    svgClosedLoadPoints(path, square);
    // At least four, which leaves room for a move-to after the close.
    ASSERT_GE(path.elementCount(), 4);
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
    EXPECT_EQ(path.elementAt(2), PathElement::LineTo);
    EXPECT_EQ(path.elementAt(3), PathElement::ClosePath);
    EXPECT_EQ(path.elementPoints(2)[0], (Point{10, 10}));

    // At 0.06 the last point is kept as a line and the close follows it, so the limit lies between
    // 0.04 and 0.06.
    const Point farEnough[] = {{0, 0}, {10, 0}, {0.06, 0}};
    svgClosedLoadPoints(path, farEnough);
    EXPECT_EQ(path.elementAt(2), PathElement::LineTo);
    EXPECT_EQ(path.elementAt(3), PathElement::ClosePath);

    // A single point gives a bare move-to without a close.
    const Point one[] = {{3, 4}};
    svgClosedLoadPoints(path, one);
    ASSERT_EQ(path.elementCount(), 1);
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    // An empty list still clears the path, which held a move-to from the call before.
    svgClosedLoadPoints(path, {});
    EXPECT_TRUE(path.isEmpty());
}

TEST(PathText, ThreePointsAsNumbers)
{
    const std::array<Point, 3> points{Point{1, 2}, Point{3.5, -4}, Point{0, 6e3}};
    // Flattened as x, y for each point in turn, the order in which loadPoints reads them back.
    const std::array<double, 6> numbers = pointsAsNumbers(points);
    EXPECT_EQ(numbers, (std::array<double, 6>{1, 2, 3.5, -4, 0, 6e3}));
    std::array<Point, 3> loaded{};
    EXPECT_TRUE(loadPoints(loaded, numbers));
    EXPECT_EQ(loaded, points);

    const double tooFew[] = {9, 9, 9, 9, 9};
    // Five numbers can't fill three points. The call must refuse before writing anything, or a 9
    // would show up in loaded.
    EXPECT_FALSE(loadPoints(loaded, tooFew));
    EXPECT_EQ(loaded, points);
}

} // namespace
} // namespace velloran
