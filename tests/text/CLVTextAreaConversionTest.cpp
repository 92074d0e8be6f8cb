// A text area turned into other graphics: glyph outlines grouped over the box or cut out of it,
// turned and stretched as the area is, stroked text, straight pieces made curves, the shapes that
// carry the text as an annotation, and a grab of the outlines against the drawn text.
#include "TextDrawingFixtures.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "platform/GraphicsContext.h"
#include "text/conversion/CurvedGlyphPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// Converts a laid-out text area into other graphics and measures the result: the members and
// styles of groups, the points of paths and, at the end, drawn pixels. The area's box has no line
// and is filled with green only on request; when it is filled, the box is the first member of the
// group and the glyphs start at index 1 instead of 0. Several expected positions come from a
// second area converted in a simpler state, or from the area's own rotation, so they do not depend
// on the measurements of a font. The same area class also serves the tests for annotated shapes
// and imported transforms.
std::shared_ptr<const CLVGraphicStyle> conversionBoxStyle(bool fill)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(fill);
    style->setFillColor(Color::srgb(0, 1, 0));
    style->setDrawsLine(false);
    return style;
}

struct ConvertedArea : DrawnTextAreaFixture {
    // Gray 0 gives black glyphs, which the pixel count in the last test needs. The default box
    // runs from 20 to 220 across and from 30 to 90 down.
    explicit ConvertedArea(const QString &text, bool fill = false, double pointSize = 24,
                           const Rect &box = {{20, 30}, {200, 60}})
        : DrawnTextAreaFixture(dejaVuText(text, pointSize, Color::gray(0)), box)
    {
        area->setGraphicStyle(conversionBoxStyle(fill));
    }

    // Records a failure unless exactly one graphic comes back. The result is null when there is
    // none or when it is not a group, so a caller has to check it before reaching for members.
    std::shared_ptr<CLVGroup> convertedGroup()
    {
        const CLVGraphic::GraphicList converted = area->convertToClass(CLVBezier::staticGraphicClass());
        EXPECT_EQ(converted.size(), 1u);
        return converted.empty() ? nullptr : std::dynamic_pointer_cast<CLVGroup>(converted.front());
    }
};

// Casting to a reference makes a graphic of another kind throw std::bad_cast, which fails the
// test, where a pointer cast would give null. The pointer passed in must not be null itself.
BezierPath pathOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    return dynamic_cast<CLVBezier &>(*graphic).bezPath();
}

TEST(CLVTextAreaConversion, twoLettersGiveAFixedGroupOfTwoCurvedOutlinesWithTheFilledBoxFirst)
{
    ConvertedArea plain(QStringLiteral("ab"));
    const std::shared_ptr<CLVGroup> group = plain.convertedGroup();
    ASSERT_TRUE(group);
    ASSERT_EQ(group->memberCount(), 2);
    EXPECT_EQ(group->groupEdit(), kGroupEditFixed);
    for (const std::shared_ptr<CLVGraphic> &outline : group->groupArray()) {
        EXPECT_EQ(outline->graphicType(), QStringLiteral("CLVBezier"));
        const BezierPath path = pathOf(outline);
        // Straight pieces must all have been turned into curves. Quadratic and cubic pieces both
        // pass.
        for (Index index = 0; index < path.elementCount(); ++index)
            EXPECT_NE(path.elementAt(index), PathElement::LineTo);
        ASSERT_TRUE(outline->graphicStyle());
        EXPECT_TRUE(outline->graphicStyle()->drawsFill());
        EXPECT_FALSE(outline->graphicStyle()->drawsLine());
    }
    // The letters lie in the box, a before b.
    const Rect a = pathOf(group->groupArray()[0]).bounds();
    const Rect b = pathOf(group->groupArray()[1]).bounds();
    EXPECT_LT(a.maxX(), b.maxX());
    EXPECT_GT(a.minX(), 20);
    EXPECT_GT(a.minY(), 30);
    // 90 is the far edge of the box, 30 + 60.
    EXPECT_LT(a.maxY(), 90);
    EXPECT_FALSE(plain.area->clvAttributedContents().text.isEmpty());  // the area is left alone

    ConvertedArea filled(QStringLiteral("ab"), true);
    const std::shared_ptr<CLVGroup> boxed = filled.convertedGroup();
    ASSERT_TRUE(boxed);
    // Two letters and the box. The same text gave two members without a fill, so the box joins the
    // group only when there is a fill to show.
    ASSERT_EQ(boxed->memberCount(), 3);
    EXPECT_TRUE(boxed->groupArray()[0]->isKindOfClassNamed("CLVRectangle"));
    EXPECT_EQ(boxed->groupArray()[0]->hiddenBounds(), (Rect{{20, 30}, {200, 60}}));
}

