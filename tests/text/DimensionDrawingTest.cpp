// A dimension carried by a path: its text laid out centred on the path, the box behind it drawn
// and counted in the bounds only when the format, the text and the style ask for it, and the
// path's stored form and copies keeping it a dimension.
#include "attributes/Color.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/GraphicsContext.h"
#include "text/annotation/AnnotationTextLayout.h"

#include "support/TestFonts.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The path is a level line from (20, 50) to (220, 50), so its middle is (120, 50). The void of 6
// and the line width of 2 set in boxStyle() are the numbers behind the offsets checked in the
// tests.
struct DimensionOnPath {
    std::shared_ptr<CLVBezier> path = std::make_shared<CLVBezier>();

    explicit DimensionOnPath(const QString &text)
    {
        // The text layout is installed before the annotation receives its text, so it is in place
        // for everything the fixture builds, measures and draws.
        installAnnotationTextLayout();
        BezierPath line;
        line.moveTo({20, 50});
        line.lineTo({220, 50});
        path->setBezPath(line);
        auto dimension = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(14);
        attributes->foreColor = Color::gray(0);
        dimension->setAnnotateText(AttributedText{text, {{0, text.size(), attributes}}});
        // The dimension takes in the whole text; for an empty text this is the empty range at 0.
        dimension->setDimensionRange({0, text.size()});
        dimension->setDimensionVoid(6);
        dimension->setAnnotatePosition(50);
        // The path takes ownership here and the local pointer is empty afterwards, which is why
        // dimension() goes back through the path.
        path->setAnnotation(std::move(dimension));
    }
    // The result is dereferenced without a check, which holds because the constructor gave the
    // path a dimension. The reference lasts as long as the path keeps that annotation.
    CLVDimensionAnnotation &dimension() { return *path->annotation()->asDimensionAnnotation(); }
    void boxStyle(bool fill, bool line)
    {
        // The current style is copied, changed and set again as a new constant style. Fill and
        // line get different colours so that the pixel tests can tell which of them was painted.
        CLVMutableGraphicStyle style(*dimension().dimensionBoxStyle());
        style.setDrawsFill(fill);
        style.setFillColor(Color::rgb(CLVSupportedColorSpace::SRGB, 1, 1, 0, 1));
        style.setDrawsLine(line);
        style.setLineColor(Color::rgb(CLVSupportedColorSpace::SRGB, 0, 0, 1, 1));
        style.setLineWidth(2);
        dimension().setDimensionBoxStyle(std::make_shared<const CLVGraphicStyle>(style));
    }
    QImage drawn()
    {
        // The image leaves 20 pixels free beyond each end of the line, and the context's scale of
        // 1 lets rectangles in path coordinates be used directly as pixel areas.
        QImage image(240, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        // The annotation is built before it is drawn. Tests that measure the text call drawn()
        // first for the same reason.
        dimension().buildAnnotationForPath(*path, nullptr);
        dimension().drawAnnotationForPath(*path, nullptr, 0);
        return image;
    }
};

// The rectangle is clipped to the image, so an area partly outside is counted as far as it exists.
// Edges are cut to whole pixels and the far edge is left out: x from 81.6 to 83.6 counts columns
// 81 and 82.
int countIn(const QImage &image, const Rect &rect, bool (*counts)(QRgb))
{
    int found = 0;
    for (int y = std::max(0, int(rect.minY())); y < std::min(image.height(), int(rect.maxY())); ++y)
        for (int x = std::max(0, int(rect.minX())); x < std::min(image.width(), int(rect.maxX())); ++x)
            found += counts(image.pixel(x, y)) ? 1 : 0;
    return found;
}

// White fails all three tests, so the background is never counted. A blue pixel blended with white
// passes once red falls below 120, which takes a little over half coverage; fainter edge pixels
// are left out.
bool isBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 120 && qGreen(p) < 120; }
bool isYellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 150; }
// Pure blue counts as dark too, since its grey value is 255 * 5 / 32 = 39. Yellow, at 215, does
// not.
bool isDark(QRgb p) { return qGray(p) < 100; }

TEST(DimensionDrawing, theBoxFramesTheTextAtTheVoidAndGrowsTheBounds)
{
    DimensionOnPath fixture(QStringLiteral("12.5"));
    fixture.boxStyle(false, true);
    const QImage image = fixture.drawn();
    // The rectangle is read after drawing, which has built the annotation. The width check that
    // follows stops the test if no text was laid out, as the areas below would mean nothing.
    const Rect text = fixture.dimension().exactEnclosingRect();
    ASSERT_GT(text.width(), 10);
    // Centred on the path's middle.
    EXPECT_NEAR(text.center().x, 120, 2);
    EXPECT_NEAR(text.center().y, 50, 2);
    EXPECT_GT(countIn(image, text, isDark), 20) << "the text";
    // Because blue also passes isDark, this check is what shows that the dark pixels counted above
    // belong to the letters.
    EXPECT_EQ(countIn(image, text, isBlue), 0) << "the frame keeps off the text";
    // The frame's left and right sides stand the void (6) outside the text.
    const Rect left(Point{text.minX() - 7, text.minY()}, Size{2, text.height()});
    const Rect right(Point{text.maxX() + 5, text.minY()}, Size{2, text.height()});
    // The line is 2 wide and centred 6 from the text, so it covers the distances from 5 to 7. Each
    // strip is two columns wide, and more than one column's worth of its pixels must be blue.
    EXPECT_GT(countIn(image, left, isBlue), int(text.height())) << "left side";
    EXPECT_GT(countIn(image, right, isBlue), int(text.height())) << "right side";
    // From 10 to 14 outside the text nothing is painted, although the bounds reach as far as 13.
    EXPECT_EQ(countIn(image, Rect(Point{text.minX() - 14, text.minY()}, Size{4, text.height()}), isBlue), 0);
    // Bounds: twice the void and half the line width around the text.
    const Rect bounds = fixture.dimension().annotationBoundsForPath(*fixture.path);
    // With a void of 6 and a line of 2 this is 2 * 6 + 1 = 13, which is 6 more than the outer edge
    // of the painted frame at 7.
    EXPECT_NEAR(bounds.minX(), text.minX() - 13, 0.01);
    EXPECT_NEAR(bounds.maxY(), text.maxY() + 13, 0.01);
}

