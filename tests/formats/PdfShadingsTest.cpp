// Axial and radial shading dictionaries read into gradient fills.
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/keynote/KeynoteStyles.h"
#include "formats/pdf/PdfShadings.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Builds tiny PDFs in memory and checks how their shading dictionaries turn into gradient fills,
// first through direct calls and then through a page capture. ShadingFile writes the document and
// hands out its shading object, which the tests pass to the axial or radial reader together with a
// colour space. ShadingCapture goes the longer way: it scans a content stream against the same
// page, so the clip, the name lookup and the shading type decide what graphic comes out. The
// document has to outlive both the shading object and the capture context built on it.
constexpr char kRedToBlue[] = "/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8";

// A one-page PDF whose page resources name the shading "Sh" (its entries given, its "Function" a
// stream of the function entries and data); the document stays open while the object is used.
struct ShadingFile {
    // The entries must not carry a /Function of their own, since object 5 is appended as one.
    // Sample data holds zero bytes, so callers pass its length explicitly; a plain C string would
    // end at the first zero. The default is two RGB samples of three bytes each, red then blue.
    ShadingFile(const QByteArray &entries, const QByteArray &function = kRedToBlue,
                const QByteArray &data = QByteArray("\xFF\x00\x00\x00\x00\xFF", 6))
    {
        // The position in this list fixes the object number: index 0 is object 1, so the shading
        // is object 4 and its function object 5. The references inside the strings rely on that
        // order.
        const QList<QByteArray> objects{
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /Shading << /Sh 4 0 R >> >> >>",
            "<< " + entries + " /Function 5 0 R >>",
            "<< " + function + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream",
        };
        QByteArray pdf("%PDF-1.4\n");
        QByteArray table;
        for (int i = 0; i < int(objects.size()); ++i) {
            // The offset is taken before the object is appended, so it points at the first byte of
            // "N 0 obj". Padding to ten digits keeps each entry at the 20 bytes that a
            // cross-reference table requires.
            table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const qsizetype xref = pdf.size();
        // Six entries: the free entry 0 and the five objects. Adding or removing an object means
        // changing both this count and /Size.
        pdf += "xref\n0 6\n0000000000 65535 f \n" + table + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        doc = PdfDocument::fromBytes(pdf);
        // If the document can't be opened, the shading keeps its default value, so tests assert on
        // the dictionary or the document before relying on it.
        if (doc)
            shading = doc->page(0).resources.value("Shading").value("Sh");
    }
    // Declared before the shading so that it is destroyed after it.
    std::unique_ptr<PdfDocument> doc;
    PdfObject shading;
};

// The space is handed to the readers as an argument, which is why several dictionaries below get
// by without a /ColorSpace. Its three components match the three outputs of kRedToBlue.
const PdfShadingColorSpace kRgb{ColorModel::RGB, 3, nullptr};

} // namespace

