#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/CLVExportData.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "attributes/ExportColorProfiles.h"
#include "formats/export/ExportCanvas.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DrawsForScreen.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/GraphicsContextColor.h"
#include "support/FakeFormatServices.h"
#include "support/TestData.h"
#include "support/TestFonts.h"
#include "text/TextGraphicClasses.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QProcess>

#include <cmath>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

namespace velloran {
namespace {

std::shared_ptr<CLVDocument> openExportDrawing(const QString &path)
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

std::shared_ptr<CLVDocument> openExportFixture(const char *name)
{
    return openExportDrawing(test::testDataPath(QString::fromLatin1(name)));
}

QImage readImage(const QByteArray &data, const char *format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

// A canvas that records what the export did to its handles.
class RecordingExportCanvas final : public ExportCanvas {
public:
    [[nodiscard]] Rect canvasBounds() const override { return {{0, 0}, {700, 900}}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> orderedSelectedGraphics() const override { return selection; }
    [[nodiscard]] bool knobsHidden() const override { return hidden; }
    void setKnobsHidden(bool flag) override
    {
        hidden = flag;
        ++changes;
    }
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    bool hidden = false;
    int changes = 0;
};

struct TiffFacts {
    int samples = 0;
    int photometric = -1;
    int extraSamples = 0;
    float xResolution = 0;
    // The colour space of the embedded ICC profile ("RGB ", "GRAY", "CMYK"), empty without one.
    QByteArray profileSpace;
    // The samples of the middle pixel.
    std::vector<int> middle;
    QSize size;
};

TiffFacts readTiffFacts(const QByteArray &data)
{
    // libtiff reads the bytes through a temporary file.
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(data);
    file.flush();
    TiffFacts facts;
    TIFF *tiff = TIFFOpen(file.fileName().toLocal8Bit().constData(), "r");
    if (!tiff) {
        ADD_FAILURE() << "not a TIFF";
        return facts;
    }
    std::uint16_t samples = 0;
    std::uint16_t photometric = 0;
    std::uint16_t extra = 0;
    std::uint16_t *extraTypes = nullptr;
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &facts.xResolution);
    std::uint32_t profileSize = 0;
    const char *profile = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &profileSize, &profile) && profileSize >= 20)
        facts.profileSpace = QByteArray(profile + 16, 4);
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::uint32_t width = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    facts.size = QSize(int(width), int(height));
    std::vector<std::uint8_t> row(std::size_t(TIFFScanlineSize(tiff)));
    bool read = height > 0;
    for (std::uint32_t y = 0; y <= height / 2 && read; ++y)
        read = TIFFReadScanline(tiff, row.data(), y, 0) >= 0;
    if (read) {
        const std::size_t middle = row.size() / samples / 2 * samples;
        for (std::size_t i = 0; i < samples; ++i)
            facts.middle.push_back(row[middle + i]);
    }
    facts.samples = samples;
    facts.photometric = photometric;
    facts.extraSamples = extra;
    TIFFClose(tiff);
    return facts;
}

TEST(ExportData, antialiasWidensTheBitmapByTwiceTheExpandFactorBeforeScaling)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExpandFactor(2);
    const CLVExportData withAntialias(options, *document, nullptr);
    const std::optional<QImage> wide = withAntialias.bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, 2, true);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), QSize(216, 116));
    options.setAntialias(false);
    const std::optional<QImage> exact = CLVExportData(options, *document, nullptr).bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, 2, true);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->size(), QSize(200, 100));
    EXPECT_EQ(qRed(exact->pixel(100, 50)), 255);
}

TEST(ExportData, pngAndJpegLayouts)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::PNG));
    options.setPngExportBackground(0);
    const CLVExportData data(options, *document, nullptr);
    // Grey: one sample, no alpha, pure red becomes 76 (0.3 × 255, cut).
    const std::optional<QByteArray> grey = data.pngDataWithPNGColorSpace(2, QStringLiteral("public.png"), 3, 2);
    ASSERT_TRUE(grey);
    const QImage greyImage = readImage(*grey, "png");
    EXPECT_TRUE(greyImage.isGrayscale());
    EXPECT_FALSE(greyImage.hasAlphaChannel());
    EXPECT_EQ(qGray(greyImage.pixel(50, 25)), 76);
    // Premultiplied alpha over "No (White) Background": transparent where nothing is drawn.
    const QImage alpha = readImage(*data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 3, 2), "png");
    EXPECT_TRUE(alpha.hasAlphaChannel());
    EXPECT_EQ(alpha.size(), QSize(100, 50));
    // No alpha: a white margin of one point around the graphics.
    const QImage opaque = readImage(*data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 0, 2), "png");
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.size(), QSize(102, 52));
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(255, 255, 255));
    // Sixteen bits per colour.
    const QImage deep = readImage(*data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 3, 3), "png");
    EXPECT_EQ(deep.depth(), 64);
    // Layouts that do not exist give nothing.
    for (const auto &[alphaCode, bits] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 0}, std::pair{3, 1}, std::pair{3, 4}})
        EXPECT_FALSE(data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), alphaCode, bits)) << alphaCode << " " << bits;
    // The resolution is 72 × the expand factor.
    options.setExpandFactor(2);
    const QImage doubled = readImage(*data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 3, 2), "png");
    EXPECT_NEAR(doubled.dotsPerMeterX() * 0.0254, 144, 0.5);

    // JPEG: three components whatever the PNG alpha says, and its "No (White) Background" white.
    options.setExpandFactor(1);
    options.setImageAlpha(3);
    options.setJpgExportBackground(0);
    options.setExportContents(2);
    CLVExportController controller(FormatServices::none(), options, nullptr);
    const std::optional<QByteArray> jpeg = controller.exportDataWithType(*document, FileTypeCode::JPEG, nullptr);
    ASSERT_TRUE(jpeg);
    const QImage jpegImage = readImage(*jpeg, "jpeg");
    EXPECT_FALSE(jpegImage.hasAlphaChannel());
    EXPECT_EQ(jpegImage.pixel(10, 10), qRgb(255, 255, 255));
}

