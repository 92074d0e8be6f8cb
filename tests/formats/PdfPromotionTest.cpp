// Promotion of captured graphics, from small content streams through the capture: shapes
// recognised (squares within 0.02, rectangles with inverted corners), a fill and the stroke of the same path that follows it
// joined (and only then), a solid image under its rectangle, a clipped image as the pattern fill
// of the outline that follows it, crops with equal clips merged; and runs of single-character
// text areas merged into one area per line, with spaces from the gaps, in a document shown in no
// window (the text is laid out without a canvas), on a page of many runs walked without recursion.
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/PdfPromotion.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/group/CLVCrop.h"
#include "model/path/CLVBezier.h"
#include "model/image/CLVImage.h"
#include "text/area/CLVTextArea.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::CaptureRig;

// Runs short content streams through a CaptureRig, takes the captured graphics and hands the list
// to promoteConvertedGraphics, which changes it in place; the tests then check how many graphics
// are left, of what kind and with what style. Text runs skip the capture: the tests build text
// areas by hand and pass them to checkForSingleCharTextRuns, or straight to
// combineTextWithGraphics. The order of a list is its painting order, and the results depend on
// it, since what follows a graphic decides whether it is joined or merged. Each case builds its
// own rig or list, so no graphic of one can join one of another.
QStringList promotedKinds(const QByteArray &content, const QByteArray &resources = "<< >>")
{
    // A new rig for each call keeps the last graphic of one row from pairing with the first of the
    // next.
    CaptureRig rig;
    rig.run(content, resources);
    CLVGraphic::GraphicList graphics = rig.context->takeCapturedGraphics();
    promoteConvertedGraphics(graphics, nullptr);
    QStringList kinds;
    for (const auto &graphic : graphics)
        kinds << graphic->graphicType();
    return kinds;
}

