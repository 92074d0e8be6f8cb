// The conversion of a placed PDF page into one group of editable graphics, through the placed
// page's own conversion with the importer installed: where the group lands for an unmoved, moved,
// scaled and turned page; only the page the image shows; nothing (and no alert) for a page that
// paints nothing; tiles stitched; a missing font reported once; and hostile files (a form that
// draws itself, ten thousand nested saves, a stream inflating past the budget, a broken
// cross-reference table, bytes qpdf refuses), each ending with what could be read or an alert on
// the window with the image left as it was.
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/PdfPageImporter.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/VectorContentImporter.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/ImageTiling.h"
#include "attributes/CLVGradientFill.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"
#include "support/HandWrittenPdf.h"
#include "support/HostilePdfs.h"
#include "support/ProcessorTime.h"
#include "support/TestData.h"
#include "text/area/CLVTextArea.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

class RecordingPdfController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    void presentError(const CLVError &error) override { errors.push_back(error); }
    void warnSomeFontsNotFound(const QStringList &fontNames) override { fontWarnings.push_back(fontNames); }
    std::vector<CLVError> errors;
    std::vector<QStringList> fontWarnings;
};

struct ImporterRig {
    bool combineText = true;
    PdfPageImporter importer{[this] {
        PdfCaptureSettings settings;
        settings.autoCombineText = combineText;
        settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
        return settings;
    }};
    // The document's program turns its placed pages into graphics with the importer and stitches
    // their tiles as every program does.
    test::FakeDocumentServices services;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>(services);
    RecordingPdfController controller{document.get(), nullptr};

    ImporterRig()
    {
        services.vectorContentImporter = &importer;
        services.imageTiling = imageTilingFunctionsOfImageKinds();
        document->setGraphicController(&controller);
    }
    ~ImporterRig()
    {
        document->setGraphicController(nullptr);
    }

    std::shared_ptr<CLVPDFImage> image(const QByteArray &pdf, Point origin = {})
    {
        std::shared_ptr<CLVPDFImage> made = CLVPDFImage::pdfImageWithData(pdf, origin);
        if (made)
            made->setGraphicDocument(document.get());
        return made;
    }
    CLVGraphic::GraphicList convert(CLVPDFImage &image) { return image.convertToClass(CLVGroup::staticGraphicClass()); }
};

const CLVGroup *onlyGroup(const CLVGraphic::GraphicList &graphics)
{
    if (graphics.size() != 1)
        return nullptr;
    return dynamic_cast<const CLVGroup *>(graphics.front().get());
}

void expectNearRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6);
}

TEST(PdfPageImporter, theGroupLandsWhereTheImageShowsThePage)
{
    struct Row {
        const char *name;
        Point origin;
        AffineTransform transform;
    };
    const std::vector<Row> rows = {
        {"unmoved", {0, 0}, AffineTransform()},
        {"moved", {200, 300}, AffineTransform()},
        {"scaled", {10, 20}, AffineTransform::scaling(2, 3)},
        {"turned a quarter", {50, 50}, AffineTransform::rotationDegrees(90)},
        {"turned 30 degrees", {0, 0}, AffineTransform::rotationDegrees(30)},
    };
    // A rectangle covering the page lands on the image's own bounds, however it is placed.
    const QByteArray pdf = test::handWrittenPdf({"0 0 1 rg 0 0 200 100 re f"});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf, row.origin);
        ASSERT_TRUE(image);
        if (row.transform != AffineTransform())
            image->transformGraphic(CLVAffineTrans(row.transform));
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        const CLVGroup *group = onlyGroup(converted);
        ASSERT_TRUE(group);
        ASSERT_EQ(group->groupArray().size(), 1u);
        expectNearRect(converted.front()->hiddenBounds(), image->hiddenBounds());
        EXPECT_EQ(group->groupArray().front()->graphicDocument(), rig.document.get());
        EXPECT_TRUE(rig.controller.errors.empty());
    }

    // In page coordinates: y down from the page's top edge.
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(test::handWrittenPdf({"1 0 0 rg 20 20 100 60 re f"}), {200, 300});
    const CLVGraphic::GraphicList converted = rig.convert(*image);
    ASSERT_TRUE(onlyGroup(converted));
    expectNearRect(converted.front()->hiddenBounds(), {220, 320, 100, 60});
    const auto &member = onlyGroup(converted)->groupArray().front();
    EXPECT_EQ(member->graphicType(), QStringLiteral("CLVRectangle"));
    EXPECT_NE(member->graphicTag(), 0u);
}

