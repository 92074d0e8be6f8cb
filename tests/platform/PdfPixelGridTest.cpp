// Upright rectangles and lines, and glyph origins, set on the pixel grid as poppler's rasteriser
// sets them: a rectangle's edges on their nearest whole pixels, each side at least one pixel; a
// stroke's two edges each on a whole pixel; an image through the pixels its edges fall in; a
// shading's box through the pixels it touches; a rectangle clip through the rows it touches and
// across to a quarter of a pixel; anything not upright, dashed or round left as it is.
#include "platform/PdfPixelGrid.h"

#include <QLineF>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace velloran {
namespace {

// The corners run clockwise as seen with y pointing down, and the subpath is closed. The closing
// matters: the same four corners left open are refused by pdfStrokeOnGrid further down.
QPainterPath rectangle(double x, double y, double w, double h)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w, y);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}

// One open subpath of two points, so a stroke along it has two ends and the pen's cap style
// counts.
QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// The device box of a path's first subpath.
QRectF deviceBox(const QPainterPath &path, const QTransform &toDevice)
{
    // The points are mapped before the box is taken, so a flipped page still gives a box with
    // positive sides. An empty path yields an empty polygon from value(0), not a failed index. A
    // second subpath goes unmeasured, which is why the stroked ring below reads its polygons
    // itself.
    return toDevice.map(path.toSubpathPolygons().value(0)).boundingRect();
}