TEST(PdfShadings, axialShadingsBecomeShadeFillsAlongTheirAxis)
{
    const ShadingFile up("/ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 0 100]");
    ASSERT_TRUE(up.shading.isDictionary());
    const std::shared_ptr<const CLVGradientFill> fill = pdfAxialShadingFill(up.shading, kRgb);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gradientFillType(), GradientFillType::Shade);
    // The axis runs from (0, 0) to (0, 100), straight up, so its direction is a quarter turn.
    EXPECT_NEAR(fill->gradientAngle(), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(fill->startGradientColor(), Color::srgb(1, 0, 0, 1));
    EXPECT_EQ(fill->endGradientColor(), Color::srgb(0, 0, 1, 1));
    ASSERT_TRUE(fill->pdfFunction());
    // Halfway between the samples (1, 0, 0) and (0, 0, 1), linear interpolation gives (0.5, 0,
    // 0.5).
    EXPECT_EQ(fill->colorForPercent(0.5), Color::srgb(0.5, 0, 0.5, 1));
    // Keynote's two-colour gradient cannot carry a function: the fill goes out as its picture.
    EXPECT_FALSE(keynoteGradientSupported(*fill));

    // The axis points from x = 100 back to x = 0, which gives half a turn; swapping the two ends
    // would give 0. The coordinates mix integers and a real on purpose, as both must be read as
    // numbers.
    const ShadingFile left("/ShadingType 2 /Coords [100 0 0.0 0] /Domain [0 1]");
    EXPECT_NEAR(pdfAxialShadingFill(left.shading, kRgb)->gradientAngle(), std::numbers::pi, 1e-9);
    EXPECT_NEAR(pdfAxialGradientAngle(0, 0, 100, 100), std::numbers::pi / 4, 1e-9);

    // Grey and CMYK functions in their spaces; a space of another model draws by the outputs.
    const ShadingFile grey("/ShadingType 2 /Coords [0 0 1 0]", "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8",
                           QByteArray("\x00\xFF", 2));
    const auto greyFill = pdfAxialShadingFill(grey.shading, PdfShadingColorSpace{ColorModel::Gray, 1, nullptr});
    ASSERT_TRUE(greyFill);
    EXPECT_EQ(greyFill->startGradientColor()->space, CLVSupportedColorSpace::Gray);
    // With no colour model given, the function's single output selects grey.
    const auto indexed = pdfAxialShadingFill(grey.shading, PdfShadingColorSpace{std::nullopt, 1, nullptr});
    ASSERT_TRUE(indexed && indexed->pdfFunction());
    EXPECT_EQ(indexed->startGradientColor()->space, CLVSupportedColorSpace::Gray);
    // Two samples of four bytes: no ink at the start, full cyan at the end.
    const ShadingFile cmyk("/ShadingType 2 /Coords [0 0 1 0]",
                           "/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [2] /BitsPerSample 8",
                           QByteArray("\x00\x00\x00\x00\xFF\x00\x00\x00", 8));
    const auto cmykFill = pdfAxialShadingFill(cmyk.shading, PdfShadingColorSpace{ColorModel::CMYK, 4, nullptr});
    ASSERT_TRUE(cmykFill);
    EXPECT_EQ(cmykFill->endGradientColor()->space, CLVSupportedColorSpace::CMYK);
}

TEST(PdfShadings, anAxialFillDrawsItsFunctionAlongTheAxis)
{
    // Red, green, blue along x: the middle is the function's, not a blend of the ends.
    const ShadingFile file("/ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]",
                           "/FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [3] /BitsPerSample 8",
                           QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9));
    // The three samples sit at 0, 0.5 and 1, so the middle is pure green, where a blend of the end
    // colours would give (0.5, 0, 0.5).
    const auto fill = pdfAxialShadingFill(file.shading, kRgb);
    ASSERT_TRUE(fill);
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        GraphicsContext context(image, 1);
        BezierPath outline;
        // The outline is 200 wide while the axis is 100 long. Green is expected at x = 100 and
        // blue near x = 195, so the gradient is stretched over the outline and not laid out by the
        // raw coordinates.
        outline.appendRect(Rect{{0, 0}, {200, 40}});
        fill->drawGradientFill(context, &outline);
        // Drawing is finished and the context closed before the pixels are read.
        context.finish();
    }
    // The tolerance leaves room for sampling beside the exact stops: at x = 4 the function is
    // about 0.02 along, which already mixes in some 11 levels of green. The white background would
    // still fail, being 255 off in two channels for each expected colour.
    const auto near = [&](int x, QRgb want) {
        const QRgb got = image.pixel(x, 20);
        return std::abs(qRed(got) - qRed(want)) < 40 && std::abs(qGreen(got) - qGreen(want)) < 40 &&
               std::abs(qBlue(got) - qBlue(want)) < 40;
    };
    EXPECT_TRUE(near(4, qRgb(255, 0, 0))) << std::hex << image.pixel(4, 20);
    EXPECT_TRUE(near(100, qRgb(0, 255, 0))) << std::hex << image.pixel(100, 20);
    EXPECT_TRUE(near(195, qRgb(0, 0, 255))) << std::hex << image.pixel(195, 20);
}