// "No (White) Background" fills the new bitmap with transparent white, so an edge half covered
// blends with white; "No (Black) Background" leaves the transparent black of a new bitmap. The
// red rectangle at 1.25 pixels a point ends half way down its last row of pixels.
TEST(ExportData, transparentBackgroundsGiveTheColourEdgesBlendWith)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    for (const FileTypeCode type : {FileTypeCode::PNG, FileTypeCode::TIFF}) {
        for (const std::int32_t background : {0, 1}) {
            SCOPED_TRACE(std::string(type == FileTypeCode::PNG ? "png " : "tiff ") + std::to_string(background));
            CLVExport options;
            options.setExportFileType(std::int32_t(type));
            options.setExpandFactor(1.25);
            options.setExportBackground(background, std::int32_t(type));
            const CLVExportData data(options, *document, nullptr);
            const std::optional<QByteArray> bytes = type == FileTypeCode::PNG
                                                        ? data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 3, 2)
                                                        : data.tiffDataWithTiffColorSpace(2);
            ASSERT_TRUE(bytes);
            const QImage picture =
                readImage(*bytes, type == FileTypeCode::PNG ? "png" : "tiff").convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(picture.isNull());
            // The row the edge half covers, down the middle column.
            const int middle = picture.width() / 2;
            int edgeRow = -1;
            for (int y = 0; y < picture.height() && edgeRow < 0; ++y) {
                if (qAlpha(picture.pixel(middle, y)) > 64 && qAlpha(picture.pixel(middle, y)) < 192)
                    edgeRow = y;
            }
            ASSERT_GE(edgeRow, 0);
            const QRgb edge = picture.pixel(middle, edgeRow);
            EXPECT_EQ(qRed(edge), 255);
            if (background == 0)
                EXPECT_GT(qGreen(edge), 100) << "blended with white";
            else
                EXPECT_LT(qGreen(edge), 10) << "blended with black";
            EXPECT_EQ(picture.pixel(middle, edgeRow / 2), qRgb(255, 0, 0));
        }
    }
}

// A bitmap export at a scale draws in points on a context that carries the scale, and the
// context scales shadows with everything else: twice the scale, twice the pixels between a
// graphic and its bitmap shadow (not four times).
TEST(ExportData, bitmapShadowsGrowWithTheExpandFactorOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shadowed.vlojson"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A white square under a black one whose red bitmap shadow falls 10 points away.
        file.write(R"({"CLVLayersList": [{"GraphicsList": [{"Bounds": "{{0, 0}, {120, 120}}", "Class": "CLVRectangle",
            "GraphicID": "00000300", "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO", "FillRGB": {"BluePlus": "1",
            "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "1", "OpacityPlus": "1", "RedPlus": "1"}}},
            {"Bounds": "{{20, 20}, {40, 40}}", "Class": "CLVRectangle", "GraphicID": "00000301",
            "GraphicShadow": {"ShadowAngle": "0", "ShadowBlurRadius": "0", "ShadowColorString": {"BluePlus": "0",
            "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "0", "OpacityPlus": "1", "RedPlus": "1"},
            "ShadowHeight": "10", "ShadowMethod": "Bitmap", "ShadowOn": "YES"},
            "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO", "FillRGB": {"BluePlus": "0",
            "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "0", "OpacityPlus": "1", "RedPlus": "0"}}}],
            "LayerName": "Layer 1", "LayerState": "On"}]})");
    }
    const std::shared_ptr<CLVDocument> document = openExportDrawing(path);
    ASSERT_TRUE(document);
    // How far the red shadow's box reaches past the black square's, in pixels, either way.
    const auto shadowReach = [&](double scale) {
        CLVExport options;
        options.setAntialias(false);
        options.setExpandFactor(scale);
        const std::optional<QImage> picture =
            CLVExportData(options, *document, nullptr).bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, scale, true);
        EXPECT_TRUE(picture);
        if (!picture)
            return -1;
        QRect black;
        QRect red;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb pixel = picture->pixel(x, y);
                if (qRed(pixel) < 10 && qGreen(pixel) < 10)
                    black |= QRect(x, y, 1, 1);
                else if (qRed(pixel) > 245 && qGreen(pixel) < 10)
                    red |= QRect(x, y, 1, 1);
            }
        EXPECT_FALSE(black.isEmpty());
        EXPECT_FALSE(red.isEmpty());
        const QRect both = black | red;
        return std::max(both.width() - black.width(), both.height() - black.height());
    };
    const int once = shadowReach(1);
    EXPECT_NEAR(once, 10, 1);
    EXPECT_NEAR(shadowReach(2), 2 * once, 1);
}

