// Painted paths and clipping: the style of fills and strokes, winding by the operator, crops of
// graphics under a clip (dropped outside its box, left whole inside a rectangle, else cropped
// and tagged crop path, crop, graphic), images whole inside any clip's box, clips intersected
// only over a clip of more than one element, and a clip that shares no area with the one in
// effect (or an empty clip) hiding what follows while its state lasts.
#include "PdfCaptureTestScanner.h"

#include "attributes/CLVGradientFill.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "platform/GraphicsContext.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CaptureRig;

// A circle of radius r about (cx, cy), as four curves.
QByteArray circle(double cx, double cy, double r)
{
    const double k = 0.5523 * r;
    auto n = [](double v) { return QByteArray::number(v); };
    return n(cx + r) + " " + n(cy) + " m " + n(cx + r) + " " + n(cy + k) + " " + n(cx + k) + " " + n(cy + r) + " " + n(cx)
           + " " + n(cy + r) + " c " + n(cx - k) + " " + n(cy + r) + " " + n(cx - r) + " " + n(cy + k) + " " + n(cx - r)
           + " " + n(cy) + " c " + n(cx - r) + " " + n(cy - k) + " " + n(cx - k) + " " + n(cy - r) + " " + n(cx) + " "
           + n(cy - r) + " c " + n(cx + k) + " " + n(cy - r) + " " + n(cx + r) + " " + n(cy - k) + " " + n(cx + r) + " "
           + n(cy) + " c h ";
}

const CLVBezier *bezierAt(CaptureRig &rig, std::size_t i)
{
    return i < rig.graphics().size() ? dynamic_cast<const CLVBezier *>(rig.graphics()[i].get()) : nullptr;
}

const CLVCrop *cropAt(CaptureRig &rig, std::size_t i)
{
    return i < rig.graphics().size() ? dynamic_cast<const CLVCrop *>(rig.graphics()[i].get()) : nullptr;
}

TEST(PdfPaintClip, fillsAndStrokesTakeTheStateAndTheWindingOfTheirOperator)
{
    CaptureRig rig;
    rig.run("1 0 0 RG 0 0 1 rg 3 w [2 1] 0 d 2 0 0 2 10 10 cm 0 0 5 5 re f* 0 0 5 5 re S 0 0 5 5 re B n f");
    ASSERT_EQ(rig.graphics().size(), 4u);  // B makes two, the fill first; an empty path none
    const CLVBezier *fill = bezierAt(rig, 0);
    ASSERT_TRUE(fill);
    const auto &fillStyle = *fill->graphicStyle();
    EXPECT_TRUE(fillStyle.drawsFill());
    EXPECT_FALSE(fillStyle.drawsLine());
    EXPECT_EQ(fillStyle.clvWindingRule(), WindingRule::EvenOdd);
    EXPECT_EQ(fillStyle.fillColor(), Color::srgb(0, 0, 1));
    EXPECT_EQ(fill->path().bounds(), Rect(10, 10, 10, 10));  // through the transformation
    EXPECT_TRUE(fill->dashPattern()->dash());
    const CLVBezier *stroke = bezierAt(rig, 1);
    ASSERT_TRUE(stroke);
    EXPECT_TRUE(stroke->graphicStyle()->drawsLine());
    EXPECT_FALSE(stroke->graphicStyle()->drawsFill());
    EXPECT_EQ(stroke->graphicStyle()->lineColor(), Color::srgb(1, 0, 0));
    EXPECT_DOUBLE_EQ(stroke->graphicStyle()->lineWidth(), 6.0);
    EXPECT_EQ(stroke->graphicStyle()->clvWindingRule(), WindingRule::EvenOdd);  // S leaves it
    EXPECT_FALSE(stroke->graphicPattern()->patternFill());
    EXPECT_EQ(bezierAt(rig, 2)->graphicStyle()->clvWindingRule(), WindingRule::NonZero);
    EXPECT_TRUE(bezierAt(rig, 3)->graphicStyle()->drawsLine());
}