TEST(PdfPromotion, shapesAndPairs)
{
    struct Row {
        const char *name;
        QByteArray content;
        QStringList kinds;
    };
    // Four cubic curves around the centre (5, 5) with radius 5. The control points stand 0.5523 of
    // the radius from the ends of each quarter: 0.5523 * 5 = 2.761, which gives 5 + 2.761 = 7.761
    // and 5 - 2.761 = 2.239.
    const QByteArray circle = "0 5 m 0 7.761 2.239 10 5 10 c 7.761 10 10 7.761 10 5 c 10 2.239 7.761 0 5 0 c "
                              "2.239 0 0 2.239 0 5 c h";
    // Several rows differ in one thing from a neighbour, so that they mark a limit: sides 0.01
    // apart still make a square and 0.03 apart do not. In the last two rows the curves bend
    // inwards, around the corners of the bounds, with control points at half the radius. The first
    // cuts 10 off every corner of a box from (20, 20) to (120, 80); the second cuts 10, 15, 20 and
    // 5 off a box from (150, 20) to (250, 80), and unequal radii give another kind.
    const std::vector<Row> rows = {
        {"B on a rectangle is one rectangle", "0 0 20 10 re B", {"CLVRectangle"}},
        {"f then S of the same path is one rectangle", "0 0 20 10 re f 0 0 20 10 re S", {"CLVRectangle"}},
        {"a graphic between fill and stroke keeps them apart", "0 0 20 10 re f 50 50 m 60 60 l S 0 0 20 10 re S",
         {"CLVRectangle", "CLVLine", "CLVRectangle"}},
        {"a stroke then a fill is not joined", "0 0 20 10 re S 0 0 20 10 re f", {"CLVRectangle", "CLVRectangle"}},
        {"10 x 10.01 is a square", "0 0 10 10.01 re f", {"CLVSquare"}},
        {"10 x 10.03 is a rectangle", "0 0 10 10.03 re f", {"CLVRectangle"}},
        {"four quarter curves are a circle", circle + " f", {"CLVCircle"}},
        {"a line", "0 0 m 30 40 l S", {"CLVLine"}},
        {"straight segments are a path", "0 0 m 30 40 l 50 0 l 70 20 l S", {"CLVPath"}},
        {"a curved open path stays a path graphic", "0 0 m 10 30 20 30 30 0 c S", {"CLVBezier"}},
        {"quarter-rounds cut into every corner alike", "30 20 m 110 20 l 110 25 115 30 120 30 c 120 70 l 115 70 110 75 "
         "110 80 c 30 80 l 30 75 25 70 20 70 c 20 30 l 25 30 30 25 30 20 c h f", {"CLVInvRoundedRect"}},
        {"quarter-rounds of four sizes", "155 20 m 240 20 l 240 25 245 30 250 30 c 250 65 l 242.5 65 235 72.5 235 80 c "
         "170 80 l 170 70 160 60 150 60 c 150 25 l 152.5 25 155 22.5 155 20 c h f", {"CLVInvRadiusRect"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(promotedKinds(row.content), row.kinds);
    }
}

TEST(PdfPromotion, aJoinedFillAndStrokeCarriesTheStrokesLine)
{
    CaptureRig rig;
    // The line width is 3 when the fill is painted and 2 when the stroke is. The joined graphic
    // must show 2, which proves that its line comes from the stroke and not from the state in
    // force at the fill.
    rig.run("1 0 0 rg 0 0 1 RG 3 w 0 0 20 10 re f 2 w 0 0 20 10 re S");
    CLVGraphic::GraphicList graphics = rig.context->takeCapturedGraphics();
    promoteConvertedGraphics(graphics, nullptr);
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(graphics.size(), 1u);
    const CLVGraphicStyle &style = *graphics.front()->graphicStyle();
    EXPECT_TRUE(style.drawsFill());
    EXPECT_TRUE(style.drawsLine());
    EXPECT_EQ(style.fillColor(), Color::srgb(1, 0, 0));
    EXPECT_EQ(style.lineColor(), Color::srgb(0, 0, 1));
    EXPECT_DOUBLE_EQ(style.lineWidth(), 2);
    // The stroke was painted after the fill and so covers the inner half of its line's width; the
    // joined style has to keep the line in front.
    EXPECT_EQ(style.strokePosition(), StrokePosition::Front);
}

// An image XObject of one colour, 2 x 2 pixels, and one of two colours.
QByteArray imageResources(CaptureRig &rig)
{
    // Four pixels of the same three bytes. The length is given because the data begins with a zero
    // byte, at which a plain C string would end.
    const PdfObject solid = rig.stream("<< /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>",
                                       QByteArray("\x00\x80\xff\x00\x80\xff\x00\x80\xff\x00\x80\xff", 12));
    const PdfObject mixed = rig.stream("<< /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>",
                                       QByteArray("\xff\x00\x00\x00\x00\xff", 6));
    // 40 x 10 pixels, red and blue halves: drawn a pixel a unit with its first row at the least y
    // (the capture's space runs y up), it is a tile as a pattern draws one.
    QByteArray halves;
    // Each row has 40 pixels, so i % 40 is the column: columns 0 to 19 are red and 20 to 39 blue.
    // 400 pixels of three bytes make the 1200 bytes that 40 x 10 in RGB needs.
    for (int i = 0; i < 400; ++i)
        halves.append(i % 40 < 20 ? QByteArray("\xff\x00\x00", 3) : QByteArray("\x00\x00\xff", 3));
    const PdfObject unit = rig.stream("<< /Subtype /Image /Width 40 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>",
                                      halves);
    // The names S, M and U are what the content streams draw with Do. The references are to
    // streams made through this rig, so the content has to run on the same one.
    return "<< /XObject << /S " + CaptureRig::ref(solid) + " /M " + CaptureRig::ref(mixed) + " /U " + CaptureRig::ref(unit)
           + " >> >>";
}

// Takes the steps of promotedKinds but returns the graphics themselves, for checks on style and
// class. The rig comes from the caller because the resources must be made with it before the
// content runs.
CLVGraphic::GraphicList promoted(CaptureRig &rig, const QByteArray &content, const QByteArray &resources)
{
    rig.run(content, resources);
    CLVGraphic::GraphicList graphics = rig.context->takeCapturedGraphics();
    promoteConvertedGraphics(graphics, nullptr);
    return graphics;
}

TEST(PdfPromotion, imagesUnderRectanglesAndClippedImagesUnderOutlines)
{
    {
        SCOPED_TRACE("a solid image under its rectangle becomes the rectangle's fill");
        CaptureRig rig;
        // The matrix spreads the unit square of the image over 0 to 20 by 0 to 10, exactly the
        // rectangle stroked after it. Two painted objects become one graphic.
        const auto graphics = promoted(rig, "q 20 0 0 10 0 0 cm /S Do Q 0 0 20 10 re S", imageResources(rig));
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_EQ(graphics.front()->graphicType(), QStringLiteral("CLVRectangle"));
        EXPECT_TRUE(graphics.front()->graphicStyle()->drawsFill());
    }
    {
        SCOPED_TRACE("a solid image elsewhere stays");
        CaptureRig rig;
        // The same image moved 100 to the right covers 100 to 120 and no longer lies under the
        // rectangle, so both graphics remain.
        EXPECT_EQ(promoted(rig, "q 20 0 0 10 100 0 cm /S Do Q 0 0 20 10 re S", imageResources(rig)).size(), 2u);
    }
    {
        SCOPED_TRACE("a clipped image drawn a pixel a unit is the pattern fill of the unfilled outline of its clip");
        CaptureRig rig;
        // The image of 40 x 10 pixels is drawn 40 x 10 units large, one unit to a pixel. The
        // negative height with the offset of 10 turns it over, which puts its first row at y = 0.
        // The clip shows the left 20 units, and the stroke repeats the clip's rectangle.
        const auto graphics
            = promoted(rig, "q 0 0 20 10 re W n 40 0 0 -10 0 10 cm /U Do Q 0 0 20 10 re S", imageResources(rig));
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_TRUE(graphics.front()->graphicPattern()->patternFill());
    }
    {
        // As a tile its two pixels would repeat a unit apart where they stood 20 wide.
        SCOPED_TRACE("a magnified clipped image stays clipped under its outline");
        CaptureRig rig;
        // Two pixels are drawn 40 units wide, from x = -10 to 30, so each is 20 wide and their
        // border runs through the middle of the clip at x = 10.
        const auto graphics
            = promoted(rig, "q 0 0 20 10 re W n 40 0 0 20 -10 -5 cm /M Do Q 0 0 20 10 re S", imageResources(rig));
        ASSERT_EQ(graphics.size(), 2u);
        // The crop is still first in the list, so the outline is painted over it as before.
        EXPECT_TRUE(dynamic_cast<CLVCrop *>(graphics.front().get()));
    }
    {
        SCOPED_TRACE("a filled outline leaves the crop");
        CaptureRig rig;
        const auto graphics
            = promoted(rig, "q 0 0 20 10 re W n 40 0 0 20 -10 -5 cm /M Do Q 0 0 20 10 re f", imageResources(rig));
        ASSERT_EQ(graphics.size(), 2u);
        EXPECT_TRUE(dynamic_cast<CLVCrop *>(graphics.front().get()));
    }
    {
        SCOPED_TRACE("crops with the same clip are one crop");
        CaptureRig rig;
        // The three squares start at 0, 5 and 8 and reach beyond the clip, so each is captured as
        // a crop; the clips are equal although the contents differ.
        const auto graphics = promoted(rig,
                                       "q 0 0 20 10 re W n 0 0 30 30 re f Q q 0 0 20 10 re W n 5 5 30 30 re f Q "
                                       "q 0 0 20 10 re W n 8 8 30 30 re f Q",
                                       "<< >>");
        ASSERT_EQ(graphics.size(), 1u);
        const auto *crop = dynamic_cast<CLVCrop *>(graphics.front().get());
        ASSERT_TRUE(crop);
        // The shared clip is kept once: 3 + 1 = 4 members.
        EXPECT_EQ(crop->groupArray().size(), 4u);  // three pieces and the clip
    }
}

// --- single-character runs ---------------------------------------------------------------------

std::shared_ptr<CLVTextArea> characterArea(const QString &character, Point origin, const QFont &font)
{
    auto area = std::make_shared<CLVTextArea>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = font;
    area->setCLVContents(AttributedText{character, {TextRun{0, character.size(), attributes}}});
    // The box is 20 x 16 whatever the character, so boxes 8 apart overlap. A gap between
    // characters therefore has to be measured from the laid out text, not from the boxes.
    area->setHiddenBounds({origin.x, origin.y, 20, 16});
    area->setHiddenBoundsValid(true);
    return area;
}

// A graphic that is no text, used to end a run. What it looks like does not matter, but where it
// stands does: a run that reaches the end of the list is left alone.
std::shared_ptr<CLVGraphic> somePath()
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({5, 5});
    path->setBezPath(outline);
    return path;
}

TEST(PdfPromotion, singleCharacterRunsMergeWithTheirGapsAsSpaces)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    {
        SCOPED_TRACE("three on one line followed by a path merge");
        // The middle character sits 0.5 higher and still counts as on the line; a case below shows
        // that 1.0 does not. The gaps at a distance of 8 are too small for a space, hence "abc".
        CLVGraphic::GraphicList graphics = {characterArea("a", {0, 0}, font), characterArea("b", {8, 0.5}, font),
                                            characterArea("c", {16, 0}, font), somePath()};
        graphics = checkForSingleCharTextRuns(std::move(graphics));
        ASSERT_EQ(graphics.size(), 2u);
        EXPECT_EQ(graphics.front()->clvContents(), QStringLiteral("abc"));
    }
    {
        SCOPED_TRACE("the same three as the last three graphics stay");
        // The path now stands before the characters, so nothing follows the run and all four
        // graphics stay.
        CLVGraphic::GraphicList graphics = {somePath(), characterArea("a", {0, 0}, font),
                                            characterArea("b", {8, 0}, font), characterArea("c", {16, 0}, font)};
        EXPECT_EQ(checkForSingleCharTextRuns(std::move(graphics)).size(), 4u);
    }
    {
        SCOPED_TRACE("a bottom a point off ends the run");
        // The third character is off the line, which leaves a run of two, and that is not merged
        // here. The paths after it rule out the end of the list as the reason.
        CLVGraphic::GraphicList graphics = {characterArea("a", {0, 0}, font), characterArea("b", {8, 0}, font),
                                            characterArea("c", {16, 1.0}, font), somePath(), somePath()};
        EXPECT_EQ(checkForSingleCharTextRuns(std::move(graphics)).size(), 5u);
    }
    {
        SCOPED_TRACE("a gap of three spaces' width gives three spaces");
        // a font whose space is 4 points wide (100 pixels to the em are 100 points)
        QFont hundred(QStringLiteral("DejaVu Sans"));
        hundred.setPixelSize(100);
        QFont four(QStringLiteral("DejaVu Sans"));
        // Finds the point size at which one space is 4 wide. If five spaces at 100 pixels measured
        // 160, a space would be 160 / 500 = 0.32 em, and 4 / 160 * 500 = 12.5 points, where 12.5 *
        // 0.32 = 4. Measuring five at a large size makes rounding matter less.
        four.setPointSizeF(4.0 / QFontMetricsF(hundred).horizontalAdvance(QStringLiteral("     ")) * 500);
        auto first = characterArea("a", {0, 0}, four);
        auto second = characterArea("b", {0, 0}, four);
        // the second's text starts 12 points after the first's ends
        const Rect end = first->lastGlyphLineFragment();
        // With the box still at 0, this is how far the text is set in from the box's left edge.
        const double offset = second->lastGlyphLineFragment().origin.x;
        ASSERT_GT(end.size.width, 0) << "laid out without a canvas";
        // Taking the inset off places the text, not the box, 12 past the first's end. With an end
        // at 10 and an inset of 2 the box goes to 20 and the text starts at 22.
        second->setHiddenBounds({end.maxX() + 12 - offset, 0, 20, 16});
        CLVGraphic::GraphicList graphics = {first, second};
        // Called directly, since a run of two would not be merged by the walk over the list. The
        // gap of 12 over a space of 4 gives the three spaces.
        const auto merged = combineTextWithGraphics(graphics, 0, 2);
        EXPECT_EQ(merged->clvContents(), QStringLiteral("a   b"));
        EXPECT_GT(merged->hiddenBounds().size.width, end.size.width);
    }
}

TEST(PdfPromotion, aPageOfManyRunsIsWalkedWithoutRecursion)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    CLVGraphic::GraphicList graphics;
    // 3000 lines of three characters make 9000 areas; a walk that called itself for each run would
    // go thousands of calls deep.
    const int lines = 3000;
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < 3; ++column)
            graphics.push_back(characterArea(QString(QChar(u'a' + column)), {column * 7.0, line * 20.0}, font));
    }
    // Without a graphic after it the last line would end the list and stay three separate areas.
    graphics.push_back(somePath());
    graphics = checkForSingleCharTextRuns(std::move(graphics));
    ASSERT_EQ(graphics.size(), std::size_t(lines) + 1);
    // The last merged line is checked to show that the walk got to the end. Spaces are removed
    // first, so the result does not hang on whether gaps at a distance of 7 count as spaces in
    // this font.
    EXPECT_EQ(graphics[std::size_t(lines - 1)]->clvContents().remove(QLatin1Char(' ')), QStringLiteral("abc"));
}

} // namespace
} // namespace velloran
