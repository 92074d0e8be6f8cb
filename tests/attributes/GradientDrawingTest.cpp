// Gradient fills drawn into an image and checked by their pixels.
#include "AttributeFixture.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::stringDictionary;

namespace {

constexpr QRgb kBackground = qRgb(255, 0, 0);

struct DrawnImage {
    QImage image{200, 200, QImage::Format_ARGB32_Premultiplied};
    DrawnImage() { image.fill(kBackground); }
    int grey(int x, int y) const { return qGreen(image.pixel(x, y)); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

DrawnImage drawn(const CLVGradientFill &fill, const BezierPath &outline)
{
    DrawnImage result;
    GraphicsContext context(result.image, 1);
    const Index depth = context.graphicsStateDepth();
    fill.drawGradientFill(context, &outline);
    EXPECT_EQ(context.graphicsStateDepth(), depth);
    context.finish();
    return result;
}

CLVMutableGradientFill blackToWhite(GradientFillType type, std::int64_t levels)
{
    CLVMutableGradientFill fill;
    fill.setGradientFillType(type);
    fill.setStartGradientColor(Color::gray(0, 1));
    fill.setEndGradientColor(Color::gray(1, 1));
    fill.setLevelsOfGradient(levels);
    return fill;
}

// The three bands of a 90-point-high Vertical fill with levels 3: each 69 points thick and centred
// 15, 45 and 75 points down, later bands over earlier ones, so the end colour shows down to
// 10.5, the middle colour down to 40.5 and the start colour below.
void expectThreeVerticalBands(const DrawnImage &picture)
{
    EXPECT_EQ(picture.grey(100, 25), 255);
    EXPECT_NEAR(picture.grey(100, 35), 128, 2);
    EXPECT_NEAR(picture.grey(100, 55), 128, 2);
    EXPECT_EQ(picture.grey(100, 65), 0);
    EXPECT_EQ(picture.grey(100, 105), 0);
    // Nothing outside the outline.
    EXPECT_EQ(picture.at(100, 15), kBackground);
    EXPECT_EQ(picture.at(100, 115), kBackground);
    EXPECT_EQ(picture.at(45, 60), kBackground);
}

const BezierPath kNinetyHigh = BezierPath::withRect({50, 20, 100, 90});

} // namespace

TEST(GradientDrawing, VerticalBandsOfTheNinetyPointExample)
{
    expectThreeVerticalBands(drawn(blackToWhite(GradientFillType::Vertical, 3), kNinetyHigh));
}

TEST(GradientDrawing, StoredLevelsBelowThreeDrawThreeBands)
{
    for (const char *levels : {"1", "0", "-4"}) {
        PlistDictionary dictionary = stringDictionary({{"GradientFillClass", "CLVVerticalGradientFill"}, {"LevelsOfGradient", levels}});
        dictionary.insert(QStringLiteral("StartGradientColor"), *propertyListFromColor(Color::gray(0, 1)));
        dictionary.insert(QStringLiteral("EndGradientColor"), *propertyListFromColor(Color::gray(1, 1)));
        const CLVGradientFill fill(dictionary);
        SCOPED_TRACE(levels);
        // The stored value is kept and written back.
        EXPECT_EQ(fill.propertyListRepresentation().value(QStringLiteral("LevelsOfGradient")).toString(), QString::fromLatin1(levels));
        expectThreeVerticalBands(drawn(fill, kNinetyHigh));
    }
}

TEST(GradientDrawing, HorizontalRunsFromTheLeft)
{
    const DrawnImage picture = drawn(blackToWhite(GradientFillType::Horizontal, 100), BezierPath::withRect({0, 0, 200, 200}));
    EXPECT_LT(picture.grey(2, 100), 8);
    EXPECT_GT(picture.grey(197, 100), 247);
    EXPECT_NEAR(picture.grey(100, 10), 128, 6);
    EXPECT_EQ(picture.grey(60, 10), picture.grey(60, 190));
}

TEST(GradientDrawing, ShadeAtAngleZeroStandsAcrossX)
{
    const DrawnImage picture = drawn(blackToWhite(GradientFillType::Shade, 100), BezierPath::withRect({20, 50, 160, 100}));
    EXPECT_LT(picture.grey(21, 100), 8);
    EXPECT_GT(picture.grey(178, 100), 247);
    int previous = -1;
    for (int x = 21; x < 180; x += 8) {
        EXPECT_GE(picture.grey(x, 100), previous) << x;
        previous = picture.grey(x, 100);
        EXPECT_EQ(picture.grey(x, 52), picture.grey(x, 148)) << x;
    }
    EXPECT_EQ(picture.at(10, 100), kBackground);
    EXPECT_EQ(picture.at(100, 40), kBackground);

    // At a quarter turn the end colour lies toward positive y, down the page.
    CLVMutableGradientFill down = blackToWhite(GradientFillType::Shade, 100);
    down.setGradientAngle(kPi / 2);
    const DrawnImage turned = drawn(down, BezierPath::withRect({20, 50, 160, 100}));
    EXPECT_LT(turned.grey(100, 51), 8);
    EXPECT_GT(turned.grey(100, 148), 247);
}

TEST(GradientDrawing, KindNoneAndShortOutlinesTouchNothing)
{
    const CLVMutableGradientFill none = blackToWhite(GradientFillType::None, 3);
    const DrawnImage untouched = drawn(none, kNinetyHigh);
    DrawnImage background;
    EXPECT_EQ(untouched.image, background.image);

    BezierPath line;
    line.moveTo({10, 10});
    line.lineTo({190, 10});
    line.lineTo({190, 190});
    for (const GradientFillType type : {GradientFillType::Vertical, GradientFillType::Horizontal, GradientFillType::Shade})
        EXPECT_EQ(drawn(blackToWhite(type, 3), line).image, background.image);
}

TEST(GradientDrawing, BitmapKinds)
{
    const BezierPath square = BezierPath::withRect({0, 0, 200, 200});
    // Bitmap Vertical runs from the start colour at the bottom to the end colour at the top.
    const DrawnImage vertical = drawn(blackToWhite(GradientFillType::BitmapVertical, 3), square);
    EXPECT_GT(vertical.grey(100, 1), 247);
    EXPECT_LT(vertical.grey(100, 198), 8);
    // Bitmap Linear at angle 0 runs left to right, inside the outline only.
    const DrawnImage linear = drawn(blackToWhite(GradientFillType::BitmapLinear, 3), BezierPath::withOval({0, 50, 200, 100}));
    EXPECT_LT(linear.grey(3, 100), 16);
    EXPECT_GT(linear.grey(196, 100), 239);
    EXPECT_EQ(linear.at(5, 55), kBackground);
    // Bitmap Radial: the end colour at the centre, moved to the right edge by radius 100.
    CLVMutableGradientFill radial = blackToWhite(GradientFillType::BitmapRadial, 3);
    const DrawnImage centred = drawn(radial, square);
    EXPECT_GT(centred.grey(100, 100), 247);
    EXPECT_LT(centred.grey(100, 100), 256);
    radial.setGradientRadius(100);
    const DrawnImage moved = drawn(radial, square);
    EXPECT_GT(moved.grey(199, 100), 247);
    EXPECT_LT(moved.grey(100, 100), moved.grey(150, 100));
}

// Bitmap Radial places its intermediate colours as the Spot rings do: a transition is a fraction
// from the rim (0) to the centre (1). Two colours at one transition make a sharp edge, both kept.
TEST(GradientDrawing, BitmapRadialTransitionsRunFromTheRim)
{
    const BezierPath square = BezierPath::withRect({0, 0, 200, 200});
    CLVMutableGradientFill radial = blackToWhite(GradientFillType::BitmapRadial, 3);
    radial.setIntermediateColors({Color::srgb(0, 0, 1), Color::srgb(0, 1, 0)});
    radial.setIntermediateTransitions({0.25, 0.25});
    const DrawnImage picture = drawn(radial, square);
    // The rim is the far corner, 141 points from the centre: the edge lies 106 points out, along
    // the diagonal at 75 points in x and y. Blue outside it, green inside.
    EXPECT_GT(qBlue(picture.at(100 + 80, 100 + 80)), 150);
    EXPECT_LT(qGreen(picture.at(100 + 80, 100 + 80)), 60);
    EXPECT_GT(qGreen(picture.at(100 + 70, 100 + 70)), 200);
    EXPECT_LT(qBlue(picture.at(100 + 70, 100 + 70)), 60);
}
