// Text shadows through a text-system double that lays its string out with QTextLayout: the pivot,
// the placing transforms of text areas and annotation storages, the vector shadow by pixels with
// the bounds and contents swap put back, and the colouring of annotation text that cannot cache.
#include "support/TestFonts.h"

#include "attributes/CLVShadow.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/TextShadowHosts.h"
#include "model/path/TextShadowDrawing.h"
#include "platform/GraphicsContext.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Runs the shadow functions against doubles for a text area, an annotation storage and its
// container. The functions change text, bounds or colours in these objects while they draw and
// restore them afterwards, so the area and the container note what they see at drawing time and
// the tests compare that with the state left behind. The text is blue with a green stroke and the
// shadow red, so a colour tells where it came from. The placing tests check points by hand-worked
// numbers, mostly built on the default shift of 8.485 in x and in y.
AttributedText shadowTestText(const QString &string, std::optional<double> fontSize, double strokeWidth = 0)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    // Without a size the font stays unset, which is the case shadowTestFirstFontSize reports as 0.
    if (fontSize)
        attributes->font = dejaVuSans(*fontSize);
    attributes->foreColor = Color::srgb(0, 0, 1);
    attributes->strokeColor = Color::srgb(0, 1, 0);
    attributes->strokeWidth = strokeWidth;
    // One run spans the whole string. Even an empty string gets a run, of length 0, so
    // runs.front() is valid on text made here.
    return {string, {TextRun{0, Index(string.size()), attributes}}};
}

// Three answers are kept apart: nothing for empty text, 0 for text whose first run has no font,
// and otherwise the point size. The pivot depends on the difference, as nothing gives no pivot at
// all while 0 still gives the smallest radius.
std::optional<double> shadowTestFirstFontSize(const AttributedText &text)
{
    if (text.text.isEmpty())
        return std::nullopt;
    const auto &attributes = text.runs.front().attributes;
    return attributes && attributes->font ? attributes->font->pointSizeF() : 0.0;
}

// A text area double: its contents drawn by QTextLayout in the first run's font and colour.
class ShadowTextArea : public TextShadowArea {
public:
    std::optional<double> firstFontPointSize() const override { return shadowTestFirstFontSize(contents); }
    Rect textHiddenBounds() const override { return bounds; }
    void setTextHiddenBounds(const Rect &rect) override { bounds = rect; }
    std::optional<AffineTransform> textCombinedTransforms() const override { return combined; }
    AttributedText textShadowContents() const override { return contents; }
    void setTextShadowContents(const AttributedText &text) override { contents = text; }
    AttributedText contentsInColor(const GraphicsColor &color) const override
    {
        AttributedText copy = contents;
        for (TextRun &run : copy.runs) {
            // Copying the text copies only the pointers to the attributes, so each run gets an
            // attribute object of its own before it is coloured. Colouring the shared object would
            // turn the area's own contents red as well.
            auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
            attributes->foreColor = Color::srgb(color.red, color.green, color.blue, color.alpha);
            run.attributes = attributes;
        }
        return copy;
    }
    bool hasOverlines() const override { return overlines; }
    bool anyTabLeaders() const override { return false; }
    void drawTextGlyphs(GraphicsContext &context, const AttributedText &text, Size container) override
    {
        // Font and colour come from the text passed in, not from contents, so the shadow's
        // recoloured copy is what gets painted. The text needs a first run with both font and
        // colour set, since they are used without a check.
        const TextRunAttributes &attributes = *text.runs.front().attributes;
        context.drawWithPainter({{0, 0}, container}, [&](QPainter &painter) {
            QTextLayout layout(text.text, *attributes.font);
            layout.beginLayout();
            // A single line is laid out, at the container's width and from the origin. Where it
            // lands on the page is decided by the context's transform alone, and text that does
            // not fit on the line is not drawn.
            layout.createLine().setLineWidth(container.width);
            layout.endLayout();
            painter.setPen(toQColor(graphicsColorFromColor(*attributes.foreColor)));
            layout.draw(&painter, QPointF(0, 0));
        });
    }
    void drawTextOverlines(GraphicsContext &, Size) override
    {
        // This call receives no text and no rectangle, only a size, so an area has to draw from
        // its own state. Noting bounds and contents here catches the values swapped in for the
        // shadow.
        overlineBounds = bounds;
        overlineText = contents.text;
        overlineColor = contents.runs.front().attributes->foreColor;
    }
    void drawTextTabLeaders(GraphicsContext &, Size) override {}