// Text goes where the image shows it as shapes do: a page placed lower down the drawing (the
// third page of a PDF opened as a drawing) keeps its text on itself, not on the first page's
// place; a scaled or turned page carries its text's centre as it carries every other point.
TEST(PdfPageImporter, textLandsWhereTheImageShowsItAsShapesDo)
{
    const QByteArray pdf = test::handWrittenPdf({"BT /F1 12 Tf 20 50 Td (Hello) Tj ET 0 0 1 rg 20 20 100 10 re f"}, 200,
                                                100, "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
    const auto members = [](const CLVGraphic::GraphicList &converted) {
        const CLVGroup *group = onlyGroup(converted);
        EXPECT_TRUE(group);
        std::pair<Point, Point> centres;
        for (const std::shared_ptr<CLVGraphic> &member : group ? group->groupArray() : CLVGraphic::GraphicList{})
            (member->graphicType() == QStringLiteral("CLVTextArea") ? centres.first : centres.second) = member->hiddenBounds().center();
        return centres;
    };
    ImporterRig unplacedRig;
    const std::shared_ptr<CLVPDFImage> unplaced = unplacedRig.image(pdf);
    ASSERT_TRUE(unplaced);
    const auto [text, shape] = members(unplacedRig.convert(*unplaced));

    struct Row {
        const char *name;
        Point origin;
        AffineTransform transform;
    };
    const std::vector<Row> rows = {
        {"third page of a column", {0, 200}, AffineTransform()},
        {"moved and placed at the margin", {0, 100}, AffineTransform::translation(24, 24)},
        {"scaled", {10, 20}, AffineTransform::scaling(2, 3)},
        {"turned a quarter", {50, 50}, AffineTransform::rotationDegrees(90)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf, row.origin);
        ASSERT_TRUE(image);
        if (row.transform != AffineTransform())
            image->transformGraphic(CLVAffineTrans(row.transform));
        AffineTransform shows = AffineTransform::translation(image->imagePoint().x, image->imagePoint().y);
        shows.append(image->combinedTransforms());
        const auto [placedText, placedShape] = members(rig.convert(*image));
        const Point wantedText = shows.transformPoint(text);
        const Point wantedShape = shows.transformPoint(shape);
        EXPECT_NEAR(placedShape.x, wantedShape.x, 1e-6);
        EXPECT_NEAR(placedShape.y, wantedShape.y, 1e-6);
        EXPECT_NEAR(placedText.x, wantedText.x, 1e-6);
        EXPECT_NEAR(placedText.y, wantedText.y, 1e-6);
    }
}

// A page turned by its "Rotate" converts as the image shows it: a square at the page's
// bottom-left corner stands at the top-left of a page turned a quarter clockwise, and a rectangle
// over the whole page covers the turned picture.
TEST(PdfPageImporter, aTurnedPageConvertsAsItShows)
{
    struct Row {
        int rotation;
        Rect square;
    };
    const std::vector<Row> rows = {{0, {0, 90, 10, 10}}, {90, {0, 0, 10, 10}}, {180, {190, 0, 10, 10}}, {270, {90, 190, 10, 10}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.rotation);
        ImporterRig rig;
        const QByteArray pdf = test::handWrittenPdf({"0 0 1 rg 0 0 10 10 re f 1 0 0 rg 50 50 m 51 50 l S"}, 200, 100, {}, {},
                                                    "/Rotate " + QByteArray::number(row.rotation));
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
        ASSERT_TRUE(image);
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        const CLVGroup *group = onlyGroup(converted);
        ASSERT_TRUE(group);
        expectNearRect(group->groupArray().front()->hiddenBounds(), row.square);
        const Rect page = image->hiddenBounds();
        EXPECT_NEAR(page.size.width, row.rotation % 180 ? 100 : 200, 1e-6);
    }
}

TEST(PdfPageImporter, onlyThePageTheImageShowsIsConverted)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/three-pages.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
    ASSERT_TRUE(image);
    image->setPageNumber(1);
    const CLVGraphic::GraphicList converted = rig.convert(*image);
    const CLVGroup *group = onlyGroup(converted);
    ASSERT_TRUE(group);
    // page 2's green block and bar, in the first page's place, and nothing of pages 1 and 3
    ASSERT_FALSE(group->groupArray().empty());
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
        const auto fill = member->graphicStyle()->fillColor();
        ASSERT_TRUE(fill);
        EXPECT_NEAR(fill->components[1], 0.6, 1e-6);
        EXPECT_NEAR(fill->components[0], 0, 1e-6);
    }
    const Rect bounds = converted.front()->hiddenBounds();
    EXPECT_NEAR(bounds.minX(), 20, 1e-6);
    EXPECT_NEAR(bounds.minY(), 20, 1e-6);
    EXPECT_LE(bounds.maxY(), 200);
}