// The same for text along a path whose annotation casts a bitmap shadow (carried in the text's
// own shadow attributes): at twice the scale the shadow falls twice as many pixels away.
// Text along a path shown as its shadow only: the canvas draws the shadow, so the SVG writes the
// shadow's copy of the text and not the text itself; a hidden annotation writes neither.
TEST(ExportData, anAnnotationShownAsItsShadowOnlyWritesOnlyItsShadowToSvg)
{
    registerTextGraphicClasses();
    struct Row {
        std::int32_t show;
        bool text;
        bool shadow;
    } const rows[] = {{kAnnotationShowShow, true, true}, {kAnnotationShowShadowOnly, false, true},
                      {kAnnotationShowHide, false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.show);
        auto document = std::make_shared<CLVDocument>();
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        auto path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({20, 60});
        path->bezPath().lineTo({140, 60});
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(30);
        auto annotation = std::make_unique<CLVAnnotation>();
        annotation->setAnnotateText(AttributedText{QStringLiteral("Box B"), {{0, 5, attributes}}});
        annotation->setAnnotationShowMode(row.show);
        annotation->setAnnotationFormat(kAnnotationFormatContour);
        auto shadow = std::make_shared<CLVMutableShadow>();
        shadow->setShadowOn(true);
        shadow->setShadowMethod(ShadowMethod::Vector);
        shadow->setShadowDrop(5);
        annotation->setAnnotationShadow(shadow);
        path->setAnnotation(std::move(annotation));
        document->layers().front()->insertGraphic(path, kNotFound);
        const std::optional<QByteArray> data = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
        ASSERT_TRUE(data);
        const QString svg = QString::fromUtf8(*data);
        const QString tag = path->graphicTagString_Required();
        EXPECT_EQ(svg.contains(QStringLiteral("id=\"%1_annotation_text\"").arg(tag)), row.text) << svg.toStdString();
        EXPECT_EQ(svg.contains(QStringLiteral("id=\"%1_annotation_shadow_text\"").arg(tag)), row.shadow);
    }
}

TEST(ExportData, annotationBitmapShadowsGrowWithTheExpandFactorOnce)
{
    registerTextGraphicClasses();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("annotated.vlojson"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"({"CLVLayersList": [{"GraphicsList": [{"Bounds": "{{0, 0}, {160, 100}}", "Class": "CLVRectangle",
            "GraphicID": "00000300", "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO", "FillRGB": {"BluePlus": "1",
            "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "1", "OpacityPlus": "1", "RedPlus": "1"}}}],
            "LayerName": "Layer 1", "LayerState": "On"}]})");
    }
    const std::shared_ptr<CLVDocument> document = openExportDrawing(file);
    ASSERT_TRUE(document);
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({20, 60});
    path->bezPath().lineTo({140, 60});
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(false);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(*style));
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(30);
    attributes->foreColor = Color::srgb(0, 0, 0);
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(AttributedText{QStringLiteral("MMM"), {{0, 3, attributes}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    annotation->setAnnotationFormat(kAnnotationFormatContour);
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    shadow->setShadowColor(Color::srgb(1, 0, 0));
    shadow->setShadowBlurRadius(0);
    shadow->setShadowDrop(10);
    shadow->setShadowAngleDegrees(0);
    annotation->setAnnotationShadow(shadow);
    path->setAnnotation(std::move(annotation));
    document->layers().front()->insertGraphic(path, kNotFound);

    const auto shadowReach = [&](double scale) {
        CLVExport options;
        options.setAntialias(false);
        options.setExpandFactor(scale);
        const std::optional<QImage> picture =
            CLVExportData(options, *document, nullptr).bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, scale, true);
        EXPECT_TRUE(picture);
        if (!picture)
            return -1;
        QRect black;
        QRect red;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb pixel = picture->pixel(x, y);
                if (qRed(pixel) < 60 && qGreen(pixel) < 60)
                    black |= QRect(x, y, 1, 1);
                else if (qRed(pixel) > 200 && qGreen(pixel) < 60)
                    red |= QRect(x, y, 1, 1);
            }
        EXPECT_FALSE(black.isEmpty()) << "scale " << scale;
        EXPECT_FALSE(red.isEmpty()) << "scale " << scale;
        const QRect both = black | red;
        return std::max(both.width() - black.width(), both.height() - black.height());
    };
    const int once = shadowReach(1);
    EXPECT_NEAR(once, 10, 2);
    EXPECT_NEAR(shadowReach(2), 2 * once, 2);
}