    AttributedText contents;
    Rect bounds;
    std::optional<AffineTransform> combined;
    bool overlines = false;
    Rect overlineBounds;
    QString overlineText;
    std::optional<Color> overlineColor;
};

// Holds one attributed text, and its first run answers for the whole storage.
class ShadowStorage : public TextShadowStorage {
public:
    std::optional<double> firstFontPointSize() const override { return shadowTestFirstFontSize(text); }
    std::optional<double> firstStrokeWidth() const override
    {
        if (text.text.isEmpty())
            return std::nullopt;
        return text.runs.front().attributes->strokeWidth;
    }
    AttributedText storageText() const override { return text; }
    void setStorageText(const AttributedText &newText) override { text = newText; }
    void setShadowColors(const GraphicsColor &color, bool foreground, bool stroke) override
    {
        // The colours go into a new attribute object, so a text fetched earlier through
        // storageText keeps the old ones and can be put back. Changing the object in place would
        // alter that saved text too. Only the first run is recoloured, which is enough for the
        // single run shadowTestText makes.
        auto attributes = std::make_shared<TextRunAttributes>(*text.runs.front().attributes);
        const Color shadowColor = Color::srgb(color.red, color.green, color.blue, color.alpha);
        if (foreground)
            attributes->foreColor = shadowColor;
        if (stroke)
            attributes->strokeColor = shadowColor;
        text.runs.front().attributes = attributes;
    }

    AttributedText text;
};

class ShadowContainer : public TextShadowContainer {
public:
    Rect containerRect() const override { return rect; }
    double containerDegrees() const override { return degrees; }
    bool canCache() const override { return caches; }
    void drawGlyphs(GraphicsContext &, Point, TextShadowStorage &storage, const GraphicsColor &) override
    {
        // The cast holds only because these tests pass a ShadowStorage, and it must have at least
        // one run. The colour argument is ignored: what is noted is the storage's colours at the
        // moment of drawing.
        const auto &attributes = static_cast<ShadowStorage &>(storage).text.runs.front().attributes;
        drawnFore = attributes->foreColor;
        drawnStroke = attributes->strokeColor;
        ++draws;
    }

    Rect rect{{10, 20}, {100, 30}};
    double degrees = 0;
    bool caches = false;
    std::optional<Color> drawnFore;
    std::optional<Color> drawnStroke;
    int draws = 0;
};

// Only the switch, the method and the colour are set. The shift and the pivot stay at their
// defaults, and the numbers expected in the tests depend on them.
CLVMutableShadow vectorTextShadow()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(ShadowMethod::Vector);
    shadow.setShadowColor(Color::srgb(1, 0, 0));
    return shadow;
}