// Outlines of a text at 10.5 points are 1.05 times those at 10 and stand where its glyphs are
// drawn (the font engine alone would give 11-point glyphs).
TEST(CLVTextAreaConversion, outlinesOfAFractionalSizeAreAtThatSize)
{
    // Returns the bounds of each glyph for one font size. The box is 400 wide to keep the four
    // letters on one line; a break would spoil the measure from the first glyph to the last.
    const auto outlines = [](double size) {
        ConvertedArea area(QStringLiteral("MMMM"), false, size, {{0, 0}, {400, 60}});
        const std::shared_ptr<CLVGroup> group = area.convertedGroup();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a vector. After a failure the vector may be short or empty, so its size is
        // asserted before it is indexed.
        EXPECT_TRUE(group && group->memberCount() == 4);
        std::vector<Rect> glyphs;
        if (group)
            for (const std::shared_ptr<CLVGraphic> &outline : group->groupArray())
                glyphs.push_back(pathOf(outline).bounds());
        return glyphs;
    };
    const std::vector<Rect> ten = outlines(10), tenAndAHalf = outlines(10.5);
    ASSERT_EQ(ten.size(), 4u);
    ASSERT_EQ(tenAndAHalf.size(), 4u);
    // The tolerance is a thousandth of the expected value. Glyphs rounded up to 11 points would be
    // 1.1 times those at 10, almost 5 % above the expected 1.05, and so fall far outside it.
    const auto near = [](double measured, double expected) { EXPECT_NEAR(measured, expected, 0.001 * expected); };
    near(tenAndAHalf[0].width(), 1.05 * ten[0].width());
    near(tenAndAHalf[0].height(), 1.05 * ten[0].height());
    // From the first glyph's left to the last's right: the advances and the glyphs together.
    near(tenAndAHalf[3].maxX() - tenAndAHalf[0].minX(), 1.05 * (ten[3].maxX() - ten[0].minX()));
}

TEST(CLVTextAreaConversion, withoutALayoutOrWhileEditedNothingIsConverted)
{
    ConvertedArea fixture(QStringLiteral("ab"));
    // The text stays as it is and only the layout is taken away, so the empty results for the two
    // accepted classes come from that alone.
    fixture.view.hasLayout = false;
    EXPECT_TRUE(fixture.area->convertToClass(CLVBezier::staticGraphicClass()).empty());
    EXPECT_TRUE(fixture.area->convertToClass(CLVJoin::staticGraphicClass()).empty());
    // Acceptance depends on the class and not on the layout: a join is still accepted here
    // although converting to it has just given nothing. A group is no valid target, even though
    // converting to a path class returns one.
    EXPECT_TRUE(fixture.area->acceptsConvertToClass(CLVJoin::staticGraphicClass()));
    EXPECT_FALSE(fixture.area->acceptsConvertToClass(CLVGroup::staticGraphicClass()));
    EXPECT_TRUE(fixture.area->convertToClass(CLVGroup::staticGraphicClass()).empty());
}