TEST(ExportData, hairlinesAndDotsMakePicturesOfAtLeastOnePixel)
{
    // A one-graphic drawing of the given bounds, line and line width.
    const auto drawing = [](const QString &folder, const char *name, const char *bounds, bool line) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".vlojson");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"CLVLayersList": [{"GraphicsList": [{"Bounds": "%1", "Class": "CLVRectangle",
            "GraphicID": "00000301", "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "%2", "LineWidth": "0",
            "FillRGB": {"BluePlus": "0", "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "0",
            "OpacityPlus": "1", "RedPlus": "1"}}}], "LayerName": "One", "LayerState": "Active"}]})")
                       .arg(QLatin1String(bounds), QLatin1String(line ? "YES" : "NO"))
                       .toUtf8());
        return path;
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char *name;
        const char *bounds;
        bool line;
    };
    const Case cases[] = {
        {"one-point square", "{{100, 100}, {1, 1}}", false},
        {"horizontal hairline", "{{100, 100}, {200, 0}}", true},
        {"half-point dot", "{{100, 100}, {0.5, 0.5}}", false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVDocument> document = openExportDrawing(drawing(folder.path(), row.name, row.bounds, row.line));
        ASSERT_TRUE(document);
        CLVExport options;
        for (const double expand : {1.0, 4.0}) {
            options.setExpandFactor(expand);
            const CLVExportData data(options, *document, nullptr);
            // With and without alpha, and through the bitmap route the TIFF and BMP layouts take.
            for (const std::int32_t alpha : {0, 3}) {
                const std::optional<QByteArray> png = data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), alpha, 2);
                ASSERT_TRUE(png) << "expand " << expand << " alpha " << alpha;
                const QImage picture = readImage(*png, "png");
                EXPECT_GE(picture.width(), 1);
                EXPECT_GE(picture.height(), 1);
            }
            EXPECT_TRUE(data.tiffDataWithTiffColorSpace(0)) << "expand " << expand;
            EXPECT_TRUE(data.bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, expand, true)) << "expand " << expand;
        }
    }
    // Bounds that are not numbers still give nothing.
    EXPECT_FALSE(CLVExportData::boundsOfAtLeastOnePixel(Rect(0, 0, std::nan(""), 1), 1));
    EXPECT_FALSE(CLVExportData::boundsOfAtLeastOnePixel(Rect(0, 0, 1, 1), 0));
    const std::optional<Rect> dot = CLVExportData::boundsOfAtLeastOnePixel(Rect(10, 10, 0, 0), 2);
    ASSERT_TRUE(dot);
    EXPECT_EQ(*dot, Rect(9.75, 9.75, 0.5, 0.5));
}

// An outlined rectangle whose frame, 41.3 by 21.3 points with its line, is a fraction of a
// pixel past a whole one.
std::shared_ptr<CLVDocument> openOutlineDrawing(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("outline.vlojson"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"CLVLayersList": [{"GraphicsList": [{"Bounds": "{{100, 100}, {40.3, 20.3}}",
        "Class": "CLVRectangle", "GraphicID": "00000302", "GraphicStyle": {"DrawsFill": "NO",
        "DrawsLine": "YES", "LineWidth": "1"}}], "LayerName": "One", "LayerState": "Active"}]})");
    file.close();
    return openExportDrawing(path);
}

TEST(ExportData, linesAlongThePicturesEdgesAreDrawnWhole)
{
    // Its right and lower sides, on the picture's edges, take as much ink as its left and upper
    // ones.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::shared_ptr<CLVDocument> document = openOutlineDrawing(folder);
    ASSERT_TRUE(document);
    for (const double expand : {1.0, 2.5}) {
        SCOPED_TRACE(expand);
        CLVExport options;
        options.setExpandFactor(expand);
        const std::optional<QByteArray> png =
            CLVExportData(options, *document, nullptr).pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 3, 2);
        ASSERT_TRUE(png);
        const QImage picture = readImage(*png, "png");
        EXPECT_EQ(picture.size(), QSize(int(std::ceil(41.3 * expand)), int(std::ceil(21.3 * expand))));
        // The ink of the lines crossing a row (or column) through the middle, within a line's
        // width and a pixel of an edge.
        const int reach = int(std::ceil(expand)) + 1;
        const auto ink = [&](int from, int to, bool across) {
            int sum = 0;
            for (int i = from; i < to; ++i)
                sum += qAlpha(across ? picture.pixel(i, picture.height() / 2) : picture.pixel(picture.width() / 2, i));
            return sum;
        };
        EXPECT_NEAR(ink(picture.width() - reach, picture.width(), true), ink(0, reach, true), 255 * 0.1);
        EXPECT_NEAR(ink(picture.height() - reach, picture.height(), false), ink(0, reach, false), 255 * 0.1);
    }
}