// The expected points are written to three decimals, hence the tolerance of a thousandth.
void expectPointNear(Point actual, Point expected, const char *what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(TextShadow, thePivotGrowsWithTheFirstFontAboveThreePoints)
{
    const CLVMutableShadow shadow = vectorTextShadow();  // pivot fraction 0.1 at 225 degrees
    // The radius is five times the font size: 12 points give 60, a tenth of that is 6, and 6 times
    // 0.7071 is 4.243. At 225 degrees the pivot lies to the left and, with y growing downwards,
    // below.
    expectPointNear(pivotPointWithFirstFontSize(shadow, 12), {-4.243, 4.243}, "12 points: radius 60");
    // Sizes under 3 count as 3, so the radius is 15 and each part 1.5 times 0.7071, or 1.061.
    expectPointNear(pivotPointWithFirstFontSize(shadow, 2), {-1.061, 1.061}, "2 points: radius 15");
    expectPointNear(pivotPointWithFirstFontSize(shadow, 0), {-1.061, 1.061}, "no font: radius 15");
    expectPointNear(pivotPointWithFirstFontSize(shadow, std::nullopt), {0, 0}, "empty text");
}

TEST(TextShadow, aScaledTextAreaKeepsItsShiftOnThePageWhenDrawingOnly)
{
    const CLVMutableShadow shadow = vectorTextShadow();
    const Point shift = shadow.shadowShift();
    ASSERT_NEAR(shift.x, 8.485, 1e-3);
    const Rect rect{{100, 50}, {80, 20}};
    const AffineTransform doubled = AffineTransform::scaling(2, 1);

    const AffineTransform drawing = directDrawTextShadowTransform(shadow, rect, 12, doubled);
    // The area's own transform will double x, so the shift of 8.485 is halved to 4.243 beforehand
    // and comes out as 8.485 on the page. The y scale is 1 and leaves that part as it is.
    expectPointNear(drawing.transformPoint({0, 0}), Point{100 + 4.243, 50 + 8.485}, "drawing divides by the scale");
    const AffineTransform bounds = boundsTextShadowTransform(shadow, rect, 12);
    expectPointNear(bounds.transformPoint({0, 0}), Point{100 + 8.485, 50 + 8.485}, "bounds do not compensate");
    // Dividing by 1.004 would give 8.451, which is 0.034 off and well outside the tolerance, so
    // this point shows that no division took place.
    const AffineTransform nearlyOne = directDrawTextShadowTransform(shadow, rect, 12, AffineTransform::scaling(1.004, 1));
    expectPointNear(nearlyOne.transformPoint({0, 0}), Point{108.485, 58.485}, "a scale within 0.005 of 1");

    // With the user matrix active the pivot moves the shadow too; the SVG form turns about the
    // bounds' origin and does not compensate.
    CLVMutableShadow matrix = vectorTextShadow();
    matrix.setShadowAffineMatrixOn(true);
    // The pivot counts only while the matrix is active, so the expected points below would mean
    // nothing if this did not hold.
    ASSERT_TRUE(matrix.shadowAffineMatrixActive());
    const AffineTransform pivoted = boundsTextShadowTransform(matrix, rect, 12);
    // The pivot of (-4.243, 4.243) is added to the shift, which puts the point at about (104.242,
    // 62.728).
    expectPointNear(pivoted.transformPoint({0, 0}), Point{100 + 8.485 - 4.243, 50 + 8.485 + 4.243}, "pivot");
    ShadowTextArea area;
    area.bounds = rect;
    area.contents = shadowTestText(QStringLiteral("Shadow"), 12);
    // Here the bounds' origin is the point mapped, not (0, 0) as above: this transform applies to
    // text that already stands at its place on the page, while the others also carry it there.
    expectPointNear(transformForVectorShadowForText(matrix, area).transformPoint(rect.origin),
                    Point{100 + 8.485 - 4.243, 50 + 8.485 + 4.243}, "SVG form");
}

TEST(TextShadow, theVectorShadowDrawsTheTextShiftedInTheShadowColourAndPutsTheAreaBack)
{
    const CLVMutableShadow shadow = vectorTextShadow();
    ShadowTextArea area;
    area.bounds = Rect{{20, 20}, {140, 40}};
    area.contents = shadowTestText(QStringLiteral("HHHH"), 24);
    area.overlines = true;

    QImage image(220, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the count below would take them for shadow.
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        drawShadowToText(shadow, area);
    }
    // The scope has closed and the context is finished before the pixels are read, so the drawing
    // has reached the image.
    context.finish();

    // Only the shadow is painted: red, and within the shadow's bounds, which lie down-right.
    const Rect covered = shadowBoundsForText(shadow, area);
    expectPointNear(covered.origin, Point{20 + 8.485, 20 + 8.485}, "bounds origin");
    int painted = 0;
    int outside = 0;
    int notRed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Faint pixels at the smoothed edges of the glyphs are left out, as their colour and
            // place say little.
            if (pixel.alpha() < 128)
                continue;
            ++painted;
            // A pixel is judged by its centre. The left bound is 28.485, so column 28 with its
            // centre at 28.5 is inside and column 27 is outside.
            const bool inside = x + 0.5 >= covered.minX() && x + 0.5 <= covered.maxX() && y + 0.5 >= covered.minY()
                                && y + 0.5 <= covered.maxY();
            outside += inside ? 0 : 1;
            // Blue would betray the area's own text drawn along with its shadow.
            notRed += pixel.red() > 200 && pixel.blue() < 60 ? 0 : 1;
        }
    }
    // Without enough painted pixels the two zero counts below would hold for an empty image as
    // well.
    EXPECT_GT(painted, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);

    // The overlines were drawn with the bounds at the origin and the shadow's copy as contents;
    // both are back afterwards.
    EXPECT_EQ(area.overlineBounds, (Rect{{0, 0}, {140, 40}}));
    EXPECT_EQ(area.overlineColor, Color::srgb(1, 0, 0));
    EXPECT_EQ(area.bounds, (Rect{{20, 20}, {140, 40}}));
    EXPECT_EQ(area.contents.runs.front().attributes->foreColor, Color::srgb(0, 0, 1));
}