TEST(PdfPageImporter, aPageThatPaintsNothingGivesNothingWithoutAnAlert)
{
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(test::handWrittenPdf({"q 1 0 0 1 5 5 cm Q 0 0 10 10 re n"}));
    ASSERT_TRUE(image);
    EXPECT_TRUE(rig.convert(*image).empty());
    EXPECT_TRUE(rig.controller.errors.empty());
}

TEST(PdfPageImporter, fourTilesEdgeToEdgeAreStitchedIntoOneImage)
{
    const QByteArray pixels(12, '\x80');
    const QByteArray tile = "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace"
                            " /DeviceRGB /Length 12 >>\nstream\n"
                            + pixels + "\nendstream";
    const QByteArray content = "q 50 0 0 50 0 0 cm /T Do Q q 50 0 0 50 50 0 cm /T Do Q "
                               "q 50 0 0 50 0 50 cm /T Do Q q 50 0 0 50 50 50 cm /T Do Q";
    const QByteArray pdf = test::handWrittenPdf({content}, 100, 100, "<< /XObject << /T 5 0 R >> >>", {tile});
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
    ASSERT_TRUE(image);
    const CLVGraphic::GraphicList converted = rig.convert(*image);
    const CLVGroup *group = onlyGroup(converted);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_TRUE(group->groupArray().front()->graphicClass().isKindOf(CLVImage::staticGraphicClass()));
    expectNearRect(converted.front()->hiddenBounds(), {0, 0, 100, 100});
}

TEST(PdfPageImporter, aMissingFontIsReportedOnceForTheConversion)
{
    const QByteArray content = "BT /F1 12 Tf 10 60 Td (Hello) Tj ET BT /F1 12 Tf 10 30 Td (World) Tj ET "
                               "BT /F1 12 Tf 10 10 Td (Again) Tj ET";
    const QByteArray pdf = test::handWrittenPdf(
        {content}, 200, 100,
        "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+NoSuchFontAnywhereQx >> >> >>");
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
    ASSERT_TRUE(image);
    const CLVGraphic::GraphicList converted = rig.convert(*image);
    ASSERT_TRUE(onlyGroup(converted));
    ASSERT_EQ(rig.controller.fontWarnings.size(), 1u);
    EXPECT_EQ(rig.controller.fontWarnings.front().size(), 1);
    EXPECT_TRUE(rig.controller.fontWarnings.front().front().contains(QStringLiteral("NoSuchFontAnywhereQx")));
}