TEST(PdfShadings, shadingsThatDoNotQualifyAddNothing)
{
    struct Case {
        const char *name;
        QByteArray entries;
        QByteArray function;
        QByteArray data;
        std::optional<PdfShadingColorSpace> space;
    };
    const QByteArray rgbData("\xFF\x00\x00\x00\x00\xFF", 6);
    // Each row spoils one thing and keeps the rest usable, so a refusal can be put down to the
    // property in its name.
    const Case cases[] = {
        {"postscript function", "/ShadingType 2 /Coords [0 0 1 0]", "/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
         "", kRgb},
        {"one output in RGB", "/ShadingType 2 /Coords [0 0 1 0]", "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8",
         QByteArray("\x00\xFF", 2), kRgb},
        {"reversed function domain", "/ShadingType 2 /Coords [0 0 1 0]",
         "/FunctionType 0 /Domain [1 0] /Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8", rgbData, kRgb},
        {"three coordinates", "/ShadingType 2 /Coords [0 0 1]", kRedToBlue, rgbData, kRgb},
        {"a name among the coordinates", "/ShadingType 2 /Coords [0 0 /x 1]", kRedToBlue, rgbData, kRgb},
        {"no colour space", "/ShadingType 2 /Coords [0 0 1 0]", kRedToBlue, rgbData, std::nullopt},
    };
    for (const Case &c : cases) {
        const ShadingFile file(c.entries, c.function, c.data);
        // Shows that the file itself was read, so the missing fill below comes from the shading's
        // contents and not from a broken PDF.
        ASSERT_TRUE(file.shading.isDictionary()) << c.name;
        EXPECT_FALSE(pdfAxialShadingFill(file.shading, c.space)) << c.name;
    }
    // A radial shading needs six numbers, two centres with a radius each; five are refused.
    const ShadingFile fiveForRadial("/ShadingType 3 /Coords [0 0 0 0 0]");
    EXPECT_FALSE(pdfRadialShadingFill(fiveForRadial.shading, kRgb));
}

TEST(PdfShadings, domainAndExtendFallBackToTheirDefaults)
{
    // Kept alive for the whole test, since the lambda parses through it.
    auto doc = PdfDocument::empty();
    const auto read = [&](const char *text) { return doc->parseObject(text); };
    EXPECT_EQ(pdfShadingDomain(read("<< /Domain [0.25 2] >>")), (std::pair<double, double>{0.25, 2}));
    // A wrong count drops the whole array for the default; the first two numbers are not salvaged.
    // The same holds below when one element has the wrong type.
    EXPECT_EQ(pdfShadingDomain(read("<< /Domain [0 1 2] >>")), (std::pair<double, double>{0, 1}));
    EXPECT_EQ(pdfShadingDomain(read("<< /Domain [0 (x)] >>")), (std::pair<double, double>{0, 1}));
    EXPECT_EQ(pdfShadingExtend(read("<< /Extend [true false] >>")), (std::pair<bool, bool>{true, false}));
    EXPECT_EQ(pdfShadingExtend(read("<< /Extend [true] >>")), (std::pair<bool, bool>{false, false}));
    // The number 1 does not pass for a boolean, and it takes the valid true beside it down too.
    EXPECT_EQ(pdfShadingExtend(read("<< /Extend [true 1] >>")), (std::pair<bool, bool>{false, false}));
    EXPECT_EQ(pdfAxialCoords(read("<< /Coords [1 2 3 4.5] >>")), (std::array<double, 4>{1, 2, 3, 4.5}));
    EXPECT_FALSE(pdfAxialCoords(read("<< /Coords [1 2 3 4 5] >>")));
    EXPECT_EQ(pdfRadialCoords(read("<< /Coords [1 2 3 4 5 6] >>")), (std::array<double, 6>{1, 2, 3, 4, 5, 6}));

    // The domain becomes the fill's start and finish.
    const ShadingFile file("/ShadingType 2 /Coords [0 0 1 0] /Domain [0.2 0.8]");
    const auto fill = pdfAxialShadingFill(file.shading, kRgb);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->startGradient(), 0.2);
    EXPECT_EQ(fill->finishGradient(), 0.8);
}