TEST(PdfPaintClip, aPatternFillPaintsWithThePatternInsteadOfTheFill)
{
    CaptureRig rig;
    const PdfObject image = rig.stream("<< /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                       QByteArray("\x80", 1));
    const PdfObject cell = rig.stream("<< /PatternType 1 /PaintType 1 /Resources << /XObject << /I " + CaptureRig::ref(image)
                                          + " >> >> >>",
                                      "/I Do");
    rig.run("/Pattern cs /P scn 0 0 4 4 re f", "<< /Pattern << /P " + CaptureRig::ref(cell) + " >> >>");
    ASSERT_EQ(rig.graphics().size(), 1u);
    const CLVBezier *fill = bezierAt(rig, 0);
    ASSERT_TRUE(fill);
    EXPECT_FALSE(fill->graphicStyle()->drawsFill());
    EXPECT_TRUE(fill->graphicPattern()->patternFill());
}

TEST(PdfPaintClip, aShadingPatternOnAStrokeFillsTheLinesOutlineWithTheGradient)
{
    CaptureRig rig;
    const QByteArray pattern = "<< /Pattern << /S << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB"
                               " /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1]"
                               " /N 1 >> >> >> >> >>";
    // The line 10 wide from (0, 50) to (100, 50): its outline 100 by 10, filled with the
    // gradient, no line drawn; a colour set afterwards strokes plainly again.
    rig.run("10 w /Pattern CS /S SCN 0 50 m 100 50 l S 0 0 1 RG 0 20 m 100 20 l S", pattern);
    ASSERT_EQ(rig.graphics().size(), 2u);
    const CLVBezier *shaded = bezierAt(rig, 0);
    ASSERT_TRUE(shaded);
    EXPECT_FALSE(shaded->graphicStyle()->drawsLine());
    ASSERT_TRUE(shaded->gradientFill() && shaded->gradientFill()->pdfFunction());
    const Rect bounds = shaded->bezPath()->bounds();
    EXPECT_NEAR(bounds.width(), 100, 0.01);
    EXPECT_NEAR(bounds.height(), 10, 0.01);
    const CLVBezier *plain = bezierAt(rig, 1);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->graphicStyle()->drawsLine());
    EXPECT_FALSE(plain->gradientFill() && plain->gradientFill()->pdfFunction());
}

TEST(PdfPaintClip, aShadingPatternOnADashedStrokeFillsTheOutlineOfEachDash)
{
    const QByteArray pattern = "<< /Pattern << /S << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB"
                               " /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1]"
                               " /N 1 >> >> >> >> >>";
    struct Case {
        const char *dash;
        std::vector<double> inside, outside;  // along the line
    };
    const Case cases[] = {
        {"[20 10] 0 d", {10, 40, 95}, {25, 55, 85}},
        {"[20] 0 d", {10, 50, 90}, {30, 70}},  // one length: dash and gap alike
        {"[] 0 d", {10, 25, 55, 85}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dash);
        CaptureRig rig;
        rig.run(QByteArray("10 w /Pattern CS /S SCN ") + c.dash + " 0 50 m 100 50 l S", pattern);
        ASSERT_EQ(rig.graphics().size(), 1u);
        const CLVBezier *shaded = bezierAt(rig, 0);
        ASSERT_TRUE(shaded && shaded->gradientFill());
        const QPainterPath outline = shaded->bezPath()->toQPainterPath();
        for (const double x : c.inside)
            EXPECT_TRUE(outline.contains(QPointF(x, 50))) << x;
        for (const double x : c.outside)
            EXPECT_FALSE(outline.contains(QPointF(x, 50))) << x;
    }
}

