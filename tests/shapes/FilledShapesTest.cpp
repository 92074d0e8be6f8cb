// Filled shapes from paths: the stroke's outline for each cap and join, the miter limit settled
// on both sides of a corner's ratio, pixels of the stroke against its outline, hairlines,
// refusals, and the wall band with its fill copy.
#include "model/path/filled/FilledShapes.h"
#include "model/path/filled/WallBandGenerator.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"
#include "platform/PathStroking.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Builds the style shared by these tests: a red line over a blue fill colour, with the fill off
// unless asked for. The default miter limit of 10 lies far above the ratio of a right-angled
// corner, about 1.41, so the zigzag and square rows keep their miters and only the test with sharp
// arms reaches a limit.
std::shared_ptr<const CLVGraphicStyle> filledShapeStyle(double width, LineCap cap, LineJoin join, double miterLimit = 10,
                                                       bool fill = false)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    // Blue is set even when the fill is not drawn, so a converted shape that turns out red can
    // only have taken the line colour.
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(width);
    style.setLineCapStyle(cap);
    style.setLineJoinStyle(join);
    style.setMiterLimit(miterLimit);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVBezier> strokedSource(BezierPath path, std::shared_ptr<const CLVGraphicStyle> style)
{
    auto source = std::make_shared<CLVBezier>();
    source->setBezPath(std::move(path));
    source->setGraphicStyle(std::move(style));
    return source;
}

// Converts the source and hands back the single resulting outline. Any other number of shapes, or
// one that is not a CLVBezier, yields null, so callers assert on the pointer before using it.
std::shared_ptr<CLVBezier> filledOutlineOf(CLVBezier &source)
{
    CLVGraphic::GraphicList shapes;
    coreConvertToFilledShapes(source, shapes);
    return shapes.size() == 1 ? std::dynamic_pointer_cast<CLVBezier>(shapes[0]) : nullptr;
}

// The first point finds the path empty and starts the subpath; the later ones add lines. For a
// closed figure the first point is not repeated, because closePath draws the last side: the square
// passes four corners.
BezierPath filledShapePolyline(std::initializer_list<Point> points, bool closed = false)
{
    BezierPath path;
    for (const Point &point : points)
        path.isEmpty() ? path.moveTo(point) : path.lineTo(point);
    if (closed)
        path.closePath();
    return path;
}