TEST(DimensionDrawing, noBoxOutsideTheDimensionFormatForEmptyTextOrAStyleThatDrawsNothing)
{
    struct Case {
        const char *name;
        std::int32_t format;
        QString text;
        bool fill, line;
        bool boxed;
    };
    // The first row meets every condition for a box, and each later row breaks exactly one of
    // them: the format, the text, then the style.
    const Case cases[] = {
        {"dimension format, filled and lined", kAnnotationFormatDimension, QStringLiteral("12.5"), true, true, true},
        {"text box format", kAnnotationFormatTextBox, QStringLiteral("12.5"), true, true, false},
        {"empty text", kAnnotationFormatDimension, QString(), true, true, false},
        {"style draws nothing", kAnnotationFormatDimension, QStringLiteral("12.5"), false, false, false},
    };
    for (const Case &c : cases) {
        DimensionOnPath fixture(c.text);
        fixture.dimension().setAnnotationFormat(c.format);
        fixture.boxStyle(c.fill, c.line);
        const QImage image = fixture.drawn();
        // The letters are black and pass neither colour test, so anything counted here comes from
        // the box.
        const int painted = countIn(image, Rect(0, 0, 240, 100), isYellow) + countIn(image, Rect(0, 0, 240, 100), isBlue);
        EXPECT_EQ(painted > 0, c.boxed) << c.name;
        EXPECT_EQ(fixture.dimension().drawsBox(), c.boxed) << c.name;
        // Without a box the bounds shrink to the text's own rectangle. The empty text is left out
        // of this comparison.
        if (!c.boxed && !c.text.isEmpty()) {
            const Rect bounds = fixture.dimension().annotationBoundsForPath(*fixture.path);
            EXPECT_EQ(bounds, fixture.dimension().enclosingRect()) << c.name << ": the text's bounds alone";
        }
    }
}

TEST(DimensionDrawing, hiddenDimensionsDrawNothing)
{
    DimensionOnPath fixture(QStringLiteral("12.5"));
    fixture.boxStyle(true, true);
    fixture.dimension().setAnnotationShowMode(kAnnotationShowHide);
    const QImage image = fixture.drawn();
    // The dark count would catch the letters and the blue frame alike, and the yellow count
    // catches the fill, so a sum of 0 covers all the parts.
    EXPECT_EQ(countIn(image, Rect(0, 0, 240, 100), isDark) + countIn(image, Rect(0, 0, 240, 100), isYellow), 0);
}

TEST(DimensionDrawing, aPathKeepsItsDimensionThroughCopiesAndItsStoredForm)
{
    DimensionOnPath fixture(QStringLiteral("Span 12.5 m"));
    // The range is a start and a length: "Span " takes five characters, so {5, 4} picks out
    // "12.5".
    fixture.dimension().setDimensionRange({5, 4});
    fixture.dimension().setDimensionUnits(kDimensionUnitsAbbreviate);
    const std::shared_ptr<CLVGraphic> copy = fixture.path->copyWithZone();
    // This is a plain pointer into the graphic owned by copy, which has to stay in scope while it
    // is used.
    auto *copied = graphicOfKind<CLVBezier>(copy.get());
    ASSERT_TRUE(copied && copied->annotation() && copied->annotation()->asDimensionAnnotation());
    EXPECT_EQ(copied->annotation()->asDimensionAnnotation()->dimensionUnits(), kDimensionUnitsAbbreviate);

    // Written with a store, as drawings are, and read back by a new path.
    CLVArchiveStore store;
    fixture.path->setArchiveStoreRef(&store);
    const PlistDictionary written = fixture.path->propertyListWith(ArchiveWriting{});
    auto read = std::make_shared<CLVBezier>();
    // The reading path is given the same store that the writing path used, before it loads
    // anything.
    read->setArchiveStoreRef(&store);
    read->loadPropertyListRepresentation(written);
    ASSERT_TRUE(read->annotation());
    const CLVDimensionAnnotation *dimension = read->annotation()->asDimensionAnnotation();
    ASSERT_TRUE(dimension) << "read back as a dimension";
    EXPECT_EQ(dimension->dimensionUnits(), kDimensionUnitsAbbreviate);
    EXPECT_EQ(dimension->dimensionRange(), (CLVRange{5, 4}));
    // The range and the text must both have survived for this to come out, since it is the four
    // characters from index 5.
    EXPECT_EQ(dimension->dimensionDimension(), QStringLiteral("12.5"));

    // A plain annotation stays plain, also on a path that held a dimension.
    auto plain = std::make_shared<CLVBezier>();
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(AttributedText{QStringLiteral("along"), {}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    plain->setAnnotation(std::move(annotation));
    const PlistDictionary plainWritten = plain->propertyListWith(ArchiveWriting{});
    // The path read above still holds its dimension at this point, so loading has to replace the
    // annotation rather than fill in the existing one.
    read->loadPropertyListRepresentation(plainWritten);
    ASSERT_TRUE(read->annotation());
    EXPECT_FALSE(read->annotation()->asDimensionAnnotation());
}

} // namespace
} // namespace velloran