TEST(PdfPaintClip, aTurnedTilingFillsWithAPictureOfItsLattice)
{
    CaptureRig rig;
    // A cell of 20: a red square in its corner on blue, the cell turned a quarter: cell (x, y)
    // lies at (50 - y, x).
    const PdfObject cell = rig.stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20"
                                      " /YStep 20 /Resources << >> /Matrix [0 1 -1 0 50 0] >>",
                                      "0 0 1 rg 0 0 20 20 re f 1 0 0 rg 0 0 10 10 re f");
    rig.run("/Pattern cs /P scn 0 0 100 100 re f", "<< /Pattern << /P " + CaptureRig::ref(cell) + " >> >>");
    ASSERT_EQ(rig.graphics().size(), 1u);
    const auto image = std::dynamic_pointer_cast<CLVImage>(rig.graphics()[0]);
    ASSERT_TRUE(image);
    const Rect bounds = image->hiddenBounds();
    EXPECT_NEAR(bounds.width(), 100, 0.5);
    EXPECT_NEAR(bounds.height(), 100, 0.5);
    const QImage picture = image->image();
    const double scale = picture.width() / bounds.width();
    const auto at = [&](double x, double y) { return QColor(picture.pixel(int(x * scale), int(y * scale))); };
    for (const auto &[x, y] : {std::pair{45.0, 5.0}, std::pair{25.0, 5.0}, std::pair{45.0, 25.0}})
        EXPECT_EQ(at(x, y), QColor(Qt::red)) << x << ", " << y;
    for (const auto &[x, y] : {std::pair{35.0, 5.0}, std::pair{45.0, 15.0}, std::pair{15.0, 85.0}})
        EXPECT_EQ(at(x, y), QColor(Qt::blue)) << x << ", " << y;
}

TEST(PdfPaintClip, textInTheClippingModesClipsWithItsGlyphs)
{
    const QByteArray font = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /DejaVuSans-Bold >> >> >>";
    struct Row {
        const char *name;
        const char *mode;
        std::size_t texts;  // text areas placed
    };
    for (const Row &row : {Row{"mode 7 only clips", "7", 0}, Row{"mode 4 fills and clips", "4", 1}}) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        rig.run(QByteArray("BT /F1 60 Tf ") + row.mode + " Tr 10 20 Td (CLIP) Tj ET 0 0 1 rg 0 0 200 100 re f", font);
        std::size_t texts = 0;
        CLVCrop *crop = nullptr;
        for (const auto &graphic : rig.graphics()) {
            texts += dynamic_cast<const CLVTextArea *>(graphic.get()) != nullptr;
            if (auto *c = dynamic_cast<CLVCrop *>(graphic.get()))
                crop = c;
        }
        EXPECT_EQ(texts, row.texts);
        // The rectangle is cropped to the glyphs: a crop within the text's extent.
        ASSERT_NE(crop, nullptr);
        const Rect box = crop->hiddenBounds();
        EXPECT_LT(box.width(), 200.0);
        EXPECT_LT(box.height(), 100.0);
        EXPECT_GT(box.width(), 60.0);
    }
}