// The size a picture file states (PNG, GIF and BMP by their headers, TIFF through libtiff, JPEG
// through Qt's reader); an empty size for what is none of them.
QSize pictureFileSize(const QByteArray &data, FileTypeCode type)
{
    const auto bytes = [&data](int at) { return std::uint32_t(std::uint8_t(data.at(at))); };
    switch (type) {
    case FileTypeCode::PNG:
        if (data.size() < 24)
            return {};
        return QSize(int(bytes(16) << 24 | bytes(17) << 16 | bytes(18) << 8 | bytes(19)),
                     int(bytes(20) << 24 | bytes(21) << 16 | bytes(22) << 8 | bytes(23)));
    case FileTypeCode::GIF:
        if (data.size() < 10)
            return {};
        return QSize(int(bytes(6) | bytes(7) << 8), int(bytes(8) | bytes(9) << 8));
    case FileTypeCode::BMP: {
        if (data.size() < 26)
            return {};
        const auto int32 = [&](int at) { return std::int32_t(bytes(at) | bytes(at + 1) << 8 | bytes(at + 2) << 16 | bytes(at + 3) << 24); };
        return QSize(int32(18), std::abs(int32(22)));
    }
    case FileTypeCode::TIFF:
        return readTiffFacts(data).size;
    case FileTypeCode::JPEG:
        return readImage(data, "jpeg").size();
    default:
        return {};
    }
}

TEST(ExportData, everyPictureTypeCoversItsWholeFrame)
{
    // Rounded to the nearest pixel, a frame a fraction past a whole one lost up to half a pixel
    // of the lines along its right and lower edges: every picture type rounds up.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::shared_ptr<CLVDocument> document = openOutlineDrawing(folder);
    ASSERT_TRUE(document);
    struct Row {
        const char *name;
        FileTypeCode type;
        // The white margin round the frame of a picture without alpha, in points.
        double margin;
    };
    const Row rows[] = {
        {"PNG", FileTypeCode::PNG, 0},   {"JPEG", FileTypeCode::JPEG, 1}, {"TIFF", FileTypeCode::TIFF, 0},
        {"BMP", FileTypeCode::BMP, 0},   {"GIF", FileTypeCode::GIF, 0},
    };
    for (const Row &row : rows) {
        const FileTypeCode type = row.type;
        for (const double expand : {1.0, 2.5}) {
            SCOPED_TRACE(testing::Message() << row.name << " at " << expand);
            CLVExport options;
            options.setExportFileType(std::int32_t(type));
            // Unsmoothed, the bitmap route adds no margin: the lines lie on the edges.
            options.setAntialias(false);
            options.setExpandFactor(expand);
            const std::optional<QByteArray> data = CLVExportData(options, *document, nullptr).exportDataWithType(type);
            ASSERT_TRUE(data);
            EXPECT_EQ(pictureFileSize(*data, type), QSize(int(std::ceil((41.3 + 2 * row.margin) * expand)),
                                                          int(std::ceil((21.3 + 2 * row.margin) * expand))));
        }
    }
}

TEST(ExportData, aLongDrawingIsOnePictureAsLongAsItsFormatHolds)
{
    // A drawing of 100 pages of 50 × 700 points, one below another, a square on its first page
    // and one on its last: one picture of its whole area at a pixel a point is 70,000 pixels
    // tall, as a PDF of many pages is, past what one painter draws: it is drawn in tiles.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/tall.vlojson");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"CLVPagesSpec": {"PagesAcross": "1", "PagesDown": "100", "CanvasMargin": "0"},
        "CLVPrintInfo": {"PaperSizeWidth": "50", "PaperSizeHeight": "700", "LeftMargin": "0", "RightMargin": "0",
        "TopMargin": "0", "BottomMargin": "0"},
        "CLVLayersList": [{"GraphicsList": [{"Bounds": "{{10, 10}, {30, 30}}", "Class": "CLVRectangle",
        "GraphicID": "00000301", "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO"}},
        {"Bounds": "{{10, 69950}, {30, 40}}", "Class": "CLVRectangle",
        "GraphicID": "00000302", "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO"}}],
        "LayerName": "One", "LayerState": "Active"}]})");
    file.close();
    const std::shared_ptr<CLVDocument> document = openExportDrawing(path);
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExpandFactor(1);
    options.setExportContents(2); // the full drawing area
    for (const FileTypeCode type : {FileTypeCode::PNG, FileTypeCode::TIFF, FileTypeCode::BMP}) {
        SCOPED_TRACE(extensionForFileType(type).toStdString());
        options.setExportFileType(std::int32_t(type));
        CLVExportData data(options, *document, nullptr);
        const std::optional<QByteArray> picture = data.exportDataWithType(type);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(data.pictureError().isNull());
        EXPECT_EQ(pictureFileSize(*picture, type), QSize(50, 70000));
        if (type == FileTypeCode::PNG) {
            // Both squares, in the first tile and in the last, and nothing between or past them.
            const QImage image = readImage(*picture, "png");
            ASSERT_EQ(image.size(), QSize(50, 70000));
            const QRgb square = image.pixel(25, 25);
            ASSERT_NE(square, image.pixel(25, 5));
            for (const int y : {69951, 69989})
                EXPECT_EQ(image.pixel(25, y), square) << "row " << y;
            for (const int y : {45, 32768, 69948, 69992})
                EXPECT_EQ(image.pixel(25, y), image.pixel(25, 5)) << "row " << y;
        }
    }
    // Past a side its format holds, or past 2^28 pixels in all, the user is told the picture's
    // size and the limits.
    const struct {
        FileTypeCode type;
        double expand;
        const char *size;
        const char *limits;
    } refused[] = {
        {FileTypeCode::JPEG, 1, "50 × 70000", "at most 65500 pixels on a side and 268435456 in all"},
        {FileTypeCode::GIF, 1, "50 × 70000", "at most 65535 pixels on a side"},
        {FileTypeCode::PNG, 10, "500 × 700000", "at most 2147483647 pixels on a side and 268435456 in all"},
        {FileTypeCode::BMP, 10, "500 × 700000", "268435456 in all"},
        {FileTypeCode::TIFF, 10, "500 × 700000", "268435456 in all"},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(testing::Message() << extensionForFileType(row.type).toStdString() << " at " << row.expand);
        options.setExportFileType(std::int32_t(row.type));
        options.setExpandFactor(row.expand);
        options.setAntialias(false);
        CLVExportData data(options, *document, nullptr);
        EXPECT_FALSE(data.exportDataWithType(row.type));
        const QString reason = QString(data.pictureError().failureReason()).remove(QLocale().groupSeparator());
        EXPECT_TRUE(reason.contains(QString::fromUtf8(row.size))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QString::fromLatin1(row.limits))) << reason.toStdString();
    }
}