TEST(CLVTextAreaConversion, turnedAndStretchedAreasTurnAndStretchTheirOutlines)
{
    ConvertedArea upright(QStringLiteral("a"), true);
    // Member 1 is the letter, as the filled box takes 0. The first point of its outline stands for
    // the position of the whole glyph.
    const Point start = pathOf(upright.convertedGroup()->groupArray()[1]).elementPoints(0)[0];

    ConvertedArea turned(QStringLiteral("a"), true);
    turned.area->setRotateRadiansText(std::numbers::pi / 6);
    const std::shared_ptr<CLVGroup> turnedGroup = turned.convertedGroup();
    ASSERT_TRUE(turnedGroup);
    const Point turnedStart = pathOf(turnedGroup->groupArray()[1]).elementPoints(0)[0];
    // The upright point sent through the area's own rotation gives the expected place, so the
    // letter has to turn about the centre of the area and not about its own.
    const Point expected = turned.area->rotationAboutCentre().transformPoint(start);
    EXPECT_NEAR(turnedStart.x, expected.x, 1e-6);
    EXPECT_NEAR(turnedStart.y, expected.y, 1e-6);

    ConvertedArea stretched(QStringLiteral("a"), true, 12, {{20, 30}, {100, 60}});
    stretched.area->setCombinedTransforms(AffineTransform::scaling(2, 2));
    const std::shared_ptr<CLVGroup> stretchedGroup = stretched.convertedGroup();
    ASSERT_TRUE(stretchedGroup);
    // The box keeps its size on the canvas; the letter doubles from the box's origin.
    const Rect background = stretchedGroup->groupArray()[0]->hiddenBounds();
    EXPECT_NEAR(background.size.width, 100, 1e-6);
    EXPECT_NEAR(background.size.height, 60, 1e-6);
    // At a scale of 2, a box of 100 by 60 on the canvas has room for a layout of 50 by 30. This
    // area has that size unscaled and the same origin, so its glyph, doubled away from (20, 30),
    // must match the stretched one. A point at x = 25, for example, would go to 20 + 2 * 5 = 30.
    ConvertedArea narrow(QStringLiteral("a"), true, 12, {{20, 30}, {50, 30}});
    const Point unstretched = pathOf(narrow.convertedGroup()->groupArray()[1]).elementPoints(0)[0];
    const Point doubled = pathOf(stretchedGroup->groupArray()[1]).elementPoints(0)[0];
    EXPECT_NEAR(doubled.x, 20 + 2 * (unstretched.x - 20), 1e-6);
    EXPECT_NEAR(doubled.y, 30 + 2 * (unstretched.y - 30), 1e-6);
}