TEST(PdfShadings, radialShadingsBecomeSpotFillsRunningOutFromTheCentre)
{
    const ShadingFile file("/ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 50]");
    const std::shared_ptr<const CLVGradientFill> fill = pdfRadialShadingFill(file.shading, kRgb);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gradientFillType(), GradientFillType::Spot);
    // Centred on what it fills until the capture knows the outline.
    EXPECT_EQ(fill->gradientRadius(), 0);
    // The function's end value (blue) at the centre, its start value (red) at the circle.
    EXPECT_EQ(fill->startGradientColor(), Color::srgb(0, 0, 1, 1));
    EXPECT_EQ(fill->endGradientColor(), Color::srgb(1, 0, 0, 1));
    // The function is read backwards: 0.25 along the fill is 0.75 along the function, which gives
    // red 0.25 and blue 0.75.
    EXPECT_EQ(fill->colorForPercent(0.25), Color::srgb(0.25, 0, 0.75, 1));
    EXPECT_EQ(fill->propertyListRepresentation().value(QStringLiteral("GradientFillClass")).toString(),
              QStringLiteral("CLVSpotGradientFill"));
}

// The capture driven by a small scanner of its own: "re" adds a rectangle to the current path,
// "W n" makes it the clip, "sh" paints the named shading of the page's resources.
struct ShadingCapture {
    // Keeps a reference into the file's document, so the file must have opened and must outlive
    // this object. The handlers capture this, so the object has to stay where it was constructed.
    explicit ShadingCapture(const ShadingFile &file) : context(*file.doc, nullptr, PdfCaptureSettings{})
    {
        PdfContentScanner &scanner = context.scanner();
        scanner.setOperator("re", [this](PdfContentScanner &s) {
            // Operands come off the stack last first, and the declarators run left to right, so
            // the order h, w, y, x matters. For "10 20 100 50 re" it yields h = 50, w = 100, y =
            // 20, x = 10.
            const auto h = s.popNumber(), w = s.popNumber(), y = s.popNumber(), x = s.popNumber();
            if (x && y && w && h)
                context.captureCurrentPath().appendRect(Rect{{*x, *y}, {*w, *h}});
        });
        // Takes the current path at once, so it has to come before "n", which empties that path.
        // Without the "n", a later "re" would add to the old rectangle.
        scanner.setOperator("W", [this](PdfContentScanner &) {
            context.currentState().setClippingPathNonZeroCaptureState(context.captureCurrentPath());
        });
        scanner.setOperator("n", [this](PdfContentScanner &) { context.captureCurrentPath() = BezierPath(); });
        scanner.setOperator("sh", [this](PdfContentScanner &s) {
            if (const std::optional<QByteArray> name = s.popName())
                paintPdfShadingNamed(context, *name);
        });
        page = file.doc->page(0);
    }
    CLVGraphic::GraphicList run(const QByteArray &content)
    {
        const PdfObject stream = context.pdf().newStream({}, content);
        // The page dictionary supplies the resources, and through them "Sh" is found by name.
        context.scanStream(stream, CLVPDFResourceContent(page.dictionary, stream, &context.scanner()));
        return context.takeCapturedGraphics();
    }
    PdfCaptureContext context;
    PdfPage page;
};