TEST(PdfPageImporter, hostileFilesEndWithWhatCouldBeReadOrAnAlert)
{
    // a form that draws itself, drawn once
    {
        QFile file(test::testDataPath(QStringLiteral("pdf/self-reference.pdf")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(file.readAll());
        ASSERT_TRUE(image);
        EXPECT_TRUE(onlyGroup(rig.convert(*image)));
        EXPECT_TRUE(rig.controller.errors.empty());
    }
    // ten thousand nested saves, and the rectangle after them
    {
        QByteArray content;
        for (int i = 0; i < 10000; ++i)
            content += "q ";
        content += "0 0 1 rg 10 10 20 20 re f";
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(test::handWrittenPdf({content}));
        ASSERT_TRUE(image);
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        ASSERT_TRUE(onlyGroup(converted));
        expectNearRect(converted.front()->hiddenBounds(), {10, 70, 20, 20});
    }
    // a broken cross-reference table: qpdf rebuilds it
    {
        QByteArray pdf = test::handWrittenPdf({"0 0 1 rg 10 10 20 20 re f"});
        const qsizetype xref = pdf.indexOf("xref\n");
        for (qsizetype i = xref + 5; i < pdf.indexOf("trailer"); ++i) {
            if (pdf[i] >= '0' && pdf[i] <= '9')
                pdf[i] = '7';
        }
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
        ASSERT_TRUE(image);
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        EXPECT_TRUE(onlyGroup(converted) || !rig.controller.errors.empty());
        if (onlyGroup(converted))
            expectNearRect(converted.front()->hiddenBounds(), {10, 70, 20, 20});
    }
    // bytes that are no PDF: an alert that says why, the image unchanged
    {
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(test::handWrittenPdf({"0 0 10 10 re f"}));
        ASSERT_TRUE(image);
        image->buildImageRepWithData(QByteArray("%PDF-1.4\nnot a pdf at all"));
        const std::optional<QByteArray> before = image->imageData();
        EXPECT_TRUE(rig.convert(*image).empty());
        EXPECT_EQ(image->imageData(), before);
        ASSERT_EQ(rig.controller.errors.size(), 1u);
        EXPECT_FALSE(rig.controller.errors.front().description().isEmpty());
    }
}

TEST(PdfPageImporter, aStreamInflatingPastTheBudgetIsRefusedWithAnAlert)
{
    qputenv("CLV_DOC_MEMORY_LIMIT_MB", "30");
    // 100 megabytes of zeros, deflated, as the page's content
    const QByteArray bomb = qCompress(QByteArray(100 << 20, ' '), 9).mid(4);
    const QByteArray content = "<< /Length " + QByteArray::number(bomb.size()) + " /Filter /FlateDecode >>\nstream\n"
                               + bomb + "\nendstream";
    QByteArray pdf = test::handWrittenPdf({"0 0 10 10 re f"}, 200, 100, {}, {content});
    // the page's contents become the inflating stream
    pdf.replace("/Contents 4 0 R", "/Contents 5 0 R");
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
    qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
    ASSERT_TRUE(image);
    qputenv("CLV_DOC_MEMORY_LIMIT_MB", "30");
    EXPECT_TRUE(rig.convert(*image).empty());
    qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
    ASSERT_EQ(rig.controller.errors.size(), 1u);
    EXPECT_EQ(int(rig.controller.errors.front().code()), 68);
}

TEST(PdfPageImporter, contentWithoutEndStopsWithinItsBudgetsAsTooLarge)
{
    struct Case {
        const char *name;
        QByteArray pdf;
        bool refused;
    };
    const Case cases[] = {
        // 10^9 squares: stopped by the graphics made.
        {"forms nine deep, each drawing the next ten times", test::pdfOfFormFanOut(), true},
        // 10^9 forms that draw nothing: stopped by the operators.
        {"forms that fan out drawing nothing", test::pdfOfFormFanOut("0 0 m"), true},
        {"a flate bomb of 250,000 filled squares", test::pdfOfManySquares(250000), true},
        // Within the budgets: the saves draw nothing, the glyphs are one text, the pattern a fill.
        {"three million unbalanced saves", test::pdfOfUnbalancedSaves(), false},
        {"one Tj of 10^6 glyphs", test::pdfOfOneShowOfManyGlyphs(), false},
        {"a tiling pattern of step 10^-6", test::pdfOfFineTiling(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(c.pdf);
        ASSERT_TRUE(image);
        // A third of 300 MB holds about 29,000 graphics.
        qputenv("CLV_DOC_MEMORY_LIMIT_MB", "300");
        const std::int64_t start = test::processCpuMilliseconds();
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        const std::int64_t spent = test::processCpuMilliseconds() - start;
        qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
        EXPECT_LT(spent, 1000 * PdfCaptureContext::kProcessorSeconds) << "stopped by a budget, not by the clock";
        if (c.refused) {
            EXPECT_TRUE(converted.empty());
            ASSERT_EQ(rig.controller.errors.size(), 1u);
            EXPECT_EQ(int(rig.controller.errors.front().code()), 68);
        } else {
            EXPECT_TRUE(rig.controller.errors.empty());
        }
    }
}

TEST(PdfPageImporter, aSecondRequestWhileOneRunsFails)
{
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(test::handWrittenPdf({"0 0 10 10 re f"}));
    ASSERT_TRUE(image);
    CLVError second;
    std::size_t secondGraphics = 99;
    // The settings are read while the conversion runs: a request made then is the second one.
    PdfPageImporter importer([&] {
        secondGraphics = importer.graphicsFromPdfPage(*image, &second).size();
        return PdfCaptureSettings();
    });
    CLVError first;
    EXPECT_EQ(importer.graphicsFromPdfPage(*image, &first).size(), 1u);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(secondGraphics, 0u);
    EXPECT_FALSE(second.isNull());
    EXPECT_FALSE(importer.converting());
}

TEST(PdfPageImporter, autoCombineTextDecidesWhetherSingleCharactersMerge)
{
    // three characters set one text object each on one line, a rectangle after them
    const QByteArray content = "BT /F1 12 Tf 10 50 Td (a) Tj ET BT /F1 12 Tf 17.5 50 Td (b) Tj ET "
                               "BT /F1 12 Tf 25 50 Td (c) Tj ET 0 0 5 5 re f";
    const QByteArray pdf = test::handWrittenPdf(
        {content}, 200, 100, "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >> >> >>");
    for (const bool combine : {true, false}) {
        SCOPED_TRACE(combine ? "combining" : "not combining");
        ImporterRig rig;
        rig.combineText = combine;
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
        ASSERT_TRUE(image);
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        const CLVGroup *group = onlyGroup(converted);
        ASSERT_TRUE(group);
        QStringList texts;
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
            if (member->graphicClass().isKindOf(CLVTextArea::staticGraphicClass()))
                texts << member->clvContents().remove(QLatin1Char(' '));
        }
        if (combine)
            EXPECT_EQ(texts, QStringList{QStringLiteral("abc")});
        else
            EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }
}

TEST(PdfPageImporter, theTemporaryFileIsNamedForTheImageAndWrittenWhole)
{
    const QString name = pdfTempFileName(QStringLiteral("0A1B2C3D"));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Velloran_tmp_")));
    EXPECT_TRUE(name.endsWith(QStringLiteral("_0A1B2C3D.pdf")));
    EXPECT_EQ(name.size(), QStringLiteral("Velloran_tmp_00000000_0A1B2C3D.pdf").size());
    QTemporaryDir folder;
    CLVError error;
    const QString path = writePDFTempFile("%PDF-1.4 bytes", QStringLiteral("T"), folder.path(), &error);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF-1.4 bytes"));
    // It may lie in the shared temporary folder: no one else reads it.
    EXPECT_EQ(written.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(writePDFTempFile("x", QStringLiteral("T"), QStringLiteral("/nonexistent/folder"), &error).isEmpty());
    EXPECT_FALSE(error.isNull());
    // A file of that name already there is left as it is (tried again when the second the name
    // holds turned between naming it and writing).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString taken = QDir(folder.path()).filePath(pdfTempFileName(QStringLiteral("U")));
        QFile theirs(taken);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("theirs");
        theirs.close();
        CLVError refused;
        const QString ours = writePDFTempFile("%PDF-1.4 ours", QStringLiteral("U"), folder.path(), &refused);
        if (!ours.isEmpty() && ours != taken) {
            QFile::remove(ours);
            continue;
        }
        EXPECT_TRUE(ours.isEmpty());
        EXPECT_FALSE(refused.isNull());
        ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
        EXPECT_EQ(theirs.readAll(), QByteArray("theirs"));
        break;
    }
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The drawing of the end-to-end check, made by rsvg-convert from ungroup-page.svg: a filled and
// stroked rectangle, a circle, "Velloran drawing" in DejaVu Sans, a picture and an axial shading
// become one group of a rectangle, a circle, one text area, an image and a gradient-filled path.
TEST(PdfPageImporter, aPageOfShapesTextPictureAndShadingConvertsIntoItsKinds)
{
    QFile file(test::testDataPath(QStringLiteral("pdf/ungroup-page.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ImporterRig rig;
    std::shared_ptr<CLVPDFImage> image = rig.image(file.readAll());
    ASSERT_TRUE(image);
    const CLVGraphic::GraphicList converted = rig.convert(*image);
    const CLVGroup *group = onlyGroup(converted);
    ASSERT_TRUE(group);
    QStringList kinds;
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
        kinds << member->graphicType();
    ASSERT_EQ(kinds.size(), 5) << kinds.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(kinds[0], QStringLiteral("CLVRectangle"));
    EXPECT_TRUE(group->groupArray()[0]->graphicStyle()->drawsFill());
    EXPECT_TRUE(group->groupArray()[0]->graphicStyle()->drawsLine());
    EXPECT_EQ(kinds[1], QStringLiteral("CLVCircle"));
    EXPECT_EQ(kinds[2], QStringLiteral("CLVTextArea"));
    EXPECT_EQ(group->groupArray()[2]->clvContents(), QStringLiteral("Velloran drawing"));
    EXPECT_TRUE(group->groupArray()[3]->graphicClass().isKindOf(CLVImage::staticGraphicClass()));
    const auto &shading = group->groupArray()[4];
    ASSERT_TRUE(shading->gradientFill());
    EXPECT_NE(shading->gradientFill()->gradientFillType(), GradientFillType::None);
    // the page is 300 x 225 points; the rectangle 15 in from its top-left corner
    EXPECT_NEAR(group->groupArray()[0]->hiddenBounds().minX(), 15, 1.5);
    EXPECT_NEAR(group->groupArray()[0]->hiddenBounds().minY(), 15, 1.5);
}

// The page passes through a file in the temporary folder, which goes when it is read; a name
// already taken there (the same second and tag, or a name set to make the conversion fail) sends
// it through a folder of its own, which goes too, and the file of that name is left alone.
TEST(PdfPageImporter, thePagesTemporaryFileGoesAndATakenNameIsLeftAlone)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QByteArray pdf = test::handWrittenPdf({"0 0 1 rg 0 0 200 100 re f"});
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "name taken" : "name free");
        ImporterRig rig;
        std::shared_ptr<CLVPDFImage> image = rig.image(pdf);
        ASSERT_TRUE(image);
        QStringList theirs;
        if (taken) {
            // The names of this second and the next few, so that the clock's turn does not free one.
            const QString name = pdfTempFileName(image->graphicTagString());
            const qsizetype stamp = QStringLiteral("Velloran_tmp_").size();
            const uint now = name.mid(stamp, 8).toUInt(nullptr, 16);
            for (uint second = now; second < now + 5; ++second) {
                QString at = name;
                at.replace(stamp, 8, QStringLiteral("%1").arg(second, 8, 16, QLatin1Char('0')));
                QFile file(QDir(temporary.path()).filePath(at));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("theirs");
                theirs << at;
            }
        }
        const CLVGraphic::GraphicList converted = rig.convert(*image);
        ASSERT_TRUE(onlyGroup(converted));
        EXPECT_TRUE(rig.controller.errors.empty());
        const QStringList left = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(left, theirs);
        for (const QString &name : theirs) {
            QFile file(QDir(temporary.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("theirs"));
            file.close();
            file.remove();
        }
    }
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

} // namespace
} // namespace velloran