TEST(PdfPaintClip, clippedGraphicsAreDroppedLeftWholeOrCropped)
{
    struct Row {
        const char *name;
        QByteArray content;
        int kind;  // 0 dropped, 1 whole, 2 cropped
    };
    const std::vector<Row> rows = {
        {"a line inside a clipping rectangle", "0 0 100 100 re W n 10 50 m 90 50 l S", 1},
        {"a line inside a clipping circle", circle(50, 50, 45) + "W n 10 50 m 90 50 l S", 2},
        {"a rectangle outside the clip's box", "0 0 10 10 re W n 50 50 10 10 re f", 0},
        {"a rectangle reaching out of a rectangular clip", "0 0 10 10 re W n 5 5 10 10 re f", 2},
        {"an even-odd clip", "0 0 100 100 re 20 20 60 60 re W* n 10 10 80 80 re f", 2},
        // Writers clip to an outline twice, closed and then open with a stray move after the
        // first, inside a rectangle around it: the outline stays the clip.
        {"the same circle clipped twice, closed and open, in its box",
         "5 5 90 90 re W n " + circle(50, 50, 45) + "95 50 m W n " + circle(50, 50, 45).chopped(2) + "W n 5 5 90 90 re W n "
         "10 10 80 80 re f", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        rig.run(row.content);
        if (row.kind == 0) {
            EXPECT_TRUE(rig.graphics().empty());
            continue;
        }
        ASSERT_EQ(rig.graphics().size(), 1u);
        if (row.kind == 1) {
            EXPECT_TRUE(bezierAt(rig, 0));
            continue;
        }
        const CLVCrop *crop = cropAt(rig, 0);
        ASSERT_TRUE(crop);
        ASSERT_EQ(crop->groupArray().size(), 2u);
        const auto &graphic = crop->groupArray()[0];
        const auto &path = crop->groupArray()[1];
        EXPECT_EQ(crop->cropPath(), path);
        EXPECT_EQ(crop->cropPathID(), path->graphicTagString());
        // tags taken in the order crop path, crop, graphic
        EXPECT_TRUE(isValidGraphicTag(path->graphicTag()));
        EXPECT_LT(path->graphicTag() & 0xFF, 0x100u);
        EXPECT_NE(path->graphicTagString(), crop->graphicTagString());
        EXPECT_NE(crop->graphicTagString(), graphic->graphicTagString());
        EXPECT_EQ(graphicTagFromString(path->graphicTagString()), path->graphicTag());
        EXPECT_FALSE(path->graphicStyle()->drawsFill());
    }
}

TEST(PdfPaintClip, aSecondClipIntersectsOnlyAClipOfMoreThanOneElement)
{
    CaptureRig rig;
    rig.run("0 0 100 100 re W n 50 0 100 100 re W n");
    // both rectangles: the overlap
    EXPECT_EQ(rig.state().clippingPathCaptureState().bounds(), Rect(50, 0, 50, 100));
    EXPECT_EQ(rig.state().clippingPathCaptureState().windingRule(), WindingRule::NonZero);

    CaptureRig single;
    single.run("10 10 m W n 50 0 100 100 re W* n");
    // the first clip holds one element only: the second replaces it
    EXPECT_EQ(single.state().clippingPathCaptureState().bounds(), Rect(50, 0, 100, 100));
    EXPECT_EQ(single.state().clippingPathCaptureState().windingRule(), WindingRule::EvenOdd);
}

TEST(PdfPaintClip, aClipSharingNoAreaOrAnEmptyClipHidesWhatFollowsWhileItsStateLasts)
{
    CaptureRig rig;
    rig.run("q 0 0 10 10 re W n q 50 50 10 10 re W n 0 0 100 100 re f 5 5 m 6 6 l S Q 2 2 4 4 re f Q 0 0 1 1 re f");
    // inside the disjoint clip nothing shows; after its Q the first clip holds again; after the
    // outer Q nothing clips
    ASSERT_EQ(rig.graphics().size(), 2u);
    EXPECT_TRUE(bezierAt(rig, 0));
    EXPECT_EQ(bezierAt(rig, 0)->path().bounds(), Rect(2, 2, 4, 4));
    EXPECT_EQ(bezierAt(rig, 1)->path().bounds(), Rect(0, 0, 1, 1));

    CaptureRig empty;
    empty.run("q W n 0 0 5 5 re f Q 0 0 5 5 re f");
    EXPECT_EQ(empty.graphics().size(), 1u);

    // two clips whose boxes overlap only thinly are the path kernel's no answer: as ever, no clip
    CaptureRig thin;
    thin.run("0 0 10 10 re W n 9.5 0 10 10 re W n 0 0 30 30 re f");
    ASSERT_EQ(thin.graphics().size(), 1u);
    EXPECT_TRUE(bezierAt(thin, 0));
}

TEST(PdfPaintClip, imagesInsideAnyClipsBoxAreWholeAndNeverCroppedUnderThePatternSpace)
{
    const QByteArray image = "/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray";
    struct Row {
        const char *name;
        QByteArray content;
        bool cropped;
    };
    const std::vector<Row> rows = {
        {"inside the bounds of a circular clip", circle(50, 50, 50) + "W n q 20 0 0 20 40 40 cm /I Do Q", false},
        {"0.01 beyond a rectangular clip", "0 0 10 10 re W n q 10.01 0 0 10 0 0 cm /I Do Q", true},
        {"under the Pattern fill space", "0 0 10 10 re W n /Pattern cs q 20 0 0 20 0 0 cm /I Do Q", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CaptureRig rig;
        const PdfObject xobject = rig.stream("<< " + image + " >>", QByteArray("\xff", 1));
        rig.run(row.content, "<< /XObject << /I " + CaptureRig::ref(xobject) + " >> >>");
        ASSERT_EQ(rig.graphics().size(), 1u);
        EXPECT_EQ(cropAt(rig, 0) != nullptr, row.cropped);
        if (row.cropped) {
            const auto &path = cropAt(rig, 0)->groupArray()[1];
            EXPECT_FALSE(path->graphicStyle()->drawsLine());
            EXPECT_FALSE(path->graphicStyle()->drawsFill());
        }
    }
}

// A page of clipped shapes (a circle clipping a square, a rectangle inside its clip, a clip that
// shares nothing with the clip around it, an even-odd ring) drawn from its captured graphics
// agrees with poppler's rendering of the page, pixel by pixel away from the edges.
TEST(PdfPaintClip, capturedShapesDrawAsPopplerDrawsThePage)
{
    const QString fixture = test::testDataPath(QStringLiteral("pdf/clipped-shapes.pdf"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), fixture, folder.filePath("reference")});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0)
        GTEST_SKIP() << "pdftoppm is not at hand";
    const QImage reference(folder.filePath("reference.png"));
    ASSERT_EQ(reference.size(), QSize(100, 100));

    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto pdf = PdfDocument::fromBytes(file.readAll());
    ASSERT_TRUE(pdf);
    PdfCaptureContext context(*pdf, nullptr, {});
    test::installCaptureTestOperators(context);
    // The page's upward axis into the document's downward one.
    context.currentState().setTransformCaptureState({1, 0, 0, -1, 0, 100});
    const PdfPage page = pdf->page(0);
    context.scanStream(page.contents, CLVPDFResourceContent(page.dictionary, page.contents, &context.scanner()));
    ASSERT_EQ(context.capturedGraphics().size(), 4u);  // the hidden square is not among them

    std::unique_ptr<GraphicsContext> drawing = GraphicsContext::makeImageContext({100, 100}, 1);
    {
        const GraphicsContextScope scope(*drawing);
        for (const auto &graphic : context.capturedGraphics())
            graphic->drawWithRect(Rect(0, 0, 100, 100), nullptr, 0);
    }
    drawing->finish();
    QImage drawn(100, 100, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.drawImage(0, 0, drawing->takeImage());
    }
    int differing = 0;
    for (int y = 1; y < 99; y += 2) {
        for (int x = 1; x < 99; x += 2) {
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = reference.pixelColor(x, y);
            const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            if (distance > 60)
                ++differing;
        }
    }
    // Only antialiased edge pixels may differ.
    EXPECT_LT(differing, 60) << "of 2,401 pixels compared";
    EXPECT_EQ(drawn.pixelColor(50, 50), QColor(0, 0, 255));
    EXPECT_EQ(drawn.pixelColor(75, 25), QColor(255, 255, 255)) << "the square is cut by the circle";
    EXPECT_EQ(drawn.pixelColor(25, 25), QColor(0, 128, 0)) << "the ring, top left";
    EXPECT_EQ(drawn.pixelColor(15, 15), QColor(255, 255, 255)) << "the ring's hole";
    EXPECT_EQ(drawn.pixelColor(15, 85), QColor(255, 0, 0)) << "the square inside its rectangular clip";
    EXPECT_EQ(drawn.pixelColor(80, 85).red(), 255) << "the orange under its clip";
    EXPECT_EQ(drawn.pixelColor(55, 85), QColor(255, 255, 255)) << "orange cut by its clip";
}

} // namespace
} // namespace velloran