TEST(ExportData, tiffColourSpacesSamplesAlphaAndResolution)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("export.vlodoc");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExpandFactor(2);
    options.setExportFileType(std::int32_t(FileTypeCode::TIFF));
    const CLVExportData data(options, *document, nullptr);
    struct Case {
        std::int32_t space;
        int samples;
        int photometric;
        int extra;
        const char *profile;
    };
    const Case cases[] = {
        {1, 3, PHOTOMETRIC_RGB, 0, "RGB "},        {2, 4, PHOTOMETRIC_RGB, 1, "RGB "},
        {3, 4, PHOTOMETRIC_SEPARATED, 0, "CMYK"},  {4, 5, PHOTOMETRIC_SEPARATED, 1, "CMYK"},
        {5, 1, PHOTOMETRIC_MINISBLACK, 0, "GRAY"}, {6, 2, PHOTOMETRIC_MINISBLACK, 1, "GRAY"},
        {7, 1, PHOTOMETRIC_MINISBLACK, 0, "GRAY"}, {9, 2, PHOTOMETRIC_MINISBLACK, 1, "GRAY"},
        {12, 4, PHOTOMETRIC_RGB, 1, "RGB "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.space);
        const std::optional<QByteArray> tiff = data.tiffDataWithTiffColorSpace(c.space);
        ASSERT_TRUE(tiff);
        const TiffFacts facts = readTiffFacts(*tiff);
        EXPECT_EQ(facts.samples, c.samples);
        EXPECT_EQ(facts.photometric, c.photometric);
        EXPECT_EQ(facts.extraSamples, c.extra);
        EXPECT_FLOAT_EQ(facts.xResolution, 144);
        EXPECT_EQ(facts.profileSpace, QByteArray(c.profile));
    }
}

TEST(ExportData, cmykTiffKeepsTheDrawingsCmykNumbersThroughItsProfile)
{
    // The program's device CMYK of pure red is 0, 100, 100, 0, and the file says what those
    // numbers look like: the profile's tables take them back to the red drawn.
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::TIFF));
    options.setAntialias(false);
    const CLVExportData data(options, *document, nullptr);
    for (const std::int32_t space : {3, 4}) {
        SCOPED_TRACE(space);
        const std::optional<QByteArray> tiff = data.tiffDataWithTiffColorSpace(space);
        ASSERT_TRUE(tiff);
        const TiffFacts facts = readTiffFacts(*tiff);
        ASSERT_EQ(facts.middle.size(), space == 4 ? 5u : 4u);
        EXPECT_EQ((std::vector<int>(facts.middle.begin(), facts.middle.begin() + 4)), (std::vector<int>{0, 255, 255, 0}));
        const QByteArray &profile = exportIccProfile(ExportProfile::GenericCMYK);
        cmsHPROFILE cmyk = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
        ASSERT_TRUE(cmyk);
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform = cmsCreateTransform(cmyk, TYPE_CMYK_8, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_TRUE(transform);
        const std::uint8_t samples[8] = {0, 255, 255, 0, 0, 0, 0, 255};
        std::uint8_t rgb[6] = {};
        cmsDoTransform(transform, samples, rgb, 2);
        EXPECT_NEAR(rgb[0], 255, 3);
        EXPECT_NEAR(rgb[1], 0, 3);
        EXPECT_NEAR(rgb[2], 0, 3);
        EXPECT_NEAR(rgb[3] + rgb[4] + rgb[5], 0, 3);
        cmsDeleteTransform(transform);
        cmsCloseProfile(srgb);
        cmsCloseProfile(cmyk);
        if (space == 4) {
            EXPECT_EQ(facts.middle[4], 255);
        }
    }
}