TEST(PdfShadings, shIsPaintedAsAGradientPathShapedLikeTheClip)
{
    const ShadingFile file("/ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]");
    ASSERT_TRUE(file.doc);
    ShadingCapture capture(file);
    const CLVGraphic::GraphicList graphics = capture.run("10 20 100 50 re W n /Sh sh");
    ASSERT_EQ(graphics.size(), 1u);
    const auto *bezier = dynamic_cast<const CLVBezier *>(graphics.front().get());
    ASSERT_NE(bezier, nullptr);
    ASSERT_TRUE(bezier->gradientFill());
    EXPECT_EQ(bezier->gradientFill()->gradientFillType(), GradientFillType::Shade);
    EXPECT_TRUE(bezier->gradientFill()->pdfFunction());
    // The colour comes from the gradient alone: the style adds neither a flat fill nor a stroke.
    EXPECT_FALSE(bezier->graphicStyle()->drawsFill());
    EXPECT_FALSE(bezier->graphicStyle()->drawsLine());
    ASSERT_TRUE(bezier->bezPath());
    EXPECT_EQ(bezier->bezPath()->bounds(), (Rect{{10, 20}, {100, 50}}));
    EXPECT_EQ(bezier->bezPath()->windingRule(), WindingRule::NonZero);

    // Without a clip, with a clip that hides everything, or of another type: nothing.
    EXPECT_TRUE(ShadingCapture(file).run("/Sh sh").empty());
    // Successive clips intersect. The squares 0 to 10 and 50 to 60 don't meet, so nothing is left
    // to paint.
    EXPECT_TRUE(ShadingCapture(file).run("0 0 10 10 re W n 50 50 10 10 re W n /Sh sh").empty());
    EXPECT_TRUE(ShadingCapture(file).run("0 0 10 10 re W n /Other sh").empty());
    // Coordinates and function would do for an axial shading, so it is the type that rules this
    // one out.
    const ShadingFile mesh("/ShadingType 4 /ColorSpace /DeviceRGB /Coords [0 0 100 0]");
    EXPECT_TRUE(ShadingCapture(mesh).run("0 0 10 10 re W n /Sh sh").empty());
    // A space array, and a colour space whose components do not match the function.
    const ShadingFile grey("/ShadingType 3 /ColorSpace [/DeviceGray] /Coords [0 0 0 0 0 5]");
    // One grey component against a function with three outputs.
    EXPECT_TRUE(ShadingCapture(grey).run("0 0 10 10 re W n /Sh sh").empty());
    const ShadingFile radial("/ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 0 0 5]");
    const CLVGraphic::GraphicList spot = ShadingCapture(radial).run("0 0 10 10 re W n /Sh sh");
    ASSERT_EQ(spot.size(), 1u);
    EXPECT_EQ(spot.front()->gradientFill()->gradientFillType(), GradientFillType::Spot);
    // The spot's centre where the shading's stands: concentric with a clip about its centre,
    // and off by the offset against the half diagonal, towards the shading's centre, otherwise.
    EXPECT_NEAR(spot.front()->gradientFill()->gradientRadius(), 100 * std::hypot(5, 5) / std::hypot(5, 5), 1e-9);
    EXPECT_NEAR(spot.front()->gradientFill()->gradientAngle(), -3 * std::numbers::pi / 4, 1e-9);
    const CLVGraphic::GraphicList centred = ShadingCapture(radial).run("-5 -5 10 10 re W n /Sh sh");
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_NEAR(centred.front()->gradientFill()->gradientRadius(), 0, 1e-9);
    // Still centred on the origin, but no longer square: the shape of the clip alone doesn't move
    // the centre.
    const CLVGraphic::GraphicList right = ShadingCapture(radial).run("-10 -5 20 10 re W n /Sh sh");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(right.front()->gradientFill()->gradientRadius(), 0, 1e-9);
    const CLVGraphic::GraphicList off = ShadingCapture(radial).run("0 -5 20 10 re W n /Sh sh");
    ASSERT_EQ(off.size(), 1u);
    // The clip's centre is (10, 0), so the offset is 10 against a half diagonal of about 11.18,
    // roughly 89.4, pointing left.
    EXPECT_NEAR(off.front()->gradientFill()->gradientRadius(), 100 * 10 / std::hypot(10, 5), 1e-9);
    EXPECT_NEAR(off.front()->gradientFill()->gradientAngle(), std::numbers::pi, 1e-9);
}

} // namespace velloran