TEST(TextShadow, annotationTextThatCannotCacheTakesTheShadowColourByItsStrokeAndIsPutBack)
{
    const CLVMutableShadow shadow = vectorTextShadow();
    const Color red = Color::srgb(1, 0, 0);
    const Color blue = Color::srgb(0, 0, 1);
    const Color green = Color::srgb(0, 1, 0);
    struct Case {
        double strokeWidth;
        Color fore;
        Color stroke;
    };
    // The sign of the stroke width decides what is recoloured: 0 paints only the fill, so the
    // stroke stays green; a negative width paints both, so both turn red; a positive width paints
    // only the outline, so the fill stays blue.
    const Case cases[] = {{0, red, green}, {-3, red, red}, {3, blue, red}};
    for (const Case &c : cases) {
        // Storage and container are new for each case, so the count of one draw and the noted
        // colours belong to that case alone.
        ShadowStorage storage;
        storage.text = shadowTestText(QStringLiteral("along"), 12, c.strokeWidth);
        ShadowContainer container;
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            drawShadowToTextStor(shadow, container, storage);
        }
        context.finish();
        // The noted colours are empty until a draw has happened, so the case stops here if there
        // was none or more than one.
        ASSERT_EQ(container.draws, 1) << c.strokeWidth;
        EXPECT_EQ(container.drawnFore, c.fore) << c.strokeWidth;
        EXPECT_EQ(container.drawnStroke, c.stroke) << c.strokeWidth;
        EXPECT_EQ(storage.text.runs.front().attributes->foreColor, blue) << "own colours back";
        EXPECT_EQ(storage.text.runs.front().attributes->strokeColor, green);
    }

    // A container that caches colours its glyphs itself; an empty storage draws nothing.
    ShadowStorage storage;
    storage.text = shadowTestText(QStringLiteral("x"), 12, 3);
    ShadowContainer caching;
    // With caching on, the storage is expected to keep its own colours, and the shadow's colour
    // reaches the container only as an argument.
    caching.caches = true;
    ShadowStorage empty;
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        applyShadowToTextStorage(shadow, caching, storage);
        // This storage has no runs at all, so drawGlyphs must not be reached: it would take the
        // front of an empty list. The count of 1 below belongs to the other storage.
        applyShadowToTextStorage(shadow, caching, empty);
    }
    context.finish();
    EXPECT_EQ(caching.draws, 1);
    // With a stroke width of 3, the container that cannot cache saw a red stroke. Green here shows
    // that the storage was not recoloured on this path.
    EXPECT_EQ(caching.drawnStroke, green);

    // The storage's bounds: the container's rectangle moved by the shift and turned.
    const Rect moved = boundsRectForTextContainer(shadow, caching, storage);
    // The rectangle starts at (10, 20), so the shift alone takes it to (18.485, 28.485).
    expectPointNear(moved.origin, Point{10 + 8.485, 20 + 8.485}, "unturned");
    caching.degrees = 90;
    // A quarter turn swaps the sides of the 100 by 30 rectangle. The small tolerance is for the
    // sine and cosine, which are not exact at 90 degrees.
    const Rect turned = boundsRectForTextContainer(shadow, caching, storage);
    EXPECT_NEAR(turned.size.width, 30, 1e-6);
    EXPECT_NEAR(turned.size.height, 100, 1e-6);
}

} // namespace
} // namespace velloran::test