TEST(FilledShapes, outlinesOfALineAZigzagAndASquareForEachCapAndJoin)
{
    const BezierPath line = filledShapePolyline({{0, 0}, {100, 0}});
    const BezierPath zigzag = filledShapePolyline({{0, 0}, {50, 50}, {100, 0}});
    const BezierPath square = filledShapePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    // For width 10 the half width is 5, and at a right angle the miter reaches 5 * 1.414 = 7.07
    // past the joint. The zigzag's tip is therefore at y = 57.07, between the probes at 56.57 and
    // 57.57.
    const double tip = 5 * std::numbers::sqrt2; // the miter tip beyond a right-angled joint
    const struct {
        const char *name;
        const BezierPath &path;
        LineCap cap;
        LineJoin join;
        // Each row brackets the expected edge with one point on either side. A square cap ends at
        // x = 105, between 104 and 106. A round cap holds (104, 0), but (104, 4) is 5.66 from the
        // line's end. The zigzag's bevel cuts at 50 + 5 / 1.414 = 53.54, and the square's bevel
        // runs along x + y = 205, between 204 and 208.
        Point inside;
        Point outside;
    } rows[] = {
        {"line, butt cap", line, LineCap::Butt, LineJoin::Miter, {99, 4}, {102, 0}},
        {"line, square cap", line, LineCap::Square, LineJoin::Miter, {104, 4}, {106, 0}},
        {"line, round cap", line, LineCap::Round, LineJoin::Miter, {104, 0}, {104, 4}},
        {"zigzag, miter join", zigzag, LineCap::Butt, LineJoin::Miter, {50, 50 + tip - 0.5}, {50, 50 + tip + 0.5}},
        {"zigzag, round join", zigzag, LineCap::Butt, LineJoin::Round, {50, 54.5}, {50, 55.5}},
        {"zigzag, bevel join", zigzag, LineCap::Butt, LineJoin::Bevel, {50, 53}, {50, 54}},
        {"square, miter join", square, LineCap::Butt, LineJoin::Miter, {104, 104}, {106, 106}},
        {"square, round join", square, LineCap::Butt, LineJoin::Round, {103, 103}, {104.5, 104.5}},
        {"square, bevel join", square, LineCap::Butt, LineJoin::Bevel, {102, 102}, {104, 104}},
        {"square, hollow middle", square, LineCap::Butt, LineJoin::Miter, {0, 50}, {50, 50}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto source = strokedSource(row.path, filledShapeStyle(10, row.cap, row.join));
        // An ASSERT leaves the whole test, so the rows after a failing one are not run, while a
        // failed EXPECT below lets the loop go on.
        ASSERT_TRUE(bezierAcceptsConvertToFilledShape(*source));
        const auto shape = filledOutlineOf(*source);
        ASSERT_NE(shape, nullptr);
        const auto &style = shape->graphicStyle();
        EXPECT_TRUE(style->drawsFill());
        EXPECT_FALSE(style->drawsLine());
        EXPECT_EQ(style->fillColor(), Color::srgb(1, 0, 0));
        // The probes below use the same rule that the style must carry. Under it a closed stroke
        // stays hollow only if its inner contour winds against the outer one, which the row with
        // the square's middle checks.
        EXPECT_EQ(style->clvWindingRule(), WindingRule::NonZero);
        EXPECT_TRUE(shape->path().containsPointWithRule(row.inside, WindingRule::NonZero));
        EXPECT_FALSE(shape->path().containsPointWithRule(row.outside, WindingRule::NonZero));
    }
}

TEST(FilledShapes, theMiterLimitIsTheTipToTipLengthOverTheWidth)
{
    // Two arms meeting at the origin at the angle whose miter length is 4 line widths:
    // sin(angle / 2) = 1/4. The tip lies 2 widths beyond the joint.
    const double half = std::asin(0.25);
    // Both arms lie to the left, so the miter points along positive x. With a half width of 5 the
    // tip is at 5 / 0.25 = 20.
    const BezierPath sharp = filledShapePolyline({{-100, -100 * std::tan(half)}, {0, 0}, {-100, 100 * std::tan(half)}});
    // The corner's ratio is 4: a limit of 4.2 keeps the miter, and 3.8 falls back to a bevel that
    // ends at x = 5 * 0.25 = 1.25.
    for (const auto &[limit, mitered] : {std::pair{4.2, true}, std::pair{3.8, false}}) {
        SCOPED_TRACE(limit);
        const BezierPath outline = strokedOutlineOfPath(sharp, {10, LineCap::Butt, LineJoin::Miter, limit});
        // x = 18 lies just inside the tip at 20, so it is covered only when mitered; x = 21 is
        // beyond it under both limits.
        EXPECT_EQ(outline.containsPointWithRule({18, 0}, WindingRule::NonZero), mitered);
        EXPECT_FALSE(outline.containsPointWithRule({21, 0}, WindingRule::NonZero));
    }
}

TEST(FilledShapes, aThinLinesOutlineKeepsItsDashesInPoints)
{
    // The stroker measures dashes in line widths however thin the line: a line half a point wide
    // dashed 8 on, 8 off from 4 points into the pattern has its dashes at 0-4 and 12-20.
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({40, 0});
    for (const double width : {0.5, 2.0}) {
        SCOPED_TRACE(width);
        // The two widths lie on either side of 1, so lengths scaled by the width show up. At width
        // 2 a pattern taken in line widths would make the first dash run from 0 to 8 and cover x =
        // 6, which has to be a gap.
        const BezierPath outline = strokedOutlineOfPath(line, {width, LineCap::Butt, LineJoin::Miter, 10, {8, 8}, 4});
        for (const double x : {2.0, 14.0, 18.0})
            EXPECT_TRUE(outline.containsPointWithRule({x, 0}, WindingRule::NonZero)) << x;
        for (const double x : {6.0, 10.0, 22.0})
            EXPECT_FALSE(outline.containsPointWithRule({x, 0}, WindingRule::NonZero)) << x;
    }
}

// Draws the graphic at scale 1 on a transparent ground, so a pixel's alpha tells how much of it
// the shape covers.
QImage filledShapeImage(CLVBezier &graphic)
{
    QImage image(140, 140, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with uninitialised pixels, so it must be cleared before
    // drawing.
    image.fill(Qt::transparent);
    {
        // The inner block ends the scope first and then the context, both before the image is
        // returned.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        graphic.drawWithRect({0, 0, 140, 140}, nullptr, 1);
        context.finish();
    }
    return image;
}

TEST(FilledShapes, theOutlineCoversThePixelsOfTheStroke)
{
    // With a half width of 4.5 the stroke spans at most 15.5 to 124.5, so the 140 by 140 image
    // does not clip it.
    auto source = strokedSource(filledShapePolyline({{20, 20}, {120, 40}, {40, 120}, {110, 110}}),
                                filledShapeStyle(9, LineCap::Round, LineJoin::Round));
    const auto shape = filledOutlineOf(*source);
    ASSERT_NE(shape, nullptr);
    const QImage stroked = filledShapeImage(*source);
    const QImage filled = filledShapeImage(*shape);
    int covered = 0;
    for (int y = 0; y < stroked.height(); ++y) {
        for (int x = 0; x < stroked.width(); ++x) {
            const int a = qAlpha(stroked.pixel(x, y));
            const int b = qAlpha(filled.pixel(x, y));
            // Counts fully opaque stroke pixels. Two blank images would agree everywhere, so the
            // check after the loops demands a real amount of ink; the three segments cover roughly
            // 2,500 pixels.
            covered += a == 255;
            // Only antialiased edge pixels may differ.
            if ((a == 0 || a == 255) && (b == 0 || b == 255)) {
                EXPECT_EQ(a, b) << x << "," << y;
            }
        }
    }
    EXPECT_GT(covered, 1000);
}

// A line width of 0 is outlined as if it were 1, giving half a unit on either side of the line at
// y = 0.
TEST(FilledShapes, aHairlineConvertsOneWide)
{
    auto source = strokedSource(filledShapePolyline({{0, 0}, {100, 0}}), filledShapeStyle(0, LineCap::Butt, LineJoin::Miter));
    const auto shape = filledOutlineOf(*source);
    ASSERT_NE(shape, nullptr);
    const Rect bounds = shape->path().bounds();
    EXPECT_NEAR(bounds.minY(), -0.5, 1e-9);
    EXPECT_NEAR(bounds.height(), 1, 1e-9);
}

TEST(FilledShapes, refusedWithAnArrowADashABrushOrNoLine)
{
    // Each call makes a new convertible source, so every case below adds exactly one obstacle and
    // a refusal can be put down to it. The two checks that follow establish that the plain source
    // is accepted, by the free function and by the method.
    auto fresh = [] {
        return strokedSource(filledShapePolyline({{0, 0}, {100, 0}}), filledShapeStyle(4, LineCap::Butt, LineJoin::Miter));
    };
    EXPECT_TRUE(bezierAcceptsConvertToFilledShape(*fresh()));
    EXPECT_TRUE(fresh()->acceptsConvertToFilledShape());

    auto arrow = fresh();
    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    arrow->setArrow(std::make_shared<const CLVArrow>(front));
    EXPECT_FALSE(bezierAcceptsConvertToFilledShape(*arrow));

    auto dashed = fresh();
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setCountDash(2);
    dashes.setPatternDash({5, 5});
    dashed->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
    EXPECT_FALSE(bezierAcceptsConvertToFilledShape(*dashed));

    auto brushed = fresh();
    PlistDictionary stretch;
    stretch.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(QStringLiteral("Stretch")));
    brushed->setBrush(std::make_shared<const CLVBrush>(stretch));
    // Confirms that the dictionary really produced an active brush; otherwise the refusal below
    // would say nothing about brushes.
    ASSERT_TRUE(brushed->brushIsOn());
    EXPECT_FALSE(bezierAcceptsConvertToFilledShape(*brushed));

    auto lineless = fresh();
    // Copies the existing style and changes one flag, so width, cap and join stay those of the
    // accepted source.
    CLVMutableGraphicStyle style(*lineless->graphicStyle());
    style.setDrawsLine(false);
    lineless->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    EXPECT_FALSE(bezierAcceptsConvertToFilledShape(*lineless));

    // An empty path gives nothing, and the command leaves the graphic in place.
    auto empty = strokedSource({}, filledShapeStyle(4, LineCap::Butt, LineJoin::Miter));
    CLVGraphic::GraphicList shapes;
    empty->convertToFilledShapes(shapes);
    EXPECT_TRUE(shapes.empty());
}

// Stands in for a wall generator: it stores what the conversion sets and returns a fixed rectangle
// whatever the settings, so the test can recognise the band by its bounds. It does not record the
// order of the calls.
class RecordingWallBand : public WallBandGenerator {
public:
    void setWallThickness(double thickness) override { this->thickness = thickness; }
    void setNodesWallJoinStyle(WallJoinStyle join) override { this->join = join; }
    void setMiterLimit(double limit) override { miterLimit = limit; }
    void setAutoMate(bool flag) override { autoMate = flag; }
    void setAllWallCornerShapes(WallCornerShape shape) override { corners = shape; }
    BezierPath wallFillPath() override { return BezierPath::withRect({0, -3, 100, 6}); }

    // These starting values all differ from what the first conversion is expected to set, so a
    // setter that is never called makes its check fail.
    double thickness = 0;
    WallJoinStyle join = WallJoinStyle::Bevel;
    double miterLimit = 0;
    bool autoMate = true;
    WallCornerShape corners = WallCornerShape::Butt;
};

TEST(FilledShapes, theWallBandComesAfterItsFillCopy)
{
    auto source = strokedSource(filledShapePolyline({{0, 0}, {100, 0}, {100, 50}}, true),
                                filledShapeStyle(6, LineCap::Square, LineJoin::Miter, 7, true));
    RecordingWallBand band;
    CLVGraphic::GraphicList shapes;
    convertToFilledWallShapes(*source, shapes, band);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(shapes[0]->graphicStyle()->drawsFill());
    EXPECT_FALSE(shapes[0]->graphicStyle()->drawsLine());
    // Only the number of path elements is compared, not their coordinates.
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(shapes[0])->path().elementCount(), source->path().elementCount());
    const auto wall = std::dynamic_pointer_cast<CLVBezier>(shapes[1]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->path().bounds(), (Rect{0, -3, 100, 6}));
    // The band takes the red line colour, although this source also has a blue fill.
    EXPECT_EQ(wall->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
    EXPECT_EQ(band.thickness, 6);
    EXPECT_EQ(band.join, WallJoinStyle::Miter);
    EXPECT_EQ(band.miterLimit, 7);
    EXPECT_FALSE(band.autoMate);
    // The corner shape follows the line's cap: Square gives Extend here, and Round gives Round in
    // the second conversion.
    EXPECT_EQ(band.corners, WallCornerShape::Extend);

    // Without a fill only the band.
    auto lineOnly = strokedSource(filledShapePolyline({{0, 0}, {100, 0}}), filledShapeStyle(6, LineCap::Round, LineJoin::Round));
    CLVGraphic::GraphicList bandOnly;
    // The same recorder is used again and still holds Extend and Miter, so the Round values below
    // must come from this call.
    convertToFilledWallShapes(*lineOnly, bandOnly, band);
    EXPECT_EQ(bandOnly.size(), 1u);
    EXPECT_EQ(band.corners, WallCornerShape::Round);
    EXPECT_EQ(band.join, WallJoinStyle::Round);
}

} // namespace
} // namespace velloran
