// Paths painted through styles into an image, checked by their pixels: what the stored style
// values look like once they reach Qt's pen.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/GraphicStyleDrawing.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velloran;

namespace {

constexpr double kPictureDegrees = std::numbers::pi / 180;

struct PicturePixel {
    int x;
    int y;
};

// The painted image of a path through a style, drawn without antialiasing so that a pixel is
// either in the shape or not.
QImage paintStyledPath(const BezierPath &path, const CLVGraphicStyle &style, Size size)
{
    auto context = GraphicsContext::makeImageContext(size);
    if (!context)
        return {};
    context->setShouldAntialias(false);
    drawPathWithGraphicStyle(*context, path, style, 0);
    context->finish();
    return context->takeImage();
}

bool pictureCovered(const QImage &image, PicturePixel p)
{
    return qAlpha(image.pixel(p.x, p.y)) > 128;
}

CLVMutableGraphicStyle pictureLineStyle(double width)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(width);
    style.setLineColor(Color::srgb(0, 0, 1));
    return style;
}

} // namespace

TEST(GraphicStylePicture, CapsEndTheLineAsNamed)
{
    // A line 20 wide from x 40 to x 160 at y 50: butt ends at x 40, square reaches x 30 with
    // square corners, round reaches x 30 on its axis only.
    BezierPath path;
    path.moveTo({40, 50});
    path.lineTo({160, 50});
    const PicturePixel beyondOnAxis{33, 50};
    const PicturePixel beyondAtCorner{32, 58};
    const PicturePixel insideLine{100, 58};

    struct CapCase {
        const char *name;
        LineCap cap;
        bool onAxis;
        bool atCorner;
    };
    const CapCase cases[] = {
        {"butt", LineCap::Butt, false, false},
        {"square", LineCap::Square, true, true},
        {"round", LineCap::Round, true, false},
    };
    for (const CapCase &row : cases) {
        SCOPED_TRACE(row.name);
        CLVMutableGraphicStyle style = pictureLineStyle(20);
        style.setLineCapStyle(row.cap);
        const QImage image = paintStyledPath(path, CLVGraphicStyle(style), {200, 100});
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(pictureCovered(image, insideLine));
        EXPECT_EQ(pictureCovered(image, beyondOnAxis), row.onAxis);
        EXPECT_EQ(pictureCovered(image, beyondAtCorner), row.atCorner);
    }
}

TEST(GraphicStylePicture, MiterLimitIsMiterLengthOverLineWidth)
{
    // A corner of angle a has a miter length of width / sin(a/2): the stored limit cuts (bevels)
    // corners whose ratio 1 / sin(a/2) exceeds it. Each pair straddles its limit: limit 2 cuts
    // 50 degrees (ratio 2.37) and keeps 70 (1.74); limit 10 cuts 10 degrees (11.5) and keeps 13
    // (8.8). A pen that measured the limit from the join point, or in half widths, would get one
    // of each pair wrong.
    struct MiterCase {
        const char *name;
        double limit;
        double cornerDegrees;
        bool mitred;
    };
    const MiterCase cases[] = {
        {"limit 2, 50 degrees, cut", 2, 50, false},
        {"limit 2, 70 degrees, kept", 2, 70, true},
        {"limit 10, 10 degrees, cut", 10, 10, false},
        {"limit 10, 13 degrees, kept", 10, 13, true},
    };
    constexpr double width = 20;
    constexpr double legLength = 30;
    const Point vertex{100, 140};
    for (const MiterCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The corner opens downwards; its miter points up from the vertex.
        const double half = row.cornerDegrees / 2 * kPictureDegrees;
        BezierPath path;
        path.moveTo({vertex.x - legLength * std::sin(half), vertex.y + legLength * std::cos(half)});
        path.lineTo(vertex);
        path.lineTo({vertex.x + legLength * std::sin(half), vertex.y + legLength * std::cos(half)});

        // A point on the bisector halfway between the bevel's reach and the miter's tip, where
        // the miter is several pixels wide.
        const double bevelReach = width / 2 * std::sin(half);
        const double tipReach = width / 2 / std::sin(half);
        const double probe = (bevelReach + tipReach) / 2;
        ASSERT_GT(tipReach - probe, 4.0);

        CLVMutableGraphicStyle style = pictureLineStyle(width);
        style.setLineJoinStyle(LineJoin::Miter);
        style.setLineCapStyle(LineCap::Butt);
        style.setMiterLimit(row.limit);
        const QImage image = paintStyledPath(path, CLVGraphicStyle(style), {200, 200});
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(pictureCovered(image, {100, int(vertex.y) + 2}));
        EXPECT_EQ(pictureCovered(image, {100, int(std::floor(vertex.y - probe))}), row.mitred);
    }
}

TEST(GraphicStylePicture, BackLineHasItsInnerHalfUnderTheFill)
{
    // A square from 50 to 150 with a blue line 20 wide over a red fill: the line's outer half
    // shows either way; its inner half is covered by the fill only when the line is at the back.
    BezierPath path;
    path.appendRect({{50, 50}, {100, 100}});
    const PicturePixel outerHalf{44, 100};
    const PicturePixel innerHalf{56, 100};
    const PicturePixel middle{100, 100};
    for (const StrokePosition position : {StrokePosition::Front, StrokePosition::Back}) {
        SCOPED_TRACE(strokePositionName(position, false).toStdString());
        CLVMutableGraphicStyle style = pictureLineStyle(20);
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(1, 0, 0));
        style.setStrokePosition(position);
        const QImage image = paintStyledPath(path, CLVGraphicStyle(style), {200, 200});
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(outerHalf.x, outerHalf.y), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(middle.x, middle.y), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(innerHalf.x, innerHalf.y),
                  position == StrokePosition::Back ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
}

TEST(GraphicStylePicture, WindingRuleDecidesTheStarsMiddle)
{
    // A five-pointed star drawn as one self-crossing line: its pentagon middle is wound twice,
    // so non-zero fills it and even-odd leaves it open; the points are filled either way.
    const Point centre{100, 100};
    constexpr double radius = 80;
    BezierPath star;
    for (int i = 0; i < 5; ++i) {
        const double angle = (-90 + i * 144) * kPictureDegrees;
        const Point p{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closePath();
    const PicturePixel middle{100, 100};
    const PicturePixel topPoint{100, 35};
    for (const WindingRule rule : {WindingRule::NonZero, WindingRule::EvenOdd}) {
        SCOPED_TRACE(windingRuleName(rule, false).toStdString());
        CLVMutableGraphicStyle style;
        style.setDrawsLine(false);
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(0, 0.5, 0));
        style.setCLVWindingRule(rule);
        const QImage image = paintStyledPath(star, CLVGraphicStyle(style), {200, 200});
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(pictureCovered(image, topPoint));
        EXPECT_EQ(pictureCovered(image, middle), rule == WindingRule::NonZero);
    }
}