TEST(PdfPixelGrid, filledRectanglesTakeTheirNearestWholePixelsAndAtLeastOne)
{
    // The drawn box is in page units and the shown one in device pixels; an empty transform is the
    // identity. In the second row 10.4 goes to 10 and 40.6 to 41, so 30.2 across becomes 31. In
    // the sliver both 10.2 and 10.4 go to 10, and the width is then raised to 1. In the flipped
    // row the y edges land at 200 - 20.5 = 179.5 and 200 - 60.5 = 139.5, which go to 180 and 140.
    const struct {
        const char *name;
        QRectF drawn;
        QTransform toDevice;
        QRectF shown;
    } rows[] = {
        {"half-pixel edges go down and right", {10.5, 20.5, 30, 10}, {}, {11, 21, 30, 10}},
        {"edges below a half go back", {10.4, 20.2, 30.2, 10.2}, {}, {10, 20, 31, 10}},
        {"a sliver becomes a pixel", {10.2, 20, 0.2, 10}, {}, {10, 20, 1, 10}},
        {"scaled and flipped as a page is", {10.25, 10.25, 20, 20}, QTransform(2, 0, 0, -2, 0, 200), {21, 140, 40, 40}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QPainterPath> filled =
            pdfFillOnGrid(rectangle(row.drawn.x(), row.drawn.y(), row.drawn.width(), row.drawn.height()), row.toDevice);
        ASSERT_TRUE(filled);
        // The path comes back in page units, so it is mapped to the device once more before it is
        // compared.
        EXPECT_EQ(deviceBox(*filled, row.toDevice), row.shown);
    }
}

TEST(PdfPixelGrid, strokedRectanglesAndLinesPutEachEdgeOfTheStrokeOnAWholePixel)
{
    // A rectangle from 15 to 75 across, a stroke 3 pixels wide: edges at 13.5 and 16.5 go to 14
    // and 17 (outside and inside), at 73.5 and 76.5 to 74 and 77.
    QPen pen(Qt::black, 3);
    // Qt's default join is a bevel, which cuts corners off; the square corners expected of the
    // ring belong to a mitre.
    pen.setJoinStyle(Qt::MiterJoin);
    const std::optional<QPainterPath> ring = pdfStrokeOnGrid(rectangle(15, 15, 60, 45), pen, {});
    ASSERT_TRUE(ring);
    const QList<QPolygonF> sides = ring->toSubpathPolygons();
    ASSERT_EQ(sides.size(), 2);
    // Down the page the sides lie at 15 and 60: the outer edges at 13.5 and 61.5 go to 14 and 62,
    // the inner ones at 16.5 and 58.5 to 17 and 59. The outer box must come first in the path.
    EXPECT_EQ(sides[0].boundingRect(), QRectF(QPointF(14, 14), QPointF(77, 62)));
    EXPECT_EQ(sides[1].boundingRect(), QRectF(QPointF(17, 17), QPointF(74, 59)));
    // The first point lies in the band between 14 and 17, the second in the hole. The two subpaths
    // must therefore cancel under the path's own fill rule, or the ring would fill solid.
    EXPECT_TRUE(ring->contains(QPointF(15, 30)));
    EXPECT_FALSE(ring->contains(QPointF(40, 30))) << "the inside is not filled";

    // Flat ends add nothing to the length, squared ends half the width at both ends: the line from
    // 10 to 20 at width 2 covers 9 to 21, and its sides at 29.5 and 31.5 go to 30 and 32. Width 0
    // is Qt's hairline, and at 5.5 it takes the row from 5 to 6.
    const struct {
        const char *name;
        QLineF drawn;
        Qt::PenCapStyle cap;
        double width;
        QRectF shown;
    } lines[] = {
        {"across, flat ends", {10, 20.3, 50, 20.3}, Qt::FlatCap, 1, {10, 20, 40, 1}},
        {"down, squared ends", {30.5, 10, 30.5, 20}, Qt::SquareCap, 2, {30, 9, 2, 12}},
        {"a hairline is a pixel", {10, 5.5, 20, 5.5}, Qt::FlatCap, 0, {10, 5, 10, 1}},
    };
    for (const auto &row : lines) {
        SCOPED_TRACE(row.name);
        // The join stays at Qt's default here: a single line has no corners, and it must be
        // accepted whatever the join.
        QPen linePen(Qt::black, row.width);
        linePen.setCapStyle(row.cap);
        const std::optional<QPainterPath> box = pdfStrokeOnGrid(line(row.drawn.p1(), row.drawn.p2()), linePen, {});
        ASSERT_TRUE(box);
        EXPECT_EQ(deviceBox(*box, {}), row.shown);
    }
}

TEST(PdfPixelGrid, whatIsNotAnUprightRectangleOrLineIsLeftAsItIs)
{
    QPen mitred(Qt::black, 2);
    mitred.setJoinStyle(Qt::MiterJoin);
    // Copied from the mitred pen so that one property differs, and a refusal can come from nothing
    // else.
    QPen round = mitred;
    round.setJoinStyle(Qt::RoundJoin);
    QPen dashed = mitred;
    dashed.setStyle(Qt::DashLine);
    QPen roundCap(Qt::black, 2);
    roundCap.setCapStyle(Qt::RoundCap);
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(10, 0);
    triangle.lineTo(5, 8);
    triangle.closeSubpath();
    // Either rectangle would be accepted alone; it is the second subpath that rules the path out.
    QPainterPath twoRectangles = rectangle(0, 0, 5, 5);
    twoRectangles.addPath(rectangle(10, 10, 5, 5));
    QPainterPath curved;
    curved.moveTo(0, 0);
    curved.cubicTo(5, 0, 10, 5, 10, 10);
    const QTransform turned = QTransform().rotate(30);

    EXPECT_FALSE(pdfFillOnGrid(triangle, {}));
    EXPECT_FALSE(pdfFillOnGrid(twoRectangles, {}));
    EXPECT_FALSE(pdfFillOnGrid(curved, {}));
    EXPECT_FALSE(pdfFillOnGrid(rectangle(1, 1, 5, 5), turned)) << "turned on the device";
    // Swapping x and y keeps the box upright on the device, from 1 to 6 both ways, and it is still
    // refused: an upright result is not enough, the axes must keep their roles.
    EXPECT_FALSE(pdfFillOnGrid(rectangle(1, 1, 5, 5), QTransform(0, 1, 1, 0, 0, 0))) << "its axes swapped";
    EXPECT_FALSE(pdfStrokeOnGrid(rectangle(1, 1, 5, 5), round, {})) << "round corners";
    EXPECT_FALSE(pdfStrokeOnGrid(rectangle(1, 1, 5, 5), dashed, {}));
    EXPECT_FALSE(pdfStrokeOnGrid(line({0, 0.5}, {9, 0.5}), roundCap, {})) << "round ends";
    EXPECT_FALSE(pdfStrokeOnGrid(line({0, 0}, {9, 3}), mitred, {})) << "a slanted line";
    // The same corners as a closed rectangle, without the closing side.
    QPainterPath open;
    open.moveTo(1, 1);
    open.lineTo(6, 1);
    open.lineTo(6, 6);
    open.lineTo(1, 6);
    EXPECT_FALSE(pdfStrokeOnGrid(open, mitred, {})) << "a rectangle left open is stroked as three sides";
    EXPECT_FALSE(pdfFillOnGrid(rectangle(1e12, 0, 5, 5), {})) << "too far out to mean anything";
}

TEST(PdfPixelGrid, uprightImagesFillThePixelsTheirEdgesFallIn)
{
    // Both edges go down to the pixel they fall in, and the far pixel is then taken whole. So 10.4
    // to 20.7 covers 10 to 21, and a far edge exactly on 25 still takes pixel 25 and ends at 26.
    // In the last row y runs from 13.3 - 7.5 = 5.8 to 13.3, which covers 5 to 14.
    const struct {
        const char *name;
        QRectF drawn;
        QTransform toDevice;
        QRectF shown;
    } rows[] = {
        {"ending inside a pixel fills it", {0, 0, 3.84, 3.84}, {}, {0, 0, 4, 4}},
        {"starting inside one takes it whole", {10.4, 2.6, 10.3, 5.3}, {}, {10, 2, 11, 6}},
        {"ending on a pixel's edge takes the pixel after it", {5, 5, 20, 10}, {}, {5, 5, 21, 11}},
        {"a sliver is a pixel", {7.2, 3, 0.1, 0.1}, {}, {7, 3, 1, 1}},
        // The painter output's image: the unit square, upside down on the page.
        {"upside down and scaled", {0, 0, 1, 1}, QTransform(7.3, 0, 0, -7.5, 25.5, 13.3), {25, 5, 8, 9}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QRectF> placed = pdfImageOnGrid(row.drawn, row.toDevice);
        ASSERT_TRUE(placed);
        EXPECT_EQ(row.toDevice.mapRect(*placed), row.shown);
        // mapRect returns a box with positive sides and so hides a flip. The left side is mapped
        // as a directed line instead, and its direction must agree with the sign of the vertical
        // scale.
        EXPECT_EQ(row.toDevice.map(QLineF(placed->topLeft(), placed->bottomLeft())).dy() < 0, row.toDevice.m22() < 0)
            << "the image keeps its way up";
    }
    EXPECT_FALSE(pdfImageOnGrid({0, 0, 1, 1}, QTransform().rotate(30))) << "turned";
    EXPECT_FALSE(pdfImageOnGrid({0, 0, 1, 1}, QTransform(-4, 0, 0, 4, 10, 0))) << "mirrored across";
    EXPECT_FALSE(pdfImageOnGrid({1e12, 0, 1, 1}, {})) << "too far out to mean anything";
}

TEST(PdfPixelGrid, aPlacedPagesFrameCoversThePixelsOfItsOwnPicture)
{
    // Here the near corner must already be on the grid and the far edges go up to the next whole
    // pixel. In the second row the right edge is 20.6 x 2 + 10 = 51.2, which goes to 52, and the
    // bottom 12.3 x 1.5 + 7 = 25.45, which goes to 26. A tiny excess is ignored, so 612.00000001
    // stays 612 and does not become 613.
    const struct {
        const char *name;
        QRectF frame;
        QTransform toDevice;
        QRectF shown;
    } rows[] = {
        {"a part pixel across and down is painted whole", {0, 0, 3.84, 3.84}, {}, {0, 0, 4, 4}},
        {"placed elsewhere and scaled", {0, 0, 20.6, 12.3}, QTransform(2, 0, 0, 1.5, 10, 7), {10, 7, 42, 19}},
        {"whole points stay as they are", {3, 4, 612, 792}, {}, {3, 4, 612, 792}},
        {"what the placing arithmetic leaves past a pixel is not a pixel", {0, 0, 612.00000001, 10}, {}, {0, 0, 612, 10}},
        {"a corner a hair off the grid counts as on it", {0.000001, 5, 2.5, 2.5}, {}, {0, 5, 3, 3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QRectF> framed = pdfPageFrameOnGrid(row.frame, row.toDevice);
        ASSERT_TRUE(framed);
        const QRectF device = row.toDevice.mapRect(*framed);
        // Edges are compared with a tolerance because the frame has gone from device to page units
        // and back.
        EXPECT_NEAR(device.left(), row.shown.left(), 1e-9);
        EXPECT_NEAR(device.top(), row.shown.top(), 1e-9);
        EXPECT_NEAR(device.right(), row.shown.right(), 1e-9);
        EXPECT_NEAR(device.bottom(), row.shown.bottom(), 1e-9);
    }
    EXPECT_FALSE(pdfPageFrameOnGrid({0.5, 0, 3.84, 3.84}, {})) << "its corner inside a pixel";
    EXPECT_FALSE(pdfPageFrameOnGrid({0, 0, 3.84, 3.84}, QTransform().rotate(30))) << "turned";
    EXPECT_FALSE(pdfPageFrameOnGrid({0, 0, 3.84, 3.84}, QTransform().rotate(90))) << "a quarter turn";
    EXPECT_FALSE(pdfPageFrameOnGrid({0, 0, 3.84, 3.84}, QTransform(-1, 0, 0, 1, 10, 0))) << "mirrored across";
    // Unlike an image, a page's frame is refused when flipped, and an empty one is refused rather
    // than widened to a pixel.
    EXPECT_FALSE(pdfPageFrameOnGrid({0, 0, 3.84, 3.84}, QTransform(1, 0, 0, -1, 0, 10))) << "upside down";
    EXPECT_FALSE(pdfPageFrameOnGrid({0, 0, 0, 3}, {})) << "empty";
    EXPECT_FALSE(pdfPageFrameOnGrid({1e12, 0, 3, 3}, {})) << "too far out to mean anything";
}

TEST(PdfPixelGrid, aShadingsBoxCoversEveryPixelItTouches)
{
    // The near edges tell this rule from the plain fill's: 7.5 goes back to 7 here, where a fill
    // would go on to 8.
    const std::optional<QPainterPath> filled = pdfShadingFillOnGrid(rectangle(7.5, 7.5, 135, 60), {});
    ASSERT_TRUE(filled);
    EXPECT_EQ(deviceBox(*filled, {}), QRectF(QPointF(7, 7), QPointF(143, 68)));
    EXPECT_FALSE(pdfShadingFillOnGrid(rectangle(1, 1, 5, 5), QTransform().rotate(30)));
}

TEST(PdfPixelGrid, rectangleClipsHoldTheRowsTheyTouchAndTheirSidesToAQuarterOfAPixel)
{
    using Edges = std::vector<std::pair<int, double>>;
    // Two quarters of a column show 35 % of its paint, three 65 %: the rasteriser's gamma of 1.5.
    const double half = std::pow(0.5, 1.5), threeQuarters = std::pow(0.75, 1.5);
    // Columns are counted in quarters. A near side at 7.5 leaves two quarters of column 7; a far
    // side at 142.5 also takes the quarter it falls in, making three. From 120.3 to 120.6 two
    // quarters are touched, and from 120 to 120.8 all four, so that column is whole and has no
    // edge entry. A single quarter left at a near side, as at 10.8, is dropped.
    const struct {
        const char *name;
        QRectF box;
        QRect whole;
        Edges edges;
    } rows[] = {
        {"half-pixel sides", QRectF(QPointF(7.5, 7.5), QPointF(142.5, 67.5)), QRect(QPoint(8, 7), QPoint(141, 67)),
         {{7, half}, {142, threeQuarters}}},
        {"the far side's quarter is in", QRectF(QPointF(10.25, 59.7), QPointF(50.75, 89.4)), QRect(QPoint(11, 59), QPoint(50, 89)),
         {{10, threeQuarters}}},
        {"on whole pixels, the far side's quarter beyond is left out", QRectF(60, 10, 40, 30), QRect(60, 10, 40, 30), {}},
        {"a near side a quarter in from its column's end leaves it out", QRectF(QPointF(10.8, 0), QPointF(20, 5)),
         QRect(QPoint(11, 0), QPoint(19, 4)), {}},
        {"within one column", QRectF(QPointF(120.3, 10), QPointF(120.6, 40)), QRect(), {{120, half}}},
        {"a column held whole", QRectF(QPointF(120, 10), QPointF(120.8, 40)), QRect(120, 10, 1, 30), {}},
        {"left of and above the origin", QRectF(QPointF(-2.5, -3.2), QPointF(5.5, 4)), QRect(QPoint(-2, -4), QPoint(4, 3)),
         {{-3, half}, {5, threeQuarters}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const PdfClipOnGrid clip = pdfClipOnGrid(row.box);
        // The clip's right and bottom are one past the last pixel, while QRect's corner
        // constructor takes the last pixel itself, hence the - 1.
        const QRect whole(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1));
        // A null rectangle marks a row with no whole column. The rows 10 to 40 are written out
        // here, so another such case would need the same top and bottom.
        if (row.whole.isNull()) {
            EXPECT_EQ(clip.left, clip.right) << "no column held whole";
            EXPECT_EQ(clip.top, 10);
            EXPECT_EQ(clip.bottom, 40);
        } else {
            EXPECT_EQ(whole, row.whole);
        }
        // Stops the test before the loop could index past the shorter list. The order counts too:
        // the left edge comes before the right.
        ASSERT_EQ(clip.edges.size(), row.edges.size());
        for (std::size_t i = 0; i < row.edges.size(); ++i) {
            EXPECT_EQ(clip.edges[i].x, row.edges[i].first);
            EXPECT_NEAR(clip.edges[i].share, row.edges[i].second, 1e-9);
        }
    }
    // No size, reversed corners, too far out and not a number. NaN makes every ordering comparison
    // false, so a plain test for a width of zero or less would let it through.
    for (const QRectF &nothing : {QRectF(10, 10, 0, 0), QRectF(QPointF(20, 10), QPointF(10, 20)), QRectF(1e12, 0, 5, 5),
                                  QRectF(0, 0, qQNaN(), 5)}) {
        const PdfClipOnGrid clip = pdfClipOnGrid(nothing);
        EXPECT_EQ(clip.top, clip.bottom) << "no rows for " << nothing.x() << ", " << nothing.y();
        EXPECT_TRUE(clip.edges.empty());
    }
    // The box is in device pixels but not rounded: the flip turns 7.5 and 67.5 into 142.5 and
    // 82.5, halves kept.
    EXPECT_EQ(pdfUprightBox(rectangle(7.5, 7.5, 135, 60), QTransform(1, 0, 0, -1, 0, 150)), QRectF(QPointF(7.5, 82.5), QPointF(142.5, 142.5)));
    EXPECT_FALSE(pdfUprightBox(rectangle(7.5, 7.5, 135, 60), QTransform().rotate(10)));
}

TEST(PdfPixelGrid, glyphOriginsGoToTheQuarterPixelLeftAndTheRowAbove)
{
    // Across, 10.3 x 4 = 41.2 goes down to 41 quarters, or 10.25. The negative case tells rounding
    // down from truncation, which would give 0 for both coordinates.
    EXPECT_EQ(pdfGlyphOriginOnGrid({10.3, 20.9}), QPointF(10.25, 20));
    EXPECT_EQ(pdfGlyphOriginOnGrid({10.99, 21}), QPointF(10.75, 21));
    EXPECT_EQ(pdfGlyphOriginOnGrid({-0.1, -0.1}), QPointF(-0.25, -1));
}

} // namespace
} // namespace velloran