TEST(CLVTextAreaConversion, strokedTextGivesOutlinesWithLinesOfItsWidth)
{
    struct Row {
        const char *name;
        double strokeWidth;
        bool filled;
    };
    // The sign chooses the style: a positive width draws the outline alone, a negative one fills
    // the letter too. The amount is a percentage of the font size and its sign drops out, so 3 and
    // -3 both give a line of 0.36 at 12 points.
    const Row rows[] = {{"outline only", 3, false}, {"fill and outline", -3, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AttributedText text = dejaVuText(QStringLiteral("a"), 12, Color::srgb(0, 0, 1));
        // Runs hold their attributes through a shared pointer, so the change is made on a copy
        // that then replaces the original; other holders of the old attributes see no difference.
        auto attributes = std::make_shared<TextRunAttributes>(*text.runs[0].attributes);
        attributes->strokeWidth = row.strokeWidth;
        attributes->strokeColor = Color::srgb(1, 0, 0);
        text.runs[0].attributes = attributes;
        DrawnTextAreaFixture fixture(text, {{0, 0}, {100, 40}});
        fixture.area->setGraphicStyle(conversionBoxStyle(false));
        // This call returns the outlines as a plain list, one for the single letter, without the
        // group that convertToClass() puts around them.
        const CLVGraphic::GraphicList outlines = fixture.area->convertToBezierClass(CLVBezier::staticGraphicClass());
        ASSERT_EQ(outlines.size(), 1u);
        const std::shared_ptr<const CLVGraphicStyle> style = outlines[0]->graphicStyle();
        EXPECT_TRUE(style->drawsLine());
        EXPECT_NEAR(style->lineWidth(), 0.36, 1e-9);  // 3 % of 12 points
        EXPECT_EQ(style->lineColor(), Color::srgb(1, 0, 0));
        EXPECT_EQ(style->drawsFill(), row.filled);
        // The text's colour is kept as the fill colour even in the row where the fill is switched
        // off.
        EXPECT_EQ(style->fillColor(), Color::srgb(0, 0, 1));
    }
}

TEST(CLVTextAreaConversion, joinCutsTheGlyphsOutOfTheFilledBox)
{
    ConvertedArea fixture(QStringLiteral("ab"), true);
    const CLVGraphic::GraphicList converted = fixture.area->convertToClass(CLVJoin::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    const auto join = std::dynamic_pointer_cast<CLVJoin>(converted.front());
    ASSERT_TRUE(join);
    // The box and the two letters.
    ASSERT_EQ(join->memberCount(), 3);
    EXPECT_TRUE(join->groupArray()[0]->isKindOfClassNamed("CLVRectangle"));
    // The letters have no fill of their own; painting is left to the style of the join as a whole.
    EXPECT_FALSE(join->groupArray()[1]->graphicStyle()->drawsFill());
    const std::shared_ptr<const CLVGraphicStyle> style = join->graphicStyle();
    EXPECT_TRUE(style->drawsFill());
    EXPECT_FALSE(style->drawsLine());
    // This rule is what cuts the holes. A point in the box alone lies inside one outline and is
    // filled; a point in a letter lies inside two and stays empty. The eye of the "a" lies inside
    // three and is filled again.
    EXPECT_EQ(style->clvWindingRule(), WindingRule::EvenOdd);
    EXPECT_EQ(join->groupEditInEffect(), kGroupEditFixed);
}

TEST(CLVTextAreaConversion, straightPiecesBecomeCurvesWithControlsAtThirds)
{
    BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({30, 0});
    triangle.quadraticCurveTo({30, 30}, {40, 15});
    triangle.closePath();
    const BezierPath curved = individuaCurvedPathsFromPath(triangle);
    ASSERT_GE(curved.elementCount(), 3);
    Point points[3];
    // Element 0 is the move. The line from (0, 0) to (30, 0) gets its control points at one third
    // and two thirds of the way, x = 10 and x = 20, so the curve follows the same straight line.
    ASSERT_EQ(curved.elementAt(1, points), PathElement::CurveTo);
    EXPECT_EQ(points[0], (Point{10, 0}));
    EXPECT_EQ(points[1], (Point{20, 0}));
    EXPECT_EQ(points[2], (Point{30, 0}));
    // A quadratic piece is curved already and keeps its kind, and the closing element is kept too.
    EXPECT_EQ(curved.elementAt(2), PathElement::QuadraticCurveTo);
    EXPECT_EQ(curved.elementAt(3), PathElement::ClosePath);
    EXPECT_TRUE(individuaCurvedPathsFromPath(BezierPath()).isEmpty());
}

TEST(CLVTextAreaConversion, lineRectangleAndTurnedRectangleCarryTheTextAsAnAnnotation)
{
    ConvertedArea fixture(QStringLiteral("note"), true, 12, {{10, 20}, {90, 30}});
    const CLVGraphicClass *classes[] = {&CLVLine::staticGraphicClass(), &CLVRectangle::staticGraphicClass(),
                                        &CLVRotatedRect::staticGraphicClass()};
    for (const CLVGraphicClass *graphicClass : classes) {
        SCOPED_TRACE(graphicClass->name);
        const CLVGraphic::GraphicList converted = fixture.area->convertToClass(*graphicClass);
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_EQ(converted[0]->graphicType(), QString::fromLatin1(graphicClass->name));
        // Each of the three classes has to be reachable as a CLVBezier, since the annotation is
        // read through that type. The pointer borrows from the list and is used only within this
        // pass of the loop.
        const auto *path = dynamic_cast<CLVBezier *>(converted[0].get());
        ASSERT_TRUE(path && path->annotation());
        const CLVAnnotation &annotation = *path->annotation();
        ASSERT_TRUE(annotation.annotateText());
        EXPECT_EQ(annotation.annotateText()->text, QStringLiteral("note"));
        EXPECT_EQ(annotation.annotationFormat(), kAnnotationFormatAlong);
        // The width of the area's box, the same for each of the three shapes.
        EXPECT_EQ(annotation.annotateWidth(), 90);
        EXPECT_TRUE(annotation.annotationInUse());
    }
    const CLVGraphic::GraphicList line = fixture.area->convertToClass(CLVLine::staticGraphicClass());
    const BezierPath linePath = pathOf(line[0]);
    // The line runs along one edge of the box, from its origin at x = 10 to 10 + 90 = 100, with y
    // staying at 20.
    EXPECT_EQ(linePath.elementPoints(0)[0], (Point{10, 20}));
    EXPECT_EQ(linePath.elementPoints(1)[0], (Point{100, 20}));
    // The line only carries the text and is not drawn itself, as the area has no line in its
    // style.
    EXPECT_FALSE(line[0]->graphicStyle()->drawsLine());
    const CLVGraphic::GraphicList rotated = fixture.area->convertToClass(CLVRotatedRect::staticGraphicClass());
    EXPECT_EQ(pathOf(rotated[0]).bounds(), (Rect{{10, 20}, {90, 30}}));
}

TEST(CLVTextAreaConversion, importedTransformsTurnOrScaleTheText)
{
    // A turn by 30 degrees with a scale of 1.1 turns the box and keeps its size.
    ConvertedArea turned(QStringLiteral("ab"), false, 12, {{10, 20}, {100, 40}});
    AffineTransform turn = AffineTransform::scaling(1.1, 1.1);
    turn.append(AffineTransform::rotationDegrees(30));
    turn.append(AffineTransform::translation(5, 7));
    const CLVAffineTrans turnTransform(turn);
    turned.area->transformGraphicTransformProperties(&turnTransform, turnTransform.transformProperties());
    EXPECT_NEAR(turned.area->rotateRadiansText(), std::numbers::pi / 6, 1e-9);
    EXPECT_EQ(turned.area->hiddenBounds().size, (Size{100, 40}));
    // The box had its centre at (60, 40). That point goes where the whole transform sends it,
    // scale and shift included, even though the scale leaves the size of the box alone.
    const Point centre = turned.area->hiddenBounds().center();
    EXPECT_NEAR(centre.x, turn.transformPoint({60, 40}).x, 1e-9);
    EXPECT_NEAR(centre.y, turn.transformPoint({60, 40}).y, 1e-9);
    // Null means that the area can take this transform as it is, in contrast to the skew at the
    // end of the test.
    EXPECT_EQ(turned.area->classForTransformProperties(turnTransform.transformProperties()), nullptr);

    // A uniform scale of 2 doubles the font sizes and the box; the first glyph follows.
    ConvertedArea scaled(QStringLiteral("ab"), false, 12, {{10, 20}, {100, 40}});
    // Has to be read before the scaling, since the position afterwards is compared with twice this
    // one.
    const std::optional<Point> reference = scaled.area->textReferencePoint();
    ASSERT_TRUE(reference);
    const CLVAffineTrans doubling(AffineTransform::scaling(2, 2));
    scaled.area->transformGraphicTransformProperties(&doubling, doubling.transformProperties());
    EXPECT_EQ(scaled.area->clvAttributedContents().runs[0].attributes->font->pointSizeF(), 24);
    EXPECT_NEAR(scaled.area->hiddenBounds().size.width, 200, 1e-9);
    EXPECT_NEAR(scaled.area->hiddenBounds().size.height, 80, 1e-9);
    const std::optional<Point> moved = scaled.area->textReferencePoint();
    ASSERT_TRUE(moved);
    // The scaling starts from the canvas origin, so the text's reference point ends at exactly
    // twice its old coordinates, with no offset.
    EXPECT_NEAR(moved->x, 2 * reference->x, 1e-6);
    EXPECT_NEAR(moved->y, 2 * reference->y, 1e-6);
    EXPECT_EQ(scaled.area->rotateRadiansText(), 0);

    // A pure translation moves; the identity changes nothing; a skew needs a free transform.
    const Point origin = scaled.area->hiddenBounds().origin;
    // Applied to the area that was just doubled, which is why the origin is read again above
    // instead of using the (10, 20) it was made with.
    const CLVAffineTrans shift(AffineTransform::translation(3, 4));
    scaled.area->transformGraphicTransformProperties(&shift, shift.transformProperties());
    EXPECT_EQ(scaled.area->hiddenBounds().origin, (origin + Point{3, 4}));
    // A transform made without arguments is the identity.
    const CLVAffineTrans none;
    const Rect before = scaled.area->hiddenBounds();
    scaled.area->transformGraphicTransformProperties(&none, none.transformProperties());
    EXPECT_EQ(scaled.area->hiddenBounds(), before);
    // The 0.5 off the diagonal is a skew, which no turn and scale of the area can express. The
    // answer is therefore the name of a class and not null.
    const CLVAffineTrans skew(AffineTransform{1, 0, 0.5, 1, 0, 0});
    EXPECT_STREQ(scaled.area->classForTransformProperties(skew.transformProperties()), "CLVFreeTransformInteractive");
}

// Dark ink of an image: its pixel count and bounding box.
struct InkSummary {
    int count = 0;
    QRect box;
};

InkSummary inkOf(const QImage &image)
{
    InkSummary summary;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Dark means more than half opaque with red, green and blue all below 100 of 255.
            // Black letters on white count, while a smoothed edge pixel that is only half covered
            // comes out near 128 and does not.
            if (qAlpha(pixel) > 128 && qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100) {
                ++summary.count;
                // The box starts out null, and uniting a null QRect with a pixel gives that pixel,
                // so the first hit needs no special case. With no dark pixel at all the box stays
                // null and the count 0.
                summary.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return summary;
}

QImage conversionGrab(CLVGraphic &graphic)
{
    // 260 by 120 leaves a margin around the box of the test below, which reaches to 250 across and
    // 100 down.
    QImage image(QSize(260, 120), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the white has to be laid down before anything is
    // drawn.
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    // No context is passed in; the drawing goes to the one that the scope above has made current.
    graphic.drawWithRect({{0, 0}, {260, 120}}, nullptr, 1);
    return image;
}

TEST(CLVTextAreaConversion, outlinesDrawWhereTheTextIsDrawn)
{
    ConvertedArea fixture(QStringLiteral("Hamburg 42"), false, 30, {{10, 20}, {240, 80}});
    const InkSummary text = inkOf(conversionGrab(*fixture.area));
    const std::shared_ptr<CLVGroup> group = fixture.convertedGroup();
    ASSERT_TRUE(group);
    const InkSummary outlines = inkOf(conversionGrab(*group));
    // Two blank grabs would agree in box and in count, so there must be a fair amount of ink
    // before the comparison says anything.
    ASSERT_GT(text.count, 500);
    EXPECT_NEAR(outlines.box.left(), text.box.left(), 2);
    EXPECT_NEAR(outlines.box.right(), text.box.right(), 2);
    EXPECT_NEAR(outlines.box.top(), text.box.top(), 2);
    EXPECT_NEAR(outlines.box.bottom(), text.box.bottom(), 2);
    // Text drawing and path filling can smooth their edges differently, so the amount of ink may
    // differ by a tenth and each side of the box by two pixels.
    EXPECT_NEAR(outlines.count, text.count, text.count / 10);
}

} // namespace
} // namespace velloran::test