TEST(ExportData, pngColourSpacesConvertThePictureAndEmbedTheirProfile)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::PNG));
    const CLVExportData data(options, *document, nullptr);
    // Generic RGB, device CMYK, Display P3, Adobe RGB and sRGB: read back into sRGB through the
    // file's own profile, the red stays red; the wide spaces write other numbers for it.
    for (const std::int32_t space : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE(space);
        // sRGB's red lies a little outside generic RGB, which writes its nearest colour.
        const int tolerance = space == 3 ? 40 : 3;
        const std::optional<QByteArray> png = data.pngDataWithPNGColorSpace(space, QStringLiteral("public.png"), 3, 2);
        ASSERT_TRUE(png);
        QImage image = readImage(*png, "png");
        ASSERT_TRUE(image.colorSpace().isValid());
        const QRgb written = image.pixel(50, 25);
        if (space == 3 || space == 5 || space == 6) {
            EXPECT_NE(written, qRgb(255, 0, 0));
        }
        image.convertToColorSpace(QColorSpace::SRgb);
        const QRgb seen = image.pixel(50, 25);
        EXPECT_NEAR(qRed(seen), 255, tolerance);
        EXPECT_NEAR(qGreen(seen), 0, tolerance);
        EXPECT_NEAR(qBlue(seen), 0, tolerance);
    }
}

TEST(ExportData, skipLayoutsWriteAnOpaqueFourthComponentAndSixteenBitsDrawFinerSteps)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::PNG));
    options.setPngExportBackground(0);
    const CLVExportData data(options, *document, nullptr);
    for (const std::int32_t alpha : {5, 6}) {
        SCOPED_TRACE(alpha);
        const QImage image = readImage(*data.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), alpha, 2), "png");
        EXPECT_TRUE(image.hasAlphaChannel());
        // The background is drawn opaque (white), with the one-point margin of the layouts
        // without alpha.
        EXPECT_EQ(image.size(), QSize(102, 52));
        EXPECT_EQ(image.pixel(0, 0), qRgba(255, 255, 255, 255));
        EXPECT_EQ(image.pixel(51, 26), qRgba(255, 0, 0, 255));
    }
    // Sixteen bits draw a colour between two 8-bit steps as it is: green 0.3 is 19661 of 65535,
    // where a picture drawn in 8 bits and widened would give 77 × 257 = 19789.
    QFile red(test::testDataPath(QStringLiteral("red-rectangle.vlojson")));
    ASSERT_TRUE(red.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    const QString orangePath = folder.filePath(QStringLiteral("orange.vlojson"));
    QFile orange(orangePath);
    ASSERT_TRUE(orange.open(QIODevice::WriteOnly));
    orange.write(red.readAll().replace("\"GreenPlus\": \"0\"", "\"GreenPlus\": \"0.3\""));
    orange.close();
    const std::shared_ptr<CLVDocument> orangeDrawing = openExportDrawing(orangePath);
    ASSERT_TRUE(orangeDrawing);
    const CLVExportData orangeData(options, *orangeDrawing, nullptr);
    const QImage deep = readImage(*orangeData.pngDataWithPNGColorSpace(7, QStringLiteral("public.png"), 0, 3), "png")
                            .convertToFormat(QImage::Format_RGBX64);
    EXPECT_NEAR(deep.pixelColor(51, 26).rgba64().green(), 19661, 2);
}

TEST(ExportData, gifOfThreeHundredByTwoHundredDecodesToItsSource)
{
    if (!QImageReader::supportedImageFormats().contains("gif"))
        GTEST_SKIP() << "this Qt reads no GIF";
    const std::shared_ptr<CLVDocument> document = openExportFixture("gradient.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setAntialias(false);
    options.setExportFileType(std::int32_t(FileTypeCode::GIF));
    CLVExportData data(options, *document, nullptr);
    const std::optional<QImage> source = data.bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, 1, true);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->size(), QSize(300, 200));
    const std::optional<QByteArray> gif = data.exportDataWithType(FileTypeCode::GIF);
    ASSERT_TRUE(gif);
    const QImage decoded = readImage(*gif, "gif");
    ASSERT_EQ(decoded.size(), QSize(300, 200));
    int differing = 0;
    QPoint first;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (decoded.pixel(x, y) != source->pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << ": " << std::hex
                            << decoded.pixel(first) << " for " << source->pixel(first);
}

TEST(ExportData, automaticTransparencyMarksOnlyATransparentEntry)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("red-rectangle.vlojson");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::GIF));
    // An opaque drawing: nothing is transparent, although "Automatic" is chosen.
    std::optional<QByteArray> gif = CLVExportData(options, *document, nullptr).gifExportData();
    ASSERT_TRUE(gif);
    const qsizetype extension = gif->indexOf(QByteArray("\x21\xF9\x04", 3));
    ASSERT_GT(extension, 0);
    EXPECT_EQ(gif->at(extension + 3) & 1, 0);
    // Without a background the untouched pixels are the transparent first entry.
    options.setGifExportBackground(0);
    gif = CLVExportData(options, *document, nullptr).gifExportData();
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->at(gif->indexOf(QByteArray("\x21\xF9\x04", 3)) + 3) & 1, 1);
    if (QImageReader::supportedImageFormats().contains("gif")) {
        const QImage decoded = readImage(*gif, "gif");
        EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
        EXPECT_EQ(decoded.pixel(decoded.width() / 2, decoded.height() / 2), qRgb(255, 0, 0));
    }
}

TEST(ExportData, exportsLeaveTheDrawingAndItsWindowAsTheyWere)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("export.vlodoc");
    ASSERT_TRUE(document);
    RecordingExportCanvas canvas;
    canvas.hidden = false;
    CLVExport options;
    options.setPDFXMirror(true);
    options.setPdfExportBackground(2);
    test::FakeFormatServices formats;
    CLVExportController controller(formats.services, options, &canvas);
    const DrawsForScreenScope screen(true);
    const std::optional<Color> background = document->pagesSpec().backgroundNSColor();
    const bool printBackground = document->pagesSpec().printBackground();
    const bool xMirror = document->clvPrintInfo().xPrintMirror();
    for (FileTypeCode type : {FileTypeCode::PDF, FileTypeCode::PNG, FileTypeCode::TIFF, FileTypeCode::GIF, FileTypeCode::JPEG}) {
        SCOPED_TRACE(int(type));
        const std::optional<QByteArray> data = controller.exportDataWithType(*document, type, nullptr);
        EXPECT_TRUE(data && !data->isEmpty());
        EXPECT_FALSE(canvas.hidden);
        EXPECT_TRUE(drawsForScreen());
    }
    EXPECT_GE(canvas.changes, 10);
    EXPECT_EQ(document->pagesSpec().backgroundNSColor(), background);
    EXPECT_EQ(document->pagesSpec().printBackground(), printBackground);
    EXPECT_EQ(document->clvPrintInfo().xPrintMirror(), xMirror);
    EXPECT_FALSE(document->honorPrintMirror());
    EXPECT_EQ(formats.beeps, 0);
    // Only a DXF export asks the services for the fonts its text styles are named with.
    EXPECT_EQ(formats.dxfFontRequests, 0);
    EXPECT_TRUE(controller.exportDataWithType(*document, FileTypeCode::DXF, nullptr));
    EXPECT_EQ(formats.dxfFontRequests, 1);
    // A type without a writer here beeps and gives nothing; so does an empty drawing.
    EXPECT_FALSE(controller.exportDataWithType(*document, FileTypeCode::PostScript, nullptr));
    EXPECT_EQ(formats.beeps, 1);
    EXPECT_FALSE(canvas.hidden);
}

TEST(ExportData, selectedGraphicsWithNothingSelectedExportsTheVisibleLayers)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("export.vlodoc");
    ASSERT_TRUE(document);
    RecordingExportCanvas canvas;
    CLVExport options;
    options.setExportContents(0);
    const CLVExportData data(options, *document, &canvas);
    const std::optional<CLVExportData::Contents> all = data.exportContents();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->graphics.size(), 4u); // the hidden layer's rectangle is left out
    canvas.selection = {all->graphics.front()};
    const std::optional<CLVExportData::Contents> selected = data.exportContents();
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->graphics.size(), 1u);
    EXPECT_LT(selected->bounds.width(), all->bounds.width());
    options.setExportContents(7);
    EXPECT_FALSE(CLVExportData(options, *document, &canvas).exportContents());
}

// The tool's standard output for the file holding the bytes; none when the tool is missing.
std::optional<QString> toolReport(const QString &tool, QStringList arguments, const QByteArray &bytes, const QString &name)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(bytes);
    file.close();
    QProcess process;
    process.start(tool, arguments << path);
    if (!process.waitForStarted())
        return std::nullopt;
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ExportData, outsideReadersSeeTheCmykTiffAndTheSixteenBitWideGamutPng)
{
    const std::shared_ptr<CLVDocument> document = openExportFixture("export.vlodoc");
    ASSERT_TRUE(document);
    CLVExport options;
    options.setExportFileType(std::int32_t(FileTypeCode::TIFF));
    options.setExpandFactor(2);
    const CLVExportData data(options, *document, nullptr);
    const std::optional<QByteArray> tiff = data.tiffDataWithTiffColorSpace(4);
    ASSERT_TRUE(tiff);
    const std::optional<QString> info = toolReport(QStringLiteral("tiffinfo"), {}, *tiff, QStringLiteral("c.tiff"));
    if (!info)
        GTEST_SKIP() << "tiffinfo (Debian libtiff-tools) is not installed";
    EXPECT_TRUE(info->contains(QStringLiteral("separated"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("Samples/Pixel: 5"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("unassoc-alpha"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("Resolution: 144, 144 pixels/inch"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("ICC Profile: <present>"))) << info->toStdString();

    const std::optional<QByteArray> png = data.pngDataWithPNGColorSpace(5, QStringLiteral("public.png"), 3, 3);
    ASSERT_TRUE(png);
    const std::optional<QString> identify =
        toolReport(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%[channels] %z %[profile:icc]")}, *png,
                   QStringLiteral("p.png"));
    if (!identify)
        GTEST_SKIP() << "identify (Debian imagemagick) is not installed";
    EXPECT_TRUE(identify->startsWith(QStringLiteral("srgba 16 Display P3"))) << identify->toStdString();
}

} // namespace
} // namespace velloran
